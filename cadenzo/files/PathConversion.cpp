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
