#pragma once

#include "commands/PlaylistFileDialog.h"

#include <QByteArray>

// A playlist named from outside as Load would take it from the file dialog:
// ".pls" is read as PLS, every other playlist name as M3U.
ChosenPlaylistFile namedPlaylist(const QByteArray& path);
