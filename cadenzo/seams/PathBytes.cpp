#include "seams/PathBytes.h"

#include "fileio/Paths.h"

#include <QFile>
#include <QUtf8StringView>
#include <dirent.h>

namespace {

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return name;
    return QByteArray::fromStdString(fileio::joinPath(folder.toStdString(), name.toStdString()));
}

// The entries of `folder` shown as `name`.
QByteArrayList entriesShownAs(const QByteArray& folder, const QString& name)
{
    QByteArrayList found;
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == name)
            found.append(entry->d_name);
    }
    ::closedir(dir);
    return found;
}

} // namespace

RecoveredPath recoverShownPath(const QString& path)
{
    RecoveredPath recovered;
    if (!path.contains(QChar::ReplacementCharacter)) {
        recovered.path = QFile::encodeName(path);
        return recovered;
    }
    const QStringList names = path.split(u'/');
    QByteArray bytes = path.startsWith(u'/') ? QByteArray("/") : QByteArray();
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // Only a name shown with a replacement character can have lost bytes;
        // the file literally so named is one of the entries it may stand for.
        QByteArray nameBytes = QFile::encodeName(name);
        if (name.contains(QChar::ReplacementCharacter) && recovered.ambiguousName.isEmpty()) {
            const QByteArrayList found = entriesShownAs(bytes, name);
            if (found.size() > 1) {
                recovered.ambiguousFolder = bytes.isEmpty() ? QByteArray(".") : bytes;
                recovered.ambiguousName = name;
            } else if (found.size() == 1) {
                nameBytes = found.constFirst();
            }
        }
        bytes = joined(bytes, nameBytes);
    }
    if (recovered.ambiguous())
        bytes = QFile::encodeName(path);
    recovered.path = bytes;
    return recovered;
}

QByteArray recoverPathBytes(const QString& path)
{
    return recoverShownPath(path).path;
}

bool mayBeShownPath(const QByteArray& path)
{
    return path.contains("\xef\xbf\xbd") && QUtf8StringView(path).isValidUtf8();
}
