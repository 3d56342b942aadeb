#pragma once

#include "FuzzCheck.h"
#include "files/LineSplitter.h"
#include "files/PlaylistFile.h"

#include <algorithm>

inline bool holdsLineEnd(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

// Lines as a decoder keeps them: each starts with "#", ends in CR LF and holds no other line end.
inline bool areKeptLines(QByteArrayView lines)
{
    while (!lines.isEmpty()) {
        const qsizetype end = lines.indexOf("\r\n");
        if (end < 0 || !lines.startsWith('#') || holdsLineEnd(lines.first(end)))
            return false;
        lines = lines.sliced(end + 2);
    }
    return true;
}

// The same entries with the same texts and songs, whatever their lines.
inline bool sameSongs(const QList<PlaylistEntry>& a, const QList<PlaylistEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PlaylistEntry& x, const PlaylistEntry& y) {
                          return x.text() == y.text() && x.info() == y.info();
                      });
}

// `bytes` with its byte-order mark gone and every line ended in CR LF, as the
// writers end them.
inline QByteArray withWrittenLineEnds(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QByteArray lines;
    const auto take = [&lines](QByteArrayView line) {
        lines.append(line).append("\r\n");
        return true;
    };
    LineSplitter splitter;
    splitter.feed(bytes, take);
    splitter.finish(take);
    return lines;
}

// The properties both playlist readers keep, for `decode` being decodeM3u or decodePls.
template <typename Decode> void checkPlaylistReader(QByteArrayView bytes, Decode decode)
{
    PlaylistContents read;
    const bool full = decode(bytes, read);
    FUZZ_CHECK(read.entries.size() <= kPlaylistCapacity);
    FUZZ_CHECK(!full || read.entries.size() == kPlaylistCapacity);
    for (const PlaylistEntry& entry : read.entries) {
        FUZZ_CHECK(!holdsLineEnd(entry.text()) && !holdsLineEnd(entry.info().title));
        FUZZ_CHECK(entry.info().seconds >= -1);
        FUZZ_CHECK(areKeptLines(entry.lines()));
    }
    FUZZ_CHECK(areKeptLines(read.header) && areKeptLines(read.tail));
    FUZZ_CHECK(read.header.isEmpty() || read.header.toUpper().startsWith("#EXTM3U"));

    // A list with room for four more takes the first four and says it is full after that.
    constexpr qsizetype room = 4;
    static PlaylistContents nearlyFull{QList<PlaylistEntry>(kPlaylistCapacity - room), {}, {}};
    const bool nowFull = decode(bytes, nearlyFull);
    const qsizetype taken = std::min(room, read.entries.size());
    FUZZ_CHECK(nowFull == (read.entries.size() > room));
    FUZZ_CHECK(nearlyFull.entries.size() == kPlaylistCapacity - room + taken);
    // A read that stops when the list is full misses the PLS titles further down.
    const QList<PlaylistEntry> appended = nearlyFull.entries.sliced(kPlaylistCapacity - room);
    FUZZ_CHECK(textsOf(appended) == textsOf(read.entries.first(taken)));
    FUZZ_CHECK(nowFull || sameSongs(appended, read.entries.first(taken)));
    nearlyFull.entries.resize(kPlaylistCapacity - room);
    nearlyFull.header.clear();
    nearlyFull.tail.clear();
}
