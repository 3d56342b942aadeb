#include "PlaylistFuzzing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    checkPlaylistReader(bytes, decodePls);

    // What is read is written back so that it reads the same.
    PlaylistContents read;
    (void)decodePls(bytes, read);
    PlaylistContents again;
    FUZZ_CHECK(!decodePls(encodePls(read), again));
    FUZZ_CHECK(again == read);

    // Saved as M3U, every entry keeps its text and song, unless a text starts
    // with "#" (a line M3U cannot hold as an entry) or the file with a byte-order mark.
    const QByteArray asM3u = encodeM3u(read);
    const bool m3uCanHold =
        std::none_of(read.entries.begin(), read.entries.end(),
                     [](const PlaylistEntry& e) { return e.text().startsWith('#'); });
    if (m3uCanHold && !asM3u.startsWith("\xEF\xBB\xBF")) {
        PlaylistContents fromM3u;
        FUZZ_CHECK(!decodeM3u(asM3u, fromM3u));
        FUZZ_CHECK(sameSongs(fromM3u.entries, read.entries));
    }
    return 0;
}
