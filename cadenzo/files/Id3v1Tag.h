#pragma once

#include "fileio/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The ID3 version 1 tag: the last 128 bytes of an MP3 file, starting with "TAG".
// Text fields are kept as their stored bytes, padding included.
struct Id3v1Tag {
    QByteArray title;   // 30 bytes
    QByteArray artist;  // 30 bytes
    QByteArray album;   // 30 bytes
    QByteArray year;    // 4 bytes
    QByteArray comment; // 30 bytes; a track number in its last byte is not recognised
    quint8 genre = 0;   // number in the GenreTable, or any other byte
};

inline constexpr qsizetype kId3v1Size = 128;

// The tag held in the last 128 bytes of `fileEnd` (the end of a file, or all of
// it); nullopt when it is shorter or its marker is not "TAG" in capitals.
std::optional<Id3v1Tag> parseId3v1(QByteArrayView fileEnd);

struct Id3v1Read {
    bool found = false;
    Id3v1Tag tag;
};

// The tag at the end of the file at `path`; any failure to open or read it is found = false.
Id3v1Read ReadId3v1Tag(const QByteArray& path);

// The text of a field: blanks are removed from the end of the whole field, then
// the text ends before the first zero byte. Still bytes; decoding is for display.
QByteArray Id3v1FieldText(QByteArrayView field);

// The outcome of a change to a file's tag; `noTag` tells a refusal because the
// file has no tag apart from the other failures.
struct Id3v1Change : fileio::Result {
    bool noTag = false;
};

// Overwrites the tag's marker and text fields with 127 zero bytes, keeping the
// genre byte and the file's length. The marker is checked again in the open
// file, and a file without it is not written. A read-only file is refused to
// everyone, root included.
Id3v1Change RemoveId3v1Tag(const QByteArray& path);

// The 128 bytes of `tag`: the marker, then each text field cut or filled up
// with zero bytes to its size, then the genre.
QByteArray id3v1Bytes(const Id3v1Tag& tag);

// Writes `tag` over the file's tag in place, or appends it to a file without
// one; every other byte stays as it was. A track number (ID3v1.1) in the old
// tag is kept while the new comment leaves its byte free. Synced before it
// counts as done; an append that fails is cut off again.
Id3v1Change WriteId3v1Tag(const QByteArray& path, const Id3v1Tag& tag);
