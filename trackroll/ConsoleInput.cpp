/*
 * Serves words and single bytes from one buffer. readWord() and readByte() look ahead through
 * peek(), which calls fill() once m_pos reaches m_end, and advance m_pos to consume. After an end
 * or error m_atEnd stays set, so the descriptor is not read again.
 */
#include "ConsoleInput.h"

#include "fileio/Descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace trackroll {
namespace {

bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

ConsoleInput::ConsoleInput(int fd)
    : m_fd(fd)
{
}

std::optional<std::string> ConsoleInput::readWord(std::size_t keep)
{
    while (isBlank(peek()))
        ++m_pos;
    if (peek() < 0)
        return std::nullopt;
    std::string word;
    for (int c = peek(); c >= 0 && !isBlank(c); c = peek()) {
        // Bytes beyond the limit are still consumed: with keep 1, "c:" returns "c" and the colon
        // cannot turn up as the next word.
        if (word.size() < keep)
            word.push_back(static_cast<char>(c));
        ++m_pos;
    }
    return word;
}

void ConsoleInput::skipRestOfLine()
{
    for (int c = readByte(); c >= 0 && c != '\n'; c = readByte()) {
    }
}

void ConsoleInput::skipRestOfBufferedLine()
{
    while (m_pos < m_end && m_buffer[m_pos] != '\n')
        ++m_pos;
    if (m_pos < m_end)
        ++m_pos;
}

int ConsoleInput::readByte()
{
    const int c = peek();
    if (c >= 0)
        ++m_pos;
    return c;
}

int ConsoleInput::peek()
{
    if (m_pos == m_end && !fill())
        return -1;
    // The cast keeps byte 0xFF at 255, distinct from the -1 that marks the end.
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

bool ConsoleInput::fill()
{
    if (m_atEnd)
        return false;
    const ssize_t n = fileio::readSome(m_fd, m_buffer.data(), m_buffer.size());
    // A read error ends the input as the end of the stream does.
    if (n <= 0) {
        m_atEnd = true;
        return false;
    }
    m_pos = 0;
    m_end = static_cast<std::size_t>(n);
    return true;
}

} // namespace trackroll
