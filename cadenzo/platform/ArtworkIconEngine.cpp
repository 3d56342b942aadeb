/*
 * Serves one named picture as an icon: paint draws it straight into the caller's painter, while
 * pixmap fetches it through artwork::picture and remembers it by size in m_drawn. Mode and state
 * are ignored, so a disabled icon looks like an enabled one.
 */
#include "platform/ArtworkIconEngine.h"

#include "platform/Artwork.h"

#include <QPainter>

using namespace Qt::StringLiterals;

ArtworkIconEngine::ArtworkIconEngine(const QString& name)
    : m_name(name)
{
}

void ArtworkIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State)
{
    artwork::draw(m_name, *painter, QRectF(rect));
}

QPixmap ArtworkIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State)
{
    // Width fills the high 32 bits and height the low, so 16 x 32 and 32 x 16 stay separate
    // entries.
    const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
    auto drawn = m_drawn.constFind(key);
    if (drawn != m_drawn.constEnd())
        return *drawn;
    // The window system asks for several sizes before the window shows: kept ones are read back.
    const QPixmap pixmap = artwork::picture(m_name, size);
    m_drawn.insert(key, pixmap);
    return pixmap;
}

QIconEngine* ArtworkIconEngine::clone() const
{
    return new ArtworkIconEngine(*this);
}

QString ArtworkIconEngine::key() const
{
    return u"ArtworkIconEngine"_s;
}

bool ArtworkIconEngine::isNull()
{
    return false;
}
