/*
 * Exercises SetupEditing, the logic behind the setup window, on a temporary settings file with
 * scripted dialogs. A test usually puts a settings file in place with store(), calls load(), may
 * choose a player, and then accepts or cancels. It compares the resulting file, the messages and
 * the number of times the program was asked to end. That count lives in m_end, which SetupEditing
 * reports to, and in these tests a message about a failed read or write goes with exactly one end.
 */
#include "commands/SetupEditing.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Shared starting point for rows that need existing settings; rows expecting no change compare the
// file with it byte for byte, CRLF included.
const QByteArray kStored = "[Play]\r\nPlayer=/usr/bin/old\r\nDrive=c\r\n";

} // namespace

// Setup's work without its window, on a private settings directory: what it
// reads, what OK writes, what Cancel and a failure end.
class TestSetupEditing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadReads_data();
    void loadReads();
    void acceptWrites_data();
    void acceptWrites();
    void cancelEndsOnlyAFirstRun_data();
    void cancelEndsOnlyAFirstRun();
    void chooserAsksForAPlayer();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    RecordingEnd m_end;

    // Sets up one of three cases: "folder" creates a directory where the settings file would be, a
    // null array leaves nothing there, and other content is written as the file. Null, not merely
    // empty, is what means a first run.
    void store(const QByteArray& settings) const
    {
        if (settings == "folder")
            QVERIFY(QDir().mkpath(m_env->settingsFile()));
        else if (!settings.isNull())
            m_env->writeSettings(settings);
    }
    // Gives a null array if there is no file, the same value the rows use for "no settings file".
    QByteArray settingsNow() const
    {
        return QFile::exists(m_env->settingsFile()) ? readFile(m_env->settingsFile())
                                                    : QByteArray();
    }
};

void TestSetupEditing::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Qt Test runs all rows on one test object, so without this the count of ends would carry over
    // from row to row.
    m_end = RecordingEnd();
}

void TestSetupEditing::cleanup()
{
    m_dialogs.reset();
    m_env.reset();
}

void TestSetupEditing::loadReads_data()
{
    QTest::addColumn<QByteArray>("settings"); // null: no settings file
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QByteArray>("drives");
    QTest::addColumn<QStringList>("messages"); // each one ends the program

    QTest::newRow("first run") << QByteArray() << true << false << QString() << QByteArray()
                               << QStringList();
    QTest::newRow("a folder named as the file is no file")
        << "folder"_ba << true << false << QString() << QByteArray() << QStringList();
    // The stored letter comes first, in its stored case, followed by 'c' as a second drive to try:
    // "D" gives "Dc".
    QTest::newRow("stored values") << "[Play]\r\nPlayer=/usr/bin/mpv\r\nDrive=D\r\n"_ba << true
                                   << true << u"/usr/bin/mpv"_s << "Dc"_ba << QStringList();
    // Over 300 characters, so a player path cut at a fixed length would show up.
    const QByteArray longPlayer = "/opt/" + QByteArray(300, 'x') + "/bin/player";
    QTest::newRow("a long player, whole")
        << "[Play]\r\nPlayer=" + longPlayer + "\r\nDrive=q\r\n"
        << true << true << QString::fromLatin1(longPlayer) << "qc"_ba << QStringList();
    // A missing key reads as the file's own name, the default the reads pass.
    QTest::newRow("keys missing") << "[Play]\r\n"_ba << true << true << u"zelt.ini"_s << "zc"_ba
                                  << QStringList();
    QTest::newRow("empty player")
        << "[Play]\nPlayer=\nDrive=c\n"_ba << false << true << QString() << QByteArray()
        << QStringList{u"An error occurred Accessing Settings File (Player Information)"_s};
    // The player is read before the drive, so "/p" is already shown when the drive fails. An empty
    // value is an error, unlike a missing key.
    QTest::newRow("empty drive")
        << "[Play]\nPlayer=/p\nDrive=\n"_ba << false << true << u"/p"_s << QByteArray()
        << QStringList{u"An error occurred Accessing Settings File (Drive Information)"_s};
}

void TestSetupEditing::loadReads()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, loaded);
    QFETCH(QStringList, messages);
    store(settings);
    SetupEditing editing(*m_dialogs, m_end);

    QCOMPARE(editing.load(), loaded);
    QTEST(editing.settingsFileExisted(), "existed");
    QTEST(editing.shownPlayer(), "player");
    QTEST(editing.drivesToTry(), "drives");
    QCOMPARE(editing.noPlayerChosen(), editing.shownPlayer().isEmpty());
    QCOMPARE(m_dialogs->messageTexts(), messages);
    for (const MessageRequest& shown : m_dialogs->messages()) {
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        QCOMPARE(shown.caption, u"Cadenzo"_s);
    }
    // A failed load ends the program once; a successful one, a first run included, doesn't end it.
    QCOMPARE(m_end.calls(), int(!loaded));
    QCOMPARE(editing.endedProgram(), !loaded);
    // Loading must not write: the file is the same afterwards, and a first run still has none.
    QCOMPARE(settingsNow(), settings == "folder" ? QByteArray() : settings);
}

void TestSetupEditing::acceptWrites_data()
{
    QTest::addColumn<QByteArray>("settings"); // null: no settings file
    QTest::addColumn<QString>("change");      // made before OK
    QTest::addColumn<QByteArray>("chosen");   // null: no choice asked; "-": cancelled
    QTest::addColumn<char>("drive");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("after");     // the settings file after; null: none
    QTest::addColumn<QStringList>("messages"); // each one ends the program

    // With no player to save, OK is refused quietly: no message, no end of the program and no file
    // created.
    QTest::newRow("first run, nothing chosen") << QByteArray() << QString() << QByteArray() << 'c'
                                               << false << QByteArray() << QStringList();
    QTest::newRow("first run, chosen")
        << QByteArray() << QString() << "/opt/players/mpg123"_ba << 'd' << true
        << "[Play]\r\nPlayer=/opt/players/mpg123\r\nDrive=d\r\n"_ba << QStringList();
    // Cancelling the chooser also drops the stored player from the editing state, so OK is
    // refused, but the file keeps its old value.
    QTest::newRow("choice cancelled")
        << kStored << QString() << "-"_ba << 'c' << false << kStored << QStringList();
    // No choice is made here, so the player written back is the one load() read, and only the
    // drive changes from c to e.
    QTest::newRow("stored player kept whole")
        << "[Play]\r\nPlayer=/opt/" + QByteArray(200, 'x') + "\r\nDrive=c\r\n"
        << QString() << QByteArray() << 'e' << true
        << "[Play]\r\nPlayer=/opt/" + QByteArray(200, 'x') + "\r\nDrive=e\r\n"
        << QStringList();
    QTest::newRow("new player") << kStored << QString() << "/usr/bin/new"_ba << 'c' << true
                                << "[Play]\r\nPlayer=/usr/bin/new\r\nDrive=c\r\n"_ba
                                << QStringList();
    // The player is written before the drive is found missing.
    QTest::newRow("no drive selected")
        << kStored << QString() << "/usr/bin/new"_ba << '\0' << false
        << "[Play]\r\nPlayer=/usr/bin/new\r\nDrive=c\r\n"_ba
        << QStringList{u"An error has occurred assigning the drive\n\nNo drive is selected"_s};
    // CI runs as root: the read-only file must be refused all the same.
    QTest::newRow("read-only file")
        << kStored << u"read-only"_s << QByteArray() << 'c' << false << kStored
        << QStringList{u"An error has occurred assigning the Player\n\nThe file is read-only"_s};
    // Written as is, this value would put a second line, "Drive=x", into the file. It is refused
    // before anything is written, so the file keeps both old values.
    QTest::newRow("player holding a line break")
        << kStored << QString() << "/opt/a\nDrive=x"_ba << 'c' << false << kStored
        << QStringList{u"An error has occurred assigning the Player\n\n"
                       "The value holds a line break"_s};
}

void TestSetupEditing::acceptWrites()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, change);
    QFETCH(QByteArray, chosen);
    QFETCH(char, drive);
    QFETCH(bool, accepted);
    QFETCH(QStringList, messages);
    store(settings);
    SetupEditing editing(*m_dialogs, m_end);
    QVERIFY(editing.load());
    // "-" stands for opening the chooser and cancelling it, while a null value skips the chooser
    // altogether. The reply has to be queued before selectPlayer() asks for it.
    if (chosen == "-") {
        m_dialogs->cancelFile();
        editing.selectPlayer();
        QCOMPARE(editing.shownPlayer(), u"No Player Selected"_s);
        QVERIFY(editing.noPlayerChosen());
    } else if (!chosen.isNull()) {
        m_dialogs->answerFile(ScriptedDialogs::chosenFile(chosen));
        editing.selectPlayer();
        QCOMPARE(editing.shownPlayer(), QString::fromUtf8(chosen));
        QVERIFY(!editing.noPlayerChosen());
    }
    // Done only after store() and load(), since store() itself has to write the file.
    if (change == u"read-only"_s)
        QVERIFY(QFile::setPermissions(m_env->settingsFile(), QFile::ReadOwner));

    QCOMPARE(editing.accept(drive), accepted);
    QTEST(settingsNow(), "after");
    QCOMPARE(m_dialogs->messageTexts(), messages);
    // A refusal without a message must not end the program, while each row with a message expects
    // exactly one end.
    QCOMPARE(m_end.calls(), int(!messages.isEmpty()));
    QCOMPARE(editing.endedProgram(), !messages.isEmpty());
}

void TestSetupEditing::cancelEndsOnlyAFirstRun_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("ends");
    // Without stored settings there is nothing to run with, so cancelling ends the program; with
    // them it can carry on.
    QTest::newRow("first run") << QByteArray() << 1;
    QTest::newRow("settings stored") << kStored << 0;
}

void TestSetupEditing::cancelEndsOnlyAFirstRun()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, ends);
    store(settings);
    SetupEditing editing(*m_dialogs, m_end);
    QVERIFY(editing.load());
    // A new player is chosen before cancelling, so that a choice written too early would show up
    // in the settings file.
    m_dialogs->answerFile(ScriptedDialogs::chosenFile("/usr/bin/new"));
    editing.selectPlayer();

    editing.cancel();
    QCOMPARE(m_end.calls(), ends);
    QCOMPARE(editing.endedProgram(), ends == 1);
    QCOMPARE(settingsNow(), settings);
    QVERIFY(m_dialogs->messages().isEmpty());
}

void TestSetupEditing::chooserAsksForAPlayer()
{
    SetupEditing editing(*m_dialogs, m_end);
    QVERIFY(editing.load());
    // A cancelled chooser is still recorded, and a first-run load shows no message, so the file
    // request is the one entry in shown().
    m_dialogs->cancelFile();
    editing.selectPlayer();
    QCOMPARE(m_dialogs->shown().size(), 1);
    const FileDialogRequest& asked = m_dialogs->shown().constFirst().file;
    QCOMPARE(asked.mode, FileDialogRequest::Mode::Open);
    QCOMPARE(asked.typeIndex, 1);
    // The filter alternates a description and its file pattern, separated by '|', giving four
    // pairs whose order is part of the check.
    QCOMPARE(asked.filter,
             u"Winamp Executable (Winamp.exe)|winamp.exe|Sonique Executable (sonique.exe)|"
             "sonique.exe|Windows Media Player 5 Executable (mplayer2.exe)|mplayer2.exe|"
             "Kjofol Executable (kjofol.exe)|kjofol.exe"_s);
}

QTEST_GUILESS_MAIN(TestSetupEditing)
#include "tst_setupediting.moc"
