#include "platform/Artwork.h"

#include "files/ProgramModule.h"
#include "platform/ArtworkIconEngine.h"
#include "platform/ArtworkModule.h"
#include "platform/KeptImage.h"

#include <QFile>
#include <QPainter>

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

// Transparent where nothing could be drawn; `whole` tells whether the picture was.
QPixmap drawn(const QString& name, const QSize& size, qreal ratio, bool* whole = nullptr)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    bool done = false;
    if (!size.isEmpty()) {
        QPainter painter(&pixmap);
        done = artwork::draw(name, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (whole)
        *whole = done;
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
    bool whole = false;
    QPixmap pixmap = drawn(name, size, ratio, &whole);
    // A picture left undrawn (no artwork module) is drawn again at the next start.
    if (whole)
        keptimage::keep(key, pixmap.toImage());
    return pixmap;
}

bool draw(const QString& name, QPainter& painter, const QRectF& target)
{
    static ProgramModule module(
        ProgramModule::programCandidates("cadenzo-artwork.so"), kDrawArtworkSymbol,
        "cadenzo: no artwork module (cadenzo-artwork.so) loads, so pictures are left blank");
    auto* drawArtwork = reinterpret_cast<DrawArtwork>(module.function());
    return drawArtwork && drawArtwork(u":/cadenzo/"_s + name, painter, target);
}

QIcon programIcon()
{
    static const QIcon icon(new ArtworkIconEngine(u"cadenzo.svg"_s));
    return icon;
}

} // namespace artwork
