#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

// What the status of a file says, by one rule for both programs.
namespace fileio {

// Which file or folder a name or a descriptor led to.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

inline FileId fileIdOf(const struct stat& st)
{
    return {st.st_dev, st.st_ino};
}

// Which file or folder `path` leads to, links followed; nullopt when it leads nowhere.
std::optional<FileId> fileIdAt(const std::string& path);
// The name of the file or folder `path` leads to, from the root through no
// link, "." or ".."; nullopt when it leads nowhere.
std::optional<std::string> realPath(const std::string& path);

// Whether any write permission bit is set. A file or folder with none is
// read-only to everyone: root, whom the system would let write, is refused too.
bool hasWriteBit(const struct stat& st);
// An existing file that is not a folder and has no write permission bit (links followed).
bool isReadOnlyFile(const std::string& path);
// An existing folder with no write permission bit (links followed).
bool isReadOnlyFolder(const std::string& path);
// An existing regular file, or a link to one: no folder, pipe, device or
// dangling link. A name holding a NUL byte names no file.
bool isRegularFile(const std::string& path);
// Whether both names lead to one existing file (links followed).
bool isSameFile(const std::string& one, const std::string& other);
// An existing folder, or a link to one.
bool isFolder(const std::string& path);
// An existing regular file (links followed) that this process may run.
bool isExecutableFile(const std::string& path);
// When the file or folder `path` leads to (links followed) last changed its
// content; nullopt when it leads nowhere.
std::optional<struct timespec> modificationTime(const std::string& path);

enum class FileKind { Regular, Folder, Other };
// What a name leads to, links followed: its kind, or the error number of the
// look when it leads nowhere (EINVAL for a name holding a NUL byte).
struct FileKindAt {
    std::optional<FileKind> kind;
    int error = 0;
};
FileKindAt fileKindAt(const std::string& path);

} // namespace fileio
