/*
 * Reads and writes single values of profile files, the program's own settings being one of them. A
 * name is first resolved to a path, the whole file is read, and ProfileText finds or changes the
 * value in memory; a write then replaces the whole file with the changed text. The settings
 * functions at the end fix the section and the file name and pass on to the two profile functions.
 * No value is kept between calls, so a read goes to the file again.
 */
#include "files/SettingsFile.h"

#include "fileio/FileStatus.h"
#include "fileio/Folders.h"
#include "fileio/Paths.h"
#include "files/AtomicWrite.h"
#include "files/FileRead.h"
#include "files/PathConversion.h"
#include "files/ProfileText.h"
#include "files/ResultText.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QByteArray settingsDirectory()
{
    return qtBytes(fileio::joinPath(fileio::configHome(), "cadenzo"));
}

QByteArray resolveProfileName(const QByteArray& name)
{
    if (name.contains('/'))
        return name;
    return settingsDirectory() + '/' + name;
}

ProfileRead readProfileString(QByteArrayView section, QByteArrayView key,
                              QByteArrayView defaultText, int room, const QByteArray& fileName)
{
    // The default stands unless the file can be read and holds the key, so the caller cannot tell
    // an unreadable file from a missing key.
    QByteArray value = defaultText.toByteArray();
    QByteArray content;
    if (readWholeFile(resolveProfileName(fileName), content)) {
        if (auto found = ProfileText(std::move(content)).value(section, key))
            value = std::move(*found);
    }
    ProfileRead read;
    // The cut applies to the default too: with a room of 5, "Relative" becomes "Rela".
    read.text = cutToRoom(value, room);
    read.count = characterCount(read.text);
    // Judged after the cut, so an empty default or a room of 1 fails just as an empty value in the
    // file does.
    if (read.count == 0)
        read.result = failureOf(QCoreApplication::translate("SettingsFile", "The value is empty"));
    return read;
}

fileio::Result writeProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView value,
                                  const QByteArray& fileName)
{
    // A line break would split the line, and the next write would make its tail a key.
    if (value.contains('\r') || value.contains('\n'))
        return failureOf(
            QCoreApplication::translate("SettingsFile", "The value holds a line break"));
    // The resolved path holds a slash in either case, so the search for the last one below
    // succeeds and leaves the folder.
    const QByteArray path = resolveProfileName(fileName);
    if (fileio::Result made =
            fileio::makeFolders(stdBytes(path.first(path.lastIndexOf('/'))), 0700);
        !made)
        return made;
    QByteArray old;
    // A file that is there but cannot be read ends the write; going on with empty text would
    // replace its other settings with this one value. A missing file simply starts from empty
    // text.
    if (fileio::fileKindAt(stdBytes(path)).kind) {
        if (fileio::Result read = readWholeFile(path, old); !read)
            return read;
    }
    ProfileText profile(std::move(old));
    profile.setValue(section, key, value);
    return writeFileAtomically(path, profile.bytes());
}

bool SettingsFileExists()
{
    return fileio::isRegularFile(stdBytes(resolveProfileName(kSettingsFileName)));
}

ProfileRead ReadSettingValue(QByteArrayView key, int room)
{
    return readProfileString("Play", key, kSettingsFileName, room, kSettingsFileName);
}

fileio::Result WriteSettingValue(QByteArrayView key, QByteArrayView value)
{
    return writeProfileString("Play", key, value, kSettingsFileName);
}

namespace {

constexpr char kSavePathsKey[] = "SavePaths";
constexpr QByteArrayView kRelativeValue("Relative");
constexpr QByteArrayView kFullValue("Full");

} // namespace

PlaylistPaths readSavePaths()
{
    const ProfileRead read =
        readProfileString("Play", kSavePathsKey, kFullValue, kWholeValueRoom, kSettingsFileName);
    // The read's result is not needed: an empty value fails there, but its empty text also differs
    // from "Relative" and so means full paths.
    return read.text.compare(kRelativeValue, Qt::CaseInsensitive) == 0 ? PlaylistPaths::Relative
                                                                       : PlaylistPaths::Full;
}

fileio::Result writeSavePaths(PlaylistPaths paths)
{
    return WriteSettingValue(kSavePathsKey,
                             paths == PlaylistPaths::Relative ? kRelativeValue : kFullValue);
}
