#include "PlaylistFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    checkPlaylistReader(bytes, decodeM3u);

    PlaylistContents read;
    const bool full = decodeM3u(bytes, read);
    // Written back unchanged, it is the same file but for its line ends.
    const QByteArray written = encodeM3u(read);
    if (!full)
        FUZZ_CHECK(written == withWrittenLineEnds(bytes));

    // ... and reads the same, unless the first line itself starts with a byte-order mark.
    if (!written.startsWith("\xEF\xBB\xBF")) {
        PlaylistContents again;
        FUZZ_CHECK(!decodeM3u(written, again));
        FUZZ_CHECK(again == read);
    }

    // Saved as PLS, every entry keeps its text and song.
    PlaylistContents asPls;
    FUZZ_CHECK(!decodePls(encodePls(read), asPls));
    FUZZ_CHECK(sameSongs(asPls.entries, read.entries));
    return 0;
}
