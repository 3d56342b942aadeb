#pragma once

#include "drives/FolderEntries.h"
#include "fileio/FileStatus.h"

#include <functional>
#include <memory>
#include <string_view>
#include <sys/types.h>

namespace drives {

// How a symbolic link in a folder counts.
enum class Links {
    AsNames,           // an entry of its own, never looked through (a listing of names)
    ToFiles,           // as the file it points to; a link to a folder or to nothing is left out
    ToFilesAndFolders, // as what it points to; a link to nothing is left out
};

// What of a folder is kept: every folder, and the other entries whose names
// the filter takes (all of them without a filter).
struct ReadRules {
    bool includeHidden = false;
    Links links = Links::AsNames;
    // Pipes, sockets and devices left out, named as they may be: handed to a
    // player, a pipe without a writer blocks it.
    bool regularFilesOnly = false;
    std::function<bool(std::string_view name)> wanted;

    // A folder as the browser lists it: hidden entries left out, MP3 files by
    // what they are (a link by its target, regular files only), links to
    // folders only when followed.
    static ReadRules forBrowser(bool followLinksToFolders);
};

// Reads folders whole with one buffer, telling folders from files by the
// type the folder records, with a look at the entry itself only where the
// file system records none or a link has to be looked through.
class FolderReader {
public:
    // `endMarked` as FileSystemKind says of the file system of the folders read.
    explicit FolderReader(bool endMarked = false);
    void setEndMarked(bool endMarked) { m_endMarked = endMarked; }

    // The folder `name` below `parentFd` (AT_FDCWD for a path); a link there
    // is refused (ELOOP) unless `followLink`. -1 with errno when it cannot be opened.
    static int open(int parentFd, const char* name, bool followLink, fileio::FileId& id);
    // A subfolder as a walk over a drive enters it: never through a link
    // (which it may have become since it was read), and only on `device`,
    // as another file system mounted there belongs to another drive; one
    // elsewhere is looked at, never opened. Without `look` (a folder known
    // to be no mount point, see MountBoundary) it is opened at once.
    struct Subfolder {
        enum class Status { Open, NotAFolder, OtherFileSystem, Unreadable };
        Status status = Status::Unreadable;
        int fd = -1;       // open only for Status::Open
        fileio::FileId id; // only where it was looked at
        bool looked = false;
        int error = 0; // for Status::Unreadable
    };
    static Subfolder openSubfolder(int parentFd, const char* name, dev_t device, bool look = true);

    // Replaces `out` by the entries of the open folder `fd`, in the folder's
    // own order. false with errno when reading failed part way.
    bool read(int fd, const ReadRules& rules, FolderEntries& out);

private:
    static Subfolder openUnlooked(int parentFd, const char* name);
    void take(int fd, const char* name, unsigned char type, const ReadRules& rules,
              FolderEntries& out) const;

    std::unique_ptr<char[]> m_buffer;
    bool m_endMarked = false;
};

} // namespace drives
