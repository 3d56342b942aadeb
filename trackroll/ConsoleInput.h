#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace trackroll {

// Standard input as the dialogue and the key wait share it: words as the
// answers are read, and single bytes for the key, from one buffer.
class ConsoleInput {
public:
    explicit ConsoleInput(int fd);

    // The next word: blanks, tabs and line ends before it are skipped, and the
    // character after it stays unread. Only the first `keep` bytes are kept.
    // nullopt when the input ends before a word begins.
    std::optional<std::string> readWord(std::size_t keep = std::string::npos);
    // Drops the rest of the current line, its line end included, reading on as needed.
    void skipRestOfLine();
    // The same, but only as far as bytes already wait in the buffer.
    void skipRestOfBufferedLine();
    // The next byte, or -1 at the end of the input.
    int readByte();
    // Whether bytes already read from the input wait in the buffer.
    bool hasBuffered() const { return m_pos < m_end; }
    int fd() const { return m_fd; }

private:
    int peek();
    bool fill();

    int m_fd;
    std::array<char, 4096> m_buffer{};
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
};

} // namespace trackroll
