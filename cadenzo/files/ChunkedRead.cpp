/*
 * Reads an ordinary file from its start in pieces of at most 65536 bytes, handing each to a
 * callback, and refuses anything else before reading.
 */
#include "files/ChunkedRead.h"

#include "files/PosixIo.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ChunkedRead", text);
}

// A read that ends early; 0 at the end of the file.
ssize_t readSome(int fd, char* into, size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

} // namespace

FileResult readInPieces(const QByteArray& path, const std::function<bool(QByteArrayView)>& take)
{
    if (path.isEmpty())
        return FileResult::failure(tr("No file name was given"));
    // Without O_NONBLOCK the open of a named pipe waits for a writer.
    UniqueFd file{::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return FileResult::failure(systemError(errno));
    // Asks the open descriptor, not the path, so the answer holds for the very file that is read.
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return FileResult::failure(systemError(errno));
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(st.st_mode))
        return FileResult::failure(systemError(EISDIR));
    if (!S_ISREG(st.st_mode))
        return FileResult::failure(tr("It is not an ordinary file"));

    char buffer[65536];
    for (;;) {
        // Each read overwrites the buffer, so `take` must copy what it wants to keep.
        const ssize_t n = readSome(file.fd, buffer, sizeof buffer);
        if (n < 0)
            return FileResult::failure(systemError(errno));
        // A stop by `take` is a success too, just like the end of the file.
        if (n == 0 || !take(QByteArrayView(buffer, n)))
            return FileResult::success();
    }
}
