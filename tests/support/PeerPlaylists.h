#pragma once

#include "files/PlaylistFile.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// Playlists written by other players and parsers (tests/data/playlists/peers/),
// each with what it means as those programs read it: its NAME.expected file
// holds one line per song, in the order they play them, ending in LF, its
// fields split by a tab:
//
//   text <TAB> title <TAB> length [<TAB> place]
//
// text: the entry's bytes exactly as the playlist holds them (no line end,
// no byte-order mark); title: the #EXTINF text after its first comma, or
// Title<n>, empty when the file gives none; length: whole seconds as the file
// gives them (-1 for a stream), empty when none; place: only where a PLS file
// lists its File<n> keys out of number order, the 1-based place of the song's
// File line among the File lines of the file, on every line.

struct PeerSong {
    QByteArray text;
    QByteArray title;
    std::optional<int> length;
    int place = 0; // 1-based place of the song's entry line in the file
};

struct PeerPlaylist {
    QString name; // the fixture's file name, e.g. "totem-BassDrive.pls"
    QByteArray path;
    PlaylistFormat format = PlaylistFormat::M3U; // by the extension: .pls is PLS, the rest M3U
    QList<PeerSong> songs;                       // in the order the peer plays them
    QString problem; // why the expectation could not be read; empty when it was

    // The songs in the order their lines stand in the file.
    QList<PeerSong> songsInFileOrder() const;
};

Q_DECLARE_METATYPE(PeerPlaylist)

// The folder of the peers' playlists.
QString peerPlaylistFolder();

// Every peer playlist in name order, each with its expected songs. A playlist
// without a readable, well-formed expectation, and an expectation without its
// playlist, come back with `problem` set, so a table test fails its row.
QList<PeerPlaylist> peerPlaylists();
