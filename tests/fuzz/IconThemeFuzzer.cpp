#include "FuzzCheck.h"
#include "desktop/GtkIconCache.h"
#include "desktop/IconThemeCaches.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// An icon theme's GTK cache and index file, as any file on the disk may be:
// the cache is read within its bytes whatever its offsets say, and an icon it
// holds is found by its own name; the index gives the same parents whether
// every line of it is read or only those that could name one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const GtkIconCache cache(bytes);
    if (cache.wellFormed()) {
        for (const char* name : {"folder", "folder-open", "a", "\xff"})
            static_cast<void>(cache.holds(name));
        FUZZ_CHECK(cache.holds({}) == GtkIconCache::Holds::Unsure);
    }
    const auto parents = IconThemeCaches::inheritedThemes(bytes);
    if (parents)
        for (const QString& parent : *parents)
            FUZZ_CHECK(!parent.isEmpty() && parent == parent.trimmed());
    // An index without '%' or '\\' is read only where a key could name a
    // theme; a comment line with a '\\' has every line read, and says nothing.
    if (!bytes.contains('%') && !bytes.contains('\\'))
        FUZZ_CHECK(IconThemeCaches::inheritedThemes(bytes + "\n#\\ every line") == parents);
    return 0;
}
