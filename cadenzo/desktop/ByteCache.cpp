#include "desktop/ByteCache.h"

#include "fileio/AtomicReplace.h"
#include "fileio/Folders.h"
#include "fileio/Paths.h"
#include "fileio/PieceRead.h"
#include "files/FileRefusals.h"
#include "files/PathConversion.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

// A file starts with the mark, the sizes of its key and bytes and the sum of
// both, then holds the key and the bytes.
constexpr QByteArrayView kMark = "cadenzo cache 2\n";
constexpr qsizetype kHeader = kMark.size() + 3 * 8;

// A sum that tells a damaged or cut file from a whole one, the same in every
// process (Qt's own hashes are seeded afresh in each): eight bytes at a time,
// each step multiplied and turned, as fast hashes of whole files do, in four
// lanes side by side so that the processor works on four words at once (one
// lane alone left a megabyte's sum waiting on each multiplication in turn).
quint64 sumOf(QByteArrayView key, QByteArrayView bytes)
{
    constexpr quint64 kPrime1 = 0x9e3779b185ebca87ULL;
    constexpr quint64 kPrime2 = 0xc2b2ae3d27d4eb4fULL;
    const auto turn = [](quint64 value, int by) { return value << by | value >> (64 - by); };
    quint64 lanes[4] = {quint64(key.size()) * kPrime1 ^ quint64(bytes.size()), kPrime1, kPrime2,
                        kPrime1 ^ kPrime2};
    const auto step = [&](quint64& lane, quint64 word) {
        lane ^= word * kPrime2;
        lane = turn(lane, 31) * kPrime1;
    };
    for (QByteArrayView part : {key, bytes}) {
        const char* data = part.data();
        qsizetype at = 0;
        for (; at + 32 <= part.size(); at += 32)
            for (int i = 0; i < 4; ++i)
                step(lanes[i], qFromLittleEndian<quint64>(data + at + 8 * i));
        for (; at + 8 <= part.size(); at += 8)
            step(lanes[0], qFromLittleEndian<quint64>(data + at));
        quint64 rest = 0;
        for (qsizetype i = at; i < part.size(); ++i)
            rest |= quint64(uchar(data[i])) << (8 * (i - at));
        step(lanes[0], rest);
    }
    quint64 sum = lanes[0];
    for (int i = 1; i < 4; ++i)
        sum = turn(sum ^ lanes[i] * kPrime2, 27) * kPrime1;
    return sum;
}

quint64 numberAt(QByteArrayView file, qsizetype at)
{
    return qFromLittleEndian<quint64>(file.data() + at);
}

void appendNumber(QByteArray& file, quint64 number)
{
    char bytes[8];
    qToLittleEndian(number, bytes);
    file.append(bytes, 8);
}

} // namespace

ByteCache::ByteCache(QByteArray folder)
    : m_folder(std::move(folder))
{
}

QByteArray ByteCache::programFolder()
{
    return qtBytes(fileio::joinPath(fileio::cacheHome(), "cadenzo"));
}

QByteArray ByteCache::fileOf(QByteArrayView key) const
{
    return m_folder + '/' + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
}

std::optional<QByteArray> ByteCache::read(QByteArrayView key) const
{
    // Read after as many bytes as put what is kept under the key on a
    // boundary; they are let go of without moving what follows.
    QByteArray file;
    qsizetype before = -1;
    std::size_t length = 0;
    const fileio::Result result = fileio::readWhole(
        stdBytes(fileOf(key)),
        [&](std::size_t size) {
            if (before < 0) {
                file.resize(qsizetype(size) + kAlignment);
                const auto at = quintptr(file.constData()) + quintptr(kHeader + key.size());
                before = qsizetype((kAlignment - at % kAlignment) % kAlignment);
            }
            file.resize(before + qsizetype(size));
            return file.data() + before;
        },
        length, fileRefusals());
    if (!result)
        return std::nullopt;
    file.resize(before + qsizetype(length));
    file.remove(0, before);
    if (file.size() < kHeader || !file.startsWith(kMark))
        return std::nullopt;
    const quint64 keySize = numberAt(file, kMark.size());
    const quint64 size = numberAt(file, kMark.size() + 8);
    if (keySize != quint64(key.size()) || quint64(file.size() - kHeader) < keySize ||
        size != quint64(file.size() - kHeader) - keySize)
        return std::nullopt;
    const QByteArrayView kept = QByteArrayView(file).sliced(kHeader);
    const QByteArrayView bytes = kept.sliced(key.size());
    if (kept.first(key.size()) != key || numberAt(file, kMark.size() + 16) != sumOf(key, bytes))
        return std::nullopt;
    // Let go of from the front, so the whole file is not copied again.
    file.remove(0, kHeader + key.size());
    return file;
}

bool ByteCache::write(QByteArrayView key, QByteArrayView bytes) const
{
    QByteArray file;
    file.reserve(kHeader + key.size() + bytes.size());
    file.append(kMark);
    appendNumber(file, quint64(key.size()));
    appendNumber(file, quint64(bytes.size()));
    appendNumber(file, sumOf(key, bytes));
    file.append(key);
    file.append(bytes);
    return fileio::makeFolders(stdBytes(m_folder), 0700) &&
           fileio::placeFile(stdBytes(fileOf(key)), stdView(file));
}
