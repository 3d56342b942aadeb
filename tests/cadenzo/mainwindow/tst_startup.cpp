/*
 * Starts the program's real window over a temporary environment of drives and settings, then
 * checks what load() returns, which dialogs were shown and whether the recorded end was called.
 * Each test prepares the settings file, the drive links or the lock first, queues its dialog
 * answers, and only then builds a window with makeWindow and loads it. A refused or failed start
 * is seen as load() returning false with one recorded end. The later tests also click through
 * Scan, Setup and Exit on the loaded window.
 */
#include "files/SettingsFile.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/frmCadenzo.h"
#include "platform/DriveList.h"
#include "seams/SingleInstance.h"
#include "support/Controls.h"
#include "support/OtherInstance.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The texts are trimmed so that padding around a list item does not matter to the comparison. The
// order of the list is kept, so callers check sorting as well.
QStringList itemTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text().trimmed());
    return texts;
}

} // namespace

// The program's start and end through the real window, with every dialog
// answered by the scripted double.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunOkOpensWindowOnChosenDrive();
    void firstRunCancelEndsBeforeAnythingElse();
    void settingsPresentOpensDirectly();
    void windowLooksAsDesigned_data();
    void windowLooksAsDesigned();
    void secondInstanceIsRefused();
    void instanceInAnotherProcessIsRefusedUntilItEnds();
    void settingsReadFailuresEnd_data();
    void settingsReadFailuresEnd();
    void missingKeysTakeTheDefault();
    void longPlayerIsCut();
    void startDrive_data();
    void startDrive();
    void startDriveShownWholeWithoutC_data();
    void startDriveShownWholeWithoutC();
    void exitDeletesTemporaryPlaylist();
    void exitWithoutTemporaryPlaylistIsQuiet();
    void setupButtonOpensSetupInEditMode();
    void firstRunSetupClosedByWindowSystemGoesOn();
    void setupIsCentred_data();
    void setupIsCentred();
    void lockAtStart_data();
    void lockAtStart();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<RecordingEnd> m_end;
    std::unique_ptr<SingleInstance> m_instance;
    QString m_driveC, m_driveD;

    // Drive links of exactly these letters: c and d to the drives of init,
    // another letter to a new folder holding "<letter>.mp3", and a letter
    // followed by '-' to a folder that is not there.
    void useDrives(const QString& letters);

    // The window is built but not loaded, so a test can still check what load() itself does. It
    // works with the members' dialogs, end and instance, and as a local of the test it is gone
    // before cleanup resets them.
    std::unique_ptr<frmCadenzo> makeWindow()
    {
        return std::make_unique<frmCadenzo>(Services{*m_dialogs, *m_end}, *m_instance);
    }
};

// Nothing is written to the settings file here, so a test that adds none gets a first run.
void TestStartup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_driveC = m_env->makeDrive('c');
    m_driveD = m_env->makeDrive('d');
    writeFile(m_driveC + u"/root.mp3"_s, "x");
    writeFile(m_driveD + u"/b.mp3"_s, "x");
    // An upper-case extension, a lower-case name and a text file in one folder: File1 must list
    // A.MP3 before b.mp3 and leave notes.txt out.
    writeFile(m_driveD + u"/A.MP3"_s, "x");
    writeFile(m_driveD + u"/notes.txt"_s, "x");
    QDir(m_driveD).mkdir(u"Music"_s);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_end = std::make_unique<RecordingEnd>();
    m_instance = std::make_unique<SingleInstance>();
}

void TestStartup::cleanup()
{
    m_dialogs.reset();
    m_instance.reset();
    m_env.reset();
}

// Follows a whole first run: the message, the Setup dialog with a player and drive chosen, the
// settings file written, and the window opened on that drive.
void TestStartup::firstRunOkOpensWindowOnChosenDrive()
{
    // Queued before load(), because load() opens the Setup dialog itself and the answer runs while
    // it is up. The file answer is likewise queued before the click that opens the chooser.
    m_dialogs->answerModal([this](QDialog& setup) {
        m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/mpg123"));
        click(setup, "command1");
        auto* drives = control<DriveList>(setup, "Drive1");
        // The drive is found by the letter stored as item data, so the test does not depend on its
        // row or its caption.
        drives->setCurrentIndex(drives->findData(QChar(u'd')));
        click(setup, "setupokbut");
    });
    auto window = makeWindow();
    QVERIFY(window->load());

    const auto& shown = m_dialogs->shown();
    QCOMPARE(shown.size(), 3); // the message, the Setup dialog, its chooser
    QCOMPARE(shown[0].message.text, u"Building Information File..."_s);
    QCOMPARE(shown[0].message.icon, MessageIcon::Information);
    QCOMPARE(shown[1].dialogName, u"frmsetup"_s);
    // Compared byte for byte, with the CRLF line ends and the order of the two keys.
    QCOMPARE(readFile(m_env->settingsFile()), "[Play]\r\nPlayer=/usr/bin/mpg123\r\nDrive=d\r\n"_ba);

    QCOMPARE(window->windowTitle(), u"Cadenzo - [Untitled]"_s);
    QCOMPARE(window->context().settings.playerPath, "/usr/bin/mpg123"_ba);
    QCOMPARE(window->context().settings.defaultDrive, "d"_ba);
    QCOMPARE(control<DriveList>(*window, "Drive1")->currentLetter(), 'd');
    QCOMPARE(itemTexts(*control<QListWidget>(*window, "File1")),
             (QStringList{u"A.MP3"_s, u"b.mp3"_s}));
    QVERIFY(itemTexts(*control<QListWidget>(*window, "Dir1")).contains(u"Music"_s));
    QCOMPARE(m_end->calls(), 0);
}

// With Setup cancelled nothing is saved and the title has no "[Untitled]" part yet, which shows
// that load() stopped before it prepared the window.
void TestStartup::firstRunCancelEndsBeforeAnythingElse()
{
    m_dialogs->answerModal([](QDialog& setup) { click(setup, "axButton1"); });
    auto window = makeWindow();
    QVERIFY(!window->load());
    QCOMPARE(m_end->calls(), 1);
    QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Building Information File..."_s});
    QVERIFY(!SettingsFileExists());
    QCOMPARE(window->windowTitle(), u"Cadenzo"_s);
}

// With both values in the file there is no dialog at all, and the window starts with an empty,
// unmodified and unnamed playlist on the root of drive c.
void TestStartup::settingsPresentOpensDirectly()
{
    m_env->writeSettings("[Play]\r\nPlayer=/usr/bin/vlc\r\nDrive=c\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(window->context().settings.playerPath, "/usr/bin/vlc"_ba);
    QCOMPARE(window->windowTitle(), u"Cadenzo - [Untitled]"_s);
    QVERIFY(window->context().playlist.isEmpty());
    QVERIFY(window->context().pendingFile.path.isEmpty());
    QVERIFY(!window->context().document.loadedFromFile);
    QVERIFY(!window->context().document.modifiedSinceLoad);
    QVERIFY(window->context().document.currentPlaylistPath.isEmpty());
    QCOMPARE(window->browser().folder(), QFile::encodeName(m_driveC));
}

void TestStartup::windowLooksAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QRect>("place"); // pixels: twips / 15

    // The control's name serves both as the row's name in the test output and as the key to look
    // the control up.
    auto row = [](const char* name, const QString& caption, const QString& tip, QRect place) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << tip << place;
    };
    row("loadbut1", u"Load"_s, u"Loads PlayList Files"_s, {16, 56, 49, 41});
    row("savebut1", u"Save"_s, u"Saves the Selected Files as PlayList"_s, {80, 56, 49, 41});
    row("scanbut1", u"Scan"_s, u"Scans Selected Drives for MP3 Files"_s, {144, 56, 49, 41});
    row("sortbut1", u"Sort"_s, u"Sorts the Files Selected Files in the List"_s, {208, 56, 49, 41});
    row("shufflebut1", u"Shuffle"_s, u"Shuffles the Files Selected in the List"_s,
        {272, 56, 49, 41});
    row("playbut1", u"Play"_s, u"Plays the Selected Files in the List"_s, {336, 56, 49, 41});
    row("setupbut1", u"Setup"_s, u"Change the Settings of the Program"_s, {400, 56, 49, 41});
    row("aboutbut1", u"About"_s, u"Know about the Author and the Program"_s, {464, 56, 49, 41});
    row("closebut1", u"Exit"_s, u"Exit the Program"_s, {528, 56, 49, 41});
    row("addbut1", u"->"_s, u"Add Currently Selected File To The  PlayList"_s, {16, 240, 25, 17});
    row("addall1", u"->>"_s, u"Add All The Files To The PlayList"_s, {56, 240, 25, 17});
    row("removebut1", u"<-"_s, u"Remove Currently Selected File From The PlayList"_s,
        {200, 240, 25, 17});
    row("clearbut1", u"<<-"_s, u"Remove All The Files From The PlayList"_s, {240, 240, 25, 17});
    row("resizebut1", u"<---"_s, QString(), {280, 432, 25, 17});
    row("File1", QString(), QString(), {8, 104, 265, 132});
    row("Dir1", QString(), QString(), {8, 264, 265, 141});
    row("Drive1", QString(), QString(), {8, 408, 265, 21});
    row("List1", QString(), QString(), {280, 104, 305, 327});
    // The negative position is meant: the picture begins 56 pixels left of and 16 pixels above its
    // parent's corner.
    row("Image1", QString(), QString(), {-56, -16, 500, 100});
}

// Only the name is fetched. QTEST compares against the named column of the current row, so place,
// tooltip and caption are read there. The settings must be complete, or load() would end with a
// message.
void TestStartup::windowLooksAsDesigned()
{
    QFETCH(QString, name);
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    QCOMPARE(window->size(), QSize(596, 451));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);

    auto* widget = control(*window, name.toLatin1().constData());
    QVERIFY(widget);
    QTEST(widget->geometry(), "place");
    QTEST(widget->toolTip(), "tooltip");
    // Only buttons have their caption compared; the lists and the picture pass an empty one that
    // is not looked at. The accessible name must equal the visible text, arrows such as "->"
    // included.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QTEST(button->text(), "caption");
        QCOMPARE(button->accessibleName(), button->text());
    }
    QVERIFY(control(*window, "AXProgress1")->isHidden());
}

// Two instance objects in one process compete for the lock: running takes it first, so the load()
// of the window's own instance must fail.
void TestStartup::secondInstanceIsRefused()
{
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    // Stands for the temporary playlist of the instance already running. Exit deletes a file of
    // this name, so the last check makes sure a refused start leaves it untouched.
    writeFile(u"templist.m3u"_s, "running\r\n");
    SingleInstance running;
    QVERIFY(running.acquire());

    auto window = makeWindow();
    QVERIFY(!window->load());
    QCOMPARE(m_end->calls(), 1);
    QCOMPARE(m_dialogs->messages().size(), 1);
    const MessageRequest refusal = m_dialogs->messages().constFirst();
    QCOMPARE(refusal.text, u"Cadenzo is Already Running"_s);
    QCOMPARE(refusal.icon, MessageIcon::None);
    QCOMPARE(refusal.caption, u"Cadenzo"_s);
    QCOMPARE(readFile(u"templist.m3u"_s), "running\r\n"_ba);
}

// The same rule across processes. Both windows use the one m_instance, so the second load() also
// shows that a refused attempt does not stop a later one from getting the lock.
void TestStartup::instanceInAnotherProcessIsRefusedUntilItEnds()
{
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    OtherInstance running;
    // The helper must report the lock as held before the window is loaded, or the refusal would
    // depend on which process came first.
    QCOMPARE(running.tryLock(), "held"_ba);

    auto refused = makeWindow();
    QVERIFY(!refused->load());
    QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Cadenzo is Already Running"_s});
    QCOMPARE(m_end->calls(), 1);

    QVERIFY(running.end());
    // Forgets the refusal message, so the check after the second start counts only the dialogs of
    // that start.
    m_dialogs->clear();
    auto next = makeWindow();
    QVERIFY(next->load());
    QVERIFY(m_dialogs->shown().isEmpty());
}

// Both rows have the key with nothing after it, which is a failure. A key that is absent
// altogether is not, as missingKeysTakeTheDefault shows.
void TestStartup::settingsReadFailuresEnd_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // The drive is not read once the player read has failed: one message only.
    QTest::newRow("empty player") << "[Play]\nPlayer=\nDrive=\n"_ba
                                  << u"An error has occurred reading player information"_s;
    QTest::newRow("empty drive") << "[Play]\nPlayer=/p\nDrive=\n"_ba
                                 << u"An Error has occurred reading drive information"_s;
}

void TestStartup::settingsReadFailuresEnd()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    m_env->writeSettings(file);
    auto window = makeWindow();
    QVERIFY(!window->load());
    QCOMPARE(m_end->calls(), 1);
    // The whole list is compared, so a second message would fail the test as well as a wrong text.
    QCOMPARE(m_dialogs->messageTexts(), QStringList{message});
    QCOMPARE(m_dialogs->messages().constFirst().icon, MessageIcon::Exclamation);
}

// A section without keys is enough to open the window. The drive falls back to "z", which has no
// link here, so the window shows c while the setting keeps "z".
void TestStartup::missingKeysTakeTheDefault()
{
    m_env->writeSettings("[Play]\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(window->context().settings.playerPath, "zelt.ini"_ba);
    QCOMPARE(window->context().settings.defaultDrive, "z"_ba);
    QCOMPARE(control<DriveList>(*window, "Drive1")->currentLetter(), 'c');
}

// The player is cut, not refused: of 120 bytes the first 99 are kept and the other 21 are dropped,
// with no message.
void TestStartup::longPlayerIsCut()
{
    m_env->writeSettings("[Play]\r\nPlayer=" + QByteArray(120, 'p') + "\r\nDrive=c\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    QCOMPARE(window->context().settings.playerPath, QByteArray(99, 'p'));
}

// The setting's case does not matter, so "D" shows d. A letter without a drive, a link to nowhere
// and a digit all end on c.
void TestStartup::startDrive_data()
{
    QTest::addColumn<QByteArray>("drive");
    QTest::addColumn<char>("shown");
    QTest::newRow("d") << "d"_ba << 'd';
    QTest::newRow("capital D") << "D"_ba << 'd';
    QTest::newRow("no such drive") << "q"_ba << 'c';
    QTest::newRow("broken link") << "e"_ba << 'c';
    QTest::newRow("not a letter") << "7"_ba << 'c';
}

void TestStartup::startDrive()
{
    QFETCH(QByteArray, drive);
    // The link e points to a folder that is never made. It is there in every row, so the other
    // rows also show that a broken link does no harm to them.
    QFile::link(m_env->root() + u"/gone"_s, m_env->root() + u"/config/cadenzo/drives/e"_s);
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=" + drive + "\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    QVERIFY(m_dialogs->shown().isEmpty());
    QTEST(control<DriveList>(*window, "Drive1")->currentLetter(), "shown");
    // Whatever drive was chosen, the browser must stand at that drive's root.
    QCOMPARE(window->browser().folder(), window->browser().driveRoot());
}

// The words are separated by single spaces. For "d- e" the link d points to a missing folder and e
// to a new folder with e.mp3 in it.
void TestStartup::useDrives(const QString& letters)
{
    const QString links = m_env->configDir() + u"/drives/"_s;
    // Clears the links that init made. Removing a link leaves its target alone, so the folders of
    // c and d and their files are still there to be linked again.
    QVERIFY(QDir(links).removeRecursively() && QDir().mkpath(links));
    for (const QString& word : letters.split(u' ')) {
        const QChar letter = word.at(0);
        // For c and d this must be the path makeDrive gave them in init, since their folders are
        // not created here.
        QString target = m_env->root() + u"/drive-"_s + letter;
        if (word.endsWith(u'-')) {
            target = m_env->root() + u"/gone-"_s + letter;
        } else if (letter != u'c' && letter != u'd') {
            QVERIFY(QDir().mkpath(target));
            writeFile(target + u'/' + letter + u".mp3"_s, "x");
        }
        QVERIFY(QFile::link(target, links + letter));
    }
}

// Drive1, Dir1 and File1 show the same drive, and Scan walks that drive;
// where no drive opens, they show none and Scan says so.
void TestStartup::startDriveShownWholeWithoutC_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("shown"); // empty: no drive
    QTest::addColumn<QStringList>("files");

    const QStringList inD{u"A.MP3"_s, u"b.mp3"_s};
    // The choice goes from the setting's drive to c and then to the first drive that opens. For
    // table "d- e" and setting "z" there is no z and no c, d does not open, so e is shown.
    QTest::newRow("no c, a letter not in the table") << u"d e"_s << "z"_ba << u"d"_s << inD;
    QTest::newRow("no c, the setting's drive gone") << u"d e-"_s << "e"_ba << u"d"_s << inD;
    QTest::newRow("no c, the first drive gone")
        << u"d- e"_s << "z"_ba << u"e"_s << QStringList{u"e.mp3"_s};
    QTest::newRow("c, a letter not in the table")
        << u"c d"_s << "q"_ba << u"c"_s << QStringList{u"root.mp3"_s};
    QTest::newRow("no drive opens") << u"d- e-"_s << "d"_ba << QString() << QStringList();
}

// One letter has to agree in the drive box, the folder list, the file list, the browser and the
// result of Scan.
void TestStartup::startDriveShownWholeWithoutC()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, setting);
    QFETCH(QString, shown);
    QFETCH(QStringList, files);
    // The links must be in place before the window is built and loaded, because the start drive is
    // picked from them.
    useDrives(table);
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=" + setting + "\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    QVERIFY(m_dialogs->shown().isEmpty());

    const auto* drive1 = control<DriveList>(*window, "Drive1");
    const QStringList folders = itemTexts(*control<QListWidget>(*window, "Dir1"));
    QCOMPARE(itemTexts(*control<QListWidget>(*window, "File1")), files);
    // Taken before Scan, so the case with no drive can show that a failed Scan leaves the playlist
    // as it was.
    const QList<QByteArray> before = window->context().playlist.entries();
    click(*window, "scanbut1");
    // Without a drive the box has no current row, the folder list is empty, and Scan gives its
    // message instead of adding files.
    if (shown.isEmpty()) {
        QCOMPARE(drive1->currentIndex(), -1);
        QVERIFY(folders.isEmpty());
        QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Device not Available"_s});
        QCOMPARE(window->context().playlist.entries(), before);
        return;
    }
    const char letter = shown.at(0).toLatin1();
    // The root is read from the window's own drive table, so caption, first folder row and scanned
    // paths are all compared with the same path.
    const QString root = QString::fromStdString(drive1->table().find(letter)->root);
    QCOMPARE(drive1->currentLetter(), letter);
    QCOMPARE(drive1->currentText(), shown + u": ["_s + root + u']');
    QCOMPARE(folders.value(0), root);
    QCOMPARE(window->browser().driveLetter(), letter);
    QList<QByteArray> scanned;
    // The expected files lie straight in the root, so each full path is the root, a slash and the
    // name, in the order File1 lists them.
    for (const QString& file : files)
        scanned.append(QFile::encodeName(root + u'/' + file));
    QCOMPARE(window->context().playlist.entries(), scanned);
    QVERIFY(m_dialogs->shown().isEmpty());
}

// Both names are relative, so they lie in the current folder. The second playlist shows that Exit
// removes the temporary one by name and not every .m3u file.
void TestStartup::exitDeletesTemporaryPlaylist()
{
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    writeFile(u"templist.m3u"_s, "a.mp3\r\n");
    writeFile(u"keep.m3u"_s, "a.mp3\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    window->showCentred();
    // The window has to be really up before Exit, or the later check that it is not visible would
    // prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    click(*window, "closebut1");
    QVERIFY(!window->isVisible());
    QVERIFY(!QFile::exists(u"templist.m3u"_s));
    QVERIFY(QFile::exists(u"keep.m3u"_s));
    QVERIFY(m_dialogs->shown().isEmpty());
}

// A temporary playlist that was never written is a normal case: Exit must not complain about it.
// The recorded end stays at 0 because closing this way does not call it.
void TestStartup::exitWithoutTemporaryPlaylistIsQuiet()
{
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    window->show();
    click(*window, "closebut1");
    QVERIFY(!window->isVisible());
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(m_end->calls(), 0);
}

// Setup opened from the button starts with the saved player and writes the new one to the file.
void TestStartup::setupButtonOpensSetupInEditMode()
{
    m_env->writeSettings("[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n");
    auto window = makeWindow();
    QVERIFY(window->load());
    window->show();

    QString shownPlayer;
    m_dialogs->answerModal([&](QDialog& setup) {
        // Read before command1 is clicked, because the chosen file then takes the place of the old
        // text.
        shownPlayer = control<QLineEdit>(setup, "Text1")->text();
        m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/new"));
        click(setup, "command1");
        click(setup, "setupokbut");
    });
    // The click returns only after the dialog has been answered and closed, so shownPlayer is
    // already filled on the next line.
    click(*window, "setupbut1");
    QCOMPARE(shownPlayer, u"/usr/bin/old"_s);
    QCOMPARE(ReadSettingValue("Player", 100).text, "/usr/bin/new"_ba);
    // The window's copy is not refreshed until the next Play or start.
    QCOMPARE(window->context().settings.playerPath, "/usr/bin/old"_ba);
    QCOMPARE(m_end->calls(), 0);
}

// Closing the dialog is neither OK nor Cancel. The chosen player is not saved, yet the start goes
// on with the default values, where Cancel would have ended it.
void TestStartup::firstRunSetupClosedByWindowSystemGoesOn()
{
    m_dialogs->answerModal([this](QDialog& setup) {
        m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/mpg123"));
        click(setup, "command1");
        setup.close();
    });
    auto window = makeWindow();
    QVERIFY(window->load());
    QCOMPARE(m_end->calls(), 0);
    QCOMPARE(m_dialogs->messageTexts(), QStringList{u"Building Information File..."_s});
    QCOMPARE(window->context().settings.playerPath, "zelt.ini"_ba);
    QCOMPARE(window->context().settings.defaultDrive, "z"_ba);
    QCOMPARE(control<DriveList>(*window, "Drive1")->currentLetter(), 'c');
    QCOMPARE(window->windowTitle(), u"Cadenzo - [Untitled]"_s);
    // The next start is a first run again.
    QVERIFY(!SettingsFileExists());
}

void TestStartup::setupIsCentred_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::newRow("first run, on the screen") << true;
    QTest::newRow("Setup button, on the window") << false;
}

// The two rows differ in what the dialog is centred on. In a first run that is the free area of
// the screen, and from the button it is the window's frame.
void TestStartup::setupIsCentred()
{
    QFETCH(bool, firstRun);
    if (!firstRun)
        m_env->writeSettings("[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n");
    QRect shownAt;
    m_dialogs->answerModal([&](QDialog& setup) {
        // Measured inside the answer, while the dialog is up; after the click on axButton1 it is
        // closed. In a first run that click also makes load() return false.
        shownAt = setup.frameGeometry();
        click(setup, "axButton1");
    });
    auto window = makeWindow();
    if (firstRun) {
        QVERIFY(!window->load());
        const QRect screen = window->screen()->availableGeometry();
        QCOMPARE(shownAt.center(), screen.center());
        return;
    }
    QVERIFY(window->load());
    // Puts the window at a known place away from where it opened, so the dialog has to follow the
    // window's present position.
    window->move(40, 30);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    click(*window, "setupbut1");
    QCOMPARE(shownAt.center(), window->frameGeometry().center());
}

// The reason is the last part of the expected message. Where it is empty, load() has to succeed.
void TestStartup::lockAtStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: the window opens
    QTest::newRow("a file in the runtime folder's place")
        << u"file folder"_s << u"Not a directory"_s;
    QTest::newRow("folder") << u"folder"_s << u"It is a folder, not a regular file"_s;
    QTest::newRow("FIFO") << u"FIFO"_s << u"It is a FIFO, not a regular file"_s;
    QTest::newRow("empty leftover") << u"empty"_s << QString();
    QTest::newRow("garbage leftover") << u"garbage"_s << QString();
}

// Only a lock held by another instance is said to be one; any other failure
// names its reason, and a leftover file is simply taken over.
void TestStartup::lockAtStart()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    // The folder, the FIFO and the leftover files are put at this path, where m_instance from init
    // looks for its lock.
    const QString lock = SingleInstance::defaultLockPath();
    if (kind == u"file folder") {
        // A file where the runtime folder should be: no lock can be made, even by root.
        const QString notAFolder = m_env->root() + u"/not-a-folder"_s;
        writeFile(notAFolder, "x");
        // The instance is replaced before makeWindow, because the window is given a reference to
        // whatever m_instance holds at that moment.
        m_instance = std::make_unique<SingleInstance>(notAFolder + u"/cadenzo.lock"_s);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(lock));
    } else if (kind == u"FIFO") {
        // A FIFO can make a plain open for reading or writing wait for the other end, so load()
        // has to come back with a reason and not hang.
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    } else {
        // What is in a leftover file does not count: with no bytes or with unreadable ones, the
        // start goes through without a dialog.
        writeFile(lock, kind == u"garbage" ? "\x01\xfe garbage"_ba : QByteArray());
    }

    auto window = makeWindow();
    // One line covers both outcomes: an empty reason expects true and any other expects false.
    QCOMPARE(window->load(), reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY(m_dialogs->shown().isEmpty());
        QCOMPARE(m_end->calls(), 0);
        return;
    }
    QCOMPARE(m_end->calls(), 1);
    QCOMPARE(m_dialogs->messages().size(), 1);
    const MessageRequest shown = m_dialogs->messages().constFirst();
    // The path is asked of m_instance, so the text fits both the default lock and the one replaced
    // above.
    QCOMPARE(shown.text, u"Cadenzo cannot start: its lock file "_s + m_instance->lockPath() +
                             u" could not be created.\n\n"_s + reason);
    QCOMPARE(shown.icon, MessageIcon::Critical);
    QCOMPARE(shown.buttons, MessageButtons::Ok);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
