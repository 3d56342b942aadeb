#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

// Work on file descriptors that a signal cannot cut short: each call retries
// on EINTR and goes on after a short transfer.
namespace fileio {

// Closes the descriptor on every path out; release() hands it back for a checked close.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept
        : m_fd(other.release())
    {
    }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release();
    // Closes what it holds and takes `fd`.
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// open(2) again after a signal; -1 with errno as open sets it.
int openFile(const char* path, int flags, mode_t mode = 0);
// One read(2) again after a signal: the bytes read, 0 at the end, -1 with errno.
ssize_t readSome(int fd, char* into, std::size_t size);
// false with errno on an error; a write that takes nothing sets EIO.
bool writeAll(int fd, std::string_view bytes);
// false with errno on an error or an early end of the file.
bool readAt(int fd, char* into, std::size_t size, off_t offset);
bool writeAt(int fd, std::string_view bytes, off_t offset);
// The status of the open file; nullopt with errno on an error.
std::optional<struct stat> statusOf(int fd);
// Cuts the open file to `length` bytes, again after a signal; false with errno.
bool cutTo(int fd, off_t length);

} // namespace fileio
