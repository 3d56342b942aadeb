#pragma once

#include <string_view>

// What trackroll says: dialogue lines on standard output, problems on standard error.
namespace trackroll {

// Writes `line` and a line end to standard output and flushes at once, so a
// question is on screen before the program waits for its answer.
void printLine(std::string_view line);
// Writes `text` to standard output without a line end and flushes.
void printText(std::string_view text);
// "trackroll: <message>" on standard error.
void warn(std::string_view message);
// The system's text for an errno value.
std::string_view errorText(int errorNumber);

} // namespace trackroll
