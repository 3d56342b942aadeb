#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>

class Playlist;
class QAbstractItemView;
class QDropEvent;
class QMimeData;
class QWidget;

// Drops on List1. Files and folders from a file manager are appended; the
// playlist's own entries dragged within it move to where they are dropped,
// between two entries or after the last, which a line across the list marks
// while they are dragged (the list scrolls when they are held near its top or
// bottom edge). Each drop is taken at once and handed on after it has ended,
// so that no message of the append holds the file manager's drag.
class PlaylistDrop : public QObject {
    Q_OBJECT

public:
    using Append = std::function<void(const QList<QByteArray>&)>;
    // The positions dragged (ascending) and the one they are dropped before.
    using Move = std::function<void(const QList<int>&, int)>;
    PlaylistDrop(QAbstractItemView& list1, const Playlist& playlist, Append append, Move move);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeEntries(QDropEvent& drop, const QList<int>& positions);
    void readFiles(const QDropEvent& drop);
    bool takeFiles(QDropEvent& drop);
    // The position the entries land before when dropped at `at`.
    int landing(QPoint at) const;
    void showMarker();
    void endDrag();
    void scrollNearEdge();

    QAbstractItemView& m_list1;
    const Playlist& m_playlist;
    Append m_append;
    Move m_move;
    QWidget* m_marker = nullptr;
    QTimer m_scroll;
    int m_scrollTicks = 0;
    QPoint m_at;
    // The files of the drag now over the list, and the data they were read from.
    std::optional<QList<QByteArray>> m_files;
    const QMimeData* m_filesOf = nullptr;
};
