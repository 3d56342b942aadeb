#include "Artwork.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace artwork {

QPixmap picture(const QString& name, const QSize& size)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(u":/cadenzo/"_s + name);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon sizes;
        for (int side : {16, 32, 48, 64, 128, 256})
            sizes.addPixmap(picture(u"cadenzo.svg"_s, QSize(side, side)));
        return sizes;
    }();
    return icon;
}

QLabel* addTitleArtwork(QWidget& window, const QRect& place)
{
    auto* title = placed(new QLabel(&window), "Image1", place);
    title->setPixmap(picture(u"title.svg"_s, title->size()));
    title->setAccessibleName(u"Cadenzo"_s);
    return title;
}

} // namespace artwork
