#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class QMimeData;

// What a drag of a playlist's own entries carries: their positions and the
// playlist's mark (random, drawn once per process), so a drop can tell its
// own entries from files. Both stay in memory: the data other programs can
// read, and offer back in a drag of their own, carries neither.
class PlaylistDrag {
public:
    PlaylistDrag();

    static QStringList mimeTypes();
    // The data of a drag of the rows at `positions`, in any order, repeats allowed.
    QMimeData* dataOf(QList<int> positions) const;
    // The positions a drag of this playlist's entries carries, ascending, where
    // all are still below `count`; empty for anything else.
    QList<int> positionsIn(const QMimeData& data, int count) const;

private:
    QByteArray m_mark;
};
