/*
 * Keeps finished steps in one list, where m_done splits those that can be undone from those that
 * can be redone. Changes gather in m_open between open() and the matching outermost close(), which
 * moves them into the list. undo() and redo() only shift m_done and hand back the step; applying
 * it is left to the caller, with the inverse functions at the end turning moves and reorders
 * around.
 */
#include "commands/PlaylistHistory.h"

using namespace playlistchange;

QString PlaylistHistory::undoText() const
{
    return canUndo() ? m_steps[m_done - 1].text : QString();
}

QString PlaylistHistory::redoText() const
{
    return canRedo() ? m_steps[m_done].text : QString();
}

void PlaylistHistory::open(const QString& text)
{
    // Only the outermost open sets the text; nested ones just deepen the count.
    if (m_depth++ == 0)
        m_open = Step{text, {}};
}

bool PlaylistHistory::close()
{
    // A close without an open is ignored, and a nested one leaves the step open.
    if (m_depth == 0 || --m_depth > 0)
        return false;
    Step step = std::exchange(m_open, Step{});
    if (step.changes.empty())
        return false;
    // Steps undone earlier go only now that a real change replaces them; an empty step has
    // returned above and keeps them for redo.
    m_steps.resize(m_done);
    m_steps.push_back(std::move(step));
    ++m_done;
    return true;
}

void PlaylistHistory::record(PlaylistChange change)
{
    std::vector<PlaylistChange>& changes = m_open.changes;
    if (!changes.empty()) {
        auto* last = std::get_if<Inserted>(&changes.back());
        const auto* next = std::get_if<Inserted>(&change);
        // Three entries inserted at 4 followed by an insert at 7 become one insert at 4.
        if (last && next && next->position == last->position + last->entries.size()) {
            last->entries += next->entries;
            return;
        }
    }
    changes.push_back(std::move(change));
}

const PlaylistHistory::Step& PlaylistHistory::undo()
{
    // Needs canUndo(), since m_done is unsigned and the index is not checked. The reference holds
    // until the list of steps next changes.
    return m_steps[--m_done];
}

const PlaylistHistory::Step& PlaylistHistory::redo()
{
    return m_steps[m_done++];
}

void PlaylistHistory::clear()
{
    m_steps.clear();
    m_done = 0;
    // m_depth stays, so closes still to come match their opens.
    m_open = Step{};
}

namespace {

qsizetype entryBytes(const QList<PlaylistEntry>& entries)
{
    // Capacity rather than size, as spare room takes memory too.
    qsizetype bytes = entries.capacity() * qsizetype(sizeof(PlaylistEntry));
    for (const PlaylistEntry& entry : entries)
        bytes += entry.heldBytes();
    return bytes;
}

qsizetype changeBytes(const PlaylistChange& change)
{
    qsizetype bytes = 0;
    if (const auto* inserted = std::get_if<Inserted>(&change))
        bytes += entryBytes(inserted->entries);
    else if (const auto* removed = std::get_if<Removed>(&change))
        bytes +=
            removed->positions.capacity() * qsizetype(sizeof(int)) + entryBytes(removed->entries);
    else if (const auto* reordered = std::get_if<Reordered>(&change))
        bytes += reordered->order.capacity() * qsizetype(sizeof(int));
    return bytes;
}

} // namespace

qsizetype PlaylistHistory::bytes() const
{
    qsizetype bytes = sizeof(*this) + qsizetype(m_steps.capacity() * sizeof(Step));
    for (const Step& step : m_steps) {
        bytes += step.text.capacity() * qsizetype(sizeof(QChar)) +
                 qsizetype(step.changes.capacity() * sizeof(PlaylistChange));
        for (const PlaylistChange& change : step.changes)
            bytes += changeBytes(change);
    }
    return bytes;
}

// Positions 2, 3, 5 give the runs {2, 2} and {5, 1}.
QList<PositionRun> runsOf(const QList<int>& positions)
{
    QList<PositionRun> runs;
    for (const int position : positions) {
        if (!runs.isEmpty() && runs.last().first + runs.last().count == position)
            ++runs.last().count;
        else
            runs.append({position, 1});
    }
    return runs;
}

Moved inverse(const Moved& moved)
{
    // Moving 2 rows from 5 to before 1 puts them at 1 and 2; going back, they go before row 7,
    // counted with them still in front.
    if (moved.destination < moved.first)
        return {moved.destination, moved.count, moved.first + moved.count};
    // Moving 2 rows from 1 to before 5 lands them at 3, because the rows between close up; the way
    // back is from 3 to before 1.
    return {moved.destination - moved.count, moved.count, moved.first};
}

QList<int> inverse(const QList<int>& order)
{
    QList<int> back(order.size());
    // Order {2, 0, 1} gives {1, 2, 0}. This needs each position exactly once in the order.
    for (int position = 0; position < order.size(); ++position)
        back[order[position]] = position;
    return back;
}
