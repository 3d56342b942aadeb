/*
 * Converts paths between Qt and standard types, and splits them into parts by their text alone.
 */
#include "files/PathConversion.h"

#include <QFile>

QByteArray qtBytes(std::string_view path)
{
    return QByteArray(path.data(), qsizetype(path.size()));
}

std::string stdBytes(QByteArrayView path)
{
    return std::string(path.data(), size_t(path.size()));
}

std::string_view stdView(QByteArrayView path)
{
    // Borrows the bytes, so the view must not outlive them.
    return std::string_view(path.data(), size_t(path.size()));
}

QString qtPath(QByteArrayView path)
{
    // What QFile::decodeName does, without copying the bytes first.
    return QString::fromLocal8Bit(path);
}

QByteArray pathBytes(const QString& path)
{
    return QFile::encodeName(path);
}

QList<QByteArray> pathParts(const QByteArray& path)
{
    QList<QByteArray> parts;
    // "/a/./b//../c" gives "a", "c": empty parts and "." are skipped, and ".." takes back "b".
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            // A ".." with nothing before it is dropped, so "../x" gives just "x".
            if (!parts.isEmpty())
                parts.removeLast();
        } else {
            parts.append(part);
        }
    }
    return parts;
}
