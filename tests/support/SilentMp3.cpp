#include "support/SilentMp3.h"

namespace {

// 144 * 128000 / 44100 bytes, rounded down: the padding bit is clear.
constexpr int kFrameBytes = 417;

} // namespace

QByteArray silentMp3(int frames)
{
    QByteArray frame(kFrameBytes, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB); // sync, MPEG-1, Layer III, no CRC
    frame[2] = char(0x90); // 128 kbit/s, 44.1 kHz, no padding
    frame[3] = char(0x64); // joint stereo, original
    return frame.repeated(frames);
}
