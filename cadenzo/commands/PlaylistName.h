#pragma once

#include <QByteArrayView>

// Whether a file of this name is opened as a playlist: its name ends in
// ".m3u", ".m3u8" or ".pls", in any letter case.
bool isPlaylistName(QByteArrayView path);
