#include "commands/ReorderCommands.h"

#include "commands/CommandContext.h"
#include "commands/Playlist.h"
#include "commands/ShuffledOrder.h"
#include "text/NameOrder.h"

ReorderCommands::ReorderCommands(CommandContext& context, RandomSource& random)
    : m_context(context)
    , m_random(random)
{
}

void ReorderCommands::sortPlaylist()
{
    QList<QByteArray> entries = m_context.playlist.entries();
    NameOrder().sort(entries);
    m_context.playlist.reorder(std::move(entries));
}

void ReorderCommands::shufflePlaylist()
{
    m_context.playlist.reorder(shuffled(m_context.playlist.entries(), m_random));
}
