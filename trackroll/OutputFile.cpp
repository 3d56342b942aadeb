/*
 * Writes a file in one of two ways behind one buffer: open() works on the file itself through
 * m_fd, replace() on a new file held by m_replacement. write() collects bytes, flush() hands them
 * to whichever is in use, and close() reports the outcome. The first write error stays in m_error
 * and stops further output. As m_error is not reset, one object serves one file.
 */
#include "OutputFile.h"

#include "Console.h"
#include "fileio/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trackroll {
namespace {

constexpr const char* kReadOnly = "the file is read-only";
constexpr const char* kNotOrdinary = "it is not an ordinary file";
constexpr const char* kLink = "it is a symbolic link";
// The system would end the name at the NUL and write a file of another name.
constexpr const char* kNulInName = "the name holds a NUL byte";

// The list file: a link at its name could lead anywhere, so it is refused.
const fileio::ReplaceRules& listRules()
{
    static const fileio::ReplaceRules rules{
        fileio::AtName::RefuseLink,
        ".trackroll-",
        {
            .noName = "no name was given",
            .notOrdinary = kNotOrdinary,
            .readOnlyFile = kReadOnly,
            .readOnlyFolder = "the folder is read-only",
            .danglingLink = kLink,
            .link = kLink,
        },
    };
    return rules;
}

} // namespace

OutputFile::OutputFile()
{
    // A flush comes once the buffer holds 65536 bytes, so a write of up to 4097 bytes onto 65535
    // still fits in the 69632 reserved without reallocating.
    m_buffer.reserve(kFlushSize + 4096);
}

OutputFile::~OutputFile()
{
    // Bytes still in the buffer are not written here; only close() flushes the last of them.
    if (m_fd >= 0)
        ::close(m_fd);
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
    m_fd = fileio::openFile(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    // O_EXCL makes success proof that the file is new. It also fails with EEXIST on a symbolic
    // link, even a dangling one, so the second call is where a link is followed or refused.
    const bool created = m_fd >= 0;
    if (!created && errno == EEXIST)
        m_fd = fileio::openFile(path.c_str(), flags | O_CREAT, 0666);
    // Kept before isReadOnlyFile(), whose stat() would overwrite it.
    const int openError = errno;
    if (m_fd < 0 && openError == ELOOP && links == Links::Refuse)
        return fail(kLink);
    if (m_fd < 0 && openError == EACCES && fileio::isReadOnlyFile(path))
        return fail(kReadOnly);
    // A non-blocking open for writing gives ENXIO on a named pipe without a reader; a pipe that
    // has one opens, and refuseUnsuitable() turns it away.
    if (m_fd < 0 && openError == ENXIO)
        return fail(kNotOrdinary);
    if (m_fd < 0)
        return fail(std::string(errorText(openError)));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return fail(std::string(errorText(errno)));
    if (!created && refuseUnsuitable(st, notThis, sameFileText))
        return false;
    m_id = fileio::fileIdOf(st);
    const int status = ::fcntl(m_fd, F_GETFL);
    // Emptied only now that the checks have passed. O_NONBLOCK served the open alone and is
    // cleared before any write.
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
    if (const fileio::Result begun = m_replacement.begin(path, listRules()); !begun)
        return fail(begun.text());
    // Compared after begin(), which finds the file at the path; fail() then drops the replacement
    // just begun.
    if (notThis && m_replacement.replaced() == notThis)
        return fail(std::string(sameFileText));
    m_replacing = true;
    return true;
}

// Returns true when the file is refused, hence the negated fail(), which gives false.
bool OutputFile::refuseUnsuitable(const struct stat& st, std::optional<FileId> notThis,
                                  std::string_view sameFileText)
{
    m_id = fileio::fileIdOf(st);
    if (S_ISDIR(st.st_mode))
        return !fail(std::string(errorText(EISDIR)));
    if (!S_ISREG(st.st_mode))
        return !fail(kNotOrdinary);
    if (!fileio::hasWriteBit(st))
        return !fail(kReadOnly);
    if (notThis && *notThis == m_id)
        return !fail(std::string(sameFileText));
    return false;
}

// Leaves the object closed, whichever way it was opened. The caller builds the reason first, so
// the ::close() here cannot change the errno it was made from.
bool OutputFile::fail(std::string reason)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_replacement.drop();
    m_replacing = false;
    m_error = std::move(reason);
    return false;
}

void OutputFile::flush()
{
    if (isOpen() && m_error.empty() && !m_buffer.empty()) {
        if (m_replacing) {
            if (const fileio::Result written = m_replacement.write(m_buffer); !written)
                m_error = written.text();
        } else if (!fileio::writeAll(m_fd, m_buffer)) {
            m_error = errorText(errno);
        }
    }
    // Cleared even after an error, so later writes are discarded and the buffer does not grow.
    m_buffer.clear();
}

bool OutputFile::close()
{
    if (!isOpen())
        return false;
    flush();
    if (m_replacing) {
        // Reset before the commit, so a second close() finds nothing open and returns false.
        m_replacing = false;
        if (!m_error.empty()) {
            m_replacement.drop();
            return false;
        }
        const fileio::Result committed = m_replacement.commit();
        if (!committed)
            m_error = committed.text();
        return committed.ok();
    }
    if (::close(m_fd) != 0 && m_error.empty())
        m_error = errorText(errno);
    // Reset even if ::close() failed, so the destructor does not close a number that may since
    // belong to another file.
    m_fd = -1;
    return m_error.empty();
}

} // namespace trackroll
