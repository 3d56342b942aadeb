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
// player that records the arguments it was started with: the controls, the real
// start (current folder, PATH, a player that cannot start), the player held
// since startup and the relative entries across Load, Save and Sort. What the
// commands hand the player and what stops them run on the command world.
class TestPlayback : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playWritesTheListAndStartsThePlayer();
    void doubleClickStartsThePlayerWithTheEntry();
    void bareNamedPlayerIsNotTakenFromTheCurrentFolder();
    void missingPlayerKeyIsTheProgramAndFails();
    void playerThatCannotStartIsNamed();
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
    return childProcesses(kLookHelper).isEmpty() && !QFile::exists(m_record);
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

// A relative entry that starts with a dash reaches the player from the list's
// folder, not as an option.
void TestPlayback::doubleClickStartsThePlayerWithTheEntry()
{
    const QByteArray rec = player(u"bin/rec"_s);
    startWith(rec, kHostile);
    doubleClickEntry(int(kHostile.indexOf("-rf")));
    QCOMPARE(nextStart(), (Words{rec, QFile::encodeName(fx().env().workDir()) + "/-rf"}));
    QVERIFY(!QFile::exists(u"pwned"_s));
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

// Another program's list names its songs from its own folder: they play from
// there whatever the current folder, after a Sort too; saved into another
// folder they are named from there, and the list keeps them as read.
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
    Entries fromWork;
    for (const QByteArray& file : files)
        fromWork.append(QFile::encodeName(
            QDir(fx().env().workDir()).relativeFilePath(QFile::decodeName(file))));
    fromWork[3] = "/m/abs.mp3";
    QCOMPARE(readFileBytes(fx().work("saved.m3u")), encodeM3u(fromWork));
    QCOMPARE(fx().playlist().entries(), read);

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
