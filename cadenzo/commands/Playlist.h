#pragma once

#include "PlaylistFile.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QItemSelectionModel>
#include <QList>

// The playlist shown in List1: entries are full paths kept as the bytes the
// file system or a playlist file gave them (decoded, and cut, only to show them),
// duplicates allowed, new ones at the end, at most one selected.
class Playlist : public QAbstractListModel {
    Q_OBJECT

public:
    // Counts and positions are signed 16-bit numbers.
    static constexpr int kCapacity = kPlaylistCapacity;

    explicit Playlist(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool isFull() const { return count() >= kCapacity; }
    const QByteArray& entry(int position) const { return m_entries.at(position); }
    const QList<QByteArray>& entries() const { return m_entries; }

    // False, and nothing added, when the playlist is full.
    bool append(const QByteArray& entry);
    // Replaces every entry; no entry is selected afterwards.
    void setEntries(QList<QByteArray> entries);
    void removeAt(int position);
    void clear();

    // The selected position, or -1 when none is selected.
    int selected() const;
    void select(int position);
    QItemSelectionModel* selectionModel() { return &m_selection; }

private:
    QList<QByteArray> m_entries;
    QItemSelectionModel m_selection;
};
