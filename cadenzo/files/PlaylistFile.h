#pragma once

#include "fileio/AtomicReplace.h"
#include "fileio/Result.h"
#include "files/PlaylistEntry.h"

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

// A playlist as a file holds it: the entries, each with the lines and song
// that came with it, and the lines of an M3U file that belong to no entry.
struct PlaylistContents {
    QList<PlaylistEntry> entries;
    // The "#EXTM3U" line that opens an extended M3U file, with its line end;
    // empty for none. It heads the list wherever its first entry goes.
    QByteArray header;
    // The lines starting with "#" after the last entry, each with its line end.
    QByteArray tail;

    friend bool operator==(const PlaylistContents&, const PlaylistContents&) = default;
};

// The file bytes for `entries`: each line ends in CR LF, entries are written byte
// for byte. An empty list gives 0 bytes as M3U and 31 bytes as PLS.
QByteArray encodeM3u(const QList<QByteArray>& entries);
QByteArray encodePls(const QList<QByteArray>& entries);
// The same for entries that may carry lines and songs. M3U writes the header,
// then each entry's lines before it (an entry with a song but no lines, as
// read from PLS, gets an "#EXTINF" line, and the file an "#EXTM3U" header when
// it has none), then the tail. PLS writes each song as Title<n> and Length<n>
// after its File<n>, and then "Version=2"; it has no room for other lines.
QByteArray encodeM3u(const PlaylistContents& contents);
QByteArray encodePls(const PlaylistContents& contents);

// Append the entries held in a file's `bytes` to `contents` until it holds
// kPlaylistCapacity entries. Lines end at CR LF, CR or LF; a UTF-8 byte-order
// mark at the very start is not part of the first line.
// M3U takes every line as an entry, except that a line starting with "#"
// belongs to the entry after it (the song of its last "#EXTINF" line is that
// entry's), the lines after the last entry become the tail, and an "#EXTM3U"
// line that opens the file of an empty list becomes its header.
// PLS takes the values of its File<n> keys, in file order, each with the song
// of the Title<n> and Length<n> of the same number.
// Return true when an entry was left out because the list was full.
[[nodiscard]] bool decodeM3u(QByteArrayView bytes, PlaylistContents& contents);
[[nodiscard]] bool decodePls(QByteArrayView bytes, PlaylistContents& contents);

// Replace the file at `path` (bytes, as the file system names it) with the
// playlist. The file is replaced atomically: on failure the old file is untouched.
// `atName` tells what a link at the name means (see fileio::AtName).
fileio::Result WriteM3u(const QByteArray& path, const QList<QByteArray>& entries,
                        fileio::AtName atName = fileio::AtName::FollowLink);
fileio::Result WritePls(const QByteArray& path, const QList<QByteArray>& entries);
fileio::Result WriteM3u(const QByteArray& path, const PlaylistContents& contents,
                        fileio::AtName atName = fileio::AtName::FollowLink);
fileio::Result WritePls(const QByteArray& path, const PlaylistContents& contents);

// Append the entries of the file at `path` to `contents`. The file is read no
// further than the list needs (see `full`); a failed read changes nothing, and
// anything but an ordinary file is refused without waiting on it.
PlaylistRead ReadM3u(const QByteArray& path, PlaylistContents& contents);
PlaylistRead ReadPls(const QByteArray& path, PlaylistContents& contents);

// The writer and reader of `format`.
fileio::Result writePlaylist(PlaylistFormat format, const QByteArray& path,
                             const QList<QByteArray>& entries);
fileio::Result writePlaylist(PlaylistFormat format, const QByteArray& path,
                             const PlaylistContents& contents);
PlaylistRead readPlaylist(PlaylistFormat format, const QByteArray& path,
                          PlaylistContents& contents);
