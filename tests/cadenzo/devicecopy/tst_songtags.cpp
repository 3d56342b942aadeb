/*
 * Reads titles and lengths through a tag module that is loaded at run time, with lists of
 * candidate files that succeed, fail or run empty. A small MP3 with a tag is written once into a
 * temporary folder and read in each row; the second test then covers files that have no tag, are
 * no music or do not exist. In those cases a read still returns a SongInfo, with whatever could be
 * found.
 */
#include "devicecopy/SongTags.h"
#include "support/TagFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// BIN_DIR is a string literal defined by the build, joined here to the file name by the compiler.
const QByteArray kModule = BIN_DIR "/cadenzo-songtags.so";
const QByteArray kNoModule = "/nonexistent/cadenzo-songtags.so";

} // namespace

// The tag module is loaded from the first candidate file that loads and has
// the reading function; where none does, songs have no tags and it is said once.
class TestSongTags : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsThroughTheFirstModuleThatLoads_data();
    void readsThroughTheFirstModuleThatLoads();
    void songsWithoutTags();

private:
    QByteArray write(const char* name, const QByteArray& bytes);

    QTemporaryDir m_dir;
    QByteArray m_tagged;
};

void TestSongTags::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // An ID3v1 tag is the last part of a file, so it is appended after the audio.
    m_tagged = write("tagged.mp3", tagfiles::silentMp3(200) + tagfiles::tagBytes());
}

QByteArray TestSongTags::write(const char* name, const QByteArray& bytes)
{
    QFile file(m_dir.filePath(QString::fromLatin1(name)));
    // A short write counts as a failure too. The empty path returned then makes the comparison of
    // the song fail instead of testing a damaged file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return QFile::encodeName(file.fileName());
}

void TestSongTags::readsThroughTheFirstModuleThatLoads_data()
{
    QTest::addColumn<QList<QByteArray>>("candidates");
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<SongInfo>("song");

    // Artist and title are joined into one text. The 5 seconds come from the audio, as the
    // untagged file in songsWithoutTags() has the same length.
    const SongInfo tags{"An Artist - A Title", 5};
    QTest::newRow("the module") << QList<QByteArray>{kModule} << kModule << tags;
    QTest::newRow("a missing file first")
        << QList<QByteArray>{kNoModule, kModule} << kModule << tags;
    // A library without the reading function is passed over.
    QTest::newRow("another library first")
        << QList<QByteArray>{"libQt6Core.so.6", kModule} << kModule << tags;
    // The second candidate may well load, but it lacks the reading function, so the list ends
    // without a module and loadedFrom() stays empty.
    QTest::newRow("no module") << QList<QByteArray>{kNoModule, "libQt6Core.so.6"} << QByteArray()
                               << SongInfo{};
    QTest::newRow("no candidates") << QList<QByteArray>{} << QByteArray() << SongInfo{};
}

void TestSongTags::readsThroughTheFirstModuleThatLoads()
{
    QFETCH(QList<QByteArray>, candidates);
    QFETCH(QByteArray, loaded);
    QFETCH(SongInfo, song);

    SongTagModule module(candidates);
    // The warning is expected only after the module object exists, so it has to come from a later
    // call such as the first read. A warning given in the constructor would come too early, and
    // the test would fail for a message that never arrived.
    if (loaded.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             "cadenzo: no tag module (cadenzo-songtags.so) loads, so copies "
                             "take no titles from tags");
    // Said once, however many songs are read.
    QCOMPARE(module.read(m_tagged), song);
    QCOMPARE(module.read(m_tagged), song);
    QCOMPARE(module.loadedFrom(), loaded);
}

void TestSongTags::songsWithoutTags()
{
    SongTagModule module({kModule});
    // Without a tag the title is empty but the length is still known; noise and a missing file
    // give neither.
    QCOMPARE(module.read(write("untagged.mp3", tagfiles::silentMp3(200))), (SongInfo{"", 5}));
    QCOMPARE(module.read(write("noise.mp3", tagfiles::audio(4000))), SongInfo{});
    QCOMPARE(module.read(m_dir.filePath(u"gone.mp3"_s).toUtf8()), SongInfo{});
}

QTEST_GUILESS_MAIN(TestSongTags)
#include "tst_songtags.moc"
