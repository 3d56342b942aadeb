#include "platform/Artwork.h"

#include "platform/ArtworkIconEngine.h"
#include "platform/KeptImage.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace {

// Everything the drawn pixels depend on: the picture's bytes, the pixels' size and who draws them.
QByteArray pictureKey(const QString& name, QSize pixels)
{
    QFile svg(u":/cadenzo/"_s + name);
    if (!svg.open(QIODevice::ReadOnly))
        return {};
    return "artwork 1\n" + name.toUtf8() + '\n' + keptimage::drawer() + '\n' +
           QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()) + '\n' +
           svg.readAll();
}

QPixmap drawn(const QString& name, const QSize& size, qreal ratio)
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

} // namespace

namespace artwork {

QPixmap picture(const QString& name, const QSize& size, qreal ratio)
{
    const QSize pixels = size * ratio;
    const QByteArray key = size.isEmpty() ? QByteArray() : pictureKey(name, pixels);
    if (key.isEmpty())
        return drawn(name, size, ratio);
    if (QImage kept = keptimage::read(key); kept.size() == pixels) {
        // As drawn: an opaque picture keeps its format with an alpha channel.
        QPixmap pixmap = QPixmap::fromImage(std::move(kept), Qt::NoOpaqueDetection);
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    QPixmap pixmap = drawn(name, size, ratio);
    keptimage::keep(key, pixmap.toImage());
    return pixmap;
}

QIcon programIcon()
{
    static const QIcon icon(new ArtworkIconEngine(u"cadenzo.svg"_s));
    return icon;
}

} // namespace artwork
