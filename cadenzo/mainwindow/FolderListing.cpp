/*
 * Reads one folder in a single pass, parting its entries into subfolders and MP3 files, then sorts
 * both lists. A folder that cannot be opened gives empty lists with readable false, which tells it
 * from an empty one.
 */
#include "FolderListing.h"

#include "NameOrder.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool isDirectory(const QByteArray& folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    // Links are followed and unknown types looked up by the stat below; other types are settled
    // without that call.
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    struct stat st {};
    const QByteArray path = folder + (folder.endsWith('/') ? "" : "/") + entry.d_name;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isMp3Name(const QByteArray& name)
{
    // The length test leaves out a name that is nothing but the ending.
    return name.size() > 4 && name.right(4).compare(".mp3", Qt::CaseInsensitive) == 0;
}

} // namespace

FolderListing FolderListing::read(const QByteArray& folder)
{
    FolderListing listing;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return listing;
    listing.readable = true;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.'))
            continue;
        // The folder test comes first, so a folder named "live.mp3" is listed as a folder.
        if (isDirectory(folder, *entry))
            listing.subfolders.append(name);
        else if (isMp3Name(name))
            listing.mp3Files.append(name);
    }
    ::closedir(dir);
    sortByName(listing.subfolders);
    sortByName(listing.mp3Files);
    return listing;
}
