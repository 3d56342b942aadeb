// The module cadenzo-artwork: Qt SVG's drawing behind one function, which the
// program looks up only when a picture is not kept in its cache folder, so Qt
// SVG is not loaded at an ordinary start.
#include "platform/ArtworkModule.h"

#include <QSvgRenderer>

extern "C" __attribute__((visibility("default"))) bool
drawArtwork1(const QString& file, QPainter& painter, const QRectF& target)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, target);
    return true;
}
