#include "FullPath.h"

QByteArray fullPath(QByteArrayView folder, QByteArrayView name)
{
    QByteArray path;
    path.reserve(folder.size() + name.size() + 1);
    path.append(folder);
    if (!folder.endsWith('/'))
        path.append('/');
    return path.append(name);
}
