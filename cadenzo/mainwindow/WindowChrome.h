#pragma once

#include "mainwindow/CompactView.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

class QAction;
class QWidget;
class WindowDialogs;
struct MainControls;

// What the borderless main window has instead of a frame: dragging the title
// artwork with the left button moves the window, a right-button press on it
// minimises the window; the actions of resizebut1 and aboutbut1 switch to and
// from the compact view and show the About dialog.
class WindowChrome : public QObject {
    Q_OBJECT

public:
    // `resize` is resizebut1's action, which the compact view renames.
    WindowChrome(QWidget& window, const MainControls& controls, QAction& resize,
                 WindowDialogs& dialogs);

    void showAbout();
    void toggleView() { m_compactView.toggle(); }

private:
    void mouseDown(Qt::MouseButton button, QPointF global);
    void mouseMove(Qt::MouseButtons buttons, QPointF global);

    QWidget& m_window;
    WindowDialogs& m_dialogs;
    CompactView m_compactView;
    // Where the window system places windows itself (Wayland), a drag is handed to it.
    bool m_systemMoves = false;
    bool m_dragging = false;
    QPointF m_pressAt; // on the screen, where the left button went down
    QPoint m_windowAt; // the window's place at that moment
};
