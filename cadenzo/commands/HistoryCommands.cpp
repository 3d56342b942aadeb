/*
 * Steps the playlist through its history; the document follows afterwards, and only when a step
 * was really taken.
 */
#include "commands/HistoryCommands.h"

#include "commands/CommandContext.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"

HistoryCommands::HistoryCommands(CommandContext& context)
    : m_context(context)
{
}

void HistoryCommands::undo()
{
    if (m_context.playlist.undo())
        m_context.document.followHistory(m_context.playlist);
}

void HistoryCommands::redo()
{
    if (m_context.playlist.redo())
        m_context.document.followHistory(m_context.playlist);
}
