#pragma once

#include <string>
#include <string_view>
#include <vector>

// The mount table of this process (/proc/self/mountinfo), read by one rule for both programs.
namespace fileio {

// The table's text; empty when it cannot be read.
std::string readMountTable();
// Reads the table from `fd`, open on it, from its start; false when it cannot be read.
bool readMountTable(int fd, std::string& text);

// The blank-separated fields of one line of the table.
std::vector<std::string_view> mountFields(std::string_view line);
// A field with the kernel's \ooo escapes (of a blank, tab, newline or backslash) undone.
std::string unescapeMountField(std::string_view field);
// Where each mount of the table is mounted (the fifth field), in the table's order.
std::vector<std::string> mountPointsOf(std::string_view table);

} // namespace fileio
