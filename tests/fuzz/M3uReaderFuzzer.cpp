#include "PlaylistFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    checkPlaylistReader(bytes, decodeM3u);

    // What is read is written back so that it reads the same, unless the first
    // entry itself starts with a byte-order mark.
    QList<QByteArray> entries;
    (void)decodeM3u(bytes, entries);
    if (!entries.isEmpty() && entries.first().startsWith("\xEF\xBB\xBF"))
        return 0;
    QList<QByteArray> again;
    FUZZ_CHECK(!decodeM3u(encodeM3u(entries), again));
    FUZZ_CHECK(again == entries);
    return 0;
}
