#pragma once

#include <QByteArrayView>
#include <sys/stat.h>
#include <sys/types.h>

// Small pieces for working on file descriptors, shared by the file operations.

// Closes the descriptor on every path out; release() hands it back for a checked close.
struct UniqueFd {
    int fd = -1;
    UniqueFd() = default;
    explicit UniqueFd(int descriptor)
        : fd(descriptor)
    {
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();
    int release();
};

// Whether any write permission bit is set.
bool hasWriteBit(const struct stat& st);

// Each retries on EINTR and goes on after a short transfer; false on an error or an early end.
bool writeAll(int fd, QByteArrayView bytes);
bool readAt(int fd, char* into, qsizetype size, off_t offset);
bool writeAt(int fd, QByteArrayView bytes, off_t offset);
