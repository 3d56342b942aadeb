/*
 * Removes a tree with calls relative to an open folder, so below the start each call names a
 * single entry. A folder is first emptied of what is no folder, then its subfolders are entered in
 * turn, and each is removed from its parent on the way back up. The names needed for that are kept
 * in a list of levels instead of on the call stack.
 */
#include "support/RemoveTree.h"

#include <QList>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// With O_NOFOLLOW a link to a folder does not open, so nothing behind it is touched.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Removes the entries of the open folder `fd` that are no folders; returns
// the names of its subfolders.
QList<QByteArray> removeFiles(int fd)
{
    QList<QByteArray> folders;
    // closedir() also closes the descriptor the listing was made from, so a duplicate is listed
    // and `fd` stays open for unlinkat().
    const int listed = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return folders;
    }
    // Listed first: removing while reading may skip entries.
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    }
    ::closedir(dir);
    for (const QByteArray& name : names) {
        // Linux answers EISDIR when a folder is unlinked without AT_REMOVEDIR, which sorts out the
        // subfolders without a stat of each entry.
        if (::unlinkat(fd, name.constData(), 0) != 0 && errno == EISDIR)
            folders.append(name);
    }
    return folders;
}

} // namespace

// Down by name and back up through "..".
void removeTree(const QByteArray& path)
{
    int fd = ::open(path.constData(), kFolderFlags);
    // A file or a link at the top does not open as a folder and is unlinked itself.
    if (fd < 0) {
        ::unlink(path.constData());
        return;
    }
    struct Level {
        QByteArray name;
        QList<QByteArray> folders; // still to remove
    };
    QList<Level> levels{{{}, removeFiles(fd)}};
    for (;;) {
        if (!levels.last().folders.isEmpty()) {
            // Taken off the list before it is opened, so a folder that cannot be entered is passed
            // over, not tried again forever.
            const QByteArray name = levels.last().folders.takeLast();
            const int below = ::openat(fd, name.constData(), kFolderFlags);
            if (below < 0)
                continue;
            ::close(fd);
            fd = below;
            levels.append({name, removeFiles(fd)});
            continue;
        }
        // Level 0 is `path` itself; going up from there would leave the tree.
        if (levels.size() == 1)
            break;
        const int up = ::openat(fd, "..", kFolderFlags);
        ::close(fd);
        if (up < 0)
            return;
        fd = up;
        ::unlinkat(fd, levels.takeLast().name.constData(), AT_REMOVEDIR);
    }
    ::close(fd);
    ::rmdir(path.constData());
}
