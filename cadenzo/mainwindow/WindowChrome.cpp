/*
 * Moves and minimises a window from mouse events on its title artwork, and opens the About dialog.
 * A left press either hands the drag to the window system or records the starting points from
 * which mouseMove() places the window.
 */
#include "mainwindow/WindowChrome.h"

#include "dialogs/frmAbout.h"
#include "mainwindow/MainControls.h"
#include "platform/TitleArtwork.h"
#include "platform/WindowDialogs.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

WindowChrome::WindowChrome(QWidget& window, const MainControls& controls, QAction& resize,
                           WindowDialogs& dialogs)
    : m_window(window)
    , m_dialogs(dialogs)
    , m_compactView(controls, resize)
    , m_systemMoves(QGuiApplication::platformName().startsWith(u"wayland"_s))
{
    connect(controls.Image1, &TitleArtwork::mouseDown, this, &WindowChrome::mouseDown);
    connect(controls.Image1, &TitleArtwork::mouseMove, this, &WindowChrome::mouseMove);
}

void WindowChrome::mouseDown(Qt::MouseButton button, QPointF global)
{
    // Cleared on every press, so a right click or a system move leaves no earlier drag active.
    m_dragging = false;
    if (button == Qt::RightButton) {
        m_window.showMinimized();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    QWindow* handle = m_window.windowHandle();
    // If there is no native window yet or the system declines the move, the manual drag below
    // takes over.
    if (m_systemMoves && handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_pressAt = global;
    m_windowAt = m_window.pos();
}

void WindowChrome::mouseMove(Qt::MouseButtons buttons, QPointF global)
{
    // Measured from the press on the screen, so the grabbed point stays under the
    // mouse however late the window system reports the window's new place.
    if (!m_dragging || buttons != Qt::LeftButton)
        return;
    // Pressed at (500, 300) with the window at (100, 50), a pointer at (520, 310) puts it at (120,
    // 60).
    m_window.move(m_windowAt + (global - m_pressAt).toPoint());
}

void WindowChrome::showAbout()
{
    frmAbout about(&m_window);
    m_dialogs.execModal(about);
}
