#include "support/RemoveTree.h"

#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

void removeEntry(int parentFd, const char* name)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(parentFd, name, 0);
        return;
    }
    if (DIR* dir = ::fdopendir(fd)) {
        // Listed first: removing while reading may skip entries.
        QList<QByteArray> names;
        while (const dirent* entry = ::readdir(dir)) {
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names.append(entry->d_name);
        }
        for (const QByteArray& child : names)
            removeEntry(::dirfd(dir), child.constData());
        ::closedir(dir);
    } else {
        ::close(fd);
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

} // namespace

void removeTree(const QByteArray& path)
{
    removeEntry(AT_FDCWD, path.constData());
}
