#pragma once

#include <QByteArray>

// Bytes of MP3 files with and without an ID3v1 tag, for the tag tests, and
// silent MP3 files that a real player decodes.
namespace tagfiles {

// `text` filled up with `fill` to `size` bytes.
QByteArray field(const QByteArray& text, qsizetype size, char fill = '\0');
// A whole 128-byte tag: `title`, an artist filled up with blanks, album and
// year, a comment of 28 bytes with track number 5 behind it (ID3v1.1), and `genre`.
QByteArray tagBytes(const QByteArray& marker = "TAG", quint8 genre = 17,
                    const QByteArray& title = "A Title");
// Bytes that stand for the music before the tag.
QByteArray audio(qsizetype size);
// `frames` MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz) of silence: a valid
// MP3 file of about 26 ms a frame.
QByteArray silentMp3(int frames);

} // namespace tagfiles
