#include "commands/ReorderCommands.h"

#include "commands/CommandContext.h"
#include "commands/Playlist.h"
#include "commands/PositionTree.h"
#include "commands/RandomSource.h"
#include "text/NameOrder.h"

#include <algorithm>

namespace ReorderCommands {

void sortPlaylist(CommandContext& context)
{
    QList<QByteArray> entries = context.playlist.entries();
    NameOrder().sort(entries);
    context.playlist.reorder(std::move(entries));
}

void shufflePlaylist(CommandContext& context, RandomSource& random)
{
    context.playlist.reorder(shuffled(context.playlist.entries(), random));
}

QList<QByteArray> shuffled(QList<QByteArray> entries, RandomSource& random)
{
    const int count = int(entries.size());
    PositionTree remaining(count);
    QList<QByteArray> drawn;
    drawn.reserve(count);
    while (remaining.remaining() > 0) {
        const int n = remaining.remaining();
        const int k = std::min(int(random.next() * n), n - 1);
        drawn.append(std::move(entries[remaining.takeKth(k)]));
    }
    return drawn;
}

} // namespace ReorderCommands
