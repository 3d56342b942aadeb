#pragma once

#include <QObject>

class WindowDialogs;
class Playlist;
class QAbstractItemView;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// How the tag editor is reached from the playlist: a right-click on an entry
// selects it and offers "ID3 Tag Editor...", which opens the editor for the
// selected entry, or in its "no entry" state when none is (the window's key
// for it triggers the same item).
class PlaylistMenu : public QObject {
    Q_OBJECT

public:
    PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, WindowDialogs& dialogs,
                 QWidget& window);

    QMenu& menu() { return *m_menu; }
    QAction& tagEditorAction() { return *m_editTag; }

private:
    void popUp(const QPoint& at);
    void showTagEditor();

    QAbstractItemView& m_list1;
    Playlist& m_playlist;
    WindowDialogs& m_dialogs;
    QWidget& m_window;
    QMenu* m_menu = nullptr;
    QAction* m_editTag = nullptr;
};
