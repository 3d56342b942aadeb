/*
 * Builds the file choice from a path: its last part becomes the shown name, its ending decides the
 * format.
 */
#include "commands/NamedPlaylist.h"

#include "text/ShownText.h"

#include <QString>

ChosenPlaylistFile namedPlaylist(const QByteArray& path)
{
    const QByteArrayView name = QByteArrayView(path).sliced(path.lastIndexOf('/') + 1);
    const bool pls = path.toLower().endsWith(".pls");
    return {path, shownText(name, kWholeText), pls ? PlaylistFormat::PLS : PlaylistFormat::M3U};
}
