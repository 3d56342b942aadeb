/*
 * Tells from an icon folder's cache file whether the folder has an icon of a given name. open
 * hands out a cache only when it is no older than the folder and the folders it covers, and its
 * header holds together. holds then hashes the name to a bucket and follows that bucket's chain
 * through the bytes in memory. Offsets are checked in read32, read16 and text, so a chain that
 * leads outside the file ends as Unsure.
 */
#include "desktop/GtkIconCache.h"

#include "fileio/FileStatus.h"
#include "files/FileRead.h"
#include "files/PathConversion.h"

#include <QList>

#include <utility>

namespace {

// Stands in place of an offset where a bucket or chain ends.
constexpr quint32 kNone = 0xffffffff;

bool newer(const timespec& one, const timespec& other)
{
    return std::pair(one.tv_sec, one.tv_nsec) > std::pair(other.tv_sec, other.tv_nsec);
}

// GTK's hash of an icon name (of signed characters, as GTK and Qt take them).
quint32 iconNameHash(QByteArrayView name)
{
    // Needs a first byte, so holds turns empty names away before calling this. Each further step
    // is hash * 31 plus the byte: "ab" gives 97 * 31 + 98 = 3105.
    quint32 hash = quint32(qint32(static_cast<signed char>(name[0])));
    for (qsizetype i = 1; i < name.size(); ++i)
        hash = (hash << 5) - hash + quint32(qint32(static_cast<signed char>(name[i])));
    return hash;
}

} // namespace

std::unique_ptr<GtkIconCache> GtkIconCache::open(const QByteArray& folder)
{
    // Qt reads a cache no older than its folder; equal times are trusted.
    const QByteArray file = folder + "/icon-theme.cache";
    const auto cacheTime = fileio::modificationTime(stdBytes(file));
    const auto folderTime = fileio::modificationTime(stdBytes(folder));
    QByteArray bytes;
    if (!cacheTime || !folderTime || newer(*folderTime, *cacheTime) || !readWholeFile(file, bytes))
        return nullptr;
    auto cache = std::make_unique<GtkIconCache>(std::move(bytes));
    if (!cache->wellFormed())
        return nullptr;
    // A folder changed after the cache may hold icons the cache does not know.
    const QList<QByteArrayView> covers = *cache->folders();
    for (QByteArrayView covered : covers) {
        // A covered folder that is gone has no time, and that too rejects the cache.
        const auto time = fileio::modificationTime(stdBytes(folder + '/' + covered.toByteArray()));
        if (!time || newer(*time, *cacheTime))
            return nullptr;
    }
    return cache;
}

GtkIconCache::GtkIconCache(QByteArray bytes)
    : m_data(std::move(bytes))
{
}

bool GtkIconCache::wellFormed() const
{
    const auto table = read32(4);
    // holds dereferences the table offset and divides by the bucket count unchecked, so both must
    // be proved here.
    return read16(0) == 1 && folders() && table && read32(*table).value_or(0) != 0;
}

std::optional<QList<QByteArrayView>> GtkIconCache::folders() const
{
    const auto list = read32(8);
    const auto count = list ? read32(*list) : std::nullopt;
    // Each folder takes a 4-byte offset, so a 400-byte file can list 100 at most; this also bounds
    // the loop.
    if (!count || *count > quint64(m_data.size()) / 4)
        return std::nullopt;
    QList<QByteArrayView> names;
    for (quint32 i = 0; i < *count; ++i) {
        const auto at = read32(quint64(*list) + 4 + 4 * quint64(i));
        const auto name = at ? text(*at) : std::nullopt;
        if (!name)
            return std::nullopt;
        names.append(*name);
    }
    return names;
}

GtkIconCache::Holds GtkIconCache::holds(QByteArrayView name) const
{
    if (name.isEmpty())
        return Holds::Unsure;
    const quint32 table = *read32(4);
    const quint32 buckets = *read32(table);
    // With 10 buckets, hash 3105 picks bucket 5, whose chain start is at table + 24.
    std::optional<quint32> icon =
        read32(quint64(table) + 4 + 4 * quint64(iconNameHash(name) % buckets));
    // A chain with more links than the file has room for runs in a circle.
    for (qsizetype links = m_data.size() / 12; icon && links >= 0; --links) {
        if (*icon == kNone)
            return Holds::No;
        const auto nameAt = read32(quint64(*icon) + 4);
        const auto iconName = nameAt ? text(*nameAt) : std::nullopt;
        if (!iconName)
            return Holds::Unsure;
        if (*iconName == name)
            return Holds::Yes;
        // An icon's record starts with the offset of the next one in its chain.
        icon = read32(*icon);
    }
    return Holds::Unsure;
}

std::optional<quint32> GtkIconCache::read32(quint64 at) const
{
    // Callers add up offsets in 64 bits, so a huge one from the file fails here instead of
    // wrapping round.
    if (at % 4 != 0 || at + 4 > quint64(m_data.size()))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(m_data.constData()) + at;
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 |
           quint32(bytes[3]);
}

std::optional<quint16> GtkIconCache::read16(quint64 at) const
{
    if (at % 2 != 0 || at + 2 > quint64(m_data.size()))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(m_data.constData()) + at;
    return quint16(bytes[0] << 8 | bytes[1]);
}

std::optional<QByteArrayView> GtkIconCache::text(quint64 at) const
{
    if (at >= quint64(m_data.size()))
        return std::nullopt;
    const QByteArrayView rest = QByteArrayView(m_data).sliced(qsizetype(at));
    const qsizetype end = rest.indexOf('\0');
    if (end < 0)
        return std::nullopt;
    // The view points into m_data and is good only while this cache lives.
    return rest.first(end);
}
