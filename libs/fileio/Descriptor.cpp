/*
 * Wraps the plain descriptor calls so that callers need not handle signals or short transfers.
 * writeAll() and writeAt() share one loop, putAll(), and differ only in the system call they hand
 * it; readAt() keeps its own loop, since it moves a pointer and an offset forward. UniqueFd holds
 * at most one descriptor, with -1 meaning none.
 */
#include "fileio/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fileio {
namespace {

// Hands `bytes` to `put` (one system call: from, size, bytes done so far)
// until all are taken; a write that takes nothing sets EIO.
template <typename Put> bool putAll(std::string_view bytes, Put put)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = put(bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        // After a write that takes 6 of 10 bytes, the next call gets the address 6 bytes on, size
        // 4 and done 6. Empty input makes no call and succeeds.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int UniqueFd::release()
{
    // Emptied before the number is handed on, so a self-move finds -1 in reset() and closes
    // nothing.
    const int released = m_fd;
    m_fd = -1;
    return released;
}

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

int openFile(const char* path, int flags, mode_t mode)
{
    for (;;) {
        const int fd = ::open(path, flags, mode);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

ssize_t readSome(int fd, char* into, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    return putAll(bytes, [fd](const char* from, std::size_t size, std::size_t) {
        return ::write(fd, from, size);
    });
}

bool readAt(int fd, char* into, std::size_t size, off_t offset)
{
    while (size > 0) {
        // pread leaves the descriptor's own offset alone.
        const ssize_t n = ::pread(fd, into, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        into += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool writeAt(int fd, std::string_view bytes, off_t offset)
{
    return putAll(bytes, [fd, offset](const char* from, std::size_t size, std::size_t done) {
        return ::pwrite(fd, from, size, offset + off_t(done));
    });
}

std::optional<struct stat> statusOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return st;
}

bool cutTo(int fd, off_t length)
{
    int cut = 0;
    do
        cut = ::ftruncate(fd, length);
    while (cut != 0 && errno == EINTR);
    return cut == 0;
}

} // namespace fileio
