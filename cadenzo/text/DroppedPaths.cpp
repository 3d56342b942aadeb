#include "text/DroppedPaths.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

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
QList<QByteArray> droppedPaths(const QMimeData& data)
{
    QList<QByteArray> paths;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile() || !onThisMachine(url))
            continue;
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (path.startsWith('/'))
            paths.append(path);
    }
    return paths;
}
