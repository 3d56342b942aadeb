#pragma once

#include "OutputFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trackroll {

// The numbered, column-formatted list: three header lines, then one entry line
// per listing line, every line ending in CR LF.
class ListFile {
public:
    // Starts the list that replaces `path` at close(); until then the old file
    // stays, and a list never closed is dropped. A link at `path` is refused,
    // and so is `listing`, the working listing.
    bool open(const std::string& path, std::optional<FileId> listing);
    void writeHeader();
    // The next entry: its number in a field of six, hyphen-filled when odd and
    // blank-filled when even, then `text` in a field of 74. Neither field cuts
    // what is longer.
    void writeEntry(std::string_view text);
    bool close() { return m_file.close(); }
    const std::string& error() const { return m_file.error(); }

private:
    OutputFile m_file;
    std::int64_t m_number = 1;
};

} // namespace trackroll
