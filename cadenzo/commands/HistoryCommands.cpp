#include "commands/HistoryCommands.h"

#include "commands/CommandContext.h"
#include "commands/Playlist.h"
#include "commands/PlaylistDocument.h"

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
