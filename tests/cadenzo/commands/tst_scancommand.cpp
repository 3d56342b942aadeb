/*
 * Runs DocumentCommands::scan() against a CommandWorld whose browser points at a temporary drive
 * holding one song. A data table covers the states the document can be in and the answer given to
 * the save question, then checks what became of the list, title, progress bar and list file. A
 * separate test points the browser at a folder that doesn't exist and expects everything to stay
 * as it was. Answers have to be queued before scan() is called, and cleanup() checks that each one
 * was used.
 */
#include "commands/DocumentCommands.h"
#include "support/CommandWorld.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared with the dialog text character for character, so its odd capitals and spacing must
// match the command's wording.
const QString kDiscardQuestion =
    u"There are Selected songs in the List, Do You want to Save it ?"_s;

} // namespace

// Scan on the command world: the questions before the list gives way, the scan
// itself through the context's browser and progress bar, and a drive that has gone.
class TestScanCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scanAfterItsQuestion_data();
    void scanAfterItsQuestion();
    void goneDriveLeavesListAndDocument();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CommandWorld> m_world;
    QByteArray m_drive;
    QByteArray m_listFile;
};

void TestScanCommand::init()
{
    m_env = std::make_unique<TestEnvironment>();
    const QString drive = m_env->makeDrive('d');
    // One song on the drive means that a successful scan leaves exactly one entry, which the tests
    // can name in full.
    writeFile(drive + u"/song.mp3"_s, "x");
    m_drive = QFile::encodeName(drive);
    // Only the path is set here. No list file is created, so one found later was written by the
    // command.
    m_listFile = QFile::encodeName(m_env->workDir() + u"/list.m3u"_s);
    m_world = std::make_unique<CommandWorld>();
    m_world->browser.root = m_drive;
    m_world->title.text = u"Cadenzo - [list.m3u]"_s;
}

void TestScanCommand::cleanup()
{
    // Fails the test if a queued answer was left over, meaning an expected question never came. It
    // must run before the world holding the dialogs is destroyed.
    m_world->dialogs.verifyAllAnswersUsed();
    m_world.reset();
    m_env.reset();
}

void TestScanCommand::scanAfterItsQuestion_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("entries");
    QTest::addColumn<QList<Answer>>("answers"); // empty: no question is asked
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("writtenBack"); // the list file afterwards

    const QString untitled = u"Cadenzo - [Untitled]"_s;
    const QString named = u"Cadenzo - [list.m3u]"_s;
    // The title stays as init() set it, although the document is untitled: with nothing to
    // replace, the scan leaves the title alone.
    QTest::newRow("untitled and empty: scanned, title kept")
        << false << false << false << QList<Answer>{} << true << named << QByteArray();
    QTest::newRow("loaded, unchanged: scanned without a question")
        << true << false << true << QList<Answer>{} << true << untitled << QByteArray();
    QTest::newRow("loaded, changed, No")
        << true << true << true << QList<Answer>{Answer::No} << true << untitled << QByteArray();
    // Cancel is the one answer here that stops the scan, so the old entry, the title and the
    // loaded state all remain.
    QTest::newRow("loaded, changed, Cancel")
        << true << true << true << QList<Answer>{Answer::Cancel} << false << named << QByteArray();
    // The old entry is saved with a CRLF line end before the scan replaces the list.
    QTest::newRow("loaded, changed, Yes: written back first")
        << true << true << true << QList<Answer>{Answer::Yes} << true << untitled
        << "/old/a.mp3\r\n"_ba;
    QTest::newRow("untitled with entries, No")
        << false << false << true << QList<Answer>{Answer::No} << true << untitled << QByteArray();
}

void TestScanCommand::scanAfterItsQuestion()
{
    QFETCH(bool, loaded);
    QFETCH(bool, changed);
    QFETCH(bool, entries);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, scanned);
    CommandWorld& world = *m_world;
    if (entries)
        world.playlist.setEntries({"/old/a.mp3"});
    if (loaded)
        world.document = {true, changed, m_listFile, PlaylistFormat::M3U};
    for (Answer answer : answers)
        world.dialogs.answerMessage(answer);

    DocumentCommands(world.context).scan();

    // One question is expected for each queued answer, so a row without answers also checks that
    // nothing was asked.
    QStringList asked;
    for (qsizetype i = 0; i < answers.size(); ++i)
        asked.append(kDiscardQuestion);
    QCOMPARE(world.dialogs.messageTexts(), asked);
    const QList<QByteArray> before =
        entries ? QList<QByteArray>{"/old/a.mp3"} : QList<QByteArray>{};
    QCOMPARE(world.playlist.entries(), scanned ? QList<QByteArray>{m_drive + "/song.mp3"} : before);
    QCOMPARE(world.browser.rootShown, scanned ? 1 : 0);
    QVERIFY(!world.progress.visible);
    // A refused scan must not have moved the progress bar at all, while a completed one must end
    // on 100.
    QCOMPARE(world.progress.values.isEmpty(), !scanned);
    if (scanned)
        QCOMPARE(world.progress.values.constLast(), 100);
    // A scanned list no longer belongs to a file, so a loaded document stays loaded only if the
    // scan didn't happen.
    QCOMPARE(world.document.loadedFromFile, loaded && !scanned);
    QTEST(world.title.text, "title");
    QFile list(QFile::decodeName(m_listFile));
    // A list file that can't be opened, as when none was written, counts as empty, matching the
    // empty value in the rows.
    QTEST(list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray(), "writtenBack");
}

void TestScanCommand::goneDriveLeavesListAndDocument()
{
    CommandWorld& world = *m_world;
    // init() never creates this folder, so the scan finds its root missing. The document is loaded
    // and unchanged, so no question comes first.
    world.browser.root = m_drive + "/gone";
    world.playlist.setEntries({"/old/a.mp3"});
    world.document = {true, false, m_listFile, PlaylistFormat::M3U};

    DocumentCommands(world.context).scan();

    QCOMPARE(world.browser.missingDriveLeft, 1);
    QCOMPARE(world.browser.rootShown, 0);
    QCOMPARE(world.playlist.entries(), QList<QByteArray>{"/old/a.mp3"});
    QVERIFY(world.document.loadedFromFile);
    QCOMPARE(world.title.text, u"Cadenzo - [list.m3u]"_s);
    QVERIFY(!world.progress.visible);
    QVERIFY(world.dialogs.shown().isEmpty());
}

// Uses QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestScanCommand)
#include "tst_scancommand.moc"
