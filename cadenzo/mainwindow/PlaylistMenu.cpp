#include "mainwindow/PlaylistMenu.h"

#include "commands/Playlist.h"
#include "dialogs/frmtag.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

PlaylistMenu::PlaylistMenu(QAbstractItemView& list1, Playlist& playlist, WindowDialogs& dialogs,
                           QWidget& window)
    : m_list1(list1)
    , m_playlist(playlist)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_menu(new QMenu(&window))
{
    m_menu->setObjectName(u"List1Menu"_s);
    m_editTag = m_menu->addAction(tr("ID3 Tag Editor..."));
    m_editTag->setObjectName(u"tagEditorAction"_s);
    connect(m_editTag, &QAction::triggered, this, &PlaylistMenu::showTagEditor);

    m_list1.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list1, &QWidget::customContextMenuRequested, this, &PlaylistMenu::popUp);
}

void PlaylistMenu::popUp(const QPoint& at)
{
    const QModelIndex entry = m_list1.indexAt(at);
    if (!entry.isValid())
        return;
    m_playlist.select(entry.row());
    m_menu->popup(m_list1.viewport()->mapToGlobal(at));
}

void PlaylistMenu::showTagEditor()
{
    const int selected = m_playlist.selected();
    ShowTagEditor(selected < 0 ? QByteArray() : m_playlist.filePath(selected), m_dialogs,
                  &m_window);
}
