#include "AtomicWrite.h"

#include "ChunkedRead.h"
#include "PosixIo.h"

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

// Where a write to `path` lands: a link is followed, hop by hop, to the file it
// names, even when that file does not exist yet; the file itself is replaced.
std::optional<QByteArray> resolveLinks(QByteArray path)
{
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
    }
    errno = ELOOP;
    return std::nullopt;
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

FileResult writeFileAtomically(const QByteArray& path, QByteArrayView bytes)
{
    if (path.isEmpty())
        return FileResult::failure(tr("No file name was given"));
    if (isReadOnlyFile(path))
        return FileResult::failure(tr("The file is read-only"));
    const std::optional<QByteArray> resolved = resolveLinks(path);
    if (!resolved)
        return FileResult::failure(systemError(errno));
    const QByteArray& target = *resolved;
    if (isReadOnlyFolder(folderOf(target)))
        return FileResult::failure(tr("The folder is read-only"));

    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        return FileResult::failure(systemError(EISDIR));

    // A short name, so a target name of any valid length leaves room for it.
    QByteArray temp = folderOf(target) + "/.cadenzo-XXXXXX";
    UniqueFd file{::mkstemp(temp.data())};
    if (file.fd < 0)
        return FileResult::failure(systemError(errno));
    // A new file gets the usual mode; a replaced one keeps its own.
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    const mode_t mode = existed ? (old.st_mode & 07777) : (0666 & ~umaskNow);

    if (!writeAll(file.fd, bytes) || ::fchmod(file.fd, mode) != 0 || ::fsync(file.fd) != 0) {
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
