#pragma once

#include "files/PlaylistEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <variant>
#include <vector>

// The edits of the playlist's entries, each holding only what it changed, so a
// step's memory grows with its change and not with the list.
namespace playlistchange {

// `entries` went in at `position`, one after the other.
struct Inserted {
    int position = 0;
    QList<PlaylistEntry> entries;
};
// The entries at `positions` (ascending, counted before the removal) went out.
struct Removed {
    QList<int> positions;
    QList<PlaylistEntry> entries;
};
// Rows first .. first + count - 1 went before row `destination`, counted
// before the move (as QAbstractItemModel::beginMoveRows counts).
struct Moved {
    int first = 0;
    int count = 0;
    int destination = 0;
};
// Position i took the entry that was at order[i].
struct Reordered {
    QList<int> order;
};

} // namespace playlistchange

using PlaylistChange = std::variant<playlistchange::Inserted, playlistchange::Removed,
                                    playlistchange::Moved, playlistchange::Reordered>;

// The playlist's undo history: a list of steps, one per user action, and how
// many of them are done. A new step cuts off the steps undone before it.
class PlaylistHistory {
public:
    struct Step {
        QString text;
        std::vector<PlaylistChange> changes;
    };

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // The step's text ("Shuffle"), empty when there is none.
    QString undoText() const;
    QString redoText() const;

    // A step opened inside an open one joins it: one user action is one step.
    void open(const QString& text);
    // True when the outermost step closed holding a change, which is then the
    // last done step; an empty step leaves the history as it was.
    bool close();
    bool isOpen() const { return m_depth > 0; }
    // Whether the open step holds a change yet.
    bool openStepChanged() const { return !m_open.changes.empty(); }
    // Joins the open step; an insert right after the one before it grows that one.
    void record(PlaylistChange change);

    // The step to take back (its changes to invert from the last), counted undone.
    const Step& undo();
    // The step to apply again, counted done.
    const Step& redo();
    // Forgets every step, the open one included.
    void clear();

    // The bytes the steps hold beyond the playlist's own: their records, the
    // lists of positions and of entries, and each entry's text, lines and song
    // (the entries still in the list share theirs, so this is an upper bound).
    qsizetype bytes() const;

private:
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    Step m_open;
    int m_depth = 0;
};

// Consecutive positions: first, first + 1, ... first + count - 1.
struct PositionRun {
    int first = 0;
    int count = 0;
};
// The runs that ascending `positions` make, in their order.
QList<PositionRun> runsOf(const QList<int>& positions);

// The inverse of a change, as applied to the list after it.
playlistchange::Moved inverse(const playlistchange::Moved& moved);
QList<int> inverse(const QList<int>& order);
