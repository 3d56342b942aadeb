#pragma once

#include "files/PlaylistFile.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QItemSelectionModel>
#include <QList>
#include <QSet>

// The playlist shown in List1: entries are full paths kept as the bytes the
// file system or a playlist file gave them (decoded, and cut, only to show them),
// duplicates allowed, new ones at the end, at most one selected.
//
// Other programs write entries relative to their playlist file. Such an entry
// keeps its text; used as a file it is taken from that file's folder. Relative
// entries come only from a loaded file, which replaces the whole list, and every
// other way in adds full paths, so one folder for the list is exact.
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
    const QByteArray& entry(int position) const { return m_entries.at(position); }
    const QList<QByteArray>& entries() const { return m_entries; }

    // False, and nothing added, when the playlist is full.
    bool append(const QByteArray& entry);
    // Replaces every entry; no entry is selected afterwards. A relative entry
    // is a file in `origin`, the folder of the playlist file it was read from.
    void setEntries(QList<QByteArray> entries, QByteArray origin = {});
    // The same entries in another order; relative ones keep their folder.
    void reorder(QList<QByteArray> entries);

    // The entry as a file: a relative one joined to the folder it was read in.
    QByteArray filePath(int position) const;
    QList<QByteArray> filePaths() const;
    // The same for any entry read in `origin` (empty: not read from a file).
    static QByteArray fileOf(const QByteArray& entry, const QByteArray& origin);
    const QByteArray& origin() const { return m_origin; }
    // What a check of the files found: each of `checked` (files as filePath
    // gives them) is missing when it is in `missing`. A check of every entry
    // (`whole`) also forgets files the list no longer holds.
    void setMissing(const QList<QByteArray>& checked, const QSet<QByteArray>& missing, bool whole);
    bool isMissing(int position) const;
    void removeAt(int position);
    void clear();

    // The selected position, or -1 when none is selected.
    int selected() const;
    void select(int position);
    QItemSelectionModel* selectionModel() { return &m_selection; }

private:
    QList<QByteArray> m_entries;
    QByteArray m_origin;
    // Keyed by file, not by row: marks stay right while rows move or go.
    QSet<QByteArray> m_missing;
    QItemSelectionModel m_selection;
};
