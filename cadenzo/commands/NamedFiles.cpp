#include "commands/NamedFiles.h"

#include "commands/AbsolutePaths.h"
#include "commands/AppendPaths.h"
#include "commands/DocumentCommands.h"
#include "commands/PlaylistName.h"

#include <QString>
#include <sys/stat.h>

namespace {

QByteArrayView nameOf(QByteArrayView path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

bool isFolder(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// ".pls" is read as PLS, every other playlist name as M3U.
ChosenPlaylistFile namedPlaylist(const QByteArray& path)
{
    const bool pls = path.toLower().endsWith(".pls");
    return {path, QString::fromUtf8(nameOf(path)), pls ? PlaylistFormat::PLS : PlaylistFormat::M3U};
}

} // namespace

void openNamedFiles(CommandContext& context, DocumentCommands& documents,
                    const QList<QByteArray>& paths, const QByteArray& currentFolder)
{
    QList<QByteArray> appended;
    bool playlistSeen = false;
    for (const QByteArray& given : paths) {
        if (given.isEmpty())
            continue;
        const QByteArray path = absolutePath(given, currentFolder);
        if (!isPlaylistName(path) || isFolder(path))
            appended.append(path);
        else if (!playlistSeen) {
            playlistSeen = true;
            documents.loadFile(namedPlaylist(path));
        }
    }
    if (!appended.isEmpty())
        appendPaths(context, appended);
}
