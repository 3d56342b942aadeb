/*
 * Formats the list piece by piece into an OutputFile, between open() and close(). Entry numbers
 * start at 1 in m_number, which open() does not reset, so one object serves one list.
 */
#include "ListFile.h"

#include "Maker.h"

#include <charconv>

namespace trackroll {
namespace {

constexpr std::size_t kNumberField = 6;
constexpr std::size_t kPathField = 74;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlanks =
    "                                                                          ";
constexpr std::string_view kHyphens = "------";
// The path padding is cut from kBlanks, so it must be as long as the whole field for an empty
// text.
static_assert(kBlanks.size() == kPathField);

} // namespace

bool ListFile::open(const std::string& path, std::optional<FileId> listing)
{
    return m_file.replace(path, listing, "that is the name of the working listing file");
}

void ListFile::writeHeader()
{
    m_file.write(kTitleLine);
    m_file.write(kLineEnd);
    m_file.write(kMakerName);
    m_file.write(" <");
    m_file.write(kMakerAddress);
    m_file.write(">");
    m_file.write(kLineEnd);
    m_file.write(kLineEnd);
}

void ListFile::writeEntry(std::string_view text)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, m_number).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    m_file.write(std::string_view(digits, length));
    // Entry 7 becomes "7-----" and entry 12 is "12" plus four blanks. From 1000000 on there is no
    // fill; without the check the unsigned subtraction would wrap.
    if (length < kNumberField) {
        const std::string_view fill = m_number % 2 != 0 ? kHyphens : kBlanks;
        m_file.write(fill.substr(0, kNumberField - length));
    }
    m_file.write(text);
    if (text.size() < kPathField)
        m_file.write(kBlanks.substr(0, kPathField - text.size()));
    m_file.write(kLineEnd);
    ++m_number;
}

} // namespace trackroll
