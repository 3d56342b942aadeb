#include "mainwindow/PlaylistMenu.h"

#include "playlist/Playlist.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

PlaylistMenu::PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, QWidget& window)
    : m_list1(list1)
    , m_playlist(playlist)
    , m_menu(new QMenu(&window))
{
    m_menu->setObjectName(u"List1Menu"_s);
    m_editTag = m_menu->addAction(tr("ID3 Tag Editor..."));
    m_editTag->setObjectName(u"tagEditorAction"_s);
    m_menu->addSeparator();
    m_undo = m_menu->addAction(QString());
    m_undo->setObjectName(u"undoAction"_s);
    m_redo = m_menu->addAction(QString());
    m_redo->setObjectName(u"redoAction"_s);
    showHistory();
    connect(&m_playlist, &Playlist::historyChanged, this, &PlaylistMenu::showHistory);

    m_list1.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list1, &QWidget::customContextMenuRequested, this, &PlaylistMenu::popUp);
}

// Beside the entries the tag editor's item is left out of the menu, not
// disabled, so that its key keeps working.
void PlaylistMenu::popUp(const QPoint& at)
{
    const QModelIndex entry = m_list1.indexAt(at);
    m_menu->removeAction(m_editTag);
    if (entry.isValid()) {
        QItemSelectionModel& selection = *m_playlist.selectionModel();
        if (selection.isSelected(entry))
            selection.setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
        else
            m_playlist.select(entry.row());
        m_menu->insertAction(m_menu->actions().value(0), m_editTag);
    }
    m_menu->popup(m_list1.viewport()->mapToGlobal(at));
}

void PlaylistMenu::showHistory()
{
    const PlaylistHistory& history = m_playlist.history();
    m_undo->setText(history.canUndo() ? tr("Undo %1").arg(history.undoText()) : tr("Undo"));
    m_undo->setEnabled(history.canUndo());
    m_redo->setText(history.canRedo() ? tr("Redo %1").arg(history.redoText()) : tr("Redo"));
    m_redo->setEnabled(history.canRedo());
}
