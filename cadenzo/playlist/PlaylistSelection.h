#pragma once

#include <QItemSelectionModel>
#include <QList>

// The entries selected in List1, by position: the playlist's selection model,
// which List1 shares. Any number may be selected.
class PlaylistSelection : public QItemSelectionModel {
    Q_OBJECT

public:
    explicit PlaylistSelection(QAbstractItemModel* model);

    // The lowest selected position, or -1 when none is selected.
    int selected() const;
    // Every selected position, ascending.
    QList<int> selectedPositions() const;
    // The entry an action on one entry takes (play, the tag editor): the
    // current one when it is selected, else the lowest selected; -1 when none is.
    int current() const;
    // Selects only `position`, which becomes the current entry; none when out of range.
    void selectOnly(int position);
    // Selects only rows first .. first + count - 1; the current entry becomes
    // the first of them unless it is among them.
    void selectRange(int first, int count);

private:
    int rows() const;
};
