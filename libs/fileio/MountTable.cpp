/*
 * Reads the mount table whole and takes it apart: lines, then blank-separated fields, then the
 * escapes within a field. mountPointsOf() runs these steps over the text that readMountTable()
 * returns.
 */
#include "fileio/MountTable.h"

#include "fileio/Descriptor.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace fileio {
namespace {

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

} // namespace

std::string readMountTable()
{
    std::string text;
    const int fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    if (!readMountTable(fd, text))
        text.clear();
    ::close(fd);
    return text;
}

bool readMountTable(int fd, std::string& text)
{
    text.clear();
    // Back to the start, so a caller can keep one descriptor open and read the table again through
    // it.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    char buffer[16384];
    for (;;) {
        const ssize_t n = readSome(fd, buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, std::size_t(n));
    }
}

std::vector<std::string_view> mountFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        // Blanks in a row give no empty field. The views point into `line`, whose text must
        // outlive them.
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return fields;
}

std::string unescapeMountField(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Needs three octal digits after the backslash; anything else is kept as it stands. "\040"
        // becomes 4 << 3 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            out.push_back(static_cast<char>(((field[i + 1] - '0') << 6) |
                                            ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<std::string> mountPointsOf(std::string_view table)
{
    std::vector<std::string> points;
    std::size_t pos = 0;
    while (pos < table.size()) {
        // A last line without a newline ends at the end of the text.
        const std::size_t end = std::min(table.find('\n', pos), table.size());
        const auto fields = mountFields(table.substr(pos, end - pos));
        // Shorter lines are skipped. Escapes are undone only after the split, or a blank in a
        // folder's name would cut the field in two.
        if (fields.size() >= 5)
            points.push_back(unescapeMountField(fields[4]));
        pos = end + 1;
    }
    return points;
}

} // namespace fileio
