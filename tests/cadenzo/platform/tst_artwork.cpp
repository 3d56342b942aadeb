/*
 * Checks that pictures served from the cache on disk equal, pixel for pixel, pictures drawn anew.
 * A table-driven test draws a picture, waits for its one file in the pictures folder, spoils that
 * folder as the row chooses, then asks again and compares the answer with one drawn in an empty
 * cache. The number of files and the inode of the first file tell whether the cache was read,
 * added to or written again. A second test writes entries by hand, so that their header can
 * disagree with their pixels while the sum holds.
 */
#include "desktop/ByteCache.h"
#include "platform/Artwork.h"
#include "platform/KeptImage.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Spoils what the first drawing kept in the pictures folder.
using Spoil = std::function<void(const QString& pictures)>;

// Hidden files count too, so a leftover dot file would upset the number compared. A path that is
// no folder gives an empty list, which is how the unwritable row comes to 0.
QStringList keptFiles(const QString& pictures)
{
    return QDir(pictures).entryList(QDir::Files | QDir::Hidden);
}

// Gives 0 for a file that cannot be reached, so one that is gone compares unequal to the inode
// taken while it was there.
ino_t inodeOf(const QString& file)
{
    struct stat st {};
    return stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

// Edits the file in place, which keeps its inode: a different inode later can then only mean that
// the cache put a new file there.
void rewrite(const QString& file, const std::function<void(QByteArray&)>& change)
{
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadWrite));
    QByteArray bytes = kept.readAll();
    change(bytes);
    // Emptied first, or a shorter result would leave the old tail behind it.
    QVERIFY(kept.resize(0));
    QVERIFY(kept.seek(0));
    QCOMPARE(kept.write(bytes), bytes.size());
}

// What a picture looks like drawn afresh, in a cache of its own that is empty.
QImage drawnAfresh(const QString& name, QSize size, qreal ratio)
{
    const TestEnvironment fresh;
    return artwork::picture(name, size, ratio).toImage();
}

} // namespace

Q_DECLARE_METATYPE(Spoil)

class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void keptPicturesAreTheDrawnOnes_data();
    void keptPicturesAreTheDrawnOnes();
    void keptSizesThatDoNotMatchAreRefused();
};

void TestArtwork::keptPicturesAreTheDrawnOnes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("secondSize");
    QTest::addColumn<qreal>("secondRatio");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<int>("filesAfter");
    QTest::addColumn<bool>("firstKeptAsItWas");

    const Spoil none = [](const QString&) {};
    // The change is captured by value, since the rows run after this function has returned.
    const auto eachFile = [](std::function<void(QByteArray&)> change) {
        return Spoil([change](const QString& pictures) {
            for (const QString& file : keptFiles(pictures))
                rewrite(pictures + u'/' + file, change);
        });
    };
    const QSize window(596, 451);
    QTest::newRow("read back") << u"background.svg"_s << window << 1.0 << window << 1.0 << none << 1
                               << true;
    QTest::newRow("read back, dense screen")
        << u"title.svg"_s << QSize(500, 100) << 2.0 << QSize(500, 100) << 2.0 << none << 1 << true;
    QTest::newRow("another size") << u"cadenzo.svg"_s << QSize(16, 16) << 1.0 << QSize(32, 32)
                                  << 1.0 << none << 2 << true;
    QTest::newRow("another density")
        << u"title.svg"_s << QSize(500, 100) << 1.0 << QSize(500, 100) << 1.5 << none << 2 << true;
    // Flipping seven bits changes the byte whatever it was, and the length stays the same, so only
    // the content can give the damage away.
    QTest::newRow("a pixel damaged")
        << u"background.svg"_s << window << 1.0 << window << 1.0
        << eachFile([](QByteArray& bytes) { bytes[bytes.size() - 4001] ^= 0x7f; }) << 1 << false;
    QTest::newRow("cut short") << u"cadenzo.svg"_s << QSize(64, 64) << 1.0 << QSize(64, 64) << 1.0
                               << eachFile([](QByteArray& bytes) { bytes.chop(100); }) << 1
                               << false;
    QTest::newRow("cut to nothing")
        << u"cadenzo.svg"_s << QSize(64, 64) << 1.0 << QSize(64, 64) << 1.0
        << eachFile([](QByteArray& bytes) { bytes.clear(); }) << 1 << false;
    // A plain file takes the folder's place, so nothing can be created below it even by a user
    // whom permission bits do not stop.
    QTest::newRow("cache folder unwritable") << u"background.svg"_s << window << 1.0 << window
                                             << 1.0 << Spoil([](const QString& pictures) {
                                                    QVERIFY(QDir(pictures).removeRecursively());
                                                    QFile file(pictures);
                                                    QVERIFY(file.open(QIODevice::WriteOnly));
                                                })
                                             << 0 << false;
}

// Whatever the cache holds, a picture is the one drawn afresh: read back where
// it was kept whole for its size and density, drawn and kept again elsewhere.
void TestArtwork::keptPicturesAreTheDrawnOnes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QSize, secondSize);
    QFETCH(qreal, secondRatio);
    QFETCH(Spoil, spoil);
    QFETCH(int, filesAfter);
    QFETCH(bool, firstKeptAsItWas);

    // The second request is what gets compared after the spoiling, so the expected picture has its
    // size and ratio, not those of the first.
    const QImage expected = drawnAfresh(name, secondSize, secondRatio);
    QVERIFY(!expected.isNull());
    // Drawn through the artwork module, not left transparent.
    QImage blank(expected.size(), expected.format());
    blank.fill(Qt::transparent);
    QVERIFY(expected != blank);

    const TestEnvironment env;
    const QString pictures = env.cacheDir() + "/pictures"_L1;
    const QPixmap first = artwork::picture(name, size, ratio);
    QCOMPARE(first.toImage(), drawnAfresh(name, size, ratio));
    // The wait runs the event loop, in which the file gets written. Exactly one file must be there
    // for the first entry to be the right one.
    QTRY_COMPARE(keptFiles(pictures).size(), 1);
    const QString firstFile = pictures + u'/' + keptFiles(pictures).constFirst();
    const ino_t firstInode = inodeOf(firstFile);
    spoil(pictures);
    // A failed check inside a spoil leaves only the function it stands in, so the failure has to
    // be asked for here.
    if (QTest::currentTestFailed())
        return;

    const QPixmap second = artwork::picture(name, secondSize, secondRatio);
    QCOMPARE(second.toImage(), expected);
    QCOMPARE(second.devicePixelRatio(), secondRatio);
    // The ratio adds pixels, not size: 500 by 100 at 1.5 holds 750 by 150 pixels and still
    // measures 500 by 100.
    QCOMPARE(second.deviceIndependentSize(), QSizeF(secondSize));
    // What a miss keeps is written once the event loop runs on.
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(keptFiles(pictures).size(), filesAfter);
    // Reading back or adding a second file leaves the first inode alone; a spoiled file that is
    // drawn again gets a new one.
    QCOMPARE(inodeOf(firstFile) == firstInode, firstKeptAsItWas);
}

// A file whose sum holds but whose sizes promise far more pixels than it
// keeps (written so, not damaged) reads as nothing kept.
void TestArtwork::keptSizesThatDoNotMatchAreRefused()
{
    const TestEnvironment environment;
    const QByteArray key = "a picture that promises too much";
    // Lays an entry out as four little-endian 32-bit numbers, 16 bytes in all, followed by the
    // pixels. Writing through the cache gives it a sum that holds.
    const auto keep = [&key](quint32 width, quint32 height, quint32 lineLength, qsizetype pixels) {
        const quint32 head[] = {width, height, quint32(QImage::Format_ARGB32_Premultiplied),
                                lineLength};
        QByteArray bytes(sizeof head, '\0');
        for (int i = 0; i < 4; ++i)
            qToLittleEndian(head[i], bytes.data() + 4 * i);
        bytes.append(QByteArray(pixels, '\x7f'));
        return ByteCache(ByteCache::programFolder() + "/pictures").write(key, bytes);
    };
    // 30000 lines of 120000 bytes promise 3,600,000,000 bytes where 64 follow.
    QVERIFY(keep(30000, 30000, 120000, 64));
    QVERIFY(keptimage::read(key).isNull());
    // The counterpart under the same key: 4 lines of 16 bytes are just the 64 given, so the
    // refusal above came from the sizes and not from the layout.
    QVERIFY(keep(4, 4, 16, 64));
    QCOMPARE(keptimage::read(key).size(), QSize(4, 4));
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
