#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trackroll {

// Reads a file line by line, where a carriage return and line feed pair ends
// a line. A lone line feed or carriage return is part of the line: file names
// may hold either, and their bytes are kept unchanged.
class LineReader {
public:
    LineReader();
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // false with errno set when the file cannot be opened.
    bool open(const std::string& path);
    // The next line without its line end; false at the end of the file. A
    // last line without a line end still counts. A read error ends the file.
    bool next(std::string& line);
    // errno of a read that failed, else 0.
    int readError() const { return m_readError; }

private:
    bool fill();

    int m_fd = -1;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    int m_readError = 0;
};

} // namespace trackroll
