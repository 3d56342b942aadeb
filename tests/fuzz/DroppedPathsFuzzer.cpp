#include "FuzzCheck.h"
#include "text/DroppedPaths.h"

#include <QMimeData>
#include <QUrl>
#include <cstddef>
#include <cstdint>

// A dragged URL list: every path taken is a whole local path that a URL made
// from its bytes gives back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMimeData dragged;
    dragged.setData(QStringLiteral("text/uri-list"),
                    QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const QByteArray& path : droppedPaths(dragged)) {
        FUZZ_CHECK(path.startsWith('/'));
        QMimeData again;
        again.setUrls({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
        FUZZ_CHECK(droppedPaths(again) == QList<QByteArray>{path});
    }
    return 0;
}
