#pragma once

#include "mainwindow/CompactView.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

class WindowDialogs;
class QWidget;
struct MainControls;

// What the borderless main window has instead of a frame: dragging the title
// artwork with the left button moves the window, a right-button press on it
// minimises the window, resizebut1 switches to and from the compact view, and
// aboutbut1 shows the About dialog.
class WindowChrome : public QObject {
    Q_OBJECT

public:
    WindowChrome(QWidget& window, const MainControls& controls, WindowDialogs& dialogs);

private:
    void mouseDown(Qt::MouseButton button, QPointF global);
    void mouseMove(Qt::MouseButtons buttons, QPointF global);
    void showAbout();

    QWidget& m_window;
    WindowDialogs& m_dialogs;
    CompactView m_compactView;
    // Where the window system places windows itself (Wayland), a drag is handed to it.
    bool m_systemMoves = false;
    bool m_dragging = false;
    QPointF m_pressAt; // on the screen, where the left button went down
    QPoint m_windowAt; // the window's place at that moment
};
