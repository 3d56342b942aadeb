#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Names that FAT and exFAT, and the players that read them, take: as UTF-8
// (bytes that are not UTF-8 become "_"), without the characters "*:<>?\| and
// controls (each becomes "_"), without a trailing dot or blank, no DOS device
// name (CON, NUL, COM1, …), at most kFatNameBytes bytes with the extension
// kept, never empty.
inline constexpr qsizetype kFatNameBytes = 255;
QByteArray fatSafeName(QByteArrayView name);

// The same name with " (n)" before its extension, still within kFatNameBytes:
// the way apart for names that clash.
QByteArray numberedName(const QByteArray& safeName, int n);

// What FAT compares when it looks a name up: letter case folded away.
QString fatNameKey(const QByteArray& safeName);
