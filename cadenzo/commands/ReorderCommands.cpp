#include "commands/ReorderCommands.h"

#include "commands/CommandContext.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "playlist/ShuffledOrder.h"
#include "text/NameOrder.h"

#include <algorithm>

ReorderCommands::ReorderCommands(CommandContext& context, RandomSource& random)
    : m_context(context)
    , m_random(random)
{
}

void ReorderCommands::sortPlaylist()
{
    Playlist& playlist = m_context.playlist;
    QList<int> order = NameOrder().sortedOrder(playlist.entries());
    PlaylistStep step(playlist, tr("Sort"));
    playlist.reorder(std::move(order));
}

void ReorderCommands::shufflePlaylist()
{
    Playlist& playlist = m_context.playlist;
    PlaylistStep step(playlist, tr("Shuffle"));
    playlist.reorder(shuffledOrder(playlist.count(), m_random));
}

void ReorderCommands::moveSelectedUp()
{
    moveSelected(-1);
}

void ReorderCommands::moveSelectedDown()
{
    moveSelected(+1);
}

// Each run of selected entries swaps places with the entry beside it.
void ReorderCommands::moveSelected(int by)
{
    Playlist& playlist = m_context.playlist;
    QList<PositionRun> runs = runsOf(playlist.selection().selectedPositions());
    if (runs.isEmpty())
        return;
    if (by < 0 ? runs.first().first == 0
               : runs.last().first + runs.last().count == playlist.count())
        return;
    // Downwards from the last run, so each run's neighbour is not yet moved.
    if (by > 0)
        std::reverse(runs.begin(), runs.end());
    PlaylistStep step(playlist, tr("Move"));
    for (const auto& [first, count] : runs)
        playlist.moveEntries(first, count, by < 0 ? first - 1 : first + count + 1);
    m_context.document.markChanged(m_context.playlist);
}

// The runs before the destination gather there from the nearest outwards, then
// those after it, so each run is moved once and the others keep their place.
void ReorderCommands::moveEntries(const QList<int>& positions, int destination)
{
    Playlist& playlist = m_context.playlist;
    if (positions.isEmpty() || destination < 0 || destination > playlist.count())
        return;
    const QList<PositionRun> runs = runsOf(positions);
    // A landing place within a run of the moved entries is that run's own place.
    for (const auto& [first, count] : runs)
        if (destination > first && destination < first + count)
            destination = first + count;
    PlaylistStep step(playlist, tr("Move"));
    int before = destination;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const auto [first, count] = *run;
        if (first >= destination)
            continue;
        playlist.moveEntries(first, count, before);
        before -= count;
    }
    int after = destination;
    for (const auto& [first, count] : runs) {
        if (first < destination)
            continue;
        playlist.moveEntries(first, count, after);
        after += count;
    }
    playlist.selection().selectRange(before, int(positions.size()));
    if (step.changed())
        m_context.document.markChanged(m_context.playlist);
}
