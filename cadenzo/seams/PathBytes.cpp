/*
 * Rebuilds a path's bytes from its text, name by name from the left. Each name with a replacement
 * character is looked up in the folder rebuilt so far, so a folder's real bytes are known before
 * its contents are searched.
 */
#include "seams/PathBytes.h"

#include "fileio/Folders.h"
#include "fileio/Paths.h"
#include "files/PathConversion.h"

#include <QStringList>
#include <QUtf8StringView>

namespace {

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return name;
    return qtBytes(fileio::joinPath(stdView(folder), stdView(name)));
}

// The entries of `folder` shown as `name`.
QByteArrayList entriesShownAs(const QByteArray& folder, const QString& name)
{
    QByteArrayList found;
    // An empty folder means a relative path, searched from the current directory; a folder that
    // cannot be listed yields no matches.
    const auto names = fileio::folderNames(folder.isEmpty() ? std::string(".") : stdBytes(folder));
    for (const std::string& entry : names.value_or(std::vector<std::string>()))
        if (qtPath(entry) == name)
            found.append(qtBytes(entry));
    return found;
}

} // namespace

RecoveredPath recoverShownPath(const QString& path)
{
    RecoveredPath recovered;
    if (!path.contains(QChar::ReplacementCharacter)) {
        recovered.path = pathBytes(path);
        return recovered;
    }
    const QStringList names = path.split(u'/');
    // split() turns the leading slash into an empty name, which the loop skips like those of
    // doubled slashes, so the root is put back here.
    QByteArray bytes = path.startsWith(u'/') ? QByteArray("/") : QByteArray();
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // Only a name shown with a replacement character can have lost bytes;
        // the file literally so named is one of the entries it may stand for.
        QByteArray nameBytes = pathBytes(name);
        // After the first ambiguous name no further lookups are made, as the folder below it is
        // unknown.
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
    // Drops the partly recovered bytes, so an ambiguous path comes back as its whole text encoded.
    if (recovered.ambiguous())
        bytes = pathBytes(path);
    recovered.path = bytes;
    return recovered;
}

QByteArray recoverPathBytes(const QString& path)
{
    return recoverShownPath(path).path;
}

bool mayBeShownPath(const QByteArray& path)
{
    // The three bytes are U+FFFD in UTF-8.
    return path.contains("\xef\xbf\xbd") && QUtf8StringView(path).isValidUtf8();
}
