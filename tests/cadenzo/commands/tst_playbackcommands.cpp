/*
 * Runs Play and the double-click's play on a throwaway environment, with a recorder standing in
 * for the process start, so the checks see the exact program and argument bytes. A test usually
 * makes a player file, lets startWith() write the settings and fill the playlist, and then calls
 * play() or playSelected(). What follows is compared: the recorded starts, the messages shown, the
 * bytes of templist.m3u in the work folder and the player held in the settings. The environment,
 * the world and the recorder are shared members, renewed around each test row.
 */
#include "commands/PlaybackCommands.h"
#include "drives/DriveTable.h"
#include "files/PlaylistFile.h"
#include "files/SettingsFile.h"
#include "seams/PlayerStarter.h"
#include "support/ByteFiles.h"
#include "support/CommandWorld.h"
#include "support/LineBreakMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Words = QList<QByteArray>;

namespace {

// Entries no shell could be handed safely.
const Words kHostile = {
    "/m/a  b.mp3", "/m/it's \"live\".mp3", "/m/a; touch pwned", "$(touch pwned)`id`",
    "-rf",         "/m/caf\xe9\xff.mp3"};

// The player's start as the command asks for it: each program with its
// arguments, written down in place of a process.
class StarterDouble : public PlayerStarter {
public:
    QList<Words> starts; // the program first

    // The program and its arguments arrive as separate byte strings, so nothing here splits or
    // quotes them. The default-made Result is returned for any program, and the tests that expect
    // no dialog rely on it counting as success.
    fileio::Result start(const QByteArray& program, const QList<QByteArray>& arguments) override
    {
        // One start becomes one list, for example {"/…/bin/rec", "templist.m3u"}, so a test can
        // compare number, order and arguments in one go.
        starts.append(Words{program} + arguments);
        return {};
    }
};

} // namespace

// Play and playSelected on the command world: what the player is handed, the
// temporary playlist, the player read again on Play, and what stops a start.
class TestPlaybackCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playSelectedHandsTheEntry_data();
    void playSelectedHandsTheEntry();
    void entriesThatAreNoFileNames_data();
    void entriesThatAreNoFileNames();
    void playerText_data();
    void playerText();
    void emptyPlaylistStartsNothing();
    void emptyPlayerValueKeepsTheHeldPlayer();
    void newPlayerReachesPlaySelectedAfterPlay();
    void temporaryPlaylistThatCannotBeWrittenIsSaid();
    void lineBreakEntryIsNotPlayed_data();
    void lineBreakEntryIsNotPlayed();
    void playReplacesWhatStandsAtTheTemporaryName_data();
    void playReplacesWhatStandsAtTheTemporaryName();

private:
    // An executable file at `path` (relative to the test root): a player that exists.
    QByteArray player(const QString& path);
    // The settings name `playerValue`, held as startup read it; the list holds
    // `entries` as read from a playlist file in the current folder.
    void startWith(const QByteArray& playerValue, const Words& entries);
    QByteArray work(const char* name) const;
    // A new command object is made for each call, so whatever one call leaves for the next, such
    // as a newly read player, must live in the world's context.
    void play() { PlaybackCommands(m_world->context, m_starter).play(); }
    void playSelected(int position);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CommandWorld> m_world;
    StarterDouble m_starter;
};

// The environment comes first and the world second, and cleanup() takes them down in the opposite
// order, so the world does not outlive the environment it was made in.
void TestPlaybackCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_world = std::make_unique<CommandWorld>();
    // The recorder is a plain member of the one test object that runs all rows, so starts from an
    // earlier row would otherwise still be in it.
    m_starter.starts.clear();
}

void TestPlaybackCommands::cleanup()
{
    m_world.reset();
    m_env.reset();
}

// Makes the folders on the way, writes a small script and returns its full path as bytes, the form
// in which starts are recorded. The script itself does not run, because the recorder takes the
// place of the process.
QByteArray TestPlaybackCommands::player(const QString& path)
{
    const QString full = m_env->root() + u'/' + path;
    QDir().mkpath(QFileInfo(full).path());
    writeFile(full, "#!/bin/sh\n");
    // writeFile() is given content and no mode, so the execute permission that makes the file a
    // usable player is set here.
    QFile::setPermissions(full, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    return QFile::encodeName(full);
}

QByteArray TestPlaybackCommands::work(const char* name) const
{
    return QFile::encodeName(m_env->workDir()) + '/' + name;
}

// Sets up two copies of the player: the one in the settings file and the one held in memory. Tests
// that rewrite the file afterwards make the two differ and can tell which one was used.
void TestPlaybackCommands::startWith(const QByteArray& playerValue, const Words& entries)
{
    m_env->writeSettings("[Play]\r\nPlayer=" + playerValue + "\r\nDrive=c\r\n");
    // The held value comes through the settings reader and not straight from playerValue, so
    // quotes and blanks around it are treated as that reader treats them.
    m_world->settings.playerPath = ReadSettingValue("Player", 100).text;
    // The second argument is the list's folder, from which relative entries are resolved.
    m_world->playlist.setEntries(entries, QFile::encodeName(m_env->workDir()));
}

void TestPlaybackCommands::playSelected(int position)
{
    m_world->playlist.selection().selectOnly(position);
    PlaybackCommands(m_world->context, m_starter).playSelected();
}

void TestPlaybackCommands::playSelectedHandsTheEntry_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("handed");
    // A relative entry goes from the list's folder (%w), so one that starts with
    // a dash is no longer read as an option.
    const Words handed = {
        "/m/a  b.mp3", "/m/it's \"live\".mp3", "/m/a; touch pwned", "%w/$(touch pwned)`id`",
        "%w/-rf",      "/m/caf\xe9\xff.mp3"};
    // The row number doubles as the position to select. Row names are the entries in hex, since
    // some hold bytes that are not text: "-rf" becomes "2d7266".
    for (int row = 0; row < kHostile.size(); ++row)
        QTest::newRow(kHostile[row].toHex().constData()) << row << handed[row];
}

void TestPlaybackCommands::playSelectedHandsTheEntry()
{
    QFETCH(int, row);
    QFETCH(QByteArray, handed);
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, kHostile);
    // All the hostile entries are in the list and one is selected, so a wrong position would show
    // up as another entry's name.
    playSelected(row);
    // Qt Test runs the _data function before init(), when there is no environment yet, so the
    // folder is left as %w there and filled in here.
    handed.replace("%w", QFile::encodeName(m_env->workDir()));
    QCOMPARE(m_starter.starts, (QList<Words>{{rec, handed}}));
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

void TestPlaybackCommands::entriesThatAreNoFileNames_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("handed"); // %w the list's folder, %x the folder of drive x
    for (const char* url : {"http://radio.example/stream", "https://host:8000/a.mp3?x=1",
                            "rtsp://host/live", "mms://host/radio"})
        QTest::newRow(url) << QByteArray(url) << QByteArray(url);
    // Percent escapes decode to bytes, not to text: %20 gives a blank and %E9 the single byte E9,
    // which is not valid UTF-8 on its own.
    QTest::newRow("file:// URI") << "file:///m/a%20b%E9.mp3"_ba
                                 << "/m/a b\xe9.mp3"_ba;
    // An empty host and localhost both mean this machine. The next row names another host, so its
    // URI is handed over as it stands.
    QTest::newRow("file:// URI, localhost") << "file://localhost/m/a.mp3"_ba
                                            << "/m/a.mp3"_ba;
    QTest::newRow("file:// URI, another machine") << "file://server/m/a.mp3"_ba
                                                  << "file://server/m/a.mp3"_ba;
    // Drive letters match without regard to case: the table has x, the entry says X:. The
    // backslashes turn into slashes below that drive's folder.
    QTest::newRow("Windows path") << "X:\\Music\\a.mp3"_ba
                                  << "%x/Music/a.mp3"_ba;
    QTest::newRow("Windows path, /") << "x:/Music/a.mp3"_ba
                                     << "%x/Music/a.mp3"_ba;
    QTest::newRow("file:// URI, Windows path") << "file:///x:/Music/a.mp3"_ba
                                               << "%x/Music/a.mp3"_ba;
    // The test's table knows c and x, so q: leads nowhere and the text is handed over unchanged.
    QTest::newRow("Windows path, no such drive") << "q:\\a.mp3"_ba
                                                 << "q:\\a.mp3"_ba;
    QTest::newRow("relative with \\, found with /") << "audio\\a.mp3"_ba
                                                    << "%w/audio/a.mp3"_ba;
    // Both work/odd\name.mp3 and work/odd/name.mp3 exist for this row. The name as written wins,
    // because a backslash is an ordinary character in a file name here.
    QTest::newRow("relative with \\, found as written") << "odd\\name.mp3"_ba
                                                        << "%w/odd\\name.mp3"_ba;
    // With neither reading found, the backslash stays, but the entry is still placed in the list's
    // folder.
    QTest::newRow("relative with \\, found nowhere") << "gone\\a.mp3"_ba
                                                     << "%w/gone\\a.mp3"_ba;
}

// Play's temporary playlist and the double-click hand the player the same name.
void TestPlaybackCommands::entriesThatAreNoFileNames()
{
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, handed);
    const QByteArray rec = player(u"bin/rec"_s);
    const QByteArray x = QFile::encodeName(m_env->root()) + "/x";
    QVERIFY(QDir().mkpath(QFile::decodeName(x + "/Music")));
    touchFile(x + "/Music/a.mp3", "x");
    for (const char* folder : {"audio", "odd"})
        QVERIFY(QDir().mkpath(QFile::decodeName(work(folder))));
    for (const char* file : {"audio/a.mp3", "odd\\name.mp3", "odd/name.mp3"})
        touchFile(work(file), "x");
    // c stands for the whole file system and x for a folder under the test root, so the %x rows
    // can be told from a plain path.
    m_world->playlist.setDriveTable(drives::DriveTable({{'c', "/"}, {'x', x.toStdString()}}));
    startWith(rec, {entry});
    handed.replace("%w", QFile::encodeName(m_env->workDir())).replace("%x", x);

    play();
    playSelected(0);
    QCOMPARE(readFileBytes(work("templist.m3u")), encodeM3u({handed}));
    // Play hands over the bare name templist.m3u, which means something only in the work folder,
    // where the file compared above lies. The selected entry goes out as a full name.
    QCOMPARE(m_starter.starts, (QList<Words>{{rec, "templist.m3u"}, {rec, handed}}));
    QVERIFY(m_world->dialogs.shown().isEmpty());
    // The conversion happens on the way to the player; the list keeps the entry as it was read.
    QCOMPARE(m_world->playlist.entry(0), entry);
}

void TestPlaybackCommands::playerText_data()
{
    QTest::addColumn<QString>("program");  // the player's place
    QTest::addColumn<QByteArray>("value"); // the Player value, %1 for the player
    QTest::addColumn<Words>("options");
    // The quotes go first and the blanks inside them after, leaving just the path.
    QTest::newRow("blanks around, quoted") << u"bin/rec"_s << "\"  %1 \""_ba << Words{};
    // Quotes group words and are dropped, and $b is not expanded: the value yields the three
    // options --flag, two words and a$b.
    QTest::newRow("options") << u"bin/rec"_s << "%1 --flag \"two words\" 'a$b'"_ba
                             << Words{"--flag", "two words", "a$b"};
    // Without quotes the value could also be read as a program "…/bin/My" with an argument. The
    // whole text names an existing file, and it is expected to be taken as the program.
    QTest::newRow("path with blanks, unquoted") << u"bin/My Player/rec"_s << "%1"_ba << Words{};
    QTest::newRow("path with blanks, quoted, options")
        << u"bin/My Player/rec"_s << "'%1' -q"_ba << Words{"-q"};
}

void TestPlaybackCommands::playerText()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, value);
    QFETCH(Words, options);
    const QByteArray rec = player(program);
    startWith(value.replace("%1", rec), {"/m/a.mp3"});
    play();
    // The options from the settings come between the program and the playlist name.
    QCOMPARE(m_starter.starts, QList<Words>{Words{rec} + options + Words{"templist.m3u"}});
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

void TestPlaybackCommands::emptyPlaylistStartsNothing()
{
    startWith(player(u"bin/rec"_s), {});
    play();
    const QList<MessageRequest> shown = m_world->dialogs.messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, u"No Songs Selected to Play"_s);
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(shown[0].buttons, MessageButtons::Ok);
    // The check for an empty list has to come before the writing, or an empty temporary playlist
    // would be left behind.
    QVERIFY(!QFile::exists(QFile::decodeName(work("templist.m3u"))));
    QVERIFY(m_starter.starts.isEmpty());
}

// Rewrites the file after the held player was read from it. Play then finds no value, says so
// once, and still starts with the player it held.
void TestPlaybackCommands::emptyPlayerValueKeepsTheHeldPlayer()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    m_env->writeSettings("[Play]\r\nPlayer=\r\nDrive=c\r\n");
    play();
    QCOMPARE(m_world->dialogs.messageTexts(), QStringList{u"An error has occurred"_s});
    QCOMPARE(m_world->dialogs.messages()[0].icon, MessageIcon::Exclamation);
    QCOMPARE(m_starter.starts, (QList<Words>{{rec, "templist.m3u"}}));
    QCOMPARE(m_world->settings.playerPath, rec);
}

// The file already names the second player before the first call. The double-click does not read
// the file, so it still starts the first; Play reads it and stores the second, which the last
// double-click then uses.
void TestPlaybackCommands::newPlayerReachesPlaySelectedAfterPlay()
{
    const QByteArray first = player(u"bin/first"_s);
    const QByteArray second = player(u"bin/second"_s);
    startWith(first, {"/m/a.mp3"});
    // What Setup's OK writes.
    QVERIFY(WriteSettingValue("Player", second));

    playSelected(0);
    play();
    playSelected(0);
    // The size is checked first because QCOMPARE leaves the test on failure, so the indexing below
    // stays within the list.
    QCOMPARE(m_starter.starts.size(), 3);
    QCOMPARE(m_starter.starts[0].value(0), first);
    QCOMPARE(m_starter.starts[1].value(0), second);
    QCOMPARE(m_starter.starts[2].value(0), second);
}

// A read-only file is refused to everyone, root included.
void TestPlaybackCommands::temporaryPlaylistThatCannotBeWrittenIsSaid()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    touchFile(work("templist.m3u"), "old");
    ::chmod(work("templist.m3u").constData(), 0444);
    // The file now names another player. Had Play taken it over before the failed write,
    // playerPath would read /elsewhere at the end instead of rec.
    m_env->writeSettings("[Play]\r\nPlayer=/elsewhere\r\nDrive=c\r\n");
    play();

    const QList<MessageRequest> shown = m_world->dialogs.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains(u"templist.m3u"_s));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(work("templist.m3u")), "old"_ba);
    QCOMPARE(m_world->settings.playerPath, rec);
    QVERIFY(m_starter.starts.isEmpty());
}

void TestPlaybackCommands::lineBreakEntryIsNotPlayed_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in the entry") << "/m/b\r\n.mp3"_ba << u"/m/b\\r\\n.mp3"_s;
    // The raw entry holds no line break; %0D%0A becomes one when the URI is decoded. The check
    // must therefore look at the converted name, not at the entry.
    QTest::newRow("a file:// URI decoded") << "file:///m/b%0D%0A.mp3"_ba << u"/m/b\\r\\n.mp3"_s;
}

// Written, the entry would reach the player as two names.
void TestPlaybackCommands::lineBreakEntryIsNotPlayed()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, shown);
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    m_world->playlist.append(entry);
    // Old content stands in the temporary file, so the comparison at the end shows that the
    // refusal came before any writing, even though the first entry was fine.
    touchFile(work("templist.m3u"), "old");
    m_env->writeSettings("[Play]\r\nPlayer=/elsewhere\r\nDrive=c\r\n");
    play();

    const QList<MessageRequest> messages = m_world->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    // The position counts from 0, so 1 is the appended entry, the second in the list.
    QCOMPARE(messages[0].text, unstorableMessage(1, shown));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(work("templist.m3u")), "old"_ba);
    QCOMPARE(m_world->settings.playerPath, rec);
    QVERIFY(m_starter.starts.isEmpty());
}

void TestPlaybackCommands::playReplacesWhatStandsAtTheTemporaryName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file of the user's") << u"link to file"_s;
    QTest::newRow("dangling link into another folder") << u"dangling"_s;
    QTest::newRow("link to a named pipe") << u"link to pipe"_s;
    QTest::newRow("named pipe") << u"pipe"_s;
}

// The temporary playlist is the program's own: a link or pipe planted at its
// name is replaced, and what a link points to stays as it was.
void TestPlaybackCommands::playReplacesWhatStandsAtTheTemporaryName()
{
    QFETCH(QString, kind);
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    const QByteArray elsewhere = QFile::encodeName(m_env->root() + u"/elsewhere"_s);
    QCOMPARE(::mkdir(elsewhere.constData(), 0755), 0);
    touchFile(elsewhere + "/precious", "precious");
    // Opening a pipe for writing blocks until a reader comes. A Play that opened what stands at
    // the name, instead of replacing it, would hang here.
    QCOMPARE(::mkfifo((elsewhere + "/pipe").constData(), 0644), 0);
    const QByteArray temporary = work("templist.m3u");
    if (kind == u"link to file"_s)
        QCOMPARE(::symlink((elsewhere + "/precious").constData(), temporary.constData()), 0);
    else if (kind == u"dangling"_s)
        QCOMPARE(::symlink((elsewhere + "/autostart.desktop").constData(), temporary.constData()),
                 0);
    else if (kind == u"link to pipe"_s)
        QCOMPARE(::symlink((elsewhere + "/pipe").constData(), temporary.constData()), 0);
    else
        QCOMPARE(::mkfifo(temporary.constData(), 0644), 0);

    play();

    QCOMPARE(m_starter.starts, (QList<Words>{{rec, "templist.m3u"}}));
    QVERIFY(m_world->dialogs.shown().isEmpty());
    struct stat st {};
    // lstat() does not follow links, so a regular file must now stand at the name itself; stat()
    // would also accept a link to one.
    QCOMPARE(::lstat(temporary.constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(readFileBytes(temporary), encodeM3u({"/m/a.mp3"}));
    QCOMPARE(readFileBytes(elsewhere + "/precious"), "precious"_ba);
    QCOMPARE(::lstat((elsewhere + "/pipe").constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    // A write through the dangling link would have created autostart.desktop here. QDir::System is
    // needed for the listing to include the pipe.
    QCOMPARE(QDir(QFile::decodeName(elsewhere))
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"pipe"_s, u"precious"_s}));
}

// The class is declared in this source file, so its moc output has to be included below.
QTEST_MAIN(TestPlaybackCommands)
#include "tst_playbackcommands.moc"
