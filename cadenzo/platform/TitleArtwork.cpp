/*
 * Shows title.svg and turns a mouse press into mouseDown with the button that caused it, and a
 * move into mouseMove with the buttons held.
 */
#include "platform/TitleArtwork.h"

#include <QMouseEvent>

using namespace Qt::StringLiterals;

TitleArtwork::TitleArtwork(QWidget* parent)
    : ArtworkPicture(u"title.svg"_s, parent)
{
    setObjectName(u"Image1"_s);
    setAccessibleName(tr("Cadenzo"));
}

void TitleArtwork::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->globalPosition());
}

void TitleArtwork::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->buttons(), event->globalPosition());
}
