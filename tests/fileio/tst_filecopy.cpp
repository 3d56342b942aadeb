/*
 * Checks copying one file into a folder, along with the helpers for file facts, free space and
 * syncing. Before each test, and each data row, init makes a fresh temporary folder with a
 * 100,000-byte song.mp3 and an empty folder "to", and resets the copy rules. A test then adjusts
 * the rules or the target, copies, and looks at the result, the bytes and the names left in "to".
 * Those listings include hidden names, so an unfinished copy under the ".test-" prefix would show.
 */
#include "fileio/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

fileio::Refusals words()
{
    // The values are given by position, so they must follow the order of the fields. Each text is
    // different, which lets a test tell from result.text() which refusal it got.
    return {"no name", "not ordinary", "read-only file", "read-only folder", "dangling", "link"};
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed when this goes out of scope, so the bytes are written out before the
    // caller goes on to use them.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A path that cannot be opened, a folder among them, gives "(none)", which keeps it apart from
    // an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

// Whole copies into a folder: the file appears under its name only when whole,
// with its time, and never over what it may not replace.
class TestFileCopy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void atTheTarget_data();
    void atTheTarget();
    void copyKeepsBytesAndTime();
    void stopLeavesNothing();
    void readOnlyFolderRefusedToRoot();
    void sourceThatIsNoFile();
    void spaceAndSync();

private:
    // Usable only between init and cleanup, while m_dir points to a folder.
    std::string path(const QString& name) const { return m_dir->filePath(name).toStdString(); }
    std::unique_ptr<QTemporaryDir> m_dir;
    fileio::CopyRules m_rules;
};

void TestFileCopy::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir(u"to"_s));
    writeFile(m_dir->filePath(u"song.mp3"_s), QByteArray(100000, 'a'));
    // Starts from the defaults, so a chunk size or target rule set by one test does not reach the
    // next.
    m_rules = {};
    m_rules.newFilePrefix = ".test-";
    m_rules.words = words();
}

// A test may have left "to" read-only, and an ordinary user could not remove names from it then,
// so write permission comes back before the temporary folder is deleted.
void TestFileCopy::cleanup()
{
    ::chmod(path(u"to"_s).c_str(), 0755);
    m_dir.reset();
}

void TestFileCopy::atTheTarget_data()
{
    QTest::addColumn<QString>("there"); // none, file, read-only file, folder
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("outcome"); // "" for success, else the failure's text
    QTest::addColumn<QByteArray>("after");

    const QByteArray song(100000, 'a');
    QTest::newRow("nothing") << u"none"_s << false << QString() << song;
    QTest::newRow("a file, kept") << u"file"_s << false
                                  << QString::fromStdString(fileio::errorText(EEXIST)) << "old"_ba;
    QTest::newRow("a file, replaced") << u"file"_s << true << QString() << song;
    // Asking to replace is not enough: a target without write permission is refused and keeps its
    // old content.
    QTest::newRow("a read-only file") << u"read-only"_s << true << u"read-only file"_s << "old"_ba;
    QTest::newRow("a folder") << u"folder"_s << true
                              << QString::fromStdString(fileio::errorText(EISDIR)) << "(none)"_ba;
}

void TestFileCopy::atTheTarget()
{
    QFETCH(QString, there);
    QFETCH(bool, replace);
    QFETCH(QString, outcome);
    QFETCH(QByteArray, after);

    const QString target = m_dir->filePath(u"to/song.mp3"_s);
    if (there == u"folder"_s)
        QVERIFY(QDir().mkdir(target));
    else if (there != u"none"_s)
        writeFile(target, "old");
    if (there == u"read-only"_s)
        QVERIFY(::chmod(target.toStdString().c_str(), 0444) == 0);
    // Set for both values, so no row depends on what the default is.
    m_rules.atTarget = replace ? fileio::AtTarget::Replace : fileio::AtTarget::Keep;
    const fileio::Result result =
        fileio::copyWhole(path(u"song.mp3"_s), target.toStdString(), m_rules);
    QCOMPARE(QString::fromStdString(result.text()), outcome);
    QCOMPARE(readFile(target), after);
    // Folders are filtered out of the listing, so the row with a folder at the target expects an
    // empty list. In the other rows a second name would mean that a partial copy was left behind.
    QCOMPARE(QDir(m_dir->filePath(u"to"_s)).entryList(QDir::Files | QDir::Hidden),
             there == u"folder"_s ? QStringList() : QStringList{u"song.mp3"_s});
}

void TestFileCopy::copyKeepsBytesAndTime()
{
    // The first entry is the access time, the second the modification time. The 500 nanoseconds
    // catch a copy that keeps whole seconds only.
    const timespec old[2] = {{1000000000, 0}, {1234567890, 500}};
    QVERIFY(::utimensat(AT_FDCWD, path(u"song.mp3"_s).c_str(), old, 0) == 0);
    // At 4,096 bytes a chunk the song takes 24 full chunks, 98,304 bytes, and one of 1,696, so at
    // least 25 calls; short reads could only add to them.
    m_rules.chunk = 4096;
    QList<std::uint64_t> heard;
    const fileio::Result result = fileio::copyWhole(path(u"song.mp3"_s), path(u"to/song.mp3"_s),
                                                    m_rules, [&heard](std::uint64_t copied) {
                                                        heard.append(copied);
                                                        return true;
                                                    });
    QVERIFY2(result.ok(), result.text().c_str());
    QCOMPARE(readFile(m_dir->filePath(u"to/song.mp3"_s)), QByteArray(100000, 'a'));
    // 100,000 bytes in chunks of 4,096 at most, heard as they grow.
    QVERIFY(heard.size() >= 25);
    QVERIFY(std::is_sorted(heard.cbegin(), heard.cend()));
    QVERIFY(heard.first() <= 4096);
    QCOMPARE(heard.last(), std::uint64_t(100000));
    int error = 0;
    const auto facts = fileio::regularFileFacts(path(u"to/song.mp3"_s), error);
    QVERIFY(facts);
    QCOMPARE(facts->size, std::uint64_t(100000));
    QCOMPARE(facts->modified.tv_sec, old[1].tv_sec);
    QCOMPARE(facts->modified.tv_nsec, old[1].tv_nsec);
}

void TestFileCopy::stopLeavesNothing()
{
    m_rules.chunk = 4096;
    const fileio::Result result =
        fileio::copyWhole(path(u"song.mp3"_s), path(u"to/song.mp3"_s), m_rules,
                          [](std::uint64_t copied) { return copied < 50000; });
    // With full chunks the callback sees 49,152 after the twelfth and lets the copy go on, then
    // 53,248 after the thirteenth and stops it. A stop counts as a failure with ECANCELED, not as
    // a short success.
    QCOMPARE(result.error(), ECANCELED);
    QVERIFY(QDir(m_dir->filePath(u"to"_s)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestFileCopy::readOnlyFolderRefusedToRoot()
{
    // Mode 0555 has no write bit for anyone. The system would let root write here regardless, so
    // the expected refusal has to come from looking at the mode.
    QVERIFY(::chmod(path(u"to"_s).c_str(), 0555) == 0);
    const fileio::Result result =
        fileio::copyWhole(path(u"song.mp3"_s), path(u"to/song.mp3"_s), m_rules);
    QCOMPARE(result.text(), std::string("read-only folder"));
    QVERIFY(QDir(m_dir->filePath(u"to"_s)).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestFileCopy::sourceThatIsNoFile()
{
    QCOMPARE(fileio::copyWhole(path(u"gone.mp3"_s), path(u"to/x.mp3"_s), m_rules).error(), ENOENT);
    // The pipe has no writer, so a plain blocking open for reading would hang the test instead of
    // failing it.
    QVERIFY(::mkfifo(path(u"pipe"_s).c_str(), 0644) == 0);
    QCOMPARE(fileio::copyWhole(path(u"pipe"_s), path(u"to/x.mp3"_s), m_rules).text(),
             std::string("not ordinary"));
    int error = 0;
    // The facts come back empty on failure and the reason goes into error: EISDIR for a folder,
    // EINVAL for other things that are no regular file.
    QVERIFY(!fileio::regularFileFacts(path(u"to"_s), error));
    QCOMPARE(error, EISDIR);
    QVERIFY(!fileio::regularFileFacts(path(u"pipe"_s), error));
    QCOMPARE(error, EINVAL);
}

void TestFileCopy::spaceAndSync()
{
    // Both helpers take a path that must exist. For a missing one, freeSpaceOf gives an empty
    // value, while syncFileSystemOf gives a Result carrying ENOENT.
    const auto space = fileio::freeSpaceOf(path(u"to"_s));
    QVERIFY(space);
    QVERIFY(space->block > 0);
    QVERIFY(!fileio::freeSpaceOf(path(u"gone"_s)));
    QVERIFY(fileio::syncFileSystemOf(path(u"to"_s)).ok());
    QCOMPARE(fileio::syncFileSystemOf(path(u"gone"_s)).error(), ENOENT);
}

QTEST_GUILESS_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
