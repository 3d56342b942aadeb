#pragma once

#include <QObject>

class Playlist;
class QAbstractItemView;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The playlist's context menu, showing actions declared in MainActions. A
// right-click on an entry offers the tag editor's action; the entry clicked
// becomes the selection unless it is already part of it. Anywhere in the list
// the menu offers Undo and Redo.
class PlaylistMenu : public QObject {
    Q_OBJECT

public:
    PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, QWidget& window, QAction& editTag,
                 QAction& undo, QAction& redo);

    QMenu& menu() { return *m_menu; }

private:
    void popUp(const QPoint& at);

    QAbstractItemView& m_list1;
    Playlist& m_playlist;
    QMenu* m_menu = nullptr;
    QAction& m_editTag;
};
