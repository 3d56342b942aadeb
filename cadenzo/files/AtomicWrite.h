#pragma once

#include "fileio/AtomicReplace.h"
#include "fileio/Result.h"

#include <QByteArray>
#include <QByteArrayView>

// Replaces the whole file at `path` (bytes, as the file system names it) with
// `bytes`, atomically: any failure leaves the old file as it was (see
// fileio::Replacement). `atName` tells what a link or a special file at the
// name means; a file the user names follows a link to an ordinary file.
fileio::Result writeFileAtomically(const QByteArray& path, QByteArrayView bytes,
                                   fileio::AtName atName = fileio::AtName::FollowLink);
