#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <string>
#include <string_view>

// A path is bytes (see fileio/Paths.h). These are its only ways between the
// standard library, Qt's bytes and Qt's file interfaces; text to show comes
// from shownText (text/ShownText.h), never from here.

// The bytes of a path held by the standard library, unchanged.
QByteArray qtBytes(std::string_view path);
// The bytes of a path for the standard library and the file layer, unchanged.
std::string stdBytes(QByteArrayView path);
// The same bytes seen through the standard library's view, not copied.
std::string_view stdView(QByteArrayView path);
// A path as Qt's file interfaces take it (QDir, QFile, the file dialog). Bytes
// that are not UTF-8 come back from Qt as U+FFFD: see recoverShownPath.
QString qtPath(QByteArrayView path);
// The bytes of a path that Qt handed out as text.
QByteArray pathBytes(const QString& path);

// The folders and name of a path, "." and ".." resolved by the text alone (a
// ".." above the first part is dropped); no link is followed.
QList<QByteArray> pathParts(const QByteArray& path);
