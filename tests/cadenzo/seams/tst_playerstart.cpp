/*
 * Checks two stages of playing a file with an external program: playerCommand turns a player text
 * and a file name into a program and an argument list, and SpawnStarter runs such a program
 * without a shell. The first stage is judged by its return value. The second starts a recorder
 * script, which leaves the words it received in a file that the tests wait for and read back. That
 * file's path is the same for the whole run, so init() deletes the file before each data row.
 * initTestCase() must come first, because the data functions build their rows from its folders.
 */
#include "seams/SpawnStarter.h"
#include "support/ChildProcesses.h"
#include "support/EnvironmentGuard.h"
#include "support/TestEnvironment.h"
#include "text/PlayerCommand.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

using Words = QList<QByteArray>;

namespace {

// TEST_DATA_DIR has to be a string literal macro, since it is joined to the script name at compile
// time.
const QByteArray kRecorder = QByteArrayLiteral(TEST_DATA_DIR "/record-player.sh");

// Children of this process that have ended and were never waited for.
int zombieChildren()
{
    int zombies = 0;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        // For "42 (a b) Z 7 1", skipping the last ')' and the blank after it leaves "Z 7 1", so
        // field 0 is the state and field 1 the parent's pid. An empty text gives lastIndexOf -1,
        // and the split then yields a single empty field, which the size check below turns away.
        const QByteArray stat = readFile(u"/proc/"_s + pid + u"/stat"_s);
        // pid (name) state ppid ...; the name may hold blanks, so read after the last ')'.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == self)
            ++zombies;
    }
    return zombies;
}

void makeExecutable(const QString& path, bool executable)
{
    writeFile(path, "#!/bin/sh\n");
    // setPermissions replaces the whole set, so the file ends with exactly these bits whatever the
    // umask gave it.
    QFile::setPermissions(path, executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// The player-text rule and the byte-exact, shell-free, detached start.
class TestPlayerStart : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds the tests through the private slots. These three names are special to it: the
    // first two run once around the whole run, init() before every data row. A slot ending in
    // _data supplies the rows for the slot it is named after.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void playerText_data();
    void playerText();
    void fileNameHandedOver_data();
    void fileNameHandedOver();
    void argumentsArriveByteForByte_data();
    void argumentsArriveByteForByte();
    void runsInCurrentDirectoryAndLeavesNoZombie();
    void failedStartIsReported_data();
    void failedStartIsReported();
    void bareNameIsLookedUpInPathOnly_data();
    void bareNameIsLookedUpInPathOnly();

private:
    // Owns the test's folders; the paths in the data rows are built from its root, so it has to
    // exist before the first data function runs.
    std::unique_ptr<TestEnvironment> m_env;
    // Optional so that the guard begins in initTestCase() and ends in cleanupTestCase(), not with
    // the test object.
    std::optional<EnvironmentGuard> m_variables;
    // File the recorder writes. Its existence is the sign that the recorder has run; the working
    // folder is recorded beside it, under the same name plus ".cwd".
    QString m_record;

    // Starts the recorder with `arguments` and returns the words it saw, its own path first.
    Words recordedStart(const Words& arguments)
    {
        // An empty list stands for a failed start or a record that did not appear within 10
        // seconds. A successful start returns without waiting for the program, hence the polling.
        // A record left from an earlier row would end the wait at once, so this relies on init()
        // having removed it.
        SpawnStarter starter;
        const fileio::Result result = starter.start(kRecorder, arguments);
        if (!result) {
            qWarning("start failed: %s", result.text().c_str());
            return {};
        }
        if (!QTest::qWaitFor([this] { return QFile::exists(m_record); }, 10000))
            return {};
        // Each word ends with a NUL, so "a\0b\0" splits into "a", "b" and one empty piece too
        // many. Empty words in the middle are real arguments and stay.
        Words words = readFile(m_record).split('\0');
        words.removeLast(); // after the last terminator
        return words;
    }
};

void TestPlayerStart::initTestCase()
{
    m_env = std::make_unique<TestEnvironment>();
    m_record = m_env->root() + u"/record"_s;
    m_variables.emplace();
    // The recorder learns the path from its environment, which keeps the argument list under test
    // free of anything extra.
    m_variables->set("CADENZO_TEST_RECORD", QFile::encodeName(m_record));
    const QString bin = m_env->root() + u"/bin"_s;
    QDir().mkpath(bin + u"/My Player"_s);
    makeExecutable(bin + u"/My Player/play"_s, true);
    makeExecutable(bin + u"/with blanks"_s, true);
    // The name holds a blank and the file lacks the execute bit, so a player text naming it must
    // be split into words instead of being taken whole.
    makeExecutable(bin + u"/not executable"_s, false);
    // An executable in the working folder, there to show that the bare word "here" is not turned
    // into a path to it.
    makeExecutable(m_env->workDir() + u"/here"_s, true);
}

void TestPlayerStart::cleanupTestCase()
{
    m_env.reset();
    m_variables.reset();
    // The last rows of the PATH test do not wait for their recorders to end, so some may still be
    // running here.
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
}

void TestPlayerStart::init()
{
    QFile::remove(m_record);
    QFile::remove(m_record + u".cwd"_s);
}

void TestPlayerStart::playerText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("program"); // empty: no program, the start fails
    QTest::addColumn<Words>("arguments");    // before the file name

    const QByteArray bin = QFile::encodeName(m_env->root() + u"/bin"_s);
    QTest::newRow("plain") << "mpg123"_ba
                           << "mpg123"_ba << Words{};
    QTest::newRow("blanks around") << "  \tmpg123 "_ba
                                   << "mpg123"_ba << Words{};
    // Two blanks in a row separate words without making an empty one between them; only quotes can
    // make an empty word.
    QTest::newRow("options") << "mpg123 -q  --shuffle"_ba
                             << "mpg123"_ba << Words{"-q", "--shuffle"};
    QTest::newRow("double quotes") << "\"/opt/My Player/p\" -x"_ba
                                   << "/opt/My Player/p"_ba << Words{"-x"};
    QTest::newRow("single quotes") << "'/a b/c' 'd \"e\"'"_ba
                                   << "/a b/c"_ba << Words{"d \"e\""};
    QTest::newRow("backslash blank") << "/a\\ b/c"_ba
                                     << "/a b/c"_ba << Words{};
    // Quotes do not end a word: a, "b c" and d join into the single word ab cd.
    QTest::newRow("quotes inside a word") << "a\"b c\"d"_ba
                                          << "ab cd"_ba << Words{};
    // The text is p "a\"b\\c\d". Inside double quotes the backslash vanishes before a quote or
    // another backslash, but stays before d, which gives a"b\c\d.
    QTest::newRow("escapes in double quotes") << "p \"a\\\"b\\\\c\\d\""_ba
                                              << "p"_ba << Words{"a\"b\\c\\d"};
    QTest::newRow("backslash in single quotes") << "p 'a\\b'"_ba
                                                << "p"_ba << Words{"a\\b"};
    QTest::newRow("nothing expanded") << "$HOME/p ~/x *.mp3 `id` $(id)"_ba
                                      << "$HOME/p"_ba << Words{"~/x", "*.mp3", "`id`", "$(id)"};
    // Blanks alone separate words, so ; | and > remain ordinary characters: the program is p;rm
    // and its argument x|y>z.
    QTest::newRow("no operators") << "p;rm x|y>z"_ba
                                  << "p;rm"_ba << Words{"x|y>z"};
    QTest::newRow("empty quoted word") << "p \"\" ''"_ba
                                       << "p"_ba << Words{"", ""};
    // With nothing after it to escape, the backslash is kept as a character.
    QTest::newRow("trailing backslash") << "p a\\"_ba
                                        << "p"_ba << Words{"a\\"};
    // Once the outer blanks are gone, the whole text names an executable file and is taken as the
    // program without splitting. The next rows mark the limits of this: a file without the execute
    // bit and a folder are both split at the blank.
    QTest::newRow("executable with blanks, unquoted")
        << " " + bin + "/My Player/play  " << bin + "/My Player/play" << Words{};
    QTest::newRow("executable named with blanks")
        << bin + "/with blanks" << bin + "/with blanks" << Words{};
    QTest::newRow("non-executable file is split")
        << bin + "/not executable" << bin + "/not" << Words{"executable"};
    QTest::newRow("folder is split") << bin + "/My Player" << bin + "/My" << Words{"Player"};
    QTest::newRow("bare name of a file here is left to PATH") << "here"_ba
                                                              << "here"_ba << Words{};
    QTest::newRow("file here with options") << "here -x"_ba
                                            << "here"_ba << Words{"-x"};
    QTest::newRow("empty") << ""_ba
                           << ""_ba << Words{};
    QTest::newRow("blanks only") << "  \t "_ba
                                 << ""_ba << Words{};
    // An unclosed quote rejects the whole text, even when a usable program word came before it, as
    // in the next row.
    QTest::newRow("open double quote") << "\"/a b/c -x"_ba
                                       << ""_ba << Words{};
    QTest::newRow("open single quote") << "p 'x"_ba
                                       << ""_ba << Words{};
    // An empty word is valid as an argument but not as the program.
    QTest::newRow("empty program word") << "\"\" x"_ba
                                        << ""_ba << Words{};
}

void TestPlayerStart::playerText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, program);
    QFETCH(Words, arguments);
    // Quotes, blanks, shell syntax and a byte that is not UTF-8 must all come through as one last
    // argument. The name does not start with a dash, so no ./ is expected in front. The hex escape
    // ends at the dot, which is no hex digit.
    const QByteArray file = "\"it's\"; $(rm x) `y` -\xff.mp3";
    const std::optional<PlayerCommand> command = playerCommand(text, file);
    if (program.isEmpty()) {
        QVERIFY(!command);
        return;
    }
    QVERIFY(command);
    QCOMPARE(command->program, program);
    QCOMPARE(command->arguments, arguments + Words{file});
}

void TestPlayerStart::fileNameHandedOver_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("handed");
    QTest::newRow("full path") << "/m/-a.mp3"_ba
                               << "/m/-a.mp3"_ba;
    QTest::newRow("relative") << "a -b.mp3"_ba
                              << "a -b.mp3"_ba;
    QTest::newRow("temporary playlist") << "templist.m3u"_ba
                                        << "templist.m3u"_ba;
    QTest::newRow("empty") << ""_ba
                           << ""_ba;
    // The first byte decides: a blank there means the name is not read as an option, so it stays
    // as it is.
    QTest::newRow("blank before the dash") << " -x.mp3"_ba
                                           << " -x.mp3"_ba;
    // Each of these would be read as an option; with ./ it names the same file.
    QTest::newRow("short option") << "-rf"_ba
                                  << "./-rf"_ba;
    QTest::newRow("long option") << "--script=/tmp/evil.lua"_ba
                                 << "./--script=/tmp/evil.lua"_ba;
    QTest::newRow("end of options") << "--"_ba
                                    << "./--"_ba;
    QTest::newRow("dash alone") << "-"_ba
                                << "./-"_ba;
    // A slash further on does not help, as the argument still begins with a dash.
    QTest::newRow("dash and a slash") << "-x/a.mp3"_ba
                                      << "./-x/a.mp3"_ba;
}

void TestPlayerStart::fileNameHandedOver()
{
    QFETCH(QByteArray, name);
    const std::optional<PlayerCommand> command = playerCommand("mpv --no-video", name);
    QVERIFY(command);
    // One option plus the file name; the count also proves that an empty name is passed on and not
    // dropped.
    QCOMPARE(command->arguments.size(), 2);
    QTEST(command->arguments.last(), "handed");
}

void TestPlayerStart::argumentsArriveByteForByte_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::newRow("blanks") << "/m/a  b c.mp3"_ba;
    QTest::newRow("quotes") << "/m/it's \"live\".mp3"_ba;
    QTest::newRow("semicolon") << "/m/a; touch pwned"_ba;
    QTest::newRow("command substitution") << "$(touch pwned)`touch pwned`"_ba;
    // Unchanged here, without ./, because that prefix is added by playerCommand and not by the
    // starter.
    QTest::newRow("leading dash") << "-rf"_ba;
    QTest::newRow("invalid UTF-8") << "/m/caf\xe9\xff.mp3"_ba;
    QTest::newRow("glob and tilde") << "~/*.mp3"_ba;
    QTest::newRow("line end") << "/m/a\r\nb.mp3"_ba;
    // The record is then path, NUL, NUL, "second", NUL, which splits into the path, an empty word
    // and "second" once the last piece is removed.
    QTest::newRow("empty") << ""_ba;
}

void TestPlayerStart::argumentsArriveByteForByte()
{
    QFETCH(QByteArray, argument);
    // The word after the argument reveals one that was dropped, split or merged with its
    // neighbour.
    const Words words = recordedStart({argument, "second"});
    QCOMPARE(words, (Words{kRecorder, argument, "second"}));
    // A shell acting on the touch commands in the rows would have made this file in the current
    // folder, where the started program runs too.
    QVERIFY(!QFile::exists(u"pwned"_s));
}

void TestPlayerStart::runsInCurrentDirectoryAndLeavesNoZombie()
{
    QVERIFY(!recordedStart({"x"}).isEmpty());
    QCOMPARE(readFile(m_record + u".cwd"_s).trimmed(), QFile::encodeName(m_env->workDir()));
    // The recorder ends right after its record; its end must be collected. A
    // child is listed until then, zombie or not: a count of zombies alone would
    // read 0 while the recorder still runs, then 1 for the moment before it is reaped.
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 10000);
}

void TestPlayerStart::failedStartIsReported_data()
{
    QTest::addColumn<QByteArray>("program");
    const QByteArray bin = QFile::encodeName(m_env->root() + u"/bin"_s);
    // A bare name goes through the PATH lookup, while the next three rows hold a slash and name
    // their target directly.
    QTest::newRow("not on PATH") << "zelt.ini"_ba;
    QTest::newRow("missing path") << bin + "/missing";
    QTest::newRow("not executable") << bin + "/not executable";
    QTest::newRow("folder") << bin + "/My Player";
    QTest::newRow("empty") << ""_ba;
}

void TestPlayerStart::failedStartIsReported()
{
    QFETCH(QByteArray, program);
    SpawnStarter starter;
    const fileio::Result result = starter.start(program, {"a.mp3"});
    QVERIFY(!result);
    QVERIFY(!result.text().empty());
    // Counted at once, without a wait: any child made for a failed start must already be collected
    // when start() returns.
    QCOMPARE(zombieChildren(), 0);
}

void TestPlayerStart::bareNameIsLookedUpInPathOnly_data()
{
    QTest::addColumn<QByteArray>("path"); // %1: the test's root, %2: the usual PATH; null: unset
    QTest::addColumn<QByteArray>("ran");  // relative to the root; empty: the start fails
    QTest::addColumn<QString>("error");
    const QString none;
    const QString missing = u"No such file or directory"_s;
    QTest::newRow("found in PATH") << "%1/bin:%2"_ba
                                   << "bin/rec"_ba << none;
    // Both bin and more hold a runnable copy, so the order of the entries decides.
    QTest::newRow("first folder that has it") << "%1/empty:%1/bin:%1/more:%2"_ba
                                              << "bin/rec"_ba << none;
    // Entry and name are joined by a slash without tidying, so "bin/" gives "bin//rec".
    QTest::newRow("trailing slash") << "%1/bin/:%2"_ba
                                    << "bin//rec"_ba << none;
    QTest::newRow("not executable is passed over") << "%1/denied:%1/bin:%2"_ba
                                                   << "bin/rec"_ba << none;
    QTest::newRow("folder of that name is passed over") << "%1/folder:%1/bin:%2"_ba
                                                        << "bin/rec"_ba << none;
    // For execvp an empty entry is the current folder; here it is nothing.
    QTest::newRow("empty entry first") << ":%1/bin:%2"_ba
                                       << "bin/rec"_ba << none;
    QTest::newRow("empty entry last") << "%1/bin:%2:"_ba
                                      << "bin/rec"_ba << none;
    // Entries that do not start at the filesystem root are skipped, so bin is the first one that
    // counts.
    QTest::newRow("relative entries") << ".:work:../work:%1/bin:%2"_ba
                                      << "bin/rec"_ba << none;
    QTest::newRow("nowhere else") << ":.:%2"_ba
                                  << ""_ba << missing;
    // Empty but not null, so PATH is set to nothing; the null array in the next row removes the
    // variable instead.
    QTest::newRow("empty PATH") << ""_ba
                                << ""_ba << missing;
    QTest::newRow("no PATH: the system's folders") << QByteArray() << ""_ba << missing;
    // The refusal met in denied outlasts the plain misses before and after it, so the error tells
    // of the permission and not of a missing file.
    QTest::newRow("only one that is not executable") << "%1/empty:%1/denied:%2"_ba
                                                     << ""_ba << u"Permission denied"_s;
}

// A copy of the recorder named rec in the current folder tempts every wrong lookup.
void TestPlayerStart::bareNameIsLookedUpInPathOnly()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, ran);
    const QByteArray root = QFile::encodeName(m_env->root());
    for (const char* folder : {"bin", "more", "work", "denied"}) {
        const QString copy = m_env->root() + u'/' + QLatin1StringView(folder) + u"/rec"_s;
        QDir().mkpath(QFileInfo(copy).path());
        // QFile::copy does not overwrite, and this set-up runs again for every row.
        QFile::remove(copy);
        QVERIFY(QFile::copy(QFile::decodeName(kRecorder), copy));
        // Comparing with a QByteArray compares the text; two plain char pointers would be compared
        // by address.
        QVERIFY(QFile::setPermissions(
            copy, QFile::ReadOwner | QFile::WriteOwner |
                      (folder == "denied"_ba ? QFile::Permissions() : QFile::ExeOwner)));
    }
    // A folder called rec can carry execute bits as well, so those bits alone do not make a match.
    QDir().mkpath(m_env->root() + u"/folder/rec"_s);
    QDir().mkpath(m_env->root() + u"/empty"_s);

    EnvironmentGuard variables;
    // The arguments are worked out before the call, so %2 receives PATH as it stood before this
    // change. With the root /t, "%1/bin:%2" becomes "/t/bin:" followed by that value. A null path
    // has nothing to replace and stays null.
    variables.setOrUnset("PATH", path.replace("%1", root).replace("%2", qgetenv("PATH")));
    SpawnStarter starter;
    const fileio::Result result = starter.start("rec", {"a.mp3"});
    if (ran.isEmpty()) {
        QVERIFY(!result);
        QTEST(QString::fromStdString(result.text()), "error");
        return;
    }
    QVERIFY2(result, result.text().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_record), 10000);
    // The first recorded word is the path the script was run by, which tells the copies apart.
    // value(0) gives an empty array for a missing word instead of asserting.
    QCOMPARE(readFile(m_record).split('\0').value(0), root + '/' + ran);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestPlayerStart)
#include "tst_playerstart.moc"
