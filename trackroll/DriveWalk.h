#pragma once

#include "OutputFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace trackroll {

// The listing of a drive: every entry below the root, file or directory,
// whose name ends in ".mp3" in any letter case, hidden ones included, one full
// path per line ending in CR LF. Each directory's entries come in name order,
// before those of the directories below it, which follow in the same order.
// The walk says which directories it could not read and goes on. A path
// holding CR or LF would read back as made-up entries: it is named and left out.
class DriveWalk {
public:
    explicit DriveWalk(OutputFile& out);

    // false when the root itself cannot be opened; errno then says why.
    bool run(const std::string& root);
    std::size_t matches() const { return m_matches; }

private:
    void write(std::string_view folder, std::string_view name);

    OutputFile& m_out;
    std::string m_line;
    std::size_t m_matches = 0;
};

} // namespace trackroll
