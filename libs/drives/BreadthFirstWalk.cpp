/*
 * Lists one folder in a single read, or runs a walker over a whole tree; both use the browser's
 * read rules and the caller's order.
 */
#include "drives/BreadthFirstWalk.h"

#include "drives/BreadthFirstWalker.h"
#include "drives/FolderEntries.h"
#include "drives/FolderReader.h"
#include "drives/NameLists.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace drives {

bool isMp3Name(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const char* end = name.data() + name.size() - 4;
    // Setting bit 0x20 lowers an ASCII letter: 'M' (0x4D) becomes 'm' (0x6D).
    return end[0] == '.' && (end[1] | 0x20) == 'm' && (end[2] | 0x20) == 'p' && end[3] == '3';
}

bool readFolder(const std::string& path, const BreadthFirstOptions& options, FolderView& out,
                bool followLinksToFolders)
{
    out.path = path;
    fileio::FileId id;
    const int fd = FolderReader::open(AT_FDCWD, path.c_str(), true, id);
    FolderEntries entries;
    bool read = false;
    if (fd >= 0) {
        FolderReader reader;
        read = reader.read(fd, ReadRules::forBrowser(followLinksToFolders), entries);
        // close may overwrite the errno that the caller reads after a failure.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    if (!read) {
        // A read may fail midway; what it gathered is dropped so that out's lists end up empty.
        entries.clear();
        const int error = errno;
        NameLists().fill(out, entries);
        errno = error;
        return false;
    }
    entries.sort(options.order);
    NameLists().fill(out, entries);
    return true;
}

bool walkBreadthFirst(const std::string& root, const BreadthFirstOptions& options,
                      const std::function<bool(const FolderView&)>& visit)
{
    // The walker holds only references to options and visit, and is destroyed before they are.
    return BreadthFirstWalker(options, visit).run(root);
}

} // namespace drives
