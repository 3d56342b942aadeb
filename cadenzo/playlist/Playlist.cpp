/*
 * Holds the entries as a flat Qt list model and feeds its edits to the history. A public edit goes
 * through putEntries, takeEntries, shiftEntries or permute, which send the model's signals, and
 * then gives the change to record; undo and redo use the same private functions and so record
 * nothing. What an entry names is worked out by m_files from its text, and the resulting path is
 * the key of its missing mark. setContents replaces entries, outer lines and folder in one reset
 * and drops the history.
 */
#include "playlist/Playlist.h"

#include "drives/DriveTable.h"
#include "text/ShownText.h"

#include <QMimeData>
#include <algorithm>
#include <ranges>

using namespace playlistchange;
using namespace Qt::StringLiterals;

namespace {

// "3:25", or "1:02:03" from an hour on.
QString lengthText(int seconds)
{
    const int hours = seconds / 3600;
    // Minutes are padded only after an hour: 205 seconds give "3:25", 3805 give "1:03:25".
    const QString minutesAndSeconds =
        u"%1:%2"_s.arg((seconds / 60) % 60, hours ? 2 : 1, 10, QChar(u'0'))
            .arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours ? u"%1:"_s.arg(hours) + minutesAndSeconds : minutesAndSeconds;
}

// What the file said of the song: "Title (3:25)", the title or the length alone.
QString songText(const SongInfo& song)
{
    const QString title = shownText(song.title).trimmed();
    // A negative length means none is known; 0 is still shown, as "0:00".
    if (song.seconds < 0)
        return title;
    const QString length = lengthText(song.seconds);
    return title.isEmpty() ? length : Playlist::tr("%1 (%2)").arg(title, length);
}

} // namespace

Playlist::Playlist(QObject* parent)
    : QAbstractListModel(parent)
    , m_selection(this)
{
}

int Playlist::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children in a flat list.
    return parent.isValid() ? 0 : count();
}

QVariant Playlist::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shownText(entry(row));
    case Qt::ToolTipRole:
        return notesOf(row, tr("Stream: %1").arg(shownText(entry(row))), shownText(entry(row)));
    case Qt::AccessibleDescriptionRole:
        return notesOf(row, tr("Stream"), QString());
    case kMissingRole:
        return isMissing(row);
    default:
        return {};
    }
}

// The song's title and length, then "File not found" for a missing file; `otherwise` for neither.
QString Playlist::notesOf(int position, const QString& stream, const QString& otherwise) const
{
    const SongInfo& song = m_entries.at(position).info();
    QStringList notes;
    if (!song.isEmpty())
        notes.append(songText(song));
    if (isStream(position))
        notes.append(stream);
    else if (isMissing(position))
        notes.append(tr("File not found"));
    return notes.isEmpty() ? otherwise : notes.join(u'\n');
}

bool Playlist::append(const QByteArray& entry)
{
    if (isFull())
        return false;
    // Read before the insertion, which raises count(); the recorded change needs the old end.
    const int position = count();
    putEntries(position, {entry});
    record(Inserted{position, {entry}});
    return true;
}

void Playlist::setEntries(QList<QByteArray> entries, QByteArray origin)
{
    if (entries.size() > kCapacity)
        entries.resize(kCapacity);
    setContents({entriesOf(std::move(entries)), {}, {}}, std::move(origin));
}

void Playlist::setContents(PlaylistContents contents, QByteArray origin)
{
    if (contents.entries.size() > kCapacity)
        contents.entries.resize(kCapacity);
    beginResetModel();
    m_entries = std::move(contents.entries);
    m_header = std::move(contents.header);
    m_tail = std::move(contents.tail);
    // Set inside the reset, so whoever answers modelReset reads relative entries against the new
    // folder.
    m_files = EntryFiles(std::move(origin), m_drives);
    endResetModel();
    m_selection.clear();
    newHistory();
}

void Playlist::reorder(QList<int> order)
{
    // Compared before `order` is moved away. An order that changes nothing still resets the model
    // and clears the selection, but leaves the history alone.
    const bool same = std::ranges::equal(order, std::views::iota(0, int(order.size())));
    permute(order);
    if (!same)
        record(Reordered{std::move(order)});
}

bool Playlist::moveEntries(int first, int count, int destination)
{
    if (!shiftEntries(first, count, destination))
        return false;
    record(Moved{first, count, destination});
    return true;
}

void Playlist::setDriveTable(const drives::DriveTable& table)
{
    // Kept as a copy of its own, which setContents uses again for later lists. The folder stays as
    // it was, so relative entries keep their meaning.
    m_drives = std::make_shared<const drives::DriveTable>(table);
    m_files = EntryFiles(m_files.folder(), m_drives);
}

PlaylistContents Playlist::contentsWith(const QList<QByteArray>& texts) const
{
    PlaylistContents contents{{}, m_header, m_tail};
    contents.entries.reserve(m_entries.size());
    // `texts` needs at least count() items, in the order of the entries.
    for (int position = 0; position < count(); ++position)
        contents.entries.append(m_entries.at(position).withText(texts.at(position)));
    return contents;
}

EntryTarget Playlist::target(int position) const
{
    return m_files.target(entry(position));
}

QByteArray Playlist::filePath(int position) const
{
    return target(position).path;
}

bool Playlist::isStream(int position) const
{
    return target(position).kind == EntryTarget::Kind::Stream;
}

QList<QByteArray> Playlist::filePaths() const
{
    QList<QByteArray> files;
    files.reserve(m_entries.size());
    for (int position = 0; position < count(); ++position)
        files.append(filePath(position));
    return files;
}

void Playlist::setMissing(const QList<QByteArray>& checked, const QSet<QByteArray>& missing,
                          bool whole)
{
    const bool changed = m_missing.takeLook(checked, missing, whole);
    // The view repaints only the rows it shows: one signal over every row
    // costs less than finding, in a full list, the rows that changed.
    if (changed && !isEmpty())
        emit dataChanged(index(0), index(count() - 1),
                         {Qt::ToolTipRole, Qt::AccessibleDescriptionRole, kMissingRole});
}

bool Playlist::isMissing(int position) const
{
    // Entries that name the same file share one mark.
    return m_missing.isMarked(filePath(position));
}

void Playlist::removeAt(int position)
{
    removeEntries({position});
}

void Playlist::removeEntries(const QList<int>& positions)
{
    if (positions.isEmpty())
        return;
    // Taking the entries out is part of building the change: undo needs the entries themselves,
    // not just their positions, to put them back.
    record(Removed{positions, takeEntries(positions)});
}

void Playlist::clear()
{
    setEntries({});
}

bool Playlist::undo()
{
    // An open step has already changed the list, so the steps before it no longer fit until it is
    // closed.
    if (m_history.isOpen() || !m_history.canUndo())
        return false;
    // The last change is taken back first, as each inverse expects the list its change left. After
    // an insertion at 5 and a move of that row to 0, the row must return to 5 before it is removed
    // there.
    const PlaylistHistory::Step& step = m_history.undo();
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
        applyInverse(*change);
    emit historyChanged();
    return true;
}

bool Playlist::redo()
{
    if (m_history.isOpen() || !m_history.canRedo())
        return false;
    for (const PlaylistChange& change : m_history.redo().changes)
        apply(change);
    emit historyChanged();
    return true;
}

void Playlist::beginStep(const QString& text)
{
    m_history.open(text);
}

void Playlist::endStep()
{
    if (m_history.close())
        emit historyChanged();
}

void Playlist::markStepChangesDocument()
{
    m_history.markChangesDocument();
}

void Playlist::markClean()
{
    m_history.setClean();
}

void Playlist::record(PlaylistChange change)
{
    // Without an open step the edit cannot be undone, and the older steps hold positions from
    // before it, so they are all forgotten.
    if (m_history.isOpen())
        m_history.record(std::move(change));
    else
        newHistory();
}

void Playlist::newHistory()
{
    // Asked before clear() empties it, so that dropping an empty history sends no signal.
    const bool hadSteps = m_history.canUndo() || m_history.canRedo();
    m_history.clear();
    if (hadSteps)
        emit historyChanged();
}

void Playlist::apply(const PlaylistChange& change)
{
    if (const auto* inserted = std::get_if<Inserted>(&change))
        putEntries(inserted->position, inserted->entries);
    else if (const auto* removed = std::get_if<Removed>(&change))
        takeEntries(removed->positions);
    else if (const auto* moved = std::get_if<Moved>(&change))
        shiftEntries(moved->first, moved->count, moved->destination);
    else
        permute(std::get<Reordered>(change).order);
}

void Playlist::applyInverse(const PlaylistChange& change)
{
    if (const auto* inserted = std::get_if<Inserted>(&change)) {
        takeRange(inserted->position, int(inserted->entries.size()));
    } else if (const auto* removed = std::get_if<Removed>(&change)) {
        putEntries(removed->positions, removed->entries);
    } else if (const auto* moved = std::get_if<Moved>(&change)) {
        const Moved back = inverse(*moved);
        shiftEntries(back.first, back.count, back.destination);
    } else {
        permute(inverse(std::get<Reordered>(change).order));
    }
}

void Playlist::putEntries(int position, const QList<PlaylistEntry>& entries)
{
    if (entries.isEmpty())
        return;
    // Qt wants the last row itself, not the one after: two entries at 3 are rows 3 to 4.
    beginInsertRows({}, position, position + int(entries.size()) - 1);
    if (position == count()) {
        m_entries.append(entries);
    } else {
        // Makes room with empty entries in one go, then overwrites them, so the entries behind
        // shift only once.
        m_entries.insert(position, entries.size(), PlaylistEntry());
        std::copy(entries.begin(), entries.end(), m_entries.begin() + position);
    }
    endInsertRows();
}

// Back where they were: each run goes in once the runs before it are back.
void Playlist::putEntries(const QList<int>& positions, const QList<PlaylistEntry>& entries)
{
    qsizetype start = 0;
    // Entries and positions run in parallel: for positions 1, 2 and 5 the first two entries go in
    // at 1, the third at 5. `start` is where the next run's entries begin.
    for (const PositionRun& run : runsOf(positions)) {
        putEntries(run.first, entries.mid(start, run.count));
        start += run.count;
    }
}

// From the last run, so the positions of the runs before it stay as counted.
QList<PlaylistEntry> Playlist::takeEntries(const QList<int>& positions)
{
    // Cleared first, so no selected range has to follow each run out.
    m_selection.clear();
    QList<PlaylistEntry> taken;
    taken.reserve(positions.size());
    // Copied before any row goes, in the order of `positions`, which putEntries relies on to put
    // them back.
    for (const int position : positions)
        taken.append(m_entries.at(position));
    const QList<PositionRun> runs = runsOf(positions);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        takeRange(run->first, run->count);
    return taken;
}

void Playlist::takeRange(int first, int count)
{
    m_selection.clear();
    if (count <= 0)
        return;
    beginRemoveRows({}, first, first + count - 1);
    m_entries.remove(first, count);
    endRemoveRows();
}

bool Playlist::shiftEntries(int first, int count, int destination)
{
    // A destination from `first` to `first + count` leaves the rows where they are, and
    // beginMoveRows does not accept a move into its own range. For rows 2 and 3, destinations 2, 3
    // and 4 are refused.
    if (count <= 0 || first < 0 || first + count > this->count() || destination < 0 ||
        destination > this->count() || (destination >= first && destination <= first + count))
        return false;
    beginMoveRows({}, first, first + count - 1, {}, destination);
    const auto begin = m_entries.begin();
    // Only the stretch between the block and its destination turns. In A B C D E, moving two rows
    // from 1 to destination 5 rotates B C D E into D E B C, giving A D E B C.
    if (destination < first)
        std::rotate(begin + destination, begin + first, begin + first + count);
    else
        std::rotate(begin + first, begin + first + count, begin + destination);
    endMoveRows();
    return true;
}

void Playlist::permute(const QList<int>& order)
{
    QList<PlaylistEntry> entries;
    entries.reserve(order.size());
    // Each position must occur exactly once: a repeated one would find an entry already moved out,
    // and one left out would lose its entry. Order 2, 0, 1 turns A B C into C A B.
    for (const int from : order)
        entries.append(std::move(m_entries[from]));
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    m_selection.clear();
}

Qt::ItemFlags Playlist::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // An invalid index stands for no row, so there is nothing to drag.
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList Playlist::mimeTypes() const
{
    return PlaylistDrag::mimeTypes();
}

QMimeData* Playlist::mimeData(const QModelIndexList& indexes) const
{
    QList<int> positions;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && index.row() < count())
            positions.append(index.row());
    return m_drag.dataOf(std::move(positions));
}

Qt::DropActions Playlist::supportedDragActions() const
{
    // Without this, Qt's base class would offer the drop actions, which are a copy by default.
    return Qt::MoveAction;
}

QList<int> Playlist::draggedPositions(const QMimeData& data) const
{
    return m_drag.positionsIn(data, count());
}

bool Playlist::removeRows(int, int, const QModelIndex&)
{
    return false;
}
