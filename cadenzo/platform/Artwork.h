#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// The program's own pictures, drawn as SVG in the resources.
namespace artwork {

// The picture `name` (such as "background.svg") drawn at `size` for a screen
// of pixel density `ratio`; a transparent picture when the resource or the
// artwork module is missing.
// Once drawn, its pixels are kept in the user's cache folder (pictures/), and
// later starts read them back for the same picture, size and Qt.
QPixmap picture(const QString& name, const QSize& size, qreal ratio = 1.0);
// The program icon, drawn at each size the window system asks for when it asks.
QIcon programIcon();
// Draws the picture `name` into `target` through the artwork module (Qt SVG),
// loaded on the first call from beside the program or where it is installed;
// false, with nothing drawn, where the module or the picture is missing.
bool draw(const QString& name, QPainter& painter, const QRectF& target);

} // namespace artwork
