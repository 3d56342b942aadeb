/*
 * Gathers edits into undo steps and moves a count of done steps over them. Changes join the open
 * step between open() and close(); the outermost close() cuts the undone steps, stamps the new one
 * with its flag and size, and drops the oldest while the total is over the limit. undo() and
 * redo() only move the count and hand out the step, so applying its changes is left to the caller.
 */
#include "playlist/PlaylistHistory.h"

#include <utility>

using namespace playlistchange;

namespace {

qsizetype entryBytes(const QList<PlaylistEntry>& entries)
{
    // Capacity, not size: memory reserved by the list counts as held.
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

qsizetype stepBytes(const PlaylistHistory::Step& step)
{
    qsizetype bytes = step.text.capacity() * qsizetype(sizeof(QChar)) +
                      qsizetype(step.changes.capacity() * sizeof(PlaylistChange));
    for (const PlaylistChange& change : step.changes)
        bytes += changeBytes(change);
    return bytes;
}

} // namespace

PlaylistHistory::PlaylistHistory(qsizetype byteLimit)
    : m_byteLimit(byteLimit)
{
}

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
    if (m_depth++ == 0)
        m_open = Step{text, {}};
}

bool PlaylistHistory::close()
{
    // Only the outermost close() goes on; one without an open() is ignored.
    if (m_depth == 0 || --m_depth > 0)
        return false;
    Step step = std::exchange(m_open, Step{});
    if (step.changes.empty())
        return false;
    cutRedoSteps();
    // Worked out before m_done moves, so changed() still answers for the point before this step: a
    // reorder after an edit stays changed.
    step.changedAfter = changed() || step.changesDocument;
    step.bytes = stepBytes(step);
    m_stepBytes += step.bytes;
    m_steps.push_back(std::move(step));
    ++m_done;
    dropOldSteps();
    return true;
}

void PlaylistHistory::record(PlaylistChange change)
{
    std::vector<PlaylistChange>& changes = m_open.changes;
    if (!changes.empty()) {
        auto* last = std::get_if<Inserted>(&changes.back());
        const auto* next = std::get_if<Inserted>(&change);
        // Three entries inserted at 5 and then one at 8 (5 + 3) become a single insert of four at
        // 5.
        if (last && next && next->position == last->position + last->entries.size()) {
            last->entries += next->entries;
            return;
        }
    }
    changes.push_back(std::move(change));
}

void PlaylistHistory::markChangesDocument()
{
    if (isOpen())
        m_open.changesDocument = true;
}

const PlaylistHistory::Step& PlaylistHistory::undo()
{
    // Needs canUndo(), as m_done is unsigned and would wrap below zero.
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
    // m_depth stays as it is, so close() calls still due keep matching their open().
    m_open = Step{};
    m_changedAtStart = false;
    m_stepBytes = 0;
}

bool PlaylistHistory::changed() const
{
    return m_done == 0 ? m_changedAtStart : m_steps[m_done - 1].changedAfter;
}

// Each point is changed when a step that changes the document lies between it and here.
void PlaylistHistory::setClean()
{
    // Walks from here to the newest step, then back to the oldest. With edit, sort, edit and one
    // step done, the point after the sort is unchanged, while the last point and the one before
    // the first edit are changed.
    bool changed = false;
    for (std::size_t step = m_done; step < m_steps.size(); ++step) {
        changed = changed || m_steps[step].changesDocument;
        m_steps[step].changedAfter = changed;
    }
    changed = false;
    changedAt(m_done) = false;
    // Testing before the decrement lets the unsigned index reach 0; changedAt(step) is the point
    // before that step.
    for (std::size_t step = m_done; step-- > 0;) {
        changed = changed || m_steps[step].changesDocument;
        changedAt(step) = changed;
    }
}

qsizetype PlaylistHistory::bytes() const
{
    return qsizetype(sizeof(*this) + m_steps.size() * sizeof(Step)) + m_stepBytes;
}

// Point 0 is before the first step kept, point n after the nth.
bool& PlaylistHistory::changedAt(std::size_t point)
{
    return point == 0 ? m_changedAtStart : m_steps[point - 1].changedAfter;
}

void PlaylistHistory::cutRedoSteps()
{
    while (m_steps.size() > m_done) {
        m_stepBytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
}

// The flag after a dropped step stays with the point it led to.
void PlaylistHistory::dropOldSteps()
{
    // Runs just after close() added a step, so m_done equals the number of steps and can drop with
    // each one removed.
    while (m_steps.size() > 1 && bytes() > m_byteLimit) {
        m_changedAtStart = m_steps.front().changedAfter;
        m_stepBytes -= m_steps.front().bytes;
        m_steps.pop_front();
        --m_done;
    }
}

QList<PositionRun> runsOf(const QList<int>& positions)
{
    // Positions 2, 3, 4, 7 give the runs {2, 3} and {7, 1}.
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
    // Two rows moved from 5 to before row 1 now stand at 1 and 2, and go back before row 7: {1, 2,
    // 7}. Moved down from 2 to before row 8 they stand at 6 and 7, giving {6, 2, 2}.
    if (moved.destination < moved.first)
        return {moved.destination, moved.count, moved.first + moved.count};
    return {moved.destination - moved.count, moved.count, moved.first};
}

QList<int> inverse(const QList<int>& order)
{
    // Order {2, 0, 1} gives {1, 2, 0}; it must hold each position exactly once, or slots of the
    // result would be left unset.
    QList<int> back(order.size());
    for (int position = 0; position < order.size(); ++position)
        back[order[position]] = position;
    return back;
}
