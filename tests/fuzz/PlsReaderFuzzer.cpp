#include "PlaylistFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    checkPlaylistReader(bytes, decodePls);

    // What is read is written back so that it reads the same.
    QList<QByteArray> entries;
    (void)decodePls(bytes, entries);
    QList<QByteArray> again;
    FUZZ_CHECK(!decodePls(encodePls(entries), again));
    FUZZ_CHECK(again == entries);
    return 0;
}
