#include "PathBytes.h"

#include <drives/DriveTable.h>

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool exists(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return name;
    return QByteArray::fromStdString(drives::joinPath(folder.toStdString(), name.toStdString()));
}

// The entry of `folder` whose shown name is `name`; empty when none is.
QByteArray entryShownAs(const QByteArray& folder, const QString& name)
{
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return {};
    QByteArray found;
    while (const dirent* entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == name) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// One name of the path, as the folder holds it.
QByteArray nameBytes(const QByteArray& folder, const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    // Only a name shown with a replacement character can have lost bytes.
    if (!name.contains(QChar::ReplacementCharacter) || exists(joined(folder, encoded)))
        return encoded;
    const QByteArray entry = entryShownAs(folder, name);
    return entry.isEmpty() ? encoded : entry;
}

} // namespace

QByteArray recoverPathBytes(const QString& path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return QFile::encodeName(path);
    const QStringList names = path.split(u'/');
    QByteArray bytes = path.startsWith(u'/') ? QByteArray("/") : QByteArray();
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        bytes = joined(bytes, nameBytes(bytes, name));
    }
    return bytes;
}
