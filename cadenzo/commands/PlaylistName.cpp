/*
 * Recognises a playlist by its name alone, taking the whole path when it has no slash.
 */
#include "commands/PlaylistName.h"

#include <QByteArray>

bool isPlaylistName(QByteArrayView path)
{
    const QByteArray name = path.sliced(path.lastIndexOf('/') + 1).toByteArray().toLower();
    return name.endsWith(".m3u") || name.endsWith(".m3u8") || name.endsWith(".pls");
}
