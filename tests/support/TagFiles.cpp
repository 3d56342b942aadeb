/*
 * Puts together the bytes of tags and MP3 data in memory, from fixed field widths.
 */
#include "support/TagFiles.h"

namespace tagfiles {

// `text` must not be longer than `size`: it is filled up, never cut.
QByteArray field(const QByteArray& text, qsizetype size, char fill)
{
    return text + QByteArray(size - text.size(), fill);
}

QByteArray tagBytes(const QByteArray& marker, quint8 genre, const QByteArray& title)
{
    // With a marker of three bytes: 3 + 30 + 30 + 30 + 4 + 28 + 1 + 1 + 1 = 128.
    return marker + field(title, 30) + field("An Artist", 30, ' ') + field("An Album", 30) +
           "1999" + field("A comment", 28) + '\0' + '\x05' + char(genre);
}

QByteArray audio(qsizetype size)
{
    QByteArray bytes(size, '\0');
    // Gives 3, 10, 17 and so on, repeating after 256 bytes.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

QByteArray silentMp3(int frames)
{
    // Header FF FB 90 64; side information and main data all zero decode as silence.
    constexpr qsizetype kFrameSize = 144 * 128000 / 44100;
    QByteArray frame("\xff\xfb\x90\x64", 4);
    frame.append(QByteArray(kFrameSize - frame.size(), '\0'));
    return frame.repeated(frames);
}

} // namespace tagfiles
