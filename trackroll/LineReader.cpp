/*
 * Collects lines from fixed-size chunks: next() scans the buffer for line feeds and calls fill()
 * when it runs out, so a line may span several chunks. Call open() once, before next().
 */
#include "LineReader.h"

#include "fileio/Descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace trackroll {

LineReader::LineReader()
    : m_buffer(1 << 16)
{
}

LineReader::~LineReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LineReader::open(const std::string& path)
{
    // Without blocking, should a pipe have taken the listing's place meanwhile.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    return m_fd >= 0;
}

bool LineReader::next(std::string& line)
{
    line.clear();
    for (;;) {
        // An unfinished last line is returned once; the following call starts empty and gives
        // false.
        if (m_pos == m_end && !fill())
            return !line.empty();
        const char* start = m_buffer.data() + m_pos;
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', m_end - m_pos));
        if (!lf) {
            line.append(start, m_end - m_pos);
            m_pos = m_end;
            continue;
        }
        line.append(start, static_cast<std::size_t>(lf - start) + 1);
        m_pos += static_cast<std::size_t>(lf - start) + 1;
        // Tested on the collected line, not the buffer, so a CR ending one chunk still pairs with
        // an LF opening the next. "a\nb\r\n" fails here at the first LF and comes back as "a\nb".
        if (line.size() >= 2 && line[line.size() - 2] == '\r') {
            line.resize(line.size() - 2);
            return true;
        }
    }
}

bool LineReader::fill()
{
    if (m_fd < 0)
        return false;
    const ssize_t n = fileio::readSome(m_fd, m_buffer.data(), m_buffer.size());
    // Saved before close(), which may change errno.
    if (n < 0)
        m_readError = errno;
    if (n <= 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_pos = 0;
    m_end = static_cast<std::size_t>(n);
    return true;
}

} // namespace trackroll
