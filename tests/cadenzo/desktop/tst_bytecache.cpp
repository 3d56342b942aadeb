/*
 * Checks that ByteCache gives back exactly the bytes kept under a key, and reports a miss for
 * anything it cannot vouch for. The tests write through the cache, then go around it with
 * contentOf() and replaceContent() to damage the file that fileOf() names. A spoiled file must
 * read as std::nullopt, and a new write must repair it. Each test has a temporary folder of its
 * own.
 */
#include "desktop/ByteCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Spoil = std::function<void(const ByteCache&)>;

// 17 bytes with a zero among them: the _ba literal keeps its full length, where a C string would
// end at the zero.
const QByteArray kKey = "picture 1\n\0binary"_ba;
// The length 10 is given because the text starts with a zero byte; repeated, it makes 10000 bytes.
const QByteArray kBytes = QByteArray("\0\1\2 pixels", 10).repeated(1000);

QByteArray contentOf(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void replaceContent(const QByteArray& path, const QByteArray& bytes)
{
    QFile file(QFile::decodeName(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The kept file with the byte at `at` (from its end when negative) changed.
Spoil changeByte(qsizetype at)
{
    // A negative position counts from the end, so -1 means size - 1. Flipping a bit makes the byte
    // differ whatever it was.
    return [at](const ByteCache& cache) {
        QByteArray file = contentOf(cache.fileOf(kKey));
        file[at < 0 ? file.size() + at : at] ^= 0x20;
        replaceContent(cache.fileOf(kKey), file);
    };
}

} // namespace

// Lets a test table hold the function as a column.
Q_DECLARE_METATYPE(Spoil)

class TestByteCache : public QObject {
    Q_OBJECT

private slots:
    void keptBytesComeBack();
    void readBytesStartOnABoundary();
    void aSpoiledFileIsAMiss_data();
    void aSpoiledFileIsAMiss();
    void anUnwritableFolderKeepsNothing();
};

// Written, read back; written again, replaced; and nothing else is left in the folder.
void TestByteCache::keptBytesComeBack()
{
    QTemporaryDir dir;
    // Neither of the two folders exists yet, so the first write has to create both.
    const ByteCache cache(QFile::encodeName(dir.path()) + "/cache/pictures");
    QCOMPARE(cache.read(kKey), std::nullopt);
    QVERIFY(cache.write(kKey, kBytes));
    QCOMPARE(cache.read(kKey), std::optional(kBytes));
    QVERIFY(cache.write(kKey, "other"));
    QCOMPARE(cache.read(kKey), std::optional("other"_ba));
    // Empty bytes that were kept are a hit without content, not a miss.
    QVERIFY(cache.write("empty", {}));
    QCOMPARE(cache.read("empty"), std::optional(QByteArray()));
    // One file for each of the two keys. The replaced one counts once, and a leftover temporary
    // file, even a hidden one, would raise the number.
    QCOMPARE(QDir(dir.path() + "/cache/pictures"_L1)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                 .size(),
             2);
}

// Whatever the key's length, what is read starts on the boundary that lets
// an image use its pixels where they were read.
void TestByteCache::readBytesStartOnABoundary()
{
    QTemporaryDir dir;
    const ByteCache cache(QFile::encodeName(dir.path()) + "/pictures");
    // Goes through each remainder of the alignment twice, starting with an empty key.
    for (int length = 0; length < 2 * ByteCache::kAlignment; ++length) {
        const QByteArray key(length, 'k');
        QVERIFY(cache.write(key, kBytes));
        const std::optional<QByteArray> read = cache.read(key);
        QVERIFY(read);
        QCOMPARE(*read, kBytes);
        QCOMPARE(quintptr(read->constData()) % ByteCache::kAlignment, quintptr(0));
    }
}

void TestByteCache::aSpoiledFileIsAMiss_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::newRow("cut short") << Spoil([](const ByteCache& cache) {
        replaceContent(cache.fileOf(kKey), contentOf(cache.fileOf(kKey)).chopped(1));
    });
    QTest::newRow("one byte longer") << Spoil([](const ByteCache& cache) {
        replaceContent(cache.fileOf(kKey), contentOf(cache.fileOf(kKey)) + 'x');
    });
    QTest::newRow("cut to its mark") << Spoil([](const ByteCache& cache) {
        replaceContent(cache.fileOf(kKey), contentOf(cache.fileOf(kKey)).first(16));
    });
    QTest::newRow("empty") << Spoil(
        [](const ByteCache& cache) { replaceContent(cache.fileOf(kKey), {}); });
    QTest::newRow("a byte of the mark") << changeByte(0);
    QTest::newRow("a byte of the sizes") << changeByte(17);
    QTest::newRow("a byte of the key") << changeByte(45);
    QTest::newRow("a byte of the kept bytes") << changeByte(-3000);
    QTest::newRow("the last byte") << changeByte(-1);
    // This file is whole and holds the same bytes, so only its key can tell that it does not
    // belong here.
    QTest::newRow("the file of another key") << Spoil([](const ByteCache& cache) {
        QVERIFY(cache.write("another key", kBytes));
        replaceContent(cache.fileOf(kKey), contentOf(cache.fileOf("another key")));
    });
}

void TestByteCache::aSpoiledFileIsAMiss()
{
    QFETCH(Spoil, spoil);
    QTemporaryDir dir;
    const ByteCache cache(QFile::encodeName(dir.path()));
    QVERIFY(cache.write(kKey, kBytes));
    spoil(cache);
    QCOMPARE(cache.read(kKey), std::nullopt);
    // Written again, it is whole again.
    QVERIFY(cache.write(kKey, kBytes));
    QCOMPARE(cache.read(kKey), std::optional(kBytes));
}

// A file where the folder should be: refused to root as well.
void TestByteCache::anUnwritableFolderKeepsNothing()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/pictures";
    replaceContent(folder, "a file");
    const ByteCache cache(folder);
    // A write that fails returns false, and the file in the way must keep its content.
    QVERIFY(!cache.write(kKey, kBytes));
    QCOMPARE(cache.read(kKey), std::nullopt);
    QCOMPARE(contentOf(folder), "a file"_ba);
}

QTEST_GUILESS_MAIN(TestByteCache)
#include "tst_bytecache.moc"
