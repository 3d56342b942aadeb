#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class ArtworkPicture;
class QWidget;
class TitleArtwork;

// How one of the program's windows is designed: its name, caption, size in
// twips, font size, and its background picture (none when empty).
struct WindowDesign {
    const char* name;
    QString caption;
    QSize twips;
    qreal fontSize = 8.25;
    QString background;
};

// Builds `window` as one of ours: named and captioned, fixed at its designed
// size, in its font, with the program icon (given once the window is first
// painted). A window with a background picture is white on black with the
// picture behind every control; one without keeps the desktop's colours. The
// window's own flags stay as set.
void buildOwnWindow(QWidget& window, const WindowDesign& design);

// Centres `window` on its owner, or on the screen without one, to the pixel;
// a frame the window system adds goes round it. Call it before the window is
// first shown: Qt's own placing allows for a frame of a guessed size, which a
// borderless window, or one no window manager frames, lacks.
void centreOnOwner(QWidget& window);

// The title artwork Image1 of `window`, at `place` (pixels).
TitleArtwork* addTitleArtwork(QWidget& window, const QRect& place);
