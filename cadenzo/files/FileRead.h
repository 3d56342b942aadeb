#pragma once

#include "fileio/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>

// Hands the bytes of the ordinary file at `path` to `take` a piece at a time, in
// file order, until the end or until `take` returns false; the rest of the file
// is then not read. The file is opened without waiting, so a folder, a named
// pipe or a device is refused at once, with the reason.
fileio::Result readInPieces(const QByteArray& path,
                            const std::function<bool(QByteArrayView)>& take);

// The whole content of an ordinary file, refused as readInPieces refuses.
fileio::Result readWholeFile(const QByteArray& path, QByteArray& content);
