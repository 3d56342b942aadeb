/*
 * Answers in row numbers what Qt's selection model keeps as indexes. Qt tracks the current entry
 * apart from the selection, so the queries check one against the other and the setters update
 * both, selection first.
 */
#include "playlist/PlaylistSelection.h"

#include <algorithm>

PlaylistSelection::PlaylistSelection(QAbstractItemModel* model)
    : QItemSelectionModel(model)
{
}

int PlaylistSelection::rows() const
{
    return model()->rowCount();
}

int PlaylistSelection::selected() const
{
    const QList<int> positions = selectedPositions();
    return positions.isEmpty() ? -1 : positions.constFirst();
}

QList<int> PlaylistSelection::selectedPositions() const
{
    QList<int> positions;
    for (const QModelIndex& row : selectedRows())
        positions.append(row.row());
    // selectedRows() promises no order, and selected() relies on the lowest coming first.
    std::sort(positions.begin(), positions.end());
    return positions;
}

int PlaylistSelection::current() const
{
    const QModelIndex current = currentIndex();
    // The current index can rest on a row that is not selected.
    if (current.isValid() && isSelected(current))
        return current.row();
    return selected();
}

void PlaylistSelection::selectOnly(int position)
{
    if (position < 0 || position >= rows()) {
        clear();
        return;
    }
    const QModelIndex entry = model()->index(position, 0);
    select(entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current entry without touching the selection just made.
    setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
}

void PlaylistSelection::selectRange(int first, int count)
{
    // A range that does not fit is refused whole, not cut short: 3 rows from 8 in a list of 10
    // clear the selection and the current entry.
    if (count <= 0 || first < 0 || first + count > rows()) {
        clear();
        return;
    }
    const QModelIndex current = currentIndex();
    const bool currentInside =
        current.isValid() && current.row() >= first && current.row() < first + count;
    const QModelIndex top = model()->index(first, 0);
    select(QItemSelection(top, model()->index(first + count - 1, 0)),
           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!currentInside)
        setCurrentIndex(top, QItemSelectionModel::NoUpdate);
}
