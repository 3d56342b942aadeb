/*
 * Opens the Setup dialog in a private environment, works its buttons and then looks at the
 * settings file, the recorded messages and the count of requests to end the program. Without a
 * settings file the dialog is in its first run, where Cancel ends the program; with one it edits
 * stored values, and Cancel merely closes it. A test that wants the second mode must therefore
 * write the file before makeDialog(). Answers for the chooser have to be set before the click that
 * opens it.
 */
#include "dialogs/frmsetup.h"
#include "files/SettingsFile.h"
#include "platform/DriveList.h"
#include "support/Contrast.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString playerBox(const frmsetup& dialog)
{
    return control<QLineEdit>(dialog, "Text1")->text();
}

} // namespace

// The Setup dialog driven through its own controls, with the chooser and the
// message boxes answered by the scripted double.
class TestSetupDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunShowsNothingChosen();
    void firstRunOkBeforeChoiceDoesNothing();
    void firstRunChooseThenOkWritesBoth();
    void firstRunCancelEndsProgram();
    void cancelledChoiceLeavesNoPlayer_data();
    void cancelledChoiceLeavesNoPlayer();
    void chooserAsksWithItsFilter();
    void editModeShowsStoredValues();
    void editModeOkKeepsLongPlayerWhole();
    void editModeCancelWritesNothing();
    void unavailableStoredDriveFallsBackToC();
    void loadErrorsEndProgram_data();
    void loadErrorsEndProgram();
    void failedWriteEndsProgram_data();
    void failedWriteEndsProgram();
    void escapeActsAsCancel();
    void windowSystemCloseEndsNothing_data();
    void windowSystemCloseEndsNothing();
    void boxesAreWhiteOnDarkGreen_data();
    void boxesAreWhiteOnDarkGreen();
    void playerBoxIsReadable();

private:
    // The dialog under test uses m_dialogs and m_end through its Services, so it must be gone
    // before cleanup(). Each test holds it in a local variable, which sees to that.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    RecordingEnd m_end;
    // What makeDrive returned for d; the drive list shows it in brackets after the letter.
    QString m_driveD;

    // Loads before showing, as the fields are filled by load(). Its result is dropped here, so a
    // test about a failing load has to build the dialog itself.
    std::unique_ptr<frmsetup> makeDialog()
    {
        auto dialog = std::make_unique<frmsetup>(Services{*m_dialogs, m_end}, nullptr);
        dialog->load();
        dialog->show();
        return dialog;
    }
};

// Runs before each test and each data row, so no settings file, answer or end count carries over.
// Only c and d exist as drives, which makes a stored q unavailable.
void TestSetupDialog::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->makeDrive('c');
    m_driveD = m_env->makeDrive('d');
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_end = RecordingEnd();
}

void TestSetupDialog::cleanup()
{
    m_dialogs.reset();
    m_env.reset();
}

void TestSetupDialog::firstRunShowsNothingChosen()
{
    auto dialog = makeDialog();
    QVERIFY(!dialog->settingsFileExisted());
    QCOMPARE(dialog->windowTitle(), u"Cadenzo - Setup"_s);
    // The box is empty at first; the text "No Player Selected" appears only after a cancelled
    // choice. noPlayerChosen() has to be true in both cases.
    QCOMPARE(playerBox(*dialog), QString());
    QVERIFY(dialog->noPlayerChosen());
    QVERIFY(!control(*dialog, "Text1")->isEnabled());
}

// OK without a player is ignored: the dialog stays open, and neither a file nor an end of the
// program results.
void TestSetupDialog::firstRunOkBeforeChoiceDoesNothing()
{
    auto dialog = makeDialog();
    click(*dialog, "setupokbut");
    QVERIFY(dialog->isVisible());
    QVERIFY(!SettingsFileExists());
    QCOMPARE(m_end.calls(), 0);
}

void TestSetupDialog::firstRunChooseThenOkWritesBoth()
{
    auto dialog = makeDialog();
    m_dialogs->answerFile(ScriptedDialogs::chosenFile("/opt/players/mpg123"));
    click(*dialog, "command1");
    QCOMPARE(playerBox(*dialog), u"/opt/players/mpg123"_s);
    QVERIFY(!dialog->noPlayerChosen());

    auto* drives = control<DriveList>(*dialog, "Drive1");
    // The entry is found by its full label, such as "d: [name]", so the test also fails if the
    // list builds its labels in another way.
    drives->setCurrentIndex(drives->findText(u"d: ["_s + m_driveD + u']'));
    click(*dialog, "setupokbut");

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
    // The whole file is compared, which fixes the section, the order of the keys, the CRLF line
    // ends and the lower-case drive letter.
    QCOMPARE(readFile(m_env->settingsFile()),
             "[Play]\r\nPlayer=/opt/players/mpg123\r\nDrive=d\r\n"_ba);
    QCOMPARE(m_end.calls(), 0);
}

void TestSetupDialog::firstRunCancelEndsProgram()
{
    // A player is chosen first to show that the choice alone stores nothing: Cancel still ends the
    // program, once, and leaves no file and no message behind.
    auto dialog = makeDialog();
    m_dialogs->answerFile(ScriptedDialogs::chosenFile("/opt/p"));
    click(*dialog, "command1");
    click(*dialog, "axButton1");
    QCOMPARE(m_end.calls(), 1);
    QVERIFY(dialog->endedProgram());
    QVERIFY(!SettingsFileExists());
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestSetupDialog::cancelledChoiceLeavesNoPlayer_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::newRow("first run") << false;
    QTest::newRow("edit") << true;
}

void TestSetupDialog::cancelledChoiceLeavesNoPlayer()
{
    // In edit mode a player is already stored. Cancelling the chooser drops it from the dialog all
    // the same, so OK is blocked just as in a first run.
    QFETCH(bool, editMode);
    const QByteArray stored = "[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n";
    if (editMode)
        m_env->writeSettings(stored);
    auto dialog = makeDialog();
    m_dialogs->cancelFile();
    click(*dialog, "command1");
    QCOMPARE(playerBox(*dialog), u"No Player Selected"_s);
    QVERIFY(dialog->noPlayerChosen());

    click(*dialog, "setupokbut");
    QVERIFY(dialog->isVisible());

    // A new choice makes OK work again.
    m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/new"));
    click(*dialog, "command1");
    QVERIFY(!dialog->noPlayerChosen());
    click(*dialog, "setupokbut");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ReadSettingValue("Player", 100).text, "/usr/bin/new"_ba);
}

void TestSetupDialog::chooserAsksWithItsFilter()
{
    auto dialog = makeDialog();
    m_dialogs->cancelFile();
    click(*dialog, "command1");
    QCOMPARE(m_dialogs->shown().size(), 1);
    const FileDialogRequest& asked = m_dialogs->shown().constFirst().file;
    QCOMPARE(asked.mode, FileDialogRequest::Mode::Open);
    QCOMPARE(asked.typeIndex, 1);
    // Descriptions and patterns alternate, parted by bars. The u prefix and the _s suffix hold for
    // all the joined pieces of the literal.
    QCOMPARE(asked.filter,
             u"Winamp Executable (Winamp.exe)|winamp.exe|Sonique Executable (sonique.exe)|"
             "sonique.exe|Windows Media Player 5 Executable (mplayer2.exe)|mplayer2.exe|"
             "Kjofol Executable (kjofol.exe)|kjofol.exe"_s);
}

void TestSetupDialog::editModeShowsStoredValues()
{
    m_env->writeSettings("[Play]\r\nPlayer=/usr/bin/mpv\r\nDrive=D\r\n");
    auto dialog = makeDialog();
    QVERIFY(dialog->settingsFileExisted());
    QCOMPARE(playerBox(*dialog), u"/usr/bin/mpv"_s);
    QVERIFY(!dialog->noPlayerChosen());
    // The file holds a capital D; the drive list reports its letter in lower case.
    QCOMPARE(control<DriveList>(*dialog, "Drive1")->currentLetter(), 'd');
}

// The player path is 86 bytes long. OK without any change must write back all of it, so neither
// reading nor showing the value may shorten it.
void TestSetupDialog::editModeOkKeepsLongPlayerWhole()
{
    const QByteArray longPlayer = "/opt/" + QByteArray(70, 'x') + "/bin/player";
    m_env->writeSettings("[Play]\r\nPlayer=" + longPlayer + "\r\nDrive=d\r\n");
    auto dialog = makeDialog();
    click(*dialog, "setupokbut");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(readFile(m_env->settingsFile()), "[Play]\r\nPlayer=" + longPlayer + "\r\nDrive=d\r\n");
}

void TestSetupDialog::editModeCancelWritesNothing()
{
    const QByteArray stored = "[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n";
    m_env->writeSettings(stored);
    auto dialog = makeDialog();
    m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/new"));
    click(*dialog, "command1");
    click(*dialog, "axButton1");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_end.calls(), 0);
    // The new player was shown in the box but belongs to the dialog only; nothing reaches the file
    // before OK.
    QCOMPARE(readFile(m_env->settingsFile()), stored);
}

// The fallback to c happens without a message, and the file changes only when OK is pressed, which
// then stores c in place of q.
void TestSetupDialog::unavailableStoredDriveFallsBackToC()
{
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=q\r\n");
    auto dialog = makeDialog();
    QCOMPARE(control<DriveList>(*dialog, "Drive1")->currentLetter(), 'c');
    QVERIFY(m_dialogs->messages().isEmpty());
    click(*dialog, "setupokbut");
    QCOMPARE(ReadSettingValue("Drive", 2).text, "c"_ba);
}

void TestSetupDialog::loadErrorsEndProgram_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // A key that is present but has no value counts as an error. Each row empties one key and
    // leaves the other filled, so the message must name the right one.
    QTest::newRow("empty player")
        << "[Play]\nPlayer=\nDrive=c\n"_ba
        << u"An error occurred Accessing Settings File (Player Information)"_s;
    QTest::newRow("empty drive")
        << "[Play]\nPlayer=/p\nDrive=\n"_ba
        << u"An error occurred Accessing Settings File (Drive Information)"_s;
}

void TestSetupDialog::loadErrorsEndProgram()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    m_env->writeSettings(file);
    // Built by hand because load() has to return false here; the dialog is never shown.
    frmsetup dialog({*m_dialogs, m_end}, nullptr);
    QVERIFY(!dialog.load());
    QCOMPARE(m_end.calls(), 1);
    // One failure gives one message and one end of the program, even though a second value would
    // still be left to read.
    QCOMPARE(m_dialogs->messages().size(), 1);
    const MessageRequest shown = m_dialogs->messages().constFirst();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.caption, u"Cadenzo"_s);
    QCOMPARE(shown.icon, MessageIcon::Exclamation);
    QCOMPARE(shown.buttons, MessageButtons::Ok);
}

void TestSetupDialog::failedWriteEndsProgram_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("chosen"); // empty: no new choice
    QTest::addColumn<QString>("reason");

    QTest::newRow("read-only file") << u"read-only"_s << QByteArray() << u"The file is read-only"_s;
    QTest::newRow("disk full") << u"full"_s << QByteArray() << u"File too large"_s;
    // The pipe and the dangling link offer no stored player, so a choice is needed before OK does
    // anything.
    QTest::newRow("named pipe") << u"pipe"_s << "/usr/bin/mpv"_ba
                                << u"It is not an ordinary file"_s;
    QTest::newRow("dangling link")
        << u"dangling"_s << "/usr/bin/mpv"_ba << u"The link points to a file that does not exist"_s;
    // Written as it stands, this path would add a Drive line of its own to the file. The setup
    // name "stored" matches no special case below and means an ordinary file.
    QTest::newRow("player path holding a line break")
        << u"stored"_s << "/opt/a\nDrive=x"_ba << u"The value holds a line break"_s;
}

// The message names the reason after its own text; the file stays as it was.
void TestSetupDialog::failedWriteEndsProgram()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, chosen);
    QFETCH(QString, reason);
    const QByteArray stored = "[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n";
    const QString dotfile = m_env->root() + u"/dotfiles/zelt.ini"_s;
    if (setup == u"pipe"_s) {
        // writeSettings() is not called on this path, so the folder must be made first or mkfifo
        // would fail.
        QVERIFY(QDir().mkpath(m_env->configDir()));
        QCOMPARE(::mkfifo(QFile::encodeName(m_env->settingsFile()).constData(), 0644), 0);
    } else if (setup == u"dangling"_s) {
        QVERIFY(QDir().mkpath(m_env->configDir()));
        // The link is made without its target, and dotfile must still not exist after the failed
        // save.
        QVERIFY(QFile::link(dotfile, m_env->settingsFile()));
    } else {
        m_env->writeSettings(stored);
    }
    // Permissions are taken away only after the stored text has been written.
    if (setup == u"read-only"_s)
        QFile::setPermissions(m_env->settingsFile(), QFile::ReadOwner);

    auto dialog = makeDialog();
    if (!chosen.isEmpty()) {
        m_dialogs->answerFile(ScriptedDialogs::chosenFile(chosen));
        click(*dialog, "command1");
    }
    {
        // The stored file has 38 bytes, so a limit of 16 makes the save fail with "File too
        // large". The block keeps the limit to this one click and away from the checks that
        // follow.
        FileSizeLimit limit(setup == u"full"_s ? 16 : RLIM_INFINITY);
        click(*dialog, "setupokbut");
    }
    QCOMPARE(m_dialogs->messageTexts(),
             QStringList{u"An error has occurred assigning the Player\n\n"_s + reason});
    QCOMPARE(m_dialogs->messages().constFirst().icon, MessageIcon::Exclamation);
    QCOMPARE(m_end.calls(), 1);
    if (setup == u"pipe"_s) {
        // The pipe is examined with lstat and not read, because opening a pipe that has no writer
        // would block the test. It must still be a pipe, not an ordinary file put in its place.
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(m_env->settingsFile()).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    } else if (setup == u"dangling"_s) {
        // A save must neither replace the link nor create the file it points to.
        QVERIFY(QFileInfo(m_env->settingsFile()).isSymLink());
        QVERIFY(!QFileInfo::exists(dotfile));
    } else {
        QCOMPARE(readFile(m_env->settingsFile()), stored);
    }
    // A failed save may leave no temporary file behind. The System filter is needed because Qt
    // lists pipes and broken links only with it.
    QCOMPARE(QDir(m_env->configDir()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{u"zelt.ini"_s});
}

// Escape takes the same way as the Cancel button, so in a first run it ends the program once.
void TestSetupDialog::escapeActsAsCancel()
{
    auto dialog = makeDialog();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCOMPARE(m_end.calls(), 1);
    QVERIFY(!SettingsFileExists());
}

void TestSetupDialog::windowSystemCloseEndsNothing_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::newRow("first run") << false;
    QTest::newRow("edit") << true;
}

// Neither OK nor Cancel: nothing is written and the program goes on.
void TestSetupDialog::windowSystemCloseEndsNothing()
{
    QFETCH(bool, editMode);
    const QByteArray stored = "[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n";
    if (editMode)
        m_env->writeSettings(stored);
    auto dialog = makeDialog();
    m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/new"));
    click(*dialog, "command1");

    // close() is the way of the window frame. The result is Rejected as for Cancel, but the
    // program is not ended, even in a first run.
    QVERIFY(dialog->close());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->endedProgram());
    QCOMPARE(m_end.calls(), 0);
    // The file exists afterwards exactly when the test wrote it before: the chosen player creates
    // none in a first run and changes none in edit mode.
    QCOMPARE(SettingsFileExists(), editMode);
    if (editMode)
        QCOMPARE(readFile(m_env->settingsFile()), stored);
}

void TestSetupDialog::boxesAreWhiteOnDarkGreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("drive box") << u"Drive1"_s;
    QTest::newRow("player box") << u"Text1"_s;
    QTest::newRow("player label") << u"Label1"_s;
}

void TestSetupDialog::boxesAreWhiteOnDarkGreen()
{
    QFETCH(QString, name);
    m_env->writeSettings("[Play]\r\nPlayer=/usr/bin/mpv\r\nDrive=d\r\n");
    auto dialog = makeDialog();
    QWidget* box = control(*dialog, name.toLatin1().constData());
    QVERIFY(box);
    const QImage painted = box->grab().toImage();
    // Everything the box paints is the dark green face or the white of its text.
    int face = 0, light = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QColor c = painted.pixelColor(x, y);
            // The ranges leave room for slight differences in shade. Blended pixels at the edges
            // of letters may fall into neither group, which is why the two counts need not add up
            // to the whole.
            if (c.red() < 40 && c.green() >= 40 && c.green() < 110 && c.blue() < 40)
                ++face;
            else if (c.lightness() > 150 && c.red() > 150 && c.blue() > 150)
                ++light;
        }
    }
    const int all = painted.width() * painted.height();
    // Face pixels must fill more than half of the box, and at least one light pixel shows that
    // text was painted at all. A failure prints both numbers.
    QVERIFY2(face > all / 2, qPrintable(u"face %1 of %2"_s.arg(face).arg(all)));
    QVERIFY(light > 0);
}

void TestSetupDialog::playerBoxIsReadable()
{
    m_env->writeSettings("[Play]\r\nPlayer=/usr/bin/mpv\r\nDrive=d\r\n");
    auto dialog = makeDialog();
    auto* box = control<QLineEdit>(*dialog, "Text1");
    QVERIFY(!box->isEnabled() || box->isReadOnly());
    // The contrast is measured twice, from the palette and from painted pixels, since a style may
    // paint a disabled box in other colours than its palette suggests.
    QVERIFY2(contrast::ofPalette(*box) >= 4.5,
             qPrintable(QString::number(contrast::ofPalette(*box))));
    QVERIFY2(contrast::ofPixels(*box) >= 4.5,
             qPrintable(QString::number(contrast::ofPixels(*box))));
}

QTEST_MAIN(TestSetupDialog)
#include "tst_setupdialog.moc"
