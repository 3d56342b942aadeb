#include "mainwindow/PlaylistDrop.h"

#include "text/DroppedPaths.h"

#include <QAbstractItemView>
#include <QDropEvent>

PlaylistDrop::PlaylistDrop(QAbstractItemView& list1, Append append)
    : m_append(std::move(append))
{
    list1.viewport()->setAcceptDrops(true);
    list1.viewport()->installEventFilter(this);
}

bool PlaylistDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    QList<QByteArray> paths = droppedPaths(*drop->mimeData());
    if (paths.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, paths = std::move(paths)] { m_append(paths); }, Qt::QueuedConnection);
    return true;
}
