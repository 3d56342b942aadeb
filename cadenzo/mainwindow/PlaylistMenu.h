#pragma once

#include <QObject>

class Playlist;
class QAbstractItemView;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The playlist's context menu. A right-click on an entry offers "ID3 Tag
// Editor...", whose trigger the window hands to the tag editor's command (the
// window's key for it triggers the same item); the entry clicked becomes the
// selection unless it is already part of it. Anywhere in the list the menu offers Undo and Redo,
// named after the step they take ("Undo Shuffle") and disabled when there is none; whoever owns the
// history runs them on the actions' triggers.
class PlaylistMenu : public QObject {
    Q_OBJECT

public:
    PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, QWidget& window);

    QMenu& menu() { return *m_menu; }
    QAction& tagEditorAction() { return *m_editTag; }
    QAction& undoAction() { return *m_undo; }
    QAction& redoAction() { return *m_redo; }

private:
    void popUp(const QPoint& at);
    void showHistory();

    QAbstractItemView& m_list1;
    Playlist& m_playlist;
    QMenu* m_menu = nullptr;
    QAction* m_editTag = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};
