/*
 * Runs the program's start without a window and checks what it decides: whether to show the
 * program, which messages to give, whether to end, and which drive to open. init() builds a table
 * of drives, a browser on it and a recorder for the end of the program; run() hands them to
 * Startup together with a callable in place of Setup. The settings file and, where needed, the
 * drive table must be in place before run(). Afterwards the tests read the dialogs, the document
 * state and the drive that the browser announced.
 */
#include "commands/BrowserNavigation.h"
#include "commands/Startup.h"
#include "files/SettingsFile.h"
#include "seams/SingleInstance.h"
#include "support/CommandWorld.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What Drive1 was told to show; the folder lists are not needed here.
class DriveShown {
public:
    // Stays 0 until the browser announces a drive, so '\0' in the expected columns also means that
    // no drive was announced.
    char letter = 0;

    void watch(BrowserNavigation& navigation)
    {
        // The lambda holds a plain pointer to this object and the connection lasts as long as the
        // browser, so the browser has to be destroyed first.
        QObject::connect(&navigation, &BrowserNavigation::driveShown,
                         [this](char shown) { letter = shown; });
    }
};

} // namespace

// The start of the program on the command layer: no window, Setup a callable.
class TestStartupSequence : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void steps_data();
    void steps();
    void startDriveFallsBack_data();
    void startDriveFallsBack();
    void lockHeldElsewhereEnds();
    void lockThatCannotBeMadeEnds();

private:
    // Returns whether the program is to be shown. Without `firstSetup`, Setup counts as cancelled,
    // which suits tests whose settings file already exists.
    bool run(std::function<bool()> firstSetup = {});
    // A table of the drives named by letter; a letter followed by '-' names a tree that has gone.
    void useDrives(const QString& letters);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CommandWorld> m_world;
    std::unique_ptr<RecordingEnd> m_end;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<drives::DriveTable> m_drives;
    std::unique_ptr<DriveShown> m_shown;
    // Declared last because it is built on *m_drives and watched by m_shown; it is thus also the
    // first to be destroyed.
    std::unique_ptr<BrowserNavigation> m_browser;
    int m_setupRuns = 0;
};

void TestStartupSequence::init()
{
    m_env = std::make_unique<TestEnvironment>();
    const QString c = m_env->makeDrive('c');
    const QString d = m_env->makeDrive('d');
    QVERIFY(QDir(d).mkdir(u"Music"_s));
    // The folder for e is never made: the letter is in the table but its tree does not exist.
    m_drives = std::make_unique<drives::DriveTable>(std::vector<drives::Drive>{
        {'c', QFile::encodeName(c).toStdString()},
        {'d', QFile::encodeName(d).toStdString()},
        {'e', QFile::encodeName(m_env->root() + u"/gone"_s).toStdString()}});
    m_world = std::make_unique<CommandWorld>();
    // A known title, so that a refused start can be seen to leave it alone and a successful one to
    // change it.
    m_world->title.text = u"Cadenzo"_s;
    m_end = std::make_unique<RecordingEnd>();
    m_instance = std::make_unique<SingleInstance>();
    m_shown = std::make_unique<DriveShown>();
    m_browser = std::make_unique<BrowserNavigation>(*m_drives, m_world->dialogs);
    m_shown->watch(*m_browser);
    m_setupRuns = 0;
}

void TestStartupSequence::cleanup()
{
    // The browser goes before the world, whose dialogs it was given.
    m_browser.reset();
    m_instance.reset();
    m_world.reset();
    m_env.reset();
}

bool TestStartupSequence::run(std::function<bool()> firstSetup)
{
    // The context is made anew for each run, because useDrives() may have replaced the browser
    // since init().
    CommandContext context = m_world->contextWith(*m_browser);
    return Startup(context, *m_instance, *m_end,
                   [this, firstSetup] {
                       // Counted before the callable is asked, so a cancelled Setup counts as
                       // well.
                       ++m_setupRuns;
                       // An empty std::function throws when it is called, hence the test.
                       return firstSetup ? firstSetup() : false;
                   })
        .run();
}

// For example, "d e-" gives d a real folder and e a path ending in "gone-e" that is never made.
// The order of the words is the order of the table.
void TestStartupSequence::useDrives(const QString& letters)
{
    std::vector<drives::Drive> table;
    for (const QString& word : letters.split(u' ')) {
        const char letter = word.at(0).toLatin1();
        const QString root = word.endsWith(u'-') ? m_env->root() + u"/gone-"_s + word.at(0)
                                                 : m_env->makeDrive(letter);
        table.push_back({letter, QFile::encodeName(root).toStdString()});
    }
    // The old browser was built on the old table, so it must be gone before that table is
    // replaced. Its connection goes with it, and the new browser has to be watched again.
    m_browser.reset();
    m_drives = std::make_unique<drives::DriveTable>(std::move(table));
    m_browser = std::make_unique<BrowserNavigation>(*m_drives, m_world->dialogs);
    m_shown->watch(*m_browser);
}

void TestStartupSequence::steps_data()
{
    QTest::addColumn<QByteArray>("settings");       // empty: no settings file
    QTest::addColumn<QByteArray>("writtenBySetup"); // empty: Setup is cancelled
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("setupRuns");
    QTest::addColumn<int>("ends");
    QTest::addColumn<char>("drive");

    const QStringList none;
    const QStringList building{u"Building Information File..."_s};
    // With no settings file the start says that it builds one and runs Setup once; the drive then
    // comes from what Setup wrote.
    QTest::newRow("first run, Setup closed")
        << QByteArray() << "[Play]\r\nPlayer=/p\r\nDrive=d\r\n"_ba << true << building << 1 << 0
        << 'd';
    // Setup's cancel ends the program itself; the start only stops.
    QTest::newRow("first run, Setup cancelled")
        << QByteArray() << QByteArray() << false << building << 1 << 0 << '\0';
    QTest::newRow("settings present")
        << "[Play]\r\nPlayer=/p\r\nDrive=d\r\n"_ba << QByteArray() << true << none << 0 << 0 << 'd';
    // q is not among c, d and e, so the start falls back to c, without a message.
    QTest::newRow("unknown drive letter")
        << "[Play]\r\nPlayer=/p\r\nDrive=q\r\n"_ba << QByteArray() << true << none << 0 << 0 << 'c';
    QTest::newRow("drive whose tree has gone")
        << "[Play]\r\nPlayer=/p\r\nDrive=e\r\n"_ba << QByteArray() << true << none << 0 << 0 << 'c';
    // The letter is matched whatever its case, and the browser reports it in lower case.
    QTest::newRow("capital letter")
        << "[Play]\r\nPlayer=/p\r\nDrive=D\r\n"_ba << QByteArray() << true << none << 0 << 0 << 'd';
    // The drive is not read once the player read has failed: one message only.
    QTest::newRow("empty player")
        << "[Play]\r\nPlayer=\r\nDrive=\r\n"_ba << QByteArray() << false
        << QStringList{u"An error has occurred reading player information"_s} << 0 << 1 << '\0';
    // Here the player is read and only the drive is empty, so the other message appears, and the
    // program is ended once.
    QTest::newRow("empty drive")
        << "[Play]\r\nPlayer=/p\r\nDrive=\r\n"_ba << QByteArray() << false
        << QStringList{u"An Error has occurred reading drive information"_s} << 0 << 1 << '\0';
}

void TestStartupSequence::steps()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, writtenBySetup);
    QFETCH(bool, shown);
    // An empty column must leave no file at all: that is what makes it a first run.
    if (!settings.isEmpty())
        m_env->writeSettings(settings);
    // Leftovers of an earlier list and a pending file, which a successful start has to clear and a
    // refused one has to leave.
    m_world->document = {true, true, "/lists/old.m3u", PlaylistFormat::PLS};
    m_world->pending.path = "/old.mp3";

    const TestEnvironment& env = *m_env;
    QCOMPARE(run([&env, writtenBySetup] {
                 if (writtenBySetup.isEmpty())
                     return false;
                 env.writeSettings(writtenBySetup);
                 return true;
             }),
             shown);

    // QTEST compares with the column of that name in the current row, so these columns are not
    // fetched above.
    QTEST(m_world->dialogs.messageTexts(), "messages");
    QTEST(m_setupRuns, "setupRuns");
    QTEST(m_end->calls(), "ends");
    QTEST(m_browser->driveLetter(), "drive");
    QTEST(m_shown->letter, "drive");
    // A refused start must stop before it touches the title or the document.
    if (!shown) {
        QCOMPARE(m_world->title.text, u"Cadenzo"_s);
        QVERIFY(m_world->document.loadedFromFile);
        return;
    }
    QCOMPARE(m_browser->folder(), m_browser->driveRoot());
    QCOMPARE(m_world->title.text, u"Cadenzo - [Untitled]"_s);
    QVERIFY(!m_world->document.loadedFromFile);
    QVERIFY(!m_world->document.modifiedSinceLoad);
    QVERIFY(m_world->document.currentPlaylistPath.isEmpty());
    QVERIFY(m_world->pending.path.isEmpty());
    QCOMPARE(m_world->settings.playerPath, "/p"_ba);
}

// The lists and Drive1 show one drive, whose root is what a Scan walks; with no
// drive that opens they show none, and a Scan has nothing to walk.
void TestStartupSequence::startDriveFallsBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<char>("drive");

    // z is not in the table and there is no c, so the first drive that opens is taken, which is d.
    QTest::newRow("no c, a letter not in the table") << u"d e"_s << "z"_ba << 'd';
    QTest::newRow("no c, the setting's drive gone") << u"d e-"_s << "e"_ba << 'd';
    // The first drive in the table has no tree, so the search goes on to e.
    QTest::newRow("no c, the first drive gone") << u"d- e"_s << "z"_ba << 'e';
    QTest::newRow("c gone") << u"c- d"_s << "z"_ba << 'd';
    // c is preferred to b, although b comes first and exists as well.
    QTest::newRow("c after the first drive") << u"b c"_s << "z"_ba << 'c';
    QTest::newRow("no c, the setting's drive") << u"d e"_s << "E"_ba << 'e';
    // No drive at all is not a reason to refuse: run() still returns true, with no letter, an
    // empty root and no message.
    QTest::newRow("no drive opens") << u"d- e-"_s << "d"_ba << '\0';
}

void TestStartupSequence::startDriveFallsBack()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, setting);
    QFETCH(char, drive);
    useDrives(table);
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=" + setting + "\r\n");

    QVERIFY(run());
    QVERIFY(m_world->dialogs.shown().isEmpty());
    QCOMPARE(m_browser->driveLetter(), drive);
    QCOMPARE(m_shown->letter, drive);
    // With no drive shown find() gives no entry, and the expected root is then empty.
    const drives::Drive* shown = m_drives->find(drive);
    const QByteArray root = shown ? QByteArray::fromStdString(shown->root) : QByteArray();
    QCOMPARE(m_browser->driveRoot(), root);
    QCOMPARE(m_browser->folder(), root);
    QCOMPARE(m_world->title.text, u"Cadenzo - [Untitled]"_s);
}

void TestStartupSequence::lockHeldElsewhereEnds()
{
    // The settings are valid, so the lock alone can stop this start.
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    // Holds the same default lock as m_instance, and keeps it until the end of the test, past the
    // call of run().
    SingleInstance running;
    QVERIFY(running.acquire());

    QVERIFY(!run());
    QCOMPARE(m_end->calls(), 1);
    QCOMPARE(m_world->dialogs.messages().size(), 1);
    QCOMPARE(m_world->dialogs.messages().constFirst().text, u"Cadenzo is Already Running"_s);
    QCOMPARE(m_world->dialogs.messages().constFirst().icon, MessageIcon::None);
    // Refused before the settings are read.
    QVERIFY(m_world->settings.playerPath.isEmpty());
    QCOMPARE(m_browser->driveLetter(), '\0');
}

void TestStartupSequence::lockThatCannotBeMadeEnds()
{
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    // A file where the lock's folder should be: no lock can be made, even by root.
    const QString notAFolder = m_env->root() + u"/not-a-folder"_s;
    writeFile(notAFolder, "x");
    // Replaces the instance from init() before run() uses it. The parent of the path is a plain
    // file, so the system answers "Not a directory", the text that ends the message.
    m_instance = std::make_unique<SingleInstance>(notAFolder + u"/cadenzo.lock"_s);

    QVERIFY(!run());
    QCOMPARE(m_end->calls(), 1);
    QCOMPARE(m_world->dialogs.messages().size(), 1);
    const MessageRequest shown = m_world->dialogs.messages().constFirst();
    QCOMPARE(shown.text, u"Cadenzo cannot start: its lock file "_s + m_instance->lockPath() +
                             u" could not be created.\n\nNot a directory"_s);
    QCOMPARE(shown.icon, MessageIcon::Critical);
    QVERIFY(m_world->settings.playerPath.isEmpty());
}

// A core application without a GUI is enough, since no window is made here.
QTEST_GUILESS_MAIN(TestStartupSequence)
#include "tst_startupsequence.moc"
