/*
 * Runs BrowserNavigation on temporary folders that stand for drives. Before each test, init builds
 * the same folders, drive table, scripted dialogs and signal record, and leaves drive c shown. A
 * test then calls the navigation and checks its state, the messages the dialogs were asked to show
 * and the signals the record received. Failing quietly and failing with a message are separate
 * paths here: selectDrive and setFolder report by their return value, while chooseDrive,
 * openFolder and leaveMissingDrive speak to the user.
 */
#include "commands/BrowserNavigation.h"
#include "files/PathConversion.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// What the browser's lists were told to show.
class DisplayRecord {
public:
    // Recording begins before init selects drive c, so a test compares this with an earlier count
    // or sets it to 0 first.
    int foldersShown = 0;
    QList<char> drivesShown;

    // Records what `navigation` tells the lists from now on.
    BrowserNavigation& watch(BrowserNavigation& navigation)
    {
        // The lambdas hold this record with no context object to end the connection, so the record
        // must outlive any emission from the navigation.
        QObject::connect(&navigation, &BrowserNavigation::folderListed,
                         [this](const BrowserRows&) { ++foldersShown; });
        QObject::connect(&navigation, &BrowserNavigation::driveShown,
                         [this](char letter) { drivesShown.append(letter); });
        return navigation;
    }
};

} // namespace

// Drive change, folder opening and each drive's folder, without a window.
class TestBrowserNavigation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachDriveKeepsItsFolder();
    void rememberedFolderThatWentLeavesTheRoot();
    void unavailableDriveChangesNothing();
    void choosingAGoneDriveSaysSoAndGoesToC();
    void withoutCAGoneDriveLeavesForTheFirstThatOpens();
    void withNoDriveNothingIsShown();
    void choosingTheShownDriveDoesNothing();
    void unreadableFolderIsSaidAndLeftOut_data();
    void unreadableFolderIsSaidAndLeftOut();
    void pathDownFromTheRoot_data();
    void pathDownFromTheRoot();
    void filesAreTheFolderMp3sAsFullPaths();
    void rowsAreTheWayDownThenTheFolders();
    void openedRowIsTheFolderShownThere_data();
    void openedRowIsTheFolderShownThere();

private:
    std::unique_ptr<TestEnvironment> m_env;
    QString m_c, m_d;
    std::unique_ptr<drives::DriveTable> m_table;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<DisplayRecord> m_display;
    // Declared last, so it is destroyed first, ahead of the table and dialogs handed to its
    // constructor.
    std::unique_ptr<BrowserNavigation> m_browser;
};

void TestBrowserNavigation::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_c = m_env->makeDrive('c');
    m_d = m_env->makeDrive('d');
    QVERIFY(QDir().mkpath(m_d + u"/Music/Live"_s));
    // The mixed case and the text file matter to the listing tests: they expect A.MP3 before
    // b.mp3, and notes.txt left out.
    writeFile(m_d + u"/Music/b.mp3"_s, "x");
    writeFile(m_d + u"/Music/A.MP3"_s, "x");
    writeFile(m_d + u"/Music/notes.txt"_s, "x");
    // Drive e names a folder that is never made, which gives the tests a drive that is in the
    // table but cannot be opened.
    m_table = std::make_unique<drives::DriveTable>(
        std::vector<drives::Drive>{{'c', pathBytes(m_c).toStdString()},
                                   {'d', pathBytes(m_d).toStdString()},
                                   {'e', pathBytes(m_env->root() + u"/gone"_s).toStdString()}});
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_display = std::make_unique<DisplayRecord>();
    m_browser = std::make_unique<BrowserNavigation>(*m_table, *m_dialogs);
    // Connected before the first selectDrive, so that the signals for drive c are recorded too.
    m_display->watch(*m_browser);
    QVERIFY(m_browser->selectDrive('c'));
}

void TestBrowserNavigation::cleanup()
{
    // The navigation goes before the environment that made its folders. The other members stay
    // until the next init replaces them, when no navigation uses them any more.
    m_browser.reset();
    m_env.reset();
}

void TestBrowserNavigation::eachDriveKeepsItsFolder()
{
    QCOMPARE(m_browser->folder(), pathBytes(m_c));
    QVERIFY(m_browser->selectDrive('d'));
    QCOMPARE(m_browser->folder(), pathBytes(m_d)); // first time: its root
    m_browser->openFolder(pathBytes(m_d + u"/Music"_s));
    // Leaving d while it shows Music is what the rest of the test depends on: c must come back at
    // its own root, and d at Music.
    QVERIFY(m_browser->selectDrive('c'));
    QCOMPARE(m_browser->folder(), pathBytes(m_c));
    // A capital letter finds the same drive, and the letter reported back is the lower case one.
    QVERIFY(m_browser->selectDrive('D'));
    QCOMPARE(m_browser->driveLetter(), 'd');
    QCOMPARE(m_browser->folder(), pathBytes(m_d + u"/Music"_s));
    QCOMPARE(m_display->drivesShown.constLast(), 'd');
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestBrowserNavigation::rememberedFolderThatWentLeavesTheRoot()
{
    QVERIFY(m_browser->selectDrive('d'));
    QVERIFY(m_browser->setFolder(pathBytes(m_d + u"/Music/Live"_s)));
    QVERIFY(m_browser->selectDrive('c'));
    // Removed while drive c is shown, so the loss is first met on the way back to d. Music, the
    // parent, still exists, yet the folder expected is the drive's root and not the nearest one
    // left.
    QVERIFY(QDir(m_d + u"/Music/Live"_s).removeRecursively());
    QVERIFY(m_browser->selectDrive('d'));
    QCOMPARE(m_browser->folder(), pathBytes(m_d));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestBrowserNavigation::unavailableDriveChangesNothing()
{
    const int shownBefore = m_display->foldersShown;
    // The two letters fail for different reasons: e is in the table but its folder is missing, and
    // q is not in the table at all. Both must leave drive c and its listing alone.
    for (char letter : {'e', 'q'}) {
        QVERIFY(!m_browser->selectDrive(letter));
        QCOMPARE(m_browser->driveLetter(), 'c');
        QCOMPARE(m_browser->folder(), pathBytes(m_c));
        // Drive1 goes back to the drive the lists still show.
        QCOMPARE(m_display->drivesShown.constLast(), 'c');
    }
    QCOMPARE(m_display->foldersShown, shownBefore);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestBrowserNavigation::choosingAGoneDriveSaysSoAndGoesToC()
{
    // Starting from d makes the last checks mean something: ending on c is then a move, not the
    // drive that was shown all along.
    QVERIFY(m_browser->selectDrive('d'));
    m_browser->chooseDrive('e');
    QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Device not Available"_s});
    QCOMPARE(m_dialogs->messages().constFirst().icon, MessageIcon::Information);
    QCOMPARE(m_browser->driveLetter(), 'c');
    QCOMPARE(m_display->drivesShown.constLast(), 'c');
}

void TestBrowserNavigation::withoutCAGoneDriveLeavesForTheFirstThatOpens()
{
    // This table has no c, and its first drive, b, has no folder. Drive e borrows the folder made
    // for c, so that it can be opened first and taken away afterwards.
    const drives::DriveTable table({{'b', pathBytes(m_env->root() + u"/gone"_s).toStdString()},
                                    {'d', pathBytes(m_d).toStdString()},
                                    {'e', pathBytes(m_c).toStdString()}});
    BrowserNavigation browser(table, *m_dialogs);
    m_display->watch(browser);
    QVERIFY(browser.selectDrive('e'));
    // The drive on show is now the missing one. The search for another finds no c, cannot open b
    // and settles on d, with one message for the whole search.
    QVERIFY(QDir(m_c).removeRecursively());
    browser.leaveMissingDrive();
    QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Device not Available"_s});
    QCOMPARE(browser.driveLetter(), 'd');
    QCOMPARE(browser.folder(), pathBytes(m_d));
    QCOMPARE(m_display->drivesShown.constLast(), 'd');
}

// The lists never show a folder of no drive: nothing is read, nothing walked.
void TestBrowserNavigation::withNoDriveNothingIsShown()
{
    const drives::DriveTable table({{'d', pathBytes(m_env->root() + u"/gone"_s).toStdString()}});
    // The count still holds the listing of drive c from init, which would hide whether anything is
    // shown here.
    m_display->foldersShown = 0;
    BrowserNavigation browser(table, *m_dialogs);
    m_display->watch(browser);
    QVERIFY(!browser.selectFallbackDrive());
    // A null letter stands for no drive.
    QCOMPARE(browser.driveLetter(), '\0');
    QVERIFY(browser.driveRoot().isEmpty());
    // The root folder exists, but without a drive there is nothing for it to belong to, so the
    // refusal is ENODEV.
    QCOMPARE(browser.setFolder("/").error(), ENODEV);
    browser.leaveMissingDrive();
    QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Device not Available"_s});
    QCOMPARE(m_display->foldersShown, 0);
    // Since init selected drive c, a null letter at the end of the record means that driveShown
    // was emitted for the empty state as well.
    QCOMPARE(m_display->drivesShown.constLast(), '\0');
}

void TestBrowserNavigation::choosingTheShownDriveDoesNothing()
{
    const int shownBefore = m_display->foldersShown;
    // Choosing the drive on show does not even read its folder again, unlike opening the row of
    // the current folder, which does.
    m_browser->chooseDrive('c');
    QCOMPARE(m_display->foldersShown, shownBefore);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestBrowserNavigation::unreadableFolderIsSaidAndLeftOut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("gone") << u"gone"_s;
    QTest::newRow("FIFO") << u"FIFO"_s;
    QTest::newRow("dangling link") << u"dangling link"_s;
}

void TestBrowserNavigation::unreadableFolderIsSaidAndLeftOut()
{
    QFETCH(QString, kind);
    QVERIFY(m_browser->selectDrive('d'));
    const QString path = m_d + u"/Music/Live"_s;
    QVERIFY(QDir(path).removeRecursively());
    // Live has been removed in each case, and "gone" leaves it so. The other two put something at
    // the same path that has a name but cannot be listed as a folder.
    if (kind == u"FIFO")
        QCOMPARE(::mkfifo(pathBytes(path).constData(), 0600), 0);
    else if (kind == u"dangling link")
        QVERIFY(QFile::link(m_env->root() + u"/nowhere"_s, path));
    const int shownBefore = m_display->foldersShown;

    // setFolder fails without a message, so the single message checked below has to come from
    // openFolder.
    QVERIFY(!m_browser->setFolder(pathBytes(path)));
    // Taken before openFolder runs, since that call may change errno.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    m_browser->openFolder(pathBytes(path));

    QCOMPARE(m_dialogs->messageTexts(),
             QStringList{u"The folder \"%1\" cannot be opened: %2"_s.arg(path, reason)});
    QCOMPARE(m_dialogs->messages().constFirst().icon, MessageIcon::Exclamation);
    // The failed folder must not become the current one: the drive's root, shown before, stays.
    QCOMPARE(m_browser->folder(), pathBytes(m_d));
    QCOMPARE(m_display->foldersShown, shownBefore);
    QCOMPARE(m_browser->fileCount(), 0); // the root's listing, untouched
}

void TestBrowserNavigation::pathDownFromTheRoot_data()
{
    QTest::addColumn<QString>("below"); // the folder, from the drive's root
    QTest::addColumn<QStringList>("chain");
    // An empty step is the drive's root, so even the shortest chain has one element.
    QTest::newRow("the root") << QString() << QStringList{QString()};
    QTest::newRow("one down") << u"/Music"_s << QStringList{QString(), u"/Music"_s};
    QTest::newRow("two down") << u"/Music/Live"_s
                              << QStringList{QString(), u"/Music"_s, u"/Music/Live"_s};
}

void TestBrowserNavigation::pathDownFromTheRoot()
{
    QFETCH(QString, below);
    QFETCH(QStringList, chain);
    QVERIFY(m_browser->selectDrive('d'));
    QVERIFY(m_browser->setFolder(pathBytes(m_d + below)));
    QList<QByteArray> expected;
    // For "/Music/Live" this gives the paths of the drive's root, of Music and of Live, from the
    // top down and with both ends included.
    for (const QString& step : chain)
        expected.append(pathBytes(m_d + step));
    QCOMPARE(m_browser->pathDown(), expected);
}

void TestBrowserNavigation::filesAreTheFolderMp3sAsFullPaths()
{
    QVERIFY(m_browser->selectDrive('d'));
    QVERIFY(m_browser->setFolder(pathBytes(m_d + u"/Music"_s)));
    // Two of the three files in Music count: the extension matches in either case, and notes.txt
    // does not.
    QCOMPARE(m_browser->fileCount(), 2);
    QCOMPARE(m_browser->filePath(0), pathBytes(m_d + u"/Music/A.MP3"_s));
    QCOMPARE(m_browser->filePath(1), pathBytes(m_d + u"/Music/b.mp3"_s));
    // An index outside the list, on either side, gives an empty path.
    QVERIFY(m_browser->filePath(2).isEmpty());
    QVERIFY(m_browser->filePath(-1).isEmpty());
    // Read afresh when shown again.
    writeFile(m_d + u"/Music/c.mp3"_s, "x");
    // Going to c and back makes d list its remembered folder, Music, once more, so the new file
    // turns up at index 2.
    QVERIFY(m_browser->selectDrive('c'));
    QVERIFY(m_browser->selectDrive('d'));
    QCOMPARE(m_browser->filePath(2), pathBytes(m_d + u"/Music/c.mp3"_s));
}

// The lists get texts alone; the way down is open, the current folder last of it.
void TestBrowserNavigation::rowsAreTheWayDownThenTheFolders()
{
    QVERIFY(m_browser->selectDrive('d'));
    BrowserRows shown;
    // The lambda writes to a local variable, and the connection lasts as long as m_browser, so no
    // folder may be listed after this test returns.
    connect(m_browser.get(), &BrowserNavigation::folderListed, this,
            [&shown](const BrowserRows& rows) { shown = rows; });
    QVERIFY(m_browser->setFolder(pathBytes(m_d + u"/Music"_s)));
    // The root's row carries the drive's whole path, and the rows after it bare names. Two of the
    // three are open, the root and Music; Live is a folder inside the current one.
    QCOMPARE(shown.folders, (QStringList{m_d, u"Music"_s, u"Live"_s}));
    QCOMPARE(shown.openFolders, 2);
    QCOMPARE(shown.files, (QStringList{u"A.MP3"_s, u"b.mp3"_s}));
}

void TestBrowserNavigation::openedRowIsTheFolderShownThere_data()
{
    QTest::addColumn<int>("row"); // of Dir1 showing d:/Music: the root, Music, Live
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("shown"); // folders shown for it
    // Each row gives the row opened, the folder expected afterwards below the drive's root, and
    // how many listings that takes. A row outside 0 to 2 keeps Music and lists nothing.
    QTest::newRow("the root") << 0 << QString() << 1;
    QTest::newRow("the current folder, read again") << 1 << u"/Music"_s << 1;
    QTest::newRow("a folder below") << 2 << u"/Music/Live"_s << 1;
    QTest::newRow("past the last row") << 3 << u"/Music"_s << 0;
    QTest::newRow("no row") << -1 << u"/Music"_s << 0;
}

void TestBrowserNavigation::openedRowIsTheFolderShownThere()
{
    QFETCH(int, row);
    QFETCH(QString, after);
    QFETCH(int, shown);
    QVERIFY(m_browser->selectDrive('d'));
    QVERIFY(m_browser->setFolder(pathBytes(m_d + u"/Music"_s)));
    // Counted after setFolder, so that only listings caused by openFolderRow make up the
    // difference.
    const int shownBefore = m_display->foldersShown;
    m_browser->openFolderRow(row);
    QCOMPARE(m_browser->folder(), pathBytes(m_d + after));
    QCOMPARE(m_display->foldersShown - shownBefore, shown);
    QVERIFY(m_dialogs->shown().isEmpty());
}

// Runs on a QCoreApplication, so no display is needed. The .moc include has to follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBrowserNavigation)
#include "tst_browsernavigation.moc"
