#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

class QAbstractItemView;
class QMimeData;

// Files and folders dropped from a file manager onto List1. The drop is taken
// at once and its paths handed on after it has ended, so that no message of
// the append holds the file manager's drag.
class PlaylistDrop : public QObject {
    Q_OBJECT

public:
    using Append = std::function<void(const QList<QByteArray>&)>;
    PlaylistDrop(QAbstractItemView& list1, Append append);

    // The local files among the dragged URLs, as the bytes of their paths:
    // a name that is not valid UTF-8 keeps its bytes.
    static QList<QByteArray> localPaths(const QMimeData& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Append m_append;
};
