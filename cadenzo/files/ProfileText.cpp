/*
 * Reads and edits "key=value" settings under "[section]" headings directly in the file's bytes, so
 * untouched lines keep their exact form. Reading and writing both go through one search, which
 * walks the text line by line and reports the key's line, or else where a new key belongs. Those
 * results are byte offsets into the text, so they hold only until the next edit. The free
 * functions at the end measure and shorten text by UTF-8 characters instead of bytes.
 */
#include "files/ProfileText.h"

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && (isBlank(text.back()) || text.back() == '\r'))
        text.chop(1);
    return text;
}

// Qt ignores case for ASCII letters only when comparing bytes.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<QByteArrayView> sectionName(QByteArrayView line)
{
    line = trimmed(line);
    if (!line.startsWith('['))
        return std::nullopt;
    const qsizetype close = line.indexOf(']');
    // A heading without "]" is accepted, its name running to the end of the line.
    const QByteArrayView name = close < 0 ? line.sliced(1) : line.sliced(1, close - 1);
    return trimmed(name);
}

// Length of the UTF-8 sequence starting at `i`, or 1 for a byte that starts none.
qsizetype sequenceLength(QByteArrayView text, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const qsizetype length = lead >= 0xF0 && lead <= 0xF4  ? 4
                             : lead >= 0xE0                ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 1;
    // A sequence cut off by the end of the text counts as single bytes, so a caller stepping by
    // the result never passes the end.
    if (length == 1 || i + length > text.size())
        return 1;
    // Each following byte must have the form 10xxxxxx. C3 A9 gives 2, but C3 followed by "a" gives
    // 1, and the scan resumes at "a".
    for (qsizetype k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

} // namespace

ProfileText::ProfileText(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

ProfileText::Line ProfileText::lineAt(qsizetype begin) const
{
    Line line;
    line.begin = begin;
    // A line ends at CR LF, at LF alone or at CR alone.
    qsizetype end = begin;
    while (end < m_bytes.size() && m_bytes[end] != '\n' && m_bytes[end] != '\r')
        ++end;
    line.end = end;
    // For "a\r\nb" from 0, end is 1 and next is 3. On a last line without a line end, next equals
    // end.
    line.next = end;
    if (line.next < m_bytes.size() && m_bytes[line.next] == '\r')
        ++line.next;
    if (line.next < m_bytes.size() && m_bytes[line.next] == '\n')
        ++line.next;
    return line;
}

ProfileText::KeyPlace ProfileText::find(QByteArrayView section, QByteArrayView key) const
{
    KeyPlace place;
    bool inSection = false;
    bool sectionDone = false;
    Line line;
    // Skipping the mark lets a heading on the first line be recognized.
    line.next = m_bytes.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (line.next < m_bytes.size() && !sectionDone) {
        line = lineAt(line.next);
        const QByteArrayView text =
            QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin);

        // Only the first section of that name is searched: whatever heading follows closes it,
        // even one repeating the name.
        if (const auto name = sectionName(text)) {
            if (inSection)
                sectionDone = true;
            else if (sameName(*name, section)) {
                inSection = true;
                place.sectionHeader = line;
                place.insertAt = line.next;
            }
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = text.indexOf('=');
        if (eq >= 0 && sameName(trimmed(text.first(eq)), key)) {
            place.keyLine = line;
            return place;
        }
        // Blank lines don't move the insertion point, so a new key lands before the gap that
        // separates sections. In "[A]\r\nx=1\r\n\r\n[B]" it is 10, right after the x line.
        if (!trimmed(text).isEmpty())
            place.insertAt = line.next;
    }
    return place;
}

std::optional<QByteArray> ProfileText::value(QByteArrayView section, QByteArrayView key) const
{
    const KeyPlace place = find(section, key);
    if (!place.keyLine)
        return std::nullopt;
    const Line& line = *place.keyLine;
    const QByteArrayView text = QByteArrayView(m_bytes).sliced(line.begin, line.end - line.begin);
    QByteArrayView v = trimmed(text.sliced(text.indexOf('=') + 1));
    // One matching pair of quotes is removed; the size test keeps a lone quote character from
    // counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.toByteArray();
}

QByteArray ProfileText::lineEnd() const
{
    // New lines end as the file's first line does; CR LF in a new file.
    const Line first = lineAt(0);
    // The bytes between end and next are the line end itself, empty when the text has none.
    const QByteArrayView end = QByteArrayView(m_bytes).sliced(first.end, first.next - first.end);
    return end.isEmpty() ? QByteArray("\r\n") : end.toByteArray();
}

void ProfileText::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    const KeyPlace place = find(section, key);
    if (place.keyLine) {
        // The stored key keeps its spelling and the blanks after "="; only the value changes.
        const Line& line = *place.keyLine;
        // The search starts at the line's beginning, and find() has already seen a "=" there, so
        // this is the first one on that line.
        qsizetype from = m_bytes.indexOf('=', line.begin) + 1;
        while (from < line.end && isBlank(m_bytes[from]))
            ++from;
        m_bytes.replace(from, line.end - from, value.toByteArray());
        return;
    }
    // Taken before any change, so the new text follows the style the file already had.
    const QByteArray eol = lineEnd();
    const QByteArray keyLine = key.toByteArray() + '=' + value.toByteArray();
    if (place.sectionHeader) {
        QByteArray insert = keyLine + eol;
        // A section that ends the file without a line end needs one before the new key.
        if (place.insertAt == m_bytes.size() && !endsWithLineEnd())
            insert.prepend(eol);
        m_bytes.insert(place.insertAt, insert);
        return;
    }
    // Otherwise the new heading would be glued to the last line and not be read as a heading.
    if (!m_bytes.isEmpty() && !endsWithLineEnd())
        m_bytes.append(eol);
    m_bytes.append('[' + section.toByteArray() + ']' + eol + keyLine + eol);
}

bool ProfileText::endsWithLineEnd() const
{
    return m_bytes.endsWith('\n') || m_bytes.endsWith('\r');
}

QByteArray cutToRoom(QByteArrayView value, int room)
{
    // Keeps at most room - 1 characters, whole ones only: with room 3, "aéb" becomes "aé", which
    // is 3 bytes. A room of 1 or less gives an empty result.
    qsizetype i = 0;
    for (int kept = 0; kept < room - 1 && i < value.size(); ++kept)
        i += sequenceLength(value, i);
    return value.first(i).toByteArray();
}

int characterCount(QByteArrayView text)
{
    int count = 0;
    // Steps as cutToRoom does, so both agree on what one character is, and a stray byte counts as
    // one.
    for (qsizetype i = 0; i < text.size(); i += sequenceLength(text, i))
        ++count;
    return count;
}
