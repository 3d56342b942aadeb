#pragma once

#include "fileio/AtomicReplace.h"
#include "fileio/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The two playlist formats, numbered as the file types stand in the file dialogs.
// The caller always chooses the format; a file's extension never does.
enum class PlaylistFormat { M3U = 1, PLS = 2 };

// Counts and positions of the playlist are signed 16-bit numbers.
inline constexpr int kPlaylistCapacity = 32767;

// Outcome of reading a playlist file.
struct PlaylistRead : fileio::Result {
    bool full = false; // entries were left out because the playlist reached kPlaylistCapacity
};

// The file bytes for `entries`: each line ends in CR LF, entries are written byte
// for byte. An empty list gives 0 bytes as M3U and 31 bytes as PLS.
QByteArray encodeM3u(const QList<QByteArray>& entries);
QByteArray encodePls(const QList<QByteArray>& entries);

// Append the entries held in a file's `bytes` to `entries` until the list holds
// kPlaylistCapacity entries. Lines end at CR LF, CR or LF; a UTF-8 byte-order
// mark at the very start is not part of the first line. M3U takes every line,
// PLS only the values of its File<n> keys, in file order.
// Return true when an entry was left out because the list was full.
[[nodiscard]] bool decodeM3u(QByteArrayView bytes, QList<QByteArray>& entries);
[[nodiscard]] bool decodePls(QByteArrayView bytes, QList<QByteArray>& entries);

// Replace the file at `path` (bytes, as the file system names it) with the
// playlist. The file is replaced atomically: on failure the old file is untouched.
// `atName` tells what a link at the name means (see fileio::AtName).
fileio::Result WriteM3u(const QByteArray& path, const QList<QByteArray>& entries,
                        fileio::AtName atName = fileio::AtName::FollowLink);
fileio::Result WritePls(const QByteArray& path, const QList<QByteArray>& entries);

// Append the entries of the file at `path` to `entries`. The file is read no
// further than the list needs (see `full`); a failed read appends nothing, and
// anything but an ordinary file is refused without waiting on it.
PlaylistRead ReadM3u(const QByteArray& path, QList<QByteArray>& entries);
PlaylistRead ReadPls(const QByteArray& path, QList<QByteArray>& entries);

// The writer and reader of `format`.
fileio::Result writePlaylist(PlaylistFormat format, const QByteArray& path,
                             const QList<QByteArray>& entries);
PlaylistRead readPlaylist(PlaylistFormat format, const QByteArray& path,
                          QList<QByteArray>& entries);
