#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// Bytes kept in a folder of the user's cache under a key, a file for each, so
// that a later run reads them back instead of making them again. A read gives
// the bytes only from a whole file written for that very key: no file, a cut
// or damaged one, or one of another key is a miss.
class ByteCache {
public:
    // The cache in `folder`, which the first write makes.
    explicit ByteCache(QByteArray folder);
    // cadenzo's own cache folder: "cadenzo" in $XDG_CACHE_HOME (~/.cache).
    static QByteArray programFolder();

    // The bytes start on a kAlignment boundary, so that a caller may use
    // them where they are (an image's pixels) rather than copy them.
    std::optional<QByteArray> read(QByteArrayView key) const;
    static constexpr qsizetype kAlignment = 16;
    // Keeps `bytes` under `key`, replacing the file at once; false when the
    // folder or the file cannot be written.
    bool write(QByteArrayView key, QByteArrayView bytes) const;

    // The file that holds what is kept under `key`.
    QByteArray fileOf(QByteArrayView key) const;

private:
    QByteArray m_folder;
};
