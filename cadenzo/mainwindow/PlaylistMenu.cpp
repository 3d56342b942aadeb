#include "mainwindow/PlaylistMenu.h"

#include "playlist/Playlist.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

PlaylistMenu::PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, QWidget& window,
                           QAction& editTag, QAction& undo, QAction& redo)
    : m_list1(list1)
    , m_playlist(playlist)
    , m_menu(new QMenu(&window))
    , m_editTag(editTag)
{
    m_menu->setObjectName(u"List1Menu"_s);
    m_menu->addAction(&m_editTag);
    m_menu->addSeparator();
    m_menu->addAction(&undo);
    m_menu->addAction(&redo);
    // The menu holds the items it shows, so they are found under it; their
    // keys stay bound where MainActions put them.
    for (QAction* item : {&editTag, &undo, &redo})
        item->setParent(m_menu);

    m_list1.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list1, &QWidget::customContextMenuRequested, this, &PlaylistMenu::popUp);
}

// Beside the entries the tag editor's item is left out of the menu, not
// disabled, so that its key keeps working.
void PlaylistMenu::popUp(const QPoint& at)
{
    const QModelIndex entry = m_list1.indexAt(at);
    m_menu->removeAction(&m_editTag);
    if (entry.isValid()) {
        QItemSelectionModel& selection = *m_playlist.selectionModel();
        if (selection.isSelected(entry))
            selection.setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
        else
            m_playlist.selection().selectOnly(entry.row());
        m_menu->insertAction(m_menu->actions().value(0), &m_editTag);
    }
    m_menu->popup(m_list1.viewport()->mapToGlobal(at));
}
