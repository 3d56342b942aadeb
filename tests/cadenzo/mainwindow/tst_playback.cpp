#include "DocumentFixture.h"
#include "files/PlaylistFile.h"
#include "files/SettingsFile.h"
#include "support/ByteFiles.h"
#include "support/ChildProcesses.h"
#include "support/Controls.h"
#include "support/EnvironmentGuard.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>
#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Words = QList<QByteArray>;

namespace {

const QByteArray kRecorder = QByteArrayLiteral(TEST_DATA_DIR "/record-player.sh");

// Entries no shell could be handed safely.
const Entries kHostile = {
    "/m/a  b.mp3", "/m/it's \"live\".mp3", "/m/a; touch pwned", "$(touch pwned)`id`",
    "-rf",         "/m/caf\xe9\xff.mp3"};

} // namespace

// Play and the double-click on List1 through the real window, with a stand-in
// player that records the arguments it was started with.
class TestPlayback : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playWritesTheListAndStartsThePlayer();
    void doubleClickStartsThePlayerWithTheEntry_data();
    void doubleClickStartsThePlayerWithTheEntry();
    void playerText_data();
    void playerText();
    void bareNamedPlayerIsNotTakenFromTheCurrentFolder();
    void emptyPlaylistStartsNothing();
    void missingPlayerKeyIsTheProgramAndFails();
    void emptyPlayerValueKeepsTheHeldPlayer();
    void newPlayerReachesDoubleClickAfterPlay();
    void playerThatCannotStartIsNamed();
    void temporaryPlaylistThatCannotBeWrittenIsSaid();
    void lineBreakEntryIsNotPlayed();
    void playReplacesWhatStandsAtTheTemporaryName_data();
    void playReplacesWhatStandsAtTheTemporaryName();
    void relativeEntriesAreTakenFromTheListsFolder();

private:
    DocumentFixture& fx() { return *m_fx; }
    // A copy of the recorder at `path` (relative to the test root).
    QByteArray player(const QString& path);
    void startWith(const QByteArray& playerValue, const Entries& entries);
    // The arguments of the next start, the program's own path first.
    Words nextStart();
    bool startedNothing();
    void doubleClickEntry(int row);
    // The entries as files: a relative one from the folder of the list it was loaded from.
    Entries asFiles(const Entries& entries, const QByteArray& folder) const;

    std::unique_ptr<DocumentFixture> m_fx;
    std::optional<EnvironmentGuard> m_variables;
    QString m_record;
};

void TestPlayback::init()
{
    m_fx = std::make_unique<DocumentFixture>();
    m_record = fx().env().root() + u"/record"_s;
    m_variables.emplace();
    m_variables->set("CADENZO_TEST_RECORD", QFile::encodeName(m_record));
}

void TestPlayback::cleanup()
{
    m_fx.reset();
    m_variables.reset();
    // Every player started ends before the next test, so none is left behind.
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
}

QByteArray TestPlayback::player(const QString& path)
{
    const QString full = fx().env().root() + u'/' + path;
    QDir().mkpath(QFileInfo(full).path());
    QFile::copy(QFile::decodeName(kRecorder), full);
    QFile::setPermissions(full, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    return QFile::encodeName(full);
}

void TestPlayback::startWith(const QByteArray& playerValue, const Entries& entries)
{
    fx().env().writeSettings("[Play]\r\nPlayer=" + playerValue + "\r\nDrive=c\r\n");
    QVERIFY(WriteM3u(fx().work("songs.m3u"), entries));
    fx().loadFile(fx().work("songs.m3u"));
    fx().dialogs().clear();
}

Words TestPlayback::nextStart()
{
    if (!QTest::qWaitFor([this] { return QFile::exists(m_record); }, 10000))
        return {};
    Words words = readFile(m_record).split('\0');
    words.removeLast();
    QFile::remove(m_record);
    return words;
}

bool TestPlayback::startedNothing()
{
    // The start happens within the click; a player started is a child of this
    // process until it ends, and it leaves its record before it ends.
    return childProcesses().isEmpty() && !QFile::exists(m_record);
}

void TestPlayback::doubleClickEntry(int row)
{
    auto* list1 = control<QListView>(fx().window(), "List1");
    const QPoint at = list1->visualRect(fx().playlist().index(row)).center();
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list1->viewport(), Qt::LeftButton, {}, at);
}

Entries TestPlayback::asFiles(const Entries& entries, const QByteArray& folder) const
{
    Entries files;
    for (const QByteArray& entry : entries)
        files.append(entry.startsWith('/') ? entry : folder + '/' + entry);
    return files;
}

void TestPlayback::playWritesTheListAndStartsThePlayer()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, kHostile);
    QVERIFY(fx().clickFile(u"root.mp3"_s));
    fx().click("playbut1");

    QCOMPARE(nextStart(), (Words{rec, "templist.m3u"}));
    QCOMPARE(readFileBytes(fx().work("templist.m3u")),
             encodeM3u(asFiles(kHostile, QFile::encodeName(fx().env().workDir()))));
    QCOMPARE(readFile(m_record + u".cwd"_s).trimmed(), QFile::encodeName(fx().env().workDir()));
    QVERIFY(!QFile::exists(u"pwned"_s));
    QVERIFY(fx().dialogs().shown().isEmpty());
    QCOMPARE(fx().window().context().pendingFile.path, fx().rootSong());
}

void TestPlayback::doubleClickStartsThePlayerWithTheEntry_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("handed");
    // A relative entry goes from the list's folder (%w), so one that starts with
    // a dash is no longer read as an option.
    const Words handed = {
        "/m/a  b.mp3", "/m/it's \"live\".mp3", "/m/a; touch pwned", "%w/$(touch pwned)`id`",
        "%w/-rf",      "/m/caf\xe9\xff.mp3"};
    for (int row = 0; row < kHostile.size(); ++row)
        QTest::newRow(kHostile[row].toHex().constData()) << row << handed[row];
}

void TestPlayback::doubleClickStartsThePlayerWithTheEntry()
{
    QFETCH(int, row);
    QFETCH(QByteArray, handed);
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, kHostile);
    doubleClickEntry(row);
    handed.replace("%w", QFile::encodeName(fx().env().workDir()));
    QCOMPARE(nextStart(), (Words{rec, handed}));
    QVERIFY(!QFile::exists(u"pwned"_s));
    QVERIFY(fx().dialogs().shown().isEmpty());
}

void TestPlayback::playerText_data()
{
    QTest::addColumn<QString>("program");  // the recorder's place
    QTest::addColumn<QByteArray>("value"); // the Player value, %1 for the recorder
    QTest::addColumn<Words>("options");
    QTest::newRow("blanks around, quoted") << u"bin/rec"_s << "\"  %1 \""_ba << Words{};
    QTest::newRow("options") << u"bin/rec"_s << "%1 --flag \"two words\" 'a$b'"_ba
                             << Words{"--flag", "two words", "a$b"};
    QTest::newRow("path with blanks, unquoted") << u"bin/My Player/rec"_s << "%1"_ba << Words{};
    QTest::newRow("path with blanks, quoted, options")
        << u"bin/My Player/rec"_s << "'%1' -q"_ba << Words{"-q"};
}

void TestPlayback::playerText()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, value);
    QFETCH(Words, options);
    const QByteArray rec = player(program);
    startWith(value.replace("%1", rec), {"/m/a.mp3"});
    fx().click("playbut1");
    QCOMPARE(nextStart(), Words{rec} + options + Words{"templist.m3u"});
    QVERIFY(fx().dialogs().shown().isEmpty());
}

// A player of that name in the current folder is never the one started.
void TestPlayback::bareNamedPlayerIsNotTakenFromTheCurrentFolder()
{
    player(u"work/rec"_s);
    const QByteArray rec = player(u"bin/rec"_s);
    const QByteArray bin = QFile::encodeName(fx().env().root() + u"/bin"_s);
    EnvironmentGuard variables;
    variables.set("PATH", ":" + bin + ':' + qgetenv("PATH"));
    startWith("rec", {"/m/a.mp3"});
    fx().click("playbut1");
    QCOMPARE(nextStart(), (Words{rec, "templist.m3u"}));
    QVERIFY(fx().dialogs().shown().isEmpty());
}

void TestPlayback::emptyPlaylistStartsNothing()
{
    startWith(player(u"bin/rec"_s), {});
    fx().click("playbut1");
    const QList<MessageRequest> shown = fx().dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, u"No Songs Selected to Play"_s);
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(shown[0].buttons, MessageButtons::Ok);
    QVERIFY(!QFile::exists(QFile::decodeName(fx().work("templist.m3u"))));
    QVERIFY(startedNothing());
}

void TestPlayback::missingPlayerKeyIsTheProgramAndFails()
{
    fx().env().writeSettings("[Play]\r\nDrive=c\r\n");
    fx().loadFile(fx().loadedFile());
    fx().dialogs().clear();
    fx().click("playbut1");

    QCOMPARE(fx().window().context().settings.playerPath, "zelt.ini"_ba);
    const QList<MessageRequest> shown = fx().dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith(u"The player \"zelt.ini\" could not be started: "_s),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(fx().work("templist.m3u")), encodeM3u(fx().loadedEntries()));
}

void TestPlayback::emptyPlayerValueKeepsTheHeldPlayer()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    fx().env().writeSettings("[Play]\r\nPlayer=\r\nDrive=c\r\n");
    fx().click("playbut1");
    QCOMPARE(fx().dialogs().messageTexts(), QStringList{u"An error has occurred"_s});
    QCOMPARE(fx().dialogs().messages()[0].icon, MessageIcon::Exclamation);
    QCOMPARE(nextStart(), (Words{rec, "templist.m3u"}));
    QCOMPARE(fx().window().context().settings.playerPath, rec);
}

void TestPlayback::newPlayerReachesDoubleClickAfterPlay()
{
    const QByteArray first = player(u"bin/first"_s);
    const QByteArray second = player(u"bin/second"_s);
    startWith(first, {"/m/a.mp3"});
    // What Setup's OK writes.
    QVERIFY(WriteSettingValue("Player", second));

    doubleClickEntry(0);
    QCOMPARE(nextStart().value(0), first);
    fx().click("playbut1");
    QCOMPARE(nextStart().value(0), second);
    doubleClickEntry(0);
    QCOMPARE(nextStart().value(0), second);
}

void TestPlayback::playerThatCannotStartIsNamed()
{
    const QByteArray rec = player(u"bin/rec"_s);
    QFile::setPermissions(QFile::decodeName(rec), QFile::ReadOwner | QFile::WriteOwner);
    startWith("  " + rec + " -x ", {"/m/a.mp3"});
    fx().click("playbut1");
    const QList<MessageRequest> shown = fx().dialogs().messages();
    QCOMPARE(shown.size(), 1);
    const QString named =
        u"The player \""_s + QString::fromUtf8(rec) + u" -x\" could not be started: "_s;
    QVERIFY2(shown[0].text.startsWith(named), qPrintable(shown[0].text));
    QVERIFY(startedNothing());
}

void TestPlayback::temporaryPlaylistThatCannotBeWrittenIsSaid()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    touchFile(fx().work("templist.m3u"), "old");
    ::chmod(fx().work("templist.m3u").constData(), 0444);
    fx().env().writeSettings("[Play]\r\nPlayer=/elsewhere\r\nDrive=c\r\n");
    fx().click("playbut1");

    const QList<MessageRequest> shown = fx().dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.contains(u"templist.m3u"_s));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(fx().work("templist.m3u")), "old"_ba);
    QCOMPARE(fx().window().context().settings.playerPath, rec);
    QVERIFY(startedNothing());
}

// Written, the entry would reach the player as two names.
void TestPlayback::lineBreakEntryIsNotPlayed()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    fx().playlist().append("/m/b\r\n.mp3");
    touchFile(fx().work("templist.m3u"), "old");
    fx().env().writeSettings("[Play]\r\nPlayer=/elsewhere\r\nDrive=c\r\n");
    fx().click("playbut1");

    const QList<MessageRequest> shown = fx().dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, unstorableMessage(1, u"/m/b\\r\\n.mp3"_s));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(fx().work("templist.m3u")), "old"_ba);
    QCOMPARE(fx().window().context().settings.playerPath, rec);
    QVERIFY(startedNothing());
}

void TestPlayback::playReplacesWhatStandsAtTheTemporaryName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file of the user's") << u"link to file"_s;
    QTest::newRow("dangling link into another folder") << u"dangling"_s;
    QTest::newRow("link to a named pipe") << u"link to pipe"_s;
    QTest::newRow("named pipe") << u"pipe"_s;
}

// The temporary playlist is the program's own: a link or pipe planted at its
// name is replaced, and what a link points to stays as it was.
void TestPlayback::playReplacesWhatStandsAtTheTemporaryName()
{
    QFETCH(QString, kind);
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, {"/m/a.mp3"});
    const QByteArray elsewhere = QFile::encodeName(fx().env().root() + u"/elsewhere"_s);
    QCOMPARE(::mkdir(elsewhere.constData(), 0755), 0);
    touchFile(elsewhere + "/precious", "precious");
    QCOMPARE(::mkfifo((elsewhere + "/pipe").constData(), 0644), 0);
    const QByteArray temporary = fx().work("templist.m3u");
    if (kind == u"link to file"_s)
        QCOMPARE(::symlink((elsewhere + "/precious").constData(), temporary.constData()), 0);
    else if (kind == u"dangling"_s)
        QCOMPARE(::symlink((elsewhere + "/autostart.desktop").constData(), temporary.constData()),
                 0);
    else if (kind == u"link to pipe"_s)
        QCOMPARE(::symlink((elsewhere + "/pipe").constData(), temporary.constData()), 0);
    else
        QCOMPARE(::mkfifo(temporary.constData(), 0644), 0);

    fx().click("playbut1");

    QCOMPARE(nextStart(), (Words{rec, "templist.m3u"}));
    QVERIFY(fx().dialogs().shown().isEmpty());
    struct stat st {};
    QCOMPARE(::lstat(temporary.constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(readFileBytes(temporary), encodeM3u({"/m/a.mp3"}));
    QCOMPARE(readFileBytes(elsewhere + "/precious"), "precious"_ba);
    QCOMPARE(::lstat((elsewhere + "/pipe").constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(QDir(QFile::decodeName(elsewhere))
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"pipe"_s, u"precious"_s}));
}

// Another program's list names its songs from its own folder: they play from
// there whatever the current folder, after a Sort too; Save keeps them as read.
void TestPlayback::relativeEntriesAreTakenFromTheListsFolder()
{
    const QByteArray rec = player(u"bin/rec"_s);
    fx().env().writeSettings("[Play]\r\nPlayer=" + rec + "\r\nDrive=c\r\n");
    const QByteArray lists = QFile::encodeName(fx().env().root() + u"/lists"_s);
    QVERIFY(QDir().mkpath(QFile::decodeName(lists)));
    const Entries read = {"01 one.mp3", "sub/two.mp3", "-dash.mp3", "/m/abs.mp3", "../up.mp3"};
    QVERIFY(WriteM3u(lists + "/peer.m3u", read));
    fx().loadFile(lists + "/peer.m3u");
    const Entries files = asFiles(read, lists);

    QCOMPARE(fx().playlist().entries(), read);
    fx().click("playbut1");
    QCOMPARE(nextStart(), (Words{rec, "templist.m3u"}));
    QCOMPARE(readFileBytes(fx().work("templist.m3u")), encodeM3u(files));

    fx().dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("saved.m3u"), 1));
    fx().click("savebut1");
    QCOMPARE(readFileBytes(fx().work("saved.m3u")), readFileBytes(lists + "/peer.m3u"));

    fx().click("sortbut1");
    for (const char* entry : {"01 one.mp3", "-dash.mp3", "/m/abs.mp3"}) {
        doubleClickEntry(int(fx().playlist().entries().indexOf(entry)));
        QCOMPARE(nextStart(), (Words{rec, files[read.indexOf(entry)]}));
    }

    // A second list takes its entries from its own folder.
    QVERIFY(WriteM3u(fx().work("here.m3u"), {"01 one.mp3"}));
    fx().dialogs().answerMessage(Answer::No);
    fx().loadFile(fx().work("here.m3u"));
    doubleClickEntry(0);
    QCOMPARE(nextStart(), (Words{rec, fx().work("01 one.mp3")}));
    QCOMPARE(fx().dialogs().messages().size(), 1); // the question before the second Load
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
