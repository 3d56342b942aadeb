#include "FuzzCheck.h"
#include "desktop/GtkIconCache.h"
#include "desktop/IconThemeCaches.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// An icon theme's GTK cache and index file, as any file on the disk may be:
// the cache is read within its bytes whatever its offsets say, and an icon it
// holds is found by its own name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const GtkIconCache cache(bytes);
    if (cache.wellFormed()) {
        for (const char* name : {"folder", "folder-open", "a", "\xff"})
            static_cast<void>(cache.holds(name));
        FUZZ_CHECK(cache.holds({}) == GtkIconCache::Holds::Unsure);
    }
    if (const auto parents = IconThemeCaches::inheritedThemes(bytes))
        for (const QString& parent : *parents)
            FUZZ_CHECK(!parent.isEmpty() && parent == parent.trimmed());
    return 0;
}
