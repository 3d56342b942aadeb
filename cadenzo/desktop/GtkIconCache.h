#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

// A GTK icon cache (icon-theme.cache) as gtk-update-icon-cache writes it:
// big-endian numbers, the folders it covers, and a hash of icon names, each
// with the folders that hold it.
class GtkIconCache {
public:
    // The cache of the theme folder `folder` where Qt trusts it too: not older
    // than the folder nor than any folder it covers, well formed; else null.
    static std::unique_ptr<GtkIconCache> open(const QByteArray& folder);

    // The bytes of a cache, read as they are.
    explicit GtkIconCache(QByteArray bytes);

    // Whether the header, the folder list and the hash table are where they
    // should be (the version is 1).
    bool wellFormed() const;
    // The folders the cache covers; nullopt when the list is not well formed.
    std::optional<QList<QByteArrayView>> folders() const;

    enum class Holds { No, Yes, Unsure };
    // Whether the cache lists an icon `name` (in any folder); Unsure for an
    // empty name or where the hash table is damaged. Only for a wellFormed() cache.
    Holds holds(QByteArrayView name) const;

private:
    std::optional<quint32> read32(quint64 at) const;
    std::optional<quint16> read16(quint64 at) const;
    std::optional<QByteArrayView> text(quint64 at) const;

    QByteArray m_data;
};
