#pragma once

#include "commands/PlaylistFileDialog.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Paths as the commands name files handed in from outside.

// A playlist named from outside as Load would take it from the file dialog:
// ".pls" is read as PLS, every other playlist name as M3U.
ChosenPlaylistFile namedPlaylist(const QByteArray& path);

// Whether a file of this name is opened as a playlist: its name ends in
// ".m3u", ".m3u8" or ".pls", in any letter case.
bool isPlaylistName(QByteArrayView path);

// `path` from `currentFolder` with its "." parts and doubled "/" left out;
// ".." is kept, as it may lead through a link.
QByteArray absolutePath(const QByteArray& path, const QByteArray& currentFolder);

// The program's current folder as the system names it.
QByteArray currentFolder();
// The folder that holds `file`, named from the root.
QByteArray folderOf(const QByteArray& file);
