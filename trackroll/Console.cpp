/*
 * Writes each message by explicit length, so a view needs no terminating null and a percent sign
 * in it is plain text.
 */
#include "Console.h"

#include <cstdio>
#include <cstring>

namespace trackroll {

void printText(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void printLine(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void warn(std::string_view message)
{
    std::string_view prefix = "trackroll: ";
    std::fwrite(prefix.data(), 1, prefix.size(), stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::string_view errorText(int errorNumber)
{
    // The view points at strerror's own storage, which a later call may overwrite, so copy the
    // text first.
    return std::strerror(errorNumber);
}

} // namespace trackroll
