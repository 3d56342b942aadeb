#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the file that `path` names. Qt hands paths out as text, and a
// name that is not valid UTF-8 comes back with U+FFFD in place of its bytes;
// such a name is found again among its folder's entries. A name that no entry
// matches (a new file to be saved) is encoded as it stands.
QByteArray recoverPathBytes(const QString& path);
