#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

class QAbstractItemView;

// Files and folders dropped from a file manager onto List1. The drop is taken
// at once and its paths handed on after it has ended, so that no message of
// the append holds the file manager's drag.
class PlaylistDrop : public QObject {
    Q_OBJECT

public:
    using Append = std::function<void(const QList<QByteArray>&)>;
    PlaylistDrop(QAbstractItemView& list1, Append append);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Append m_append;
};
