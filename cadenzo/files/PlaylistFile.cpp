#include "files/PlaylistFile.h"

#include "files/AtomicWrite.h"
#include "files/FileRead.h"
#include "files/LineSplitter.h"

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
// program's own "File1=name" keeps a name that starts with a blank. Read from
// the front, byte by byte: every line of a file passes here.
std::optional<QByteArrayView> fileValue(QByteArrayView line)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end && isBlank(*p))
        ++p;
    for (const char letter : kPlsKey) {
        // ASCII letters only: `| 0x20` makes "F" and "f" alike and no other byte "f".
        if (p == end || (*p | 0x20) != (letter | 0x20))
            return std::nullopt;
        ++p;
    }
    const char* const number = p;
    while (p < end && isDigit(*p))
        ++p;
    const char* const afterNumber = p;
    while (p < end && isBlank(*p))
        ++p;
    if (afterNumber == number || p == end || *p != '=')
        return std::nullopt;
    const bool spaced = p != afterNumber;
    ++p;
    while (spaced && p < end && isBlank(*p))
        ++p;
    return QByteArrayView(p, end - p);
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

// The entry that one line gives, if any: M3U takes every line, PLS the value of a File<n> line.
std::optional<QByteArrayView> m3uEntry(QByteArrayView line)
{
    return line;
}

using EntryOf = std::optional<QByteArrayView> (*)(QByteArrayView);

// Feeds `pieces` of a file through the line rule; true when the list became full.
class PlaylistDecoder {
public:
    PlaylistDecoder(QList<QByteArray>& entries, EntryOf entryOf)
        : m_entries(entries)
        , m_entryOf(entryOf)
    {
    }
    // False once the list is full and a further entry was left out.
    bool feed(QByteArrayView piece)
    {
        if (m_atStart)
            piece = withoutBom(piece);
        m_atStart = false;
        return m_lines.feed(piece, [this](QByteArrayView line) { return take(line); });
    }
    bool finish()
    {
        m_lines.finish([this](QByteArrayView line) { return take(line); });
        return m_full;
    }

private:
    bool take(QByteArrayView line)
    {
        const std::optional<QByteArrayView> entry = m_entryOf(line);
        if (!entry)
            return true;
        m_full = m_entries.size() >= kPlaylistCapacity;
        if (!m_full)
            m_entries.append(m_lines.keep(*entry));
        return !m_full;
    }

    QList<QByteArray>& m_entries;
    EntryOf m_entryOf;
    LineSplitter m_lines;
    bool m_atStart = true;
    bool m_full = false;
};

bool decode(QByteArrayView bytes, QList<QByteArray>& entries, EntryOf entryOf)
{
    PlaylistDecoder decoder(entries, entryOf);
    return !decoder.feed(bytes) || decoder.finish();
}

// Reads no further than the list needs; a failed read appends nothing.
PlaylistRead readPlaylist(const QByteArray& path, QList<QByteArray>& entries, EntryOf entryOf)
{
    QList<QByteArray> read = entries;
    PlaylistDecoder decoder(read, entryOf);
    bool full = false;
    const fileio::Result result = readInPieces(path, [&](QByteArrayView piece) {
        full = !decoder.feed(piece);
        return !full;
    });
    if (!result)
        return {result};
    if (!full)
        full = decoder.finish();
    entries = std::move(read);
    return {fileio::Result::success(), full};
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
    return decode(bytes, entries, m3uEntry);
}

bool decodePls(QByteArrayView bytes, QList<QByteArray>& entries)
{
    return decode(bytes, entries, fileValue);
}

fileio::Result WriteM3u(const QByteArray& path, const QList<QByteArray>& entries,
                        fileio::AtName atName)
{
    return writeFileAtomically(path, encodeM3u(entries), atName);
}

fileio::Result WritePls(const QByteArray& path, const QList<QByteArray>& entries)
{
    return writeFileAtomically(path, encodePls(entries));
}

PlaylistRead ReadM3u(const QByteArray& path, QList<QByteArray>& entries)
{
    return readPlaylist(path, entries, m3uEntry);
}

PlaylistRead ReadPls(const QByteArray& path, QList<QByteArray>& entries)
{
    return readPlaylist(path, entries, fileValue);
}

fileio::Result writePlaylist(PlaylistFormat format, const QByteArray& path,
                             const QList<QByteArray>& entries)
{
    return format == PlaylistFormat::PLS ? WritePls(path, entries) : WriteM3u(path, entries);
}

PlaylistRead readPlaylist(PlaylistFormat format, const QByteArray& path, QList<QByteArray>& entries)
{
    return format == PlaylistFormat::PLS ? ReadPls(path, entries) : ReadM3u(path, entries);
}
