#include "PlaylistFile.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace {

constexpr QByteArrayView kLineEnd("\r\n");
constexpr QByteArrayView kPlsHeader("[playlist]");
constexpr QByteArrayView kPlsCount("NumberOfEntries=");
constexpr QByteArrayView kPlsKey("File");
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

// Players on other systems put a byte-order mark before the first line.
QByteArrayView withoutBom(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf8Bom) ? bytes.sliced(kUtf8Bom.size()) : bytes;
}

// Calls `take(line)` for each line until it returns false. A line ends at CR LF,
// CR or LF; a line end at the very end of the bytes starts no further line.
template <typename Take> void forEachLine(QByteArrayView bytes, Take take)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const char* eol = std::find_if(p, end, [](char c) { return c == '\r' || c == '\n'; });
        if (!take(QByteArrayView(p, eol - p)) || eol == end)
            return;
        p = eol + 1;
        if (*eol == '\r' && p < end && *p == '\n')
            ++p;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The value of a File<n> line, the key in any letter case and with any blanks
// around it; nullopt for any other line. Blanks after "=" go only when the key
// has blanks before it ("File2 = /b.mp3", as hand-edited files have): the
// program's own "File1=name" keeps a name that starts with a blank.
std::optional<QByteArrayView> fileValue(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    QByteArrayView key = line.first(eq);
    while (!key.isEmpty() && isBlank(key.front()))
        key = key.sliced(1);
    const bool spaced = !key.isEmpty() && isBlank(key.back());
    while (!key.isEmpty() && isBlank(key.back()))
        key.chop(1);
    if (key.size() <= kPlsKey.size() ||
        key.first(kPlsKey.size()).compare(kPlsKey, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArrayView number = key.sliced(kPlsKey.size());
    if (!std::all_of(number.begin(), number.end(), isDigit))
        return std::nullopt;
    QByteArrayView value = line.sliced(eq + 1);
    while (spaced && !value.isEmpty() && isBlank(value.front()))
        value = value.sliced(1);
    return value;
}

// Appends `line` unless the list is full; false when full.
bool appendEntry(QList<QByteArray>& entries, QByteArrayView line)
{
    if (entries.size() >= kPlaylistCapacity)
        return false;
    entries.append(line.toByteArray());
    return true;
}

// Appends `n` in decimal digits without a temporary array for each number.
void appendDecimal(QByteArray& bytes, qsizetype n)
{
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    bytes.append(digits, end - digits);
}

qsizetype entryBytes(const QList<QByteArray>& entries)
{
    qsizetype total = 0;
    for (const QByteArray& entry : entries)
        total += entry.size();
    return total;
}

PlaylistReadResult readPlaylist(const QByteArray& path, QList<QByteArray>& entries,
                                bool (*decode)(QByteArrayView, QList<QByteArray>&))
{
    QByteArray bytes;
    const FileResult read = readWholeFile(path, bytes);
    PlaylistReadResult result;
    if (!read) {
        result.ok = false;
        result.error = read.error;
        return result;
    }
    result.full = decode(bytes, entries);
    return result;
}

} // namespace

QByteArray encodeM3u(const QList<QByteArray>& entries)
{
    QByteArray bytes;
    bytes.reserve(entryBytes(entries) + entries.size() * kLineEnd.size());
    for (const QByteArray& entry : entries) {
        bytes.append(entry);
        bytes.append(kLineEnd);
    }
    return bytes;
}

QByteArray encodePls(const QList<QByteArray>& entries)
{
    // "File" + a number of at most 5 digits + "=" per entry.
    constexpr qsizetype keyRoom = 10;
    QByteArray bytes;
    bytes.reserve(entryBytes(entries) + entries.size() * (keyRoom + kLineEnd.size()) + 64);
    bytes.append(kPlsHeader).append(kLineEnd);
    for (qsizetype k = 0; k < entries.size(); ++k) {
        bytes.append(kPlsKey);
        appendDecimal(bytes, k + 1);
        bytes.append('=');
        bytes.append(entries[k]).append(kLineEnd);
    }
    bytes.append(kPlsCount);
    appendDecimal(bytes, entries.size());
    bytes.append(kLineEnd);
    return bytes;
}

bool decodeM3u(QByteArrayView bytes, QList<QByteArray>& entries)
{
    bool full = false;
    forEachLine(withoutBom(bytes), [&](QByteArrayView line) {
        full = !appendEntry(entries, line);
        return !full;
    });
    return full;
}

bool decodePls(QByteArrayView bytes, QList<QByteArray>& entries)
{
    bool full = false;
    forEachLine(withoutBom(bytes), [&](QByteArrayView line) {
        if (const auto value = fileValue(line))
            full = !appendEntry(entries, *value);
        return !full;
    });
    return full;
}

FileResult WriteM3u(const QByteArray& path, const QList<QByteArray>& entries)
{
    return writeFileAtomically(path, encodeM3u(entries));
}

FileResult WritePls(const QByteArray& path, const QList<QByteArray>& entries)
{
    return writeFileAtomically(path, encodePls(entries));
}

PlaylistReadResult ReadM3u(const QByteArray& path, QList<QByteArray>& entries)
{
    return readPlaylist(path, entries, decodeM3u);
}

PlaylistReadResult ReadPls(const QByteArray& path, QList<QByteArray>& entries)
{
    return readPlaylist(path, entries, decodePls);
}

FileResult WritePlaylist(PlaylistFormat format, const QByteArray& path,
                         const QList<QByteArray>& entries)
{
    return format == PlaylistFormat::PLS ? WritePls(path, entries) : WriteM3u(path, entries);
}

PlaylistReadResult ReadPlaylist(PlaylistFormat format, const QByteArray& path,
                                QList<QByteArray>& entries)
{
    return format == PlaylistFormat::PLS ? ReadPls(path, entries) : ReadM3u(path, entries);
}
