/*
 * Wraps POSIX descriptor calls so that callers see either a complete transfer or false.
 */
#include "files/PosixIo.h"

#include <cerrno>
#include <unistd.h>

UniqueFd::~UniqueFd()
{
    if (fd >= 0)
        ::close(fd);
}

int UniqueFd::release()
{
    const int released = fd;
    // Without this the destructor would close the number again, perhaps after another open has
    // reused it.
    fd = -1;
    return released;
}

bool hasWriteBit(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        // An interrupted call moved no bytes, so the same request is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

bool readAt(int fd, char* into, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, into, static_cast<size_t>(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended: asking for 10 bytes where 6 remain stores 6, then returns
        // false.
        if (n <= 0)
            return false;
        into += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool writeAt(int fd, QByteArrayView bytes, off_t offset)
{
    const char* from = bytes.data();
    qsizetype size = bytes.size();
    while (size > 0) {
        // The offset is passed explicitly, so the descriptor's own position stays put.
        const ssize_t n = ::pwrite(fd, from, static_cast<size_t>(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        size -= n;
        offset += n;
    }
    return true;
}
