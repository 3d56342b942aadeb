#pragma once

#include <QKeySequence>
#include <QObject>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QWidget;
class PlaylistMenu;
struct MainControls;

// Every key of the main window. Each does what the button, double-click or
// menu item it stands for does by working that very control, so messages,
// flags and limits are the same. Window-wide keys act only while the window is
// the active one, so never while a modal dialog is open. Also puts Tab's order
// through the controls.
class Shortcuts : public QObject {
    Q_OBJECT

public:
    // Ctrl+E, Ctrl+Z and Ctrl+Shift+Z or Ctrl+Y trigger the playlist menu's
    // tag editor, Undo and Redo.
    Shortcuts(QWidget& window, const MainControls& controls, PlaylistMenu& menu);

signals:
    // Enter on a playlist entry, which is then the selected one: whoever plays
    // a double-clicked entry plays this one the same way.
    void entryActivated();
    // Alt+Up and Alt+Down in the playlist: the selected entries are to move one place.
    void moveUpPressed();
    void moveDownPressed();

private:
    void pressOnKey(QKeySequence key, QAbstractButton& button, QWidget& scope,
                    Qt::ShortcutContext context);
    void triggerOnKey(QKeySequence key, const char* name, QAction& action, QWidget& window);
    void activateEntry();

    QAbstractItemView& m_list1;
};
