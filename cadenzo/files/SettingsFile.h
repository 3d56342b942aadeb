#pragma once

#include "fileio/Result.h"
#include "files/PlaylistPaths.h"

#include <QByteArray>
#include <QString>

// The settings file "zelt.ini" in the settings directory, section "Play".

// "cadenzo" in the configuration home that both programs share the rule for.
QByteArray settingsDirectory();
// A bare file name resolves into the settings directory; a path stays as it is.
QByteArray resolveProfileName(const QByteArray& name);

struct ProfileRead {
    fileio::Result result; // fails for a present, empty value, which no setting may have
    QByteArray text;
    int count = 0; // characters placed
};

// The profile rules: a missing key, section or file answers `defaultText`; the
// answer is cut to room − 1 characters.
ProfileRead readProfileString(QByteArrayView section, QByteArrayView key,
                              QByteArrayView defaultText, int room, const QByteArray& fileName);
// Creates the folder, file, section and key as needed and replaces the file
// atomically. A value holding CR or LF is refused.
fileio::Result writeProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView value,
                                  const QByteArray& fileName);

inline constexpr char kSettingsFileName[] = "zelt.ini";
// Room that reads a value whole, however long.
inline constexpr int kWholeValueRoom = 1 << 30;

// Whether "zelt.ini" exists as an ordinary file (a folder of that name counts as missing).
bool SettingsFileExists();
ProfileRead ReadSettingValue(QByteArrayView key, int room);
fileio::Result WriteSettingValue(QByteArrayView key, QByteArrayView value);

// How Save names the list's files, the choice of its dialog kept under the key
// "SavePaths": "Relative" (in any letter case) for relative paths, full paths
// for any other value or none.
PlaylistPaths readSavePaths();
fileio::Result writeSavePaths(PlaylistPaths paths);
