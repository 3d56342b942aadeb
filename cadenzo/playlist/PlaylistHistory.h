#pragma once

#include "files/PlaylistEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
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
// many of them are done. A new step cuts off the steps undone before it; once
// the steps hold more than the byte limit, the oldest go.
//
// Each point of the history knows whether the list there is changed from its
// clean point (the list as its file holds it, when loaded or saved): whether a
// step that changes the document lies between the two. A reorder (Sort,
// Shuffle) changes no document, so undoing one leaves the flag as it was.
class PlaylistHistory {
public:
    // Beyond this the oldest steps are dropped; the newest stays whatever it holds.
    static constexpr qsizetype kByteLimit = qsizetype(64) * 1024 * 1024;

    struct Step {
        QString text;
        std::vector<PlaylistChange> changes;
        bool changesDocument = false;
        // Whether the list after the step is changed from the clean point.
        bool changedAfter = false;
        qsizetype bytes = 0;
    };

    explicit PlaylistHistory(qsizetype byteLimit = kByteLimit);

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
    // The open step changes the document, as an edit entry by entry does.
    void markChangesDocument();

    // The step to take back (its changes to invert from the last), counted undone.
    const Step& undo();
    // The step to apply again, counted done.
    const Step& redo();
    // Forgets every step, the open one included; where it stands is clean.
    void clear();

    // Whether the list where the history stands is changed from the clean point.
    bool changed() const;
    // Where the history stands is the clean point from now on, and no other point is.
    void setClean();

    // The bytes the steps hold beyond the playlist's own: their records, the
    // lists of positions and of entries, and each entry's text, lines and song
    // (the entries still in the list share theirs, so this is an upper bound).
    qsizetype bytes() const;

private:
    bool& changedAt(std::size_t point);
    void cutRedoSteps();
    void dropOldSteps();

    // A deque, so the oldest step goes without moving the others.
    std::deque<Step> m_steps;
    std::size_t m_done = 0;
    Step m_open;
    int m_depth = 0;
    // The flag before the first step kept.
    bool m_changedAtStart = false;
    qsizetype m_stepBytes = 0;
    qsizetype m_byteLimit;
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
