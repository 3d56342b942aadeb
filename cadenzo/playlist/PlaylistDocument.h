#pragma once

#include "files/PlaylistFile.h"
#include "files/PlaylistPaths.h"

#include <QByteArray>
#include <QString>

class Playlist;

// Whether the list on screen belongs to a playlist file. While
// `loadedFromFile` is false, `modifiedSinceLoad` is false and
// `currentPlaylistPath` is empty.
struct PlaylistDocument {
    bool loadedFromFile = false;
    bool modifiedSinceLoad = false;
    QByteArray currentPlaylistPath;
    PlaylistFormat currentPlaylistFormat = PlaylistFormat::M3U;
    // How the file names its songs, which its write-back keeps.
    PlaylistPaths currentPlaylistPaths = PlaylistPaths::Full;

    // An edit of the entries changes a list loaded from a file; an untitled one
    // stays unchanged. The step being recorded keeps it, for Undo and Redo.
    void markChanged(Playlist& playlist);
    // Undo or Redo took the list to another point of its history: the flag is
    // the one of that point.
    void followHistory(const Playlist& playlist);

    // Back to an untitled list.
    void reset()
    {
        loadedFromFile = false;
        modifiedSinceLoad = false;
        currentPlaylistPath.clear();
    }
};
