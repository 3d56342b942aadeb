#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>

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

private:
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
    while (p < end) {
        const char* eol = std::find_if(p, end, [](char c) { return c == '\r' || c == '\n'; });
        if (eol == end) {
            m_partial.append(p, end - p);
            return true;
        }
        bool goOn = true;
        if (m_partial.isEmpty()) {
            goOn = take(QByteArrayView(p, eol - p));
        } else {
            m_partial.append(p, eol - p);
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
