/*
 * Moves songs between the browser, the pending pick and the playlist. A click only stores a path
 * in the context's pending file; the add commands append from there, while a drop goes straight to
 * the playlist. Each change is made under a PlaylistStep, and refusals are told to the user in a
 * message.
 */
#include "commands/EditCommands.h"

#include "commands/AppendPaths.h"
#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/LineBreakPaths.h"
#include "commands/PendingFile.h"
#include "commands/PlaylistLimit.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "seams/Dialogs.h"

EditCommands::EditCommands(CommandContext& context)
    : m_context(context)
{
}

void EditCommands::addPending(const QString& nothingPending)
{
    PlaylistStep step(m_context.playlist, tr("Add"));
    // A reference into the context, so clearing it below empties the pick itself. A path that is
    // refused stays pending.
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
    m_context.document.markChanged(m_context.playlist);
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
    PlaylistStep step(m_context.playlist, tr("Add All"));
    BrowserView& browser = m_context.browser;
    QByteArray& pending = m_context.pendingFile.path;
    LeftOutPaths leftOut;
    bool full = false;
    const int count = browser.fileCount();
    int position = 0;
    // When the file at position 3 does not fit, the increment still runs and leaves 4, so position
    // - 1 is the refused file, the same one `pending` holds.
    for (; position < count && !full; ++position) {
        pending = browser.filePath(position);
        if (leftOut.admit(pending))
            full = !m_context.playlist.append(pending);
    }
    // The pick ends on the last file taken, as though each had been clicked; shown once, after
    // the loop, so a long folder is not repainted row by row.
    if (position > 0)
        browser.showPicked(position - 1);
    // Said once, after the loop, rather than for each file.
    if (full)
        sayPlaylistFull(m_context.dialogs);
    leftOut.say(m_context.dialogs);
}

void EditCommands::removeSelectedEntries()
{
    const QList<int> selected = m_context.playlist.selection().selectedPositions();
    if (selected.isEmpty()) {
        showMessage(m_context.dialogs, tr("No Songs Selected or List is Empty"),
                    MessageIcon::Critical);
        return;
    }
    // Opened after the check, so a removal with nothing selected starts no step.
    PlaylistStep step(m_context.playlist, tr("Remove"));
    m_context.playlist.removeEntries(selected);
    m_context.document.markChanged(m_context.playlist);
}

void EditCommands::addDroppedPaths(const QList<QByteArray>& paths)
{
    PlaylistStep step(m_context.playlist, tr("Drop"));
    appendPaths(m_context, paths);
}
