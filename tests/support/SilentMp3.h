#pragma once

#include <QByteArray>

// The bytes of a valid MP3 file that decodes as silence: `frames` MPEG-1 Layer III
// frames (128 kbit/s, 44.1 kHz, joint stereo, no CRC) whose side information and
// main data are all zero. mpg123 plays it without a warning from two frames on.
QByteArray silentMp3(int frames = 3);
