#include "PlaylistDrop.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

PlaylistDrop::PlaylistDrop(QAbstractItemView& list1, Append append)
    : QObject(&list1)
    , m_append(std::move(append))
{
    list1.viewport()->setAcceptDrops(true);
    list1.viewport()->installEventFilter(this);
}

namespace {

// A file URL may name this machine; one naming another is no file of ours.
bool onThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return host.isEmpty() || host == QLatin1String("localhost") ||
           host == QSysInfo::machineHostName();
}

} // namespace

// The encoded path keeps the bytes that decoding to text would replace.
QList<QByteArray> PlaylistDrop::localPaths(const QMimeData& data)
{
    QList<QByteArray> paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && onThisMachine(url) && !url.path().isEmpty())
            paths.append(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    return paths;
}

bool PlaylistDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    QList<QByteArray> paths = localPaths(*drop->mimeData());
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
