#pragma once

#include <QByteArray>
#include <QString>

// A path given back as text, found again as bytes.
struct RecoveredPath {
    // The bytes of the file the path names; when no one file is named, the
    // text encoded as it stands.
    QByteArray path;
    // When two or more entries of a folder are shown alike, that folder (as
    // bytes) and the name they share: the text names no one file.
    QByteArray ambiguousFolder;
    QString ambiguousName;

    bool ambiguous() const { return !ambiguousName.isEmpty(); }
};

// The file that `path` names. Qt hands paths out as text, and a name that is
// not valid UTF-8 comes back with U+FFFD in place of its bytes; such a name is
// found again among its folder's entries. A name that no entry matches (a new
// file to be saved) is encoded as it stands; one that several entries match
// is never guessed.
RecoveredPath recoverShownPath(const QString& path);

// The bytes of recoverShownPath().
QByteArray recoverPathBytes(const QString& path);

// Whether `path` may be a path given back as text: valid UTF-8 holding U+FFFD.
bool mayBeShownPath(const QByteArray& path);
