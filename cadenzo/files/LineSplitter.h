#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <utility>

// Cuts bytes that arrive in pieces into lines. A line ends at CR LF, at CR alone
// or at LF alone, also when a CR LF is split between two pieces; a line end at
// the very end starts no further line. Lines are handed on unchanged.
class LineSplitter {
public:
    // Calls `take(line)` for each line that `piece` completes; false as soon as
    // `take` returns false.
    template <typename Take> bool feed(QByteArrayView piece, Take&& take);
    // Hands on the last line when it had no line end.
    template <typename Take> void finish(Take&& take);
    // The bytes of `part`, a part of the line being handed on. A line gathered
    // from several pieces is given away rather than copied: a line can be as
    // long as the file, and two of it at once would double the memory needed.
    QByteArray keep(QByteArrayView part);

private:
    static const char* nextOf(char c, const char* from, const char* end);
    void gather(const char* from, qsizetype size);

    QByteArray m_partial; // the start of a line whose end has not come yet
    bool m_afterCr = false;
};

template <typename Take> bool LineSplitter::feed(QByteArrayView piece, Take&& take)
{
    const char* p = piece.data();
    const char* const end = p + piece.size();
    if (m_afterCr && p < end) {
        m_afterCr = false;
        if (*p == '\n')
            ++p;
    }
    // Where the next LF and the next CR stand, each looked for anew only once
    // passed: memchr is many times faster than a test of each byte, and a file
    // with one kind of line end alone still has each byte looked at once.
    const char* lf = nextOf('\n', p, end);
    const char* cr = nextOf('\r', p, end);
    while (p < end) {
        if (lf < p)
            lf = nextOf('\n', p, end);
        if (cr < p)
            cr = nextOf('\r', p, end);
        const char* const eol = std::min(lf, cr);
        if (eol == end) {
            gather(p, end - p);
            return true;
        }
        bool goOn = true;
        if (m_partial.isEmpty()) {
            goOn = take(QByteArrayView(p, eol - p));
        } else {
            gather(p, eol - p);
            goOn = take(QByteArrayView(m_partial));
            m_partial.clear();
        }
        if (!goOn)
            return false;
        p = eol + 1;
        if (*eol == '\r') {
            if (p == end)
                m_afterCr = true;
            else if (*p == '\n')
                ++p;
        }
    }
    return true;
}

template <typename Take> void LineSplitter::finish(Take&& take)
{
    if (!m_partial.isEmpty())
        take(QByteArrayView(m_partial));
    m_partial.clear();
    m_afterCr = false;
}

inline const char* LineSplitter::nextOf(char c, const char* from, const char* end)
{
    // An empty view may have no data at all, and memchr must not be handed null.
    if (from == end)
        return end;
    const void* found = std::memchr(from, c, size_t(end - from));
    return found ? static_cast<const char*>(found) : end;
}

// resize() grows through realloc, which moves a large buffer's pages; append()
// copies into a new buffer, holding the line twice at that moment.
inline void LineSplitter::gather(const char* from, qsizetype size)
{
    const qsizetype start = m_partial.size();
    m_partial.resize(start + size);
    std::memcpy(m_partial.data() + start, from, size_t(size));
}

inline QByteArray LineSplitter::keep(QByteArrayView part)
{
    const char* const begin = m_partial.constData();
    if (m_partial.isEmpty() || part.data() < begin ||
        part.data() + part.size() > begin + m_partial.size())
        return part.toByteArray();
    QByteArray line = std::exchange(m_partial, QByteArray());
    // Moved to the front in place: a buffer with room before its data is copied to shrink.
    std::memmove(line.data(), part.data(), size_t(part.size()));
    line.truncate(part.size());
    line.squeeze();
    return line;
}
