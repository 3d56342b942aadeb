#include "platform/Artwork.h"

#include "platform/ArtworkIconEngine.h"

#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace artwork {

QPixmap picture(const QString& name, const QSize& size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(u":/cadenzo/"_s + name);
    if (renderer.isValid() && !size.isEmpty()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

QIcon programIcon()
{
    static const QIcon icon(new ArtworkIconEngine(u"cadenzo.svg"_s));
    return icon;
}

} // namespace artwork
