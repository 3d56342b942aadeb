#pragma once

#include "devicecopy/SongTagsModule.h"
#include "files/PlaylistEntry.h"
#include "files/ProgramModule.h"

#include <QByteArray>
#include <QList>

// The module that reads songs' tags (ID3v2, ID3v1 and the other formats TagLib
// reads), loaded when a song is first read. Without it no song has tags, which
// a warning says once. Safe on any thread.
class SongTagModule {
public:
    explicit SongTagModule(QList<QByteArray> candidates);

    // The title ("Artist - Title", or the title alone) and length in seconds
    // that the song's tags give; an empty title or -1 where they give none.
    SongInfo read(const QByteArray& path);
    // The file loaded, or empty when none of the candidates loads.
    QByteArray loadedFrom() { return m_module.loadedFrom(); }

private:
    ProgramModule m_module;
};

// The program's own tag module, made on the first call, which belongs on
// the program's main thread; reading with it is safe on any thread.
SongTagModule& programTagModule();

// The song as #EXTINF tells it: the tags' title, else the title the list
// already carries, else the file's name without its extension; the tags'
// length, else the list's. Line breaks and other controls become blanks.
SongInfo extinfSong(const QByteArray& path, const SongInfo& tags, const SongInfo& listed);
