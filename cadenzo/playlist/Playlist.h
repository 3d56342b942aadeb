#pragma once

#include "files/PlaylistFile.h"
#include "playlist/MissingMarks.h"
#include "playlist/PlaylistDrag.h"
#include "playlist/PlaylistHistory.h"
#include "playlist/PlaylistSelection.h"
#include "text/EntryFiles.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QSet>

namespace drives {
class DriveTable;
}

// The playlist shown in List1: entries are full paths kept as the bytes the
// file system or a playlist file gave them (decoded, and cut, only to show them),
// duplicates allowed, new ones at the end, any number selected.
//
// Other programs write entries relative to their playlist file, and URLs,
// file:// URIs and Windows paths. Such an entry keeps its text; where it is
// used, EntryFiles says what it stands for: a relative one is taken from that
// file's folder. Relative entries come only from a loaded file, which replaces
// the whole list, and every other way in adds full paths, so one folder for
// the list is exact.
//
// An entry read from another program's file may carry lines and a song (see
// PlaylistEntry): they travel with its text through every edit, and the
// list's own header and tail lines stay at its ends.
//
// Every edit of the entries is recorded into the history's open step (see
// PlaylistStep); an edit made with no step open, and a list replaced by
// setEntries or clear, start a new history, so an undo never meets a list it
// does not know.
//
// What is not the model has classes of its own: the selection
// (PlaylistSelection, List1's selection model), the missing marks
// (MissingMarks) and the data of a drag (PlaylistDrag).
class Playlist : public QAbstractListModel {
    Q_OBJECT

public:
    // Counts and positions are signed 16-bit numbers.
    static constexpr int kCapacity = kPlaylistCapacity;
    // True for an entry whose file was found missing; the window greys it.
    static constexpr int kMissingRole = Qt::UserRole + 1;

    explicit Playlist(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool isFull() const { return count() >= kCapacity; }
    const QByteArray& entry(int position) const { return m_entries.at(position).text(); }
    // The texts of the entries.
    QList<QByteArray> entries() const { return textsOf(m_entries); }
    // The list as a file holds it, lines and songs included: what Save writes.
    PlaylistContents contents() const { return {m_entries, m_header, m_tail}; }
    // The same with the entries' texts replaced by `texts`, one for each
    // entry: what Play hands the player, what Save writes into another folder.
    PlaylistContents contentsWith(const QList<QByteArray>& texts) const;

    // False, and nothing added, when the playlist is full.
    bool append(const QByteArray& entry);
    // Replaces every entry and starts a new history; no entry is selected
    // afterwards. A relative entry is a file in `origin`, the folder of the
    // playlist file it was read from.
    void setEntries(QList<QByteArray> entries, QByteArray origin = {});
    // The same for a list read from a file, with its lines and songs.
    void setContents(PlaylistContents contents, QByteArray origin = {});
    // The same entries in another order, position i taking the entry that was
    // at order[i]; relative ones keep their folder. Nothing is selected
    // afterwards; an order that changes nothing is no change.
    void reorder(QList<int> order);
    // Moves rows first .. first + count - 1 before row `destination` (counted
    // before the move); the selection moves with them. False when nothing moves.
    bool moveEntries(int first, int count, int destination);

    // Windows paths name files through this table; none without it.
    void setDriveTable(const drives::DriveTable& table);
    // How the entries are read: the folder they were read in and the drive table.
    const EntryFiles& entryFiles() const { return m_files; }
    // What the entry stands for, from its text alone (see EntryFiles::target).
    EntryTarget target(int position) const;
    // The file the entry names as its text reads, the key of its missing mark.
    QByteArray filePath(int position) const;
    QList<QByteArray> filePaths() const;
    // What a check of the files found: each of `checked` (files as filePath
    // gives them) is missing when it is in `missing`. A check of every entry
    // (`whole`) also forgets files the list no longer holds.
    void setMissing(const QList<QByteArray>& checked, const QSet<QByteArray>& missing, bool whole);
    bool isMissing(int position) const;
    // A URL: handed to the player as it is, never a missing file.
    bool isStream(int position) const;
    void removeAt(int position);
    // Removes the entries at `positions` (ascending, each once); nothing is
    // selected afterwards.
    void removeEntries(const QList<int>& positions);
    void clear();

    // The selected entries; an edit that moves or removes rows clears it.
    PlaylistSelection& selection() { return m_selection; }
    const PlaylistSelection& selection() const { return m_selection; }
    QItemSelectionModel* selectionModel() { return &m_selection; }

    const PlaylistHistory& history() const { return m_history; }
    // Takes back the last done step, or does again the last undone one;
    // false when there is none (or a step is still open).
    bool undo();
    bool redo();
    // Used through PlaylistStep.
    void beginStep(const QString& text);
    void endStep();
    // The open step changes the document, as an edit entry by entry does.
    void markStepChangesDocument();
    // The list as it stands is what its file holds.
    void markClean();

    // Dragging entries within List1: the drag carries the dragged positions,
    // marked as this playlist's, so a drop can tell its own entries from files.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    // The positions a drag of this playlist's entries carries, ascending;
    // empty for anything else.
    QList<int> draggedPositions(const QMimeData& data) const;
    // Refused: a view removes the rows it dragged once the drop reports a
    // move, but the move has already been made as one step.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    // Steps were added, undone, redone or forgotten.
    void historyChanged();

private:
    // What the file said of the song and what its entry is, one line each;
    // `otherwise` when there is nothing to say.
    QString notesOf(int position, const QString& stream, const QString& otherwise) const;
    void record(PlaylistChange change);
    void newHistory();
    void apply(const PlaylistChange& change);
    void applyInverse(const PlaylistChange& change);
    // The edits themselves, with the model's signals, recording nothing.
    void putEntries(int position, const QList<PlaylistEntry>& entries);
    void putEntries(const QList<int>& positions, const QList<PlaylistEntry>& entries);
    QList<PlaylistEntry> takeEntries(const QList<int>& positions);
    void takeRange(int first, int count);
    bool shiftEntries(int first, int count, int destination);
    void permute(const QList<int>& order);

    QList<PlaylistEntry> m_entries;
    // The lines of a file read that belong to the list, not to an entry.
    QByteArray m_header;
    QByteArray m_tail;
    std::shared_ptr<const drives::DriveTable> m_drives;
    EntryFiles m_files;
    MissingMarks m_missing;
    PlaylistSelection m_selection;
    PlaylistHistory m_history;
    PlaylistDrag m_drag;
};

// One user action as one step of the playlist's history: every edit between
// its making and its end is undone and redone together. A step within another
// joins it; an empty step is dropped.
class PlaylistStep {
public:
    PlaylistStep(Playlist& playlist, const QString& text)
        : m_playlist(playlist)
    {
        m_playlist.beginStep(text);
    }
    ~PlaylistStep() { m_playlist.endStep(); }
    PlaylistStep(const PlaylistStep&) = delete;
    PlaylistStep& operator=(const PlaylistStep&) = delete;

    // Whether the action has changed the entries so far.
    bool changed() const { return m_playlist.history().openStepChanged(); }

private:
    Playlist& m_playlist;
};
