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
static_assert(kHead % ByteCache::kAlignment == 0);
// Larger sides are no picture of ours: refused before any size is reckoned with them.
constexpr quint32 kMaxSide = 1 << 15;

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
    std::optional<QByteArray> bytes = pictures().read(key);
    if (!bytes || bytes->size() < kHead)
        return {};
    const quint32 width = numberAt(*bytes, 0);
    const quint32 height = numberAt(*bytes, 4);
    const quint32 format = numberAt(*bytes, 8);
    const quint32 lineLength = numberAt(*bytes, 12);
    if (format == QImage::Format_Invalid || format >= QImage::NImageFormats || width == 0 ||
        height == 0 || width > kMaxSide || height > kMaxSide)
        return {};
    // Sizes that do not match the pixels kept are refused before any image is made of them.
    const int depth = QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel();
    if (lineLength != ((quint64(width) * depth + 31) >> 5 << 2) ||
        quint64(lineLength) * height != quint64(bytes->size() - kHead))
        return {};
    // The image takes the bytes where they were read: a megabyte copied less
    // for the window's background, at the window's first paint.
    auto* kept = new QByteArray(std::move(*bytes));
    uchar* pixels = reinterpret_cast<uchar*>(kept->data()) + kHead;
    if (quintptr(pixels) % ByteCache::kAlignment != 0) {
        QImage image(static_cast<int>(width), static_cast<int>(height),
                     static_cast<QImage::Format>(format));
        if (!image.isNull())
            std::memcpy(image.bits(), pixels, size_t(image.sizeInBytes()));
        delete kept;
        return image;
    }
    QImage image(
        pixels, int(width), int(height), lineLength, QImage::Format(format),
        [](void* held) { delete static_cast<QByteArray*>(held); }, kept);
    if (image.isNull())
        delete kept;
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
