/*
 * Holds the playlist's entries as read and serves them to views as a flat list model. m_origin is
 * the folder relative entries start from; filePath() joins the two when a file is needed. Missing
 * marks are kept by file path and not by row, so they survive moves and removals, and entries
 * naming the same file share one mark.
 */
#include "commands/Playlist.h"

#include "commands/FullPath.h"
#include "text/ShownText.h"

Playlist::Playlist(QObject* parent)
    : QAbstractListModel(parent)
    , m_selection(this)
{
}

int Playlist::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; an entry has no children.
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
        return shownText(m_entries.at(row));
    case Qt::ToolTipRole:
        return isMissing(row) ? tr("File not found") : shownText(m_entries.at(row));
    case Qt::AccessibleDescriptionRole:
        return isMissing(row) ? tr("File not found") : QString();
    case kMissingRole:
        return isMissing(row);
    default:
        return {};
    }
}

bool Playlist::append(const QByteArray& entry)
{
    if (isFull())
        return false;
    // The new row's number is the count before the entry is added, so it must be announced first.
    beginInsertRows({}, count(), count());
    m_entries.append(entry);
    endInsertRows();
    return true;
}

void Playlist::setEntries(QList<QByteArray> entries, QByteArray origin)
{
    // Entries beyond the capacity are dropped from the end without notice to the caller.
    if (entries.size() > kCapacity)
        entries.resize(kCapacity);
    // Entries and origin change within one reset, so whoever reads the list on modelReset never
    // joins new entries to the old folder.
    beginResetModel();
    m_entries = std::move(entries);
    m_origin = std::move(origin);
    endResetModel();
    m_selection.clear();
}

void Playlist::reorder(QList<QByteArray> entries)
{
    // The origin is passed on unchanged, since relative entries would otherwise name other files.
    setEntries(std::move(entries), m_origin);
}

QByteArray Playlist::filePath(int position) const
{
    return fileOf(m_entries.at(position), m_origin);
}

QByteArray Playlist::fileOf(const QByteArray& entry, const QByteArray& origin)
{
    // An empty entry names no file in any folder.
    if (origin.isEmpty() || entry.isEmpty() || entry.startsWith('/'))
        return entry;
    return fullPath(origin, entry);
}

QList<QByteArray> Playlist::filePaths() const
{
    // Without an origin each entry already stands for its own file, so the list is shared and not
    // rebuilt.
    if (m_origin.isEmpty())
        return m_entries;
    QList<QByteArray> files;
    files.reserve(m_entries.size());
    for (int position = 0; position < count(); ++position)
        files.append(filePath(position));
    return files;
}

void Playlist::setMissing(const QList<QByteArray>& checked, const QSet<QByteArray>& missing,
                          bool whole)
{
    bool changed = false;
    // A whole check replaces every mark. A partial one touches only what it looked at: with a and
    // b checked and b missing, a loses its mark, b gets one and c keeps what it had.
    if (whole) {
        changed = m_missing != missing;
        m_missing = missing;
    } else {
        for (const QByteArray& file : checked) {
            const bool gone = missing.contains(file);
            if (gone == m_missing.contains(file))
                continue;
            if (gone)
                m_missing.insert(file);
            else
                m_missing.remove(file);
            changed = true;
        }
    }
    // The view repaints only the rows it shows: one signal over every row
    // costs less than finding, in a full list, the rows that changed.
    if (changed && !isEmpty())
        emit dataChanged(index(0), index(count() - 1),
                         {Qt::ToolTipRole, Qt::AccessibleDescriptionRole, kMissingRole});
}

bool Playlist::isMissing(int position) const
{
    // The empty test spares joining a path for every row drawn while nothing is missing.
    return !m_missing.isEmpty() && m_missing.contains(filePath(position));
}

void Playlist::removeAt(int position)
{
    // The position must be a valid row; it is not checked here.
    beginRemoveRows({}, position, position);
    m_entries.removeAt(position);
    endRemoveRows();
    m_selection.clear();
}

void Playlist::clear()
{
    // This drops the origin too, so entries added later are taken as they stand.
    setEntries({});
}

int Playlist::selected() const
{
    const QModelIndexList rows = m_selection.selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void Playlist::select(int position)
{
    // Any position outside the list, such as -1, clears the selection.
    if (position < 0 || position >= count()) {
        m_selection.clear();
        return;
    }
    m_selection.select(index(position),
                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Moves the current index along with the selection; NoUpdate leaves the selection just made as
    // it is.
    m_selection.setCurrentIndex(index(position), QItemSelectionModel::NoUpdate);
}
