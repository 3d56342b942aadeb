/*
 * Paints one picture from a pixmap that is redrawn only when it no longer matches the widget, and
 * registers a factory that presents such widgets to screen readers as graphics.
 */
#include "platform/ArtworkPicture.h"

#include "platform/Artwork.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Screen readers meet the picture as a graphic, as they meet a picture label.
QAccessibleInterface* accessiblePicture(const QString&, QObject* object)
{
    if (object && object->inherits("ArtworkPicture"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // Null tells Qt that this factory does not handle the object.
    return nullptr;
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessiblePicture);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

ArtworkPicture::ArtworkPicture(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
{
    installAccessibility();
}

void ArtworkPicture::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // Compared in device pixels: a 100 x 40 widget at ratio 1.5 needs 150 x 60, so a resize or a
    // change of density draws the picture again.
    if (m_pixmap.isNull() || m_pixmap.size() != size() * ratio)
        m_pixmap = artwork::picture(m_name, size(), ratio);
    QPainter(this).drawPixmap(0, 0, m_pixmap);
}
