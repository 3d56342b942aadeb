#include "files/AtomicWrite.h"

#include "files/ChunkedRead.h"
#include "files/PosixIo.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("AtomicWrite", text);
}

constexpr int kMaxLinkHops = 40;

// The folder in which the new file is made.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.first(slash);
}

// A folder without any write permission bit, refused to root as well.
bool isReadOnlyFolder(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && !hasWriteBit(st);
}

// Where a write to a file the user names lands: a link is followed, hop by
// hop, to the file it names; `followed` tells whether there was one.
std::optional<QByteArray> resolveLinks(QByteArray path, bool& followed)
{
    followed = false;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(st.st_size > 0 ? st.st_size : PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0)
            return std::nullopt;
        target.truncate(n);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
        followed = true;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Root replacing a user's file gives it back to its owner and group. Anyone
// else may not give a file away (EPERM), nor set an owner the system cannot
// map (EINVAL); the new file then stays the writer's own.
bool keepOwner(int fd, const struct stat& old)
{
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || errno == EPERM || errno == EINVAL;
}

} // namespace

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isReadOnlyFile(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return !hasWriteBit(st);
}

FileResult writeFileAtomically(const QByteArray& path, QByteArrayView bytes, WrittenFile kind)
{
    if (path.isEmpty())
        return FileResult::failure(tr("No file name was given"));
    QByteArray target = path;
    if (kind == WrittenFile::Named) {
        bool followed = false;
        const std::optional<QByteArray> resolved = resolveLinks(path, followed);
        if (!resolved)
            return FileResult::failure(systemError(errno));
        target = *resolved;
        struct stat st {};
        if (followed && ::lstat(target.constData(), &st) != 0) {
            return FileResult::failure(errno == ENOENT
                                           ? tr("The link points to a file that does not exist")
                                           : systemError(errno));
        }
    }

    // Never follows a link: what stands at a scratch file's name is replaced itself.
    struct stat old {};
    const bool existed = ::lstat(target.constData(), &old) == 0;
    const bool replacesFile = existed && S_ISREG(old.st_mode);
    if (existed && S_ISDIR(old.st_mode))
        return FileResult::failure(systemError(EISDIR));
    if (existed && !replacesFile && kind == WrittenFile::Named)
        return FileResult::failure(tr("It is not an ordinary file"));
    if (replacesFile && !hasWriteBit(old))
        return FileResult::failure(tr("The file is read-only"));
    if (isReadOnlyFolder(folderOf(target)))
        return FileResult::failure(tr("The folder is read-only"));

    // A short name, so a target name of any valid length leaves room for it.
    QByteArray temp = folderOf(target) + "/.cadenzo-XXXXXX";
    UniqueFd file{::mkstemp(temp.data())};
    if (file.fd < 0)
        return FileResult::failure(systemError(errno));
    // A new file gets the usual mode; a replaced one keeps its own, set after
    // the owner, as a change of owner clears the set-id bits.
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    const mode_t mode = replacesFile ? (old.st_mode & 07777) : (0666 & ~umaskNow);

    if (!writeAll(file.fd, bytes) || (replacesFile && !keepOwner(file.fd, old)) ||
        ::fchmod(file.fd, mode) != 0 || ::fsync(file.fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return FileResult::failure(systemError(error));
    }
    if (::close(file.release()) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return FileResult::failure(systemError(error));
    }
    return FileResult::success();
}

FileResult readWholeFile(const QByteArray& path, QByteArray& content)
{
    content.clear();
    return readInPieces(path, [&content](QByteArrayView piece) {
        content.append(piece);
        return true;
    });
}
