#include "OutputFile.h"

#include "Console.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trackroll {
namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr const char* kReadOnly = "the file is read-only";

// Said the same way whether root, who could write it, or anyone else tried.
bool isReadOnlyFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & kAnyWrite) == 0;
}

} // namespace

OutputFile::OutputFile()
{
    m_buffer.reserve(kFlushSize + 4096);
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OutputFile::open(const std::string& path, Links links, std::optional<FileId> notThis,
                      std::string_view sameFileText)
{
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    // A new file is ours whatever the umask leaves of its write bits; only an
    // existing one is judged by them, and it is not touched before it passes.
    m_fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (m_fd >= 0) {
        struct stat st {};
        ::fstat(m_fd, &st);
        m_id = {st.st_dev, st.st_ino};
        return true;
    }
    if (errno != EEXIST)
        return fail(std::string(errorText(errno)));
    m_fd = ::open(path.c_str(), flags | O_CREAT, 0666);
    if (m_fd < 0 && errno == ELOOP && links == Links::Refuse)
        return fail("it is a symbolic link");
    if (m_fd < 0 && errno == EACCES && isReadOnlyFile(path))
        return fail(kReadOnly);
    if (m_fd < 0)
        return fail(std::string(errorText(errno)));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return fail(std::string(errorText(errno)));
    m_id = {st.st_dev, st.st_ino};
    if (S_ISREG(st.st_mode) && (st.st_mode & kAnyWrite) == 0)
        return fail(kReadOnly);
    if (notThis && *notThis == m_id)
        return fail(std::string(sameFileText));
    if (S_ISREG(st.st_mode) && ::ftruncate(m_fd, 0) != 0)
        return fail(std::string(errorText(errno)));
    return true;
}

bool OutputFile::fail(std::string reason)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_error = std::move(reason);
    return false;
}

void OutputFile::flush()
{
    std::size_t done = 0;
    while (m_fd >= 0 && m_error.empty() && done < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_error = errorText(n < 0 ? errno : EIO);
        else
            done += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
}

bool OutputFile::close()
{
    if (m_fd < 0)
        return false;
    flush();
    if (::close(m_fd) != 0 && m_error.empty())
        m_error = errorText(errno);
    m_fd = -1;
    return m_error.empty();
}

} // namespace trackroll
