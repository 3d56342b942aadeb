#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// The program's own pictures, drawn as SVG in the resources.
namespace artwork {

// The picture `name` (such as "background.svg") drawn at `size`; a plain
// dark picture when the resource is missing.
QPixmap picture(const QString& name, const QSize& size);
QIcon programIcon();
// The title artwork Image1 of a window, at `place`.
QLabel* addTitleArtwork(QWidget& window, const QRect& place);

} // namespace artwork
