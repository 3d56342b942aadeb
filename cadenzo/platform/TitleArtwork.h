#pragma once

#include "platform/ArtworkPicture.h"

#include <QPointF>

// The title artwork Image1 at the top of a window. It only reports the mouse;
// a window's chrome decides what the presses and moves do (About's ignores them).
class TitleArtwork : public ArtworkPicture {
    Q_OBJECT

public:
    explicit TitleArtwork(QWidget* parent);

signals:
    // `global` is the mouse's place on the screen.
    void mouseDown(Qt::MouseButton button, QPointF global);
    void mouseMove(Qt::MouseButtons buttons, QPointF global);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
