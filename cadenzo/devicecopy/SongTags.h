#pragma once

#include "files/PlaylistEntry.h"

#include <QByteArray>

// The title ("Artist - Title", or the title alone) and length in seconds that
// a song's tags give (ID3v2, ID3v1 and the other formats TagLib reads); an
// empty title or -1 where they give none. Safe on any thread.
SongInfo songTagInfo(const QByteArray& path);

// The song as #EXTINF tells it: the tags' title, else the title the list
// already carries, else the file's name without its extension; the tags'
// length, else the list's. Line breaks and other controls become blanks.
SongInfo extinfSong(const QByteArray& path, const SongInfo& tags, const SongInfo& listed);
