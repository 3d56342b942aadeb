/*
 * Builds the same list of made-up song paths at every call, each derived from its index alone.
 */
#include "FullPlaylist.h"

#include "files/PlaylistFile.h"

QList<QByteArray> fullPlaylist()
{
    QList<QByteArray> entries;
    entries.reserve(kPlaylistCapacity);
    for (int i = 0; i < kPlaylistCapacity; ++i) {
        // Entry 300 is Artist 1, Album 25, track 1.
        entries.append("/home/listener/Music/Artist " + QByteArray::number(i / 300) + "/Album " +
                       QByteArray::number(i / 12) + "/" + QByteArray::number(i % 12 + 1) +
                       " - Title of track " + QByteArray::number(i) + ".mp3");
    }
    return entries;
}
