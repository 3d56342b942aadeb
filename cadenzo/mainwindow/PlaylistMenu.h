#pragma once

#include <QObject>

class WindowDialogs;
class Playlist;
class QAbstractItemView;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The playlist's context menu. A right-click on an entry offers "ID3 Tag
// Editor...", which opens the editor for the current entry, or in its "no
// entry" state when none is selected (the window's key for it triggers the same
// item; a stream is said to be no file); the entry clicked becomes the selection unless it is
// already part of it. Anywhere in the list the menu offers Undo and Redo, named after the step they
// take ("Undo Shuffle") and disabled when there is none; whoever owns the history runs them on the
// actions' triggers.
class PlaylistMenu : public QObject {
    Q_OBJECT

public:
    PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, WindowDialogs& dialogs,
                 QWidget& window);

    QMenu& menu() { return *m_menu; }
    QAction& tagEditorAction() { return *m_editTag; }
    QAction& undoAction() { return *m_undo; }
    QAction& redoAction() { return *m_redo; }

private:
    void popUp(const QPoint& at);
    void showTagEditor();
    void showHistory();

    QAbstractItemView& m_list1;
    Playlist& m_playlist;
    WindowDialogs& m_dialogs;
    QWidget& m_window;
    QMenu* m_menu = nullptr;
    QAction* m_editTag = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};
