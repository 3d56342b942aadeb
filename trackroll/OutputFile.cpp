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
constexpr const char* kNotOrdinary = "it is not an ordinary file";
// The system would end the name at the NUL and write a file of another name.
constexpr const char* kNulInName = "the name holds a NUL byte";

// Said the same way whether root, who could write it, or anyone else tried.
bool isReadOnlyFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & kAnyWrite) == 0;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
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
    dropNewFile();
}

bool OutputFile::open(const std::string& path, Links links, std::optional<FileId> notThis,
                      std::string_view sameFileText)
{
    if (path.find('\0') != std::string::npos)
        return fail(kNulInName);
    // Without blocking: a named pipe with no reader must not stop the run.
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    // A new file is ours whatever the umask leaves of its write bits; only an
    // existing one is judged by them, and it is not touched before it passes.
    m_fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    const bool created = m_fd >= 0;
    if (!created && errno == EEXIST)
        m_fd = ::open(path.c_str(), flags | O_CREAT, 0666);
    // Kept before isReadOnlyFile(), whose stat() would overwrite it.
    const int openError = errno;
    if (m_fd < 0 && openError == ELOOP && links == Links::Refuse)
        return fail("it is a symbolic link");
    if (m_fd < 0 && openError == EACCES && isReadOnlyFile(path))
        return fail(kReadOnly);
    if (m_fd < 0 && openError == ENXIO)
        return fail(kNotOrdinary);
    if (m_fd < 0)
        return fail(std::string(errorText(openError)));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return fail(std::string(errorText(errno)));
    if (!created && refuseUnsuitable(st, notThis, sameFileText))
        return false;
    m_id = {st.st_dev, st.st_ino};
    const int status = ::fcntl(m_fd, F_GETFL);
    if ((!created && ::ftruncate(m_fd, 0) != 0) || status < 0 ||
        ::fcntl(m_fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return fail(std::string(errorText(errno)));
    return true;
}

bool OutputFile::replace(const std::string& path, std::optional<FileId> notThis,
                         std::string_view sameFileText)
{
    if (path.find('\0') != std::string::npos)
        return fail(kNulInName);
    struct stat st {};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    if (!existed && errno != ENOENT)
        return fail(std::string(errorText(errno)));
    // Replacing a link would leave its target alone; following it could write anywhere.
    if (existed && S_ISLNK(st.st_mode))
        return fail("it is a symbolic link");
    if (existed && refuseUnsuitable(st, notThis, sameFileText))
        return false;

    std::string newFile = folderOf(path) + "/.trackroll-XXXXXX";
    m_fd = ::mkstemp(newFile.data());
    if (m_fd < 0)
        return fail(std::string(errorText(errno)));
    m_newFile = std::move(newFile);
    m_target = path;
    const mode_t mode = existed ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(m_fd, mode) != 0)
        return fail(std::string(errorText(errno)));
    return true;
}

bool OutputFile::refuseUnsuitable(const struct stat& st, std::optional<FileId> notThis,
                                  std::string_view sameFileText)
{
    m_id = {st.st_dev, st.st_ino};
    if (S_ISDIR(st.st_mode))
        return !fail(std::string(errorText(EISDIR)));
    if (!S_ISREG(st.st_mode))
        return !fail(kNotOrdinary);
    if ((st.st_mode & kAnyWrite) == 0)
        return !fail(kReadOnly);
    if (notThis && *notThis == m_id)
        return !fail(std::string(sameFileText));
    return false;
}

bool OutputFile::fail(std::string reason)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    dropNewFile();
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
    if (!m_newFile.empty() && m_error.empty() && ::fsync(m_fd) != 0)
        m_error = errorText(errno);
    if (::close(m_fd) != 0 && m_error.empty())
        m_error = errorText(errno);
    m_fd = -1;
    return m_error.empty() ? commit() : (dropNewFile(), false);
}

bool OutputFile::commit()
{
    if (m_newFile.empty())
        return true;
    if (::rename(m_newFile.c_str(), m_target.c_str()) != 0) {
        m_error = errorText(errno);
        dropNewFile();
        return false;
    }
    m_newFile.clear();
    return true;
}

void OutputFile::dropNewFile()
{
    if (!m_newFile.empty())
        ::unlink(m_newFile.c_str());
    m_newFile.clear();
}

} // namespace trackroll
