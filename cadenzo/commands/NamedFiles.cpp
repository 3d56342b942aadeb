/*
 * Turns paths handed in from outside into full paths, folders and playlist choices, by their text
 * alone except where the current folder is asked for.
 */
#include "commands/NamedFiles.h"

#include "commands/FullPath.h"

#include <QString>
#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

namespace {

QByteArrayView nameOf(QByteArrayView path)
{
    // Without a "/" lastIndexOf gives -1, so the slice starts at 0 and the whole path is the name.
    return path.sliced(path.lastIndexOf('/') + 1);
}

} // namespace

ChosenPlaylistFile namedPlaylist(const QByteArray& path)
{
    const bool pls = path.toLower().endsWith(".pls");
    return {path, QString::fromUtf8(nameOf(path)), pls ? PlaylistFormat::PLS : PlaylistFormat::M3U};
}

bool isPlaylistName(QByteArrayView path)
{
    const QByteArray name = nameOf(path).toByteArray().toLower();
    return name.endsWith(".m3u") || name.endsWith(".m3u8") || name.endsWith(".pls");
}

QByteArray absolutePath(const QByteArray& path, const QByteArray& currentFolder)
{
    const QByteArray whole = path.startsWith('/') ? path : fullPath(currentFolder, path);
    QByteArray cleaned;
    // From "/m", "a/./b//c" becomes "/m/a/b/c"; a "/" at the end is dropped as well.
    for (const QByteArray& part : whole.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        cleaned += '/';
        cleaned += part;
    }
    return cleaned.isEmpty() ? QByteArray("/") : cleaned;
}

QByteArray currentFolder()
{
    std::vector<char> buffer(PATH_MAX);
    // ERANGE means the buffer was too small, so it doubles and tries again; any other failure
    // falls back to the root.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QByteArray folderOf(const QByteArray& file)
{
    const QByteArray path = absolutePath(file, file.startsWith('/') ? "/" : currentFolder());
    const qsizetype slash = path.lastIndexOf('/');
    // The folder of "/a" is "/": its slash is at 0, and one character must stay.
    return path.left(slash > 0 ? slash : 1);
}
