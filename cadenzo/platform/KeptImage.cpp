#include "platform/KeptImage.h"

#include "desktop/ByteCache.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QTimer>
#include <QtEndian>

#include <cstring>

namespace keptimage {

namespace {

// The pixels follow their width, height, format and line length.
constexpr qsizetype kHead = 4 * 4;

ByteCache pictures()
{
    return ByteCache(ByteCache::programFolder() + "/pictures");
}

quint32 numberAt(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

QImage read(const QByteArray& key)
{
    const std::optional<QByteArray> bytes = pictures().read(key);
    if (!bytes || bytes->size() < kHead)
        return {};
    const quint32 format = numberAt(*bytes, 8);
    if (format == QImage::Format_Invalid || format >= QImage::NImageFormats)
        return {};
    // Sizes that do not match the pixels kept are refused before any image is made of them.
    if (quint64(numberAt(*bytes, 12)) * numberAt(*bytes, 4) != quint64(bytes->size() - kHead))
        return {};
    QImage image(int(numberAt(*bytes, 0)), int(numberAt(*bytes, 4)), QImage::Format(format));
    if (image.isNull() || qsizetype(numberAt(*bytes, 12)) != image.bytesPerLine() ||
        image.sizeInBytes() != bytes->size() - kHead)
        return {};
    std::memcpy(image.bits(), bytes->constData() + kHead, size_t(image.sizeInBytes()));
    return image;
}

void keep(const QByteArray& key, const QImage& image)
{
    if (image.isNull() || image.colorCount() > 0 || !QCoreApplication::instance())
        return;
    QByteArray bytes(kHead, '\0');
    const quint32 head[] = {quint32(image.width()), quint32(image.height()),
                            quint32(image.format()), quint32(image.bytesPerLine())};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(head[i], bytes.data() + 4 * i);
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    QTimer::singleShot(0, QCoreApplication::instance(), [cache = pictures(), key, bytes] {
        // A full disk or a read-only cache: the next start draws again.
        static_cast<void>(cache.write(key, bytes));
    });
}

QByteArray drawer()
{
    return QByteArray("Qt ") + qVersion() + " on " + QSysInfo::machineHostName().toUtf8();
}

} // namespace keptimage
