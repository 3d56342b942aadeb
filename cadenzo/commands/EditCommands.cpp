#include "commands/EditCommands.h"

#include "commands/AppendPaths.h"
#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/LineBreakPaths.h"
#include "commands/PendingFile.h"
#include "commands/Playlist.h"
#include "commands/PlaylistDocument.h"
#include "commands/PlaylistLimit.h"
#include "seams/Dialogs.h"

EditCommands::EditCommands(CommandContext& context)
    : m_context(context)
{
}

void EditCommands::addPending(const QString& nothingPending)
{
    QByteArray& pending = m_context.pendingFile.path;
    if (pending.isEmpty()) {
        showMessage(m_context.dialogs, nothingPending, MessageIcon::Critical);
        return;
    }
    LeftOutPaths leftOut;
    if (!leftOut.admit(pending)) {
        leftOut.say(m_context.dialogs);
        return;
    }
    if (!m_context.playlist.append(pending)) {
        sayPlaylistFull(m_context.dialogs);
        return;
    }
    pending.clear();
    markChanged();
}

void EditCommands::markChanged()
{
    if (m_context.document.loadedFromFile)
        m_context.document.modifiedSinceLoad = true;
}

void EditCommands::pickFile(const QByteArray& path)
{
    m_context.pendingFile.path = path;
}

void EditCommands::addPendingFile()
{
    addPending(tr("No Song Selected"));
}

void EditCommands::addDoubleClickedFile()
{
    addPending(tr("No File Selected"));
}

void EditCommands::addAllFiles()
{
    BrowserView& browser = m_context.browser;
    QByteArray& pending = m_context.pendingFile.path;
    LeftOutPaths leftOut;
    bool full = false;
    const int count = browser.fileCount();
    for (int position = 0; position < count && !full; ++position) {
        browser.selectFile(position);
        pending = browser.filePath(position);
        if (leftOut.admit(pending))
            full = !m_context.playlist.append(pending);
    }
    if (full)
        sayPlaylistFull(m_context.dialogs);
    leftOut.say(m_context.dialogs);
}

void EditCommands::removeSelectedEntry()
{
    const int selected = m_context.playlist.selected();
    if (selected < 0) {
        showMessage(m_context.dialogs, tr("No Songs Selected or List is Empty"),
                    MessageIcon::Critical);
        return;
    }
    m_context.playlist.removeAt(selected);
    markChanged();
}

void EditCommands::addDroppedPaths(const QList<QByteArray>& paths)
{
    appendPaths(m_context, paths);
}
