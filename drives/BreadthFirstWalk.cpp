#include "BreadthFirstWalk.h"

#include "DriveTable.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drives {
namespace {

bool isHidden(const char* name)
{
    return name[0] == '.';
}

// What an entry is, looked up only where the folder's own record does not say.
unsigned char kindOf(int dirFd, const dirent64& entry, bool throughLinks)
{
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN || (throughLinks && type == DT_LNK)) {
        struct stat st {};
        const int flags = throughLinks ? 0 : AT_SYMLINK_NOFOLLOW;
        if (::fstatat(dirFd, entry.d_name, &st, flags) != 0)
            return DT_UNKNOWN;
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
    }
    return type;
}

bool readOpenFolder(int fd, const BreadthFirstOptions& options, FolderView& out,
                    bool followLinksToFolders)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    errno = 0;
    while (const dirent64* entry = ::readdir64(dir)) {
        if (isHidden(entry->d_name))
            continue;
        const std::string_view name(entry->d_name);
        const bool mp3 = isMp3Name(name);
        if (!mp3 && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN &&
            !(entry->d_type == DT_LNK && followLinksToFolders))
            continue;
        const unsigned char link = entry->d_type == DT_LNK ? 1 : 0;
        const unsigned char kind = kindOf(::dirfd(dir), *entry, link || mp3);
        if (kind == DT_DIR && (!link || followLinksToFolders))
            out.subfolders.emplace_back(name);
        else if (kind != DT_DIR && kind != DT_UNKNOWN && kind != DT_LNK && mp3)
            out.mp3Files.emplace_back(name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    const auto before = [&](const std::string& a, const std::string& b) {
        return options.order(a, b);
    };
    std::sort(out.subfolders.begin(), out.subfolders.end(), before);
    std::sort(out.mp3Files.begin(), out.mp3Files.end(), before);
    errno = error;
    return error == 0;
}

} // namespace

bool isMp3Name(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const char* end = name.data() + name.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'm' && (end[2] | 0x20) == 'p' && end[3] == '3';
}

bool readFolder(const std::string& path, const BreadthFirstOptions& options, FolderView& out,
                bool followLinksToFolders)
{
    out.path = path;
    out.subfolders.clear();
    out.mp3Files.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    return readOpenFolder(fd, options, out, followLinksToFolders);
}

bool walkBreadthFirst(const std::string& root, const BreadthFirstOptions& options,
                      const std::function<bool(const FolderView&)>& visit)
{
    const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0)
        return false;
    struct stat rootStat {};
    ::fstat(rootFd, &rootStat);
    FolderView view;
    view.path = root;
    if (!readOpenFolder(rootFd, options, view, false) && options.onUnreadable)
        options.onUnreadable(root, errno);
    std::vector<std::string> queue;
    for (std::size_t next = 0;; ++next) {
        for (const std::string& name : view.subfolders)
            queue.push_back(joinPath(view.path, name));
        if (!visit(view))
            return true;
        for (;; ++next) {
            if (next == queue.size())
                return true;
            const int fd =
                ::open(queue[next].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                if (errno != ELOOP && errno != ENOTDIR && options.onUnreadable)
                    options.onUnreadable(queue[next], errno);
                continue;
            }
            struct stat st {};
            if (::fstat(fd, &st) != 0 || st.st_dev != rootStat.st_dev) {
                ::close(fd);
                continue;
            }
            view.path = queue[next];
            view.subfolders.clear();
            view.mp3Files.clear();
            if (!readOpenFolder(fd, options, view, false) && options.onUnreadable)
                options.onUnreadable(view.path, errno);
            break;
        }
    }
}

} // namespace drives
