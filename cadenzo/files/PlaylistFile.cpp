#include "files/PlaylistFile.h"

#include "files/AtomicWrite.h"
#include "files/FileRead.h"
#include "files/LineSplitter.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <optional>

namespace {

constexpr QByteArrayView kLineEnd("\r\n");
constexpr QByteArrayView kPlsHeader("[playlist]");
constexpr QByteArrayView kPlsCount("NumberOfEntries=");
constexpr QByteArrayView kPlsVersion("Version=2");
constexpr QByteArrayView kFileKey("File");
constexpr QByteArrayView kTitleKey("Title");
constexpr QByteArrayView kLengthKey("Length");
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView kM3uHeader("#EXTM3U");
constexpr QByteArrayView kExtinf("#EXTINF:");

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

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// `c` is the ASCII `letter` in either case. `| 0x20` makes "F" and "f" alike and
// no other byte "f", but it also makes "\x13" a "3": other bytes match only themselves.
bool sameLetter(char c, char letter)
{
    return c == letter || (isLetter(letter) && (c | 0x20) == (letter | 0x20));
}

// Whether `text` starts with the ASCII `word` in any letter case, as players
// take "#EXTINF" and "#extinf" alike.
bool startsWithWord(QByteArrayView text, QByteArrayView word)
{
    return text.size() >= word.size() &&
           std::equal(word.begin(), word.end(), text.begin(),
                      [](char letter, char c) { return sameLetter(c, letter); });
}

// The decimal number that `from` starts with; -1 for none, or for one too big for an int.
int numberAt(const char*& from, const char* end)
{
    long long value = 0;
    const char* const start = from;
    for (; from < end && isDigit(*from); ++from)
        value = std::min(value * 10 + (*from - '0'), (long long)INT_MAX + 1);
    return from == start || value > INT_MAX ? -1 : int(value);
}

// A song's length as a file gives it: whole seconds, after blanks; a fraction
// is dropped, and anything else but a number (as -1 is) means unknown.
int secondsOf(QByteArrayView text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    if (p < end && *p == '+')
        ++p;
    return numberAt(p, end);
}

// "#EXTINF:<seconds>[ attributes],<title>": the title follows the first comma
// outside the quoted values of attributes (`tvg-name="A, B"`).
SongInfo extinfSong(QByteArrayView line)
{
    const QByteArrayView rest = line.sliced(kExtinf.size());
    SongInfo song{{}, secondsOf(rest)};
    bool quoted = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            quoted = !quoted;
        } else if (rest[i] == ',' && !quoted) {
            song.title = rest.sliced(i + 1).toByteArray();
            break;
        }
    }
    return song;
}

enum class PlsKey { File, Title, Length };

struct PlsLine {
    PlsKey key;
    int number; // -1 when too big to match another key's
    QByteArrayView value;
};

// Which of File, Title and Length `p` starts with, in any letter case, and
// moves past it.
std::optional<PlsKey> plsKeyAt(const char*& p, const char* end)
{
    if (p == end)
        return std::nullopt;
    const auto [key, word] = sameLetter(*p, 'f')   ? std::pair(PlsKey::File, kFileKey)
                             : sameLetter(*p, 't') ? std::pair(PlsKey::Title, kTitleKey)
                                                   : std::pair(PlsKey::Length, kLengthKey);
    if (!startsWithWord(QByteArrayView(p, end - p), word))
        return std::nullopt;
    p += word.size();
    return key;
}

// A File<n>, Title<n> or Length<n> line, the key in any letter case and with
// any blanks around it; nullopt for any other line. Blanks after "=" go only
// when the key has blanks before it ("File2 = /b.mp3", as hand-edited files
// have): the program's own "File1=name" keeps a name that starts with a blank.
// Read from the front, byte by byte: every line of a file passes here.
std::optional<PlsLine> plsLine(QByteArrayView line)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end && isBlank(*p))
        ++p;
    const std::optional<PlsKey> key = plsKeyAt(p, end);
    if (!key)
        return std::nullopt;
    const char* const digits = p;
    const int number = numberAt(p, end);
    const char* const afterNumber = p;
    while (p < end && isBlank(*p))
        ++p;
    if (afterNumber == digits || p == end || *p != '=')
        return std::nullopt;
    const bool spaced = p != afterNumber;
    ++p;
    while (spaced && p < end && isBlank(*p))
        ++p;
    return PlsLine{*key, number, QByteArrayView(p, end - p)};
}

// Appends `n` in decimal digits without a temporary array for each number.
void appendDecimal(QByteArray& bytes, qsizetype n)
{
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    bytes.append(digits, end - digits);
}

// The writers take bare texts (the program's own lists, Play's files) and
// entries alike; a bare text has no lines and no song.
const QByteArray& textOf(const QByteArray& entry)
{
    return entry;
}

const QByteArray& textOf(const PlaylistEntry& entry)
{
    return entry.text();
}

const SongInfo& songOf(const QByteArray&)
{
    static const SongInfo none;
    return none;
}

const SongInfo& songOf(const PlaylistEntry& entry)
{
    return entry.info();
}

// Lines of an entry read from M3U, empty for one read from PLS or made here.
const QByteArray& linesOf(const QByteArray&)
{
    static const QByteArray none;
    return none;
}

const QByteArray& linesOf(const PlaylistEntry& entry)
{
    return entry.lines();
}

// A song read from PLS has no "#EXTINF" line: M3U writing makes one.
template <typename Entry> bool needsExtinf(const Entry& entry)
{
    return linesOf(entry).isEmpty() && !songOf(entry).isEmpty();
}

void appendExtinf(QByteArray& bytes, const SongInfo& song)
{
    bytes.append(kExtinf);
    appendDecimal(bytes, song.seconds);
    bytes.append(',').append(song.title).append(kLineEnd);
}

template <typename Entry> qsizetype entryBytes(const QList<Entry>& entries)
{
    qsizetype total = 0;
    for (const Entry& entry : entries)
        total += textOf(entry).size() + linesOf(entry).size() + songOf(entry).title.size();
    return total;
}

template <typename Entry>
QByteArray m3uBytes(const QList<Entry>& entries, const QByteArray& header, const QByteArray& tail)
{
    // "#EXTINF:-2147483648," at most, with its line end.
    constexpr qsizetype extinfRoom = 24;
    const bool extinfs = std::any_of(entries.begin(), entries.end(), needsExtinf<Entry>);
    QByteArray bytes;
    bytes.reserve(header.size() + kM3uHeader.size() + kLineEnd.size() + entryBytes(entries) +
                  entries.size() * (kLineEnd.size() + (extinfs ? extinfRoom : 0)) + tail.size());
    if (!header.isEmpty())
        bytes.append(header);
    else if (extinfs)
        bytes.append(kM3uHeader).append(kLineEnd);
    for (const Entry& entry : entries) {
        if (needsExtinf(entry))
            appendExtinf(bytes, songOf(entry));
        else
            bytes.append(linesOf(entry));
        bytes.append(textOf(entry)).append(kLineEnd);
    }
    bytes.append(tail);
    return bytes;
}

void appendKey(QByteArray& bytes, QByteArrayView key, qsizetype number)
{
    bytes.append(key);
    appendDecimal(bytes, number);
    bytes.append('=');
}

template <typename Entry> QByteArray plsBytes(const QList<Entry>& entries)
{
    // "File" + a number of at most 5 digits + "=" per entry.
    constexpr qsizetype keyRoom = 10;
    QByteArray bytes;
    bytes.reserve(entryBytes(entries) + entries.size() * (keyRoom + kLineEnd.size()) + 64);
    bytes.append(kPlsHeader).append(kLineEnd);
    bool songs = false;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        appendKey(bytes, kFileKey, k + 1);
        bytes.append(textOf(entries[k])).append(kLineEnd);
        const SongInfo& song = songOf(entries[k]);
        if (song.isEmpty())
            continue;
        songs = true;
        if (!song.title.isEmpty()) {
            appendKey(bytes, kTitleKey, k + 1);
            bytes.append(song.title).append(kLineEnd);
        }
        appendKey(bytes, kLengthKey, k + 1);
        appendDecimal(bytes, song.seconds);
        bytes.append(kLineEnd);
    }
    bytes.append(kPlsCount);
    appendDecimal(bytes, entries.size());
    bytes.append(kLineEnd);
    if (songs)
        bytes.append(kPlsVersion).append(kLineEnd);
    return bytes;
}

// The M3U reading rule, one line at a time: lines starting with "#" wait for
// the entry they belong to.
class M3uRule {
public:
    explicit M3uRule(PlaylistContents& contents)
        : m_contents(contents)
        , m_atStart(contents.entries.isEmpty() && contents.header.isEmpty() &&
                    contents.tail.isEmpty())
        , m_lines(std::exchange(contents.tail, {}))
    {
    }
    // False when the list is full and the entry was left out.
    bool take(QByteArrayView line, LineSplitter& splitter)
    {
        const bool atStart = std::exchange(m_atStart, false);
        if (line.startsWith('#')) {
            QByteArray& to =
                atStart && startsWithWord(line, kM3uHeader) ? m_contents.header : m_lines;
            to.append(line).append(kLineEnd);
            if (startsWithWord(line, kExtinf))
                m_song = extinfSong(line);
            return true;
        }
        if (m_contents.entries.size() >= kPlaylistCapacity)
            return false;
        m_contents.entries.append(PlaylistEntry(splitter.keep(line), std::exchange(m_lines, {}),
                                                std::exchange(m_song, {})));
        return true;
    }
    // The lines after the last entry; those of an entry left out go with it.
    void end(bool full)
    {
        if (!full)
            m_contents.tail = std::move(m_lines);
    }

private:
    PlaylistContents& m_contents;
    bool m_atStart;
    QByteArray m_lines;
    SongInfo m_song;
};

// The PLS reading rule: File<n> values in file order; the songs of Title<n>
// and Length<n> go to the entries of the same number once every line is read,
// as they may stand before or after their File<n>.
class PlsRule {
public:
    explicit PlsRule(PlaylistContents& contents)
        : m_entries(contents.entries)
        , m_first(contents.entries.size())
    {
    }
    bool take(QByteArrayView line, LineSplitter& splitter)
    {
        const std::optional<PlsLine> pls = plsLine(line);
        if (!pls)
            return true;
        if (pls->key == PlsKey::File) {
            if (m_entries.size() >= kPlaylistCapacity)
                return false;
            m_entries.append(PlaylistEntry(splitter.keep(pls->value)));
            m_numbers.append(pls->number);
        } else if (pls->number >= 0) {
            SongInfo& song = m_songs[pls->number];
            if (pls->key == PlsKey::Title)
                song.title = pls->value.toByteArray();
            else
                song.seconds = secondsOf(pls->value);
        }
        return true;
    }
    void end(bool)
    {
        if (m_songs.isEmpty())
            return;
        for (qsizetype i = 0; i < m_numbers.size(); ++i) {
            const auto song = m_songs.constFind(m_numbers[i]);
            if (song == m_songs.cend())
                continue;
            PlaylistEntry& entry = m_entries[m_first + i];
            entry = PlaylistEntry(entry.text(), {}, *song);
        }
    }

private:
    QList<PlaylistEntry>& m_entries;
    qsizetype m_first;
    QList<int> m_numbers; // of each File<n> read, in file order
    QHash<int, SongInfo> m_songs;
};

// Feeds the pieces of a file through the line rule and `Rule`.
template <typename Rule> class PlaylistDecoder {
public:
    explicit PlaylistDecoder(PlaylistContents& contents)
        : m_rule(contents)
    {
    }
    // False once the list is full and a further entry was left out.
    bool feed(QByteArrayView piece)
    {
        if (m_atStart)
            piece = withoutBom(piece);
        m_atStart = false;
        m_full = m_full || !m_lines.feed(piece, [this](QByteArrayView line) {
            return m_rule.take(line, m_lines);
        });
        return !m_full;
    }
    // Ends the read, also one that stopped when the list was full; true when it was.
    bool finish()
    {
        if (!m_full)
            m_lines.finish([this](QByteArrayView line) { m_full = !m_rule.take(line, m_lines); });
        m_rule.end(m_full);
        return m_full;
    }

private:
    Rule m_rule;
    LineSplitter m_lines;
    bool m_atStart = true;
    bool m_full = false;
};

template <typename Rule> bool decode(QByteArrayView bytes, PlaylistContents& contents)
{
    PlaylistDecoder<Rule> decoder(contents);
    decoder.feed(bytes);
    return decoder.finish();
}

// Reads no further than the list needs; a failed read changes nothing.
template <typename Rule> PlaylistRead read(const QByteArray& path, PlaylistContents& contents)
{
    PlaylistContents read = contents;
    PlaylistDecoder<Rule> decoder(read);
    const fileio::Result result =
        readInPieces(path, [&](QByteArrayView piece) { return decoder.feed(piece); });
    if (!result)
        return {result};
    const bool full = decoder.finish();
    contents = std::move(read);
    return {fileio::Result::success(), full};
}

} // namespace

QByteArray encodeM3u(const QList<QByteArray>& entries)
{
    return m3uBytes(entries, {}, {});
}

QByteArray encodePls(const QList<QByteArray>& entries)
{
    return plsBytes(entries);
}

QByteArray encodeM3u(const PlaylistContents& contents)
{
    return m3uBytes(contents.entries, contents.header, contents.tail);
}

QByteArray encodePls(const PlaylistContents& contents)
{
    return plsBytes(contents.entries);
}

bool decodeM3u(QByteArrayView bytes, PlaylistContents& contents)
{
    return decode<M3uRule>(bytes, contents);
}

bool decodePls(QByteArrayView bytes, PlaylistContents& contents)
{
    return decode<PlsRule>(bytes, contents);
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

fileio::Result WriteM3u(const QByteArray& path, const PlaylistContents& contents,
                        fileio::AtName atName)
{
    return writeFileAtomically(path, encodeM3u(contents), atName);
}

fileio::Result WritePls(const QByteArray& path, const PlaylistContents& contents)
{
    return writeFileAtomically(path, encodePls(contents));
}

PlaylistRead ReadM3u(const QByteArray& path, PlaylistContents& contents)
{
    return read<M3uRule>(path, contents);
}

PlaylistRead ReadPls(const QByteArray& path, PlaylistContents& contents)
{
    return read<PlsRule>(path, contents);
}

fileio::Result writePlaylist(PlaylistFormat format, const QByteArray& path,
                             const QList<QByteArray>& entries)
{
    return format == PlaylistFormat::PLS ? WritePls(path, entries) : WriteM3u(path, entries);
}

fileio::Result writePlaylist(PlaylistFormat format, const QByteArray& path,
                             const PlaylistContents& contents)
{
    return format == PlaylistFormat::PLS ? WritePls(path, contents) : WriteM3u(path, contents);
}

PlaylistRead readPlaylist(PlaylistFormat format, const QByteArray& path, PlaylistContents& contents)
{
    return format == PlaylistFormat::PLS ? ReadPls(path, contents) : ReadM3u(path, contents);
}
