/*
 * Turns paths that may be relative into paths from the root by plain text work, without asking
 * whether anything exists there; the system is asked only for the current folder.
 */
#include "commands/AbsolutePaths.h"

#include "commands/FullPath.h"
#include "fileio/Paths.h"
#include "files/PathConversion.h"

#include <QList>
#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>

QByteArray absolutePath(const QByteArray& path, const QByteArray& currentFolder)
{
    const QByteArray whole = path.startsWith('/') ? path : fullPath(currentFolder, path);
    QByteArray cleaned;
    // For example "./a//b/../c.mp3" in "/music" becomes "/music/a/b/../c.mp3"; a path with no
    // parts left becomes "/".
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
    // ERANGE means the folder's name did not fit, so the buffer doubles and the call is repeated;
    // another failure, such as a deleted folder, gives "/".
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

QByteArray absoluteFolderOf(const QByteArray& file)
{
    const QByteArray path = absolutePath(file, file.startsWith('/') ? "/" : currentFolder());
    return qtBytes(fileio::folderOf(stdBytes(path)));
}
