#pragma once

#include "FuzzCheck.h"
#include "files/PlaylistFile.h"

#include <algorithm>

// The properties both playlist readers keep, for `decode` being decodeM3u or decodePls.
template <typename Decode> void checkPlaylistReader(QByteArrayView bytes, Decode decode)
{
    QList<QByteArray> entries;
    const bool full = decode(bytes, entries);
    FUZZ_CHECK(entries.size() <= kPlaylistCapacity);
    FUZZ_CHECK(!full || entries.size() == kPlaylistCapacity);
    for (const QByteArray& entry : entries)
        FUZZ_CHECK(!entry.contains('\r') && !entry.contains('\n'));

    // A list with room for four more takes the first four and says it is full after that.
    constexpr qsizetype room = 4;
    static QList<QByteArray> nearlyFull(kPlaylistCapacity - room);
    const bool nowFull = decode(bytes, nearlyFull);
    const qsizetype taken = std::min(room, entries.size());
    FUZZ_CHECK(nowFull == (entries.size() > room));
    FUZZ_CHECK(nearlyFull.size() == kPlaylistCapacity - room + taken);
    for (qsizetype i = 0; i < taken; ++i)
        FUZZ_CHECK(nearlyFull[kPlaylistCapacity - room + i] == entries[i]);
    nearlyFull.resize(kPlaylistCapacity - room);
}
