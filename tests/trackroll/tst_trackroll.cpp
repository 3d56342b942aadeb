/*
 * Runs the built trackroll program as a child process against throwaway folder trees and compares
 * its output, error text, exit code and resulting files with exact bytes. Each test builds a
 * World, which holds a drive table and an empty current folder, fills a drive with fixture files,
 * feeds the answers to standard input through World::run() and checks the returned Run. Limits and
 * folder modes set on the World take effect only when a run starts, so they have to be set before
 * it. Tests that need the program alive while they talk to it use World::start() with their own
 * QProcess instead.
 */
#include "support/DeadMount.h"
#include "support/RemoveTree.h"
#include "support/TestMount.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Opens the expected content of each stored list, even an empty one. Lines of the list end in
// CRLF, while the dialogue texts below end in a bare LF.
const QByteArray kHeader = "Trackroll Version 1.0\r\n"
                           "Brambleworks Programming <http://www.brambleworks.example/>\r\n"
                           "\r\n";
const QByteArray kDriveQuestion = "What drive are the mp3's on? (C: , D: , etc...)\n";
const QByteArray kNameQuestions = "What do you want the list to be called?\n"
                                  "(MP3List.txt , List.txt , etc....8 letters max.)\n";

// An entry line as the list lays it out: number field of 6 (hyphens for odd
// numbers, blanks for even), path field of 74, neither cut.
QByteArray entry(int number, const QByteArray& path)
{
    // leftJustified() only pads and does not cut unless told to. So entry(9, p) starts with
    // "9-----" and entry(10, p) with "10    ", and a path of 75 bytes is followed at once by the
    // line end.
    return QByteArray::number(number).leftJustified(6, number % 2 != 0 ? '-' : ' ') +
           path.leftJustified(74, ' ') + "\r\n";
}

// Numbers by position, starting at 1, so the order in which a test lists its paths is part of what
// it checks.
QByteArray entries(const QList<QByteArray>& paths)
{
    QByteArray lines;
    for (int i = 0; i < paths.size(); ++i)
        lines += entry(i + 1, paths[i]);
    return lines;
}

// Byte paths throughout: fixture names hold bytes that are no valid UTF-8.
void makeDir(const QByteArray& path)
{
    // A folder that is already there is accepted. When the check fails it marks the test as failed
    // but returns from this helper only, so the calling test carries on; the same holds for
    // makeFile() and makeLink().
    QVERIFY2(::mkdir(path.constData(), 0755) == 0 || errno == EEXIST, path.constData());
}

void makeFile(const QByteArray& path, const QByteArray& bytes = {})
{
    // With the umask from initTestCase() a new file gets exactly 0644, which the mode checks rely
    // on. An existing file is emptied but keeps its mode.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

void makeLink(const QByteArray& target, const QByteArray& link)
{
    // The target is stored as plain text and need not exist, which is how the tests get dangling
    // links and links such as "." and "..".
    QVERIFY2(::symlink(target.constData(), link.constData()) == 0, link.constData());
}

QByteArray readBytes(const QByteArray& path)
{
    // Bytes that stand for "cannot be opened" keep a missing file apart from an empty one, and a
    // comparison that fails then shows which it was.
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool exists(const QByteArray& path)
{
    // lstat() looks at the entry itself, so a dangling link counts as existing.
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

mode_t modeOf(const QByteArray& path)
{
    // Zeroed first, so a path that is not there reports mode 0. A link reports its own mode, not
    // that of its target.
    struct stat st {};
    ::lstat(path.constData(), &st);
    return st.st_mode & 07777;
}

// What one finished child left behind. The initial values are what run() returns when the program
// could not be started, so tests check `finished` before they trust the rest.
struct Run {
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
    bool finished = false;
};

// A private world for runs: a config home with a trackroll drive table and
// an empty current directory.
class World {
public:
    World()
    {
        // mkdir() makes one level at a time, so each parent has to come before its child.
        makeDir(root() + "/config");
        makeDir(root() + "/config/trackroll");
        makeDir(root() + "/config/trackroll/drives");
        makeDir(work());
    }

    // Fixture names that are no valid UTF-8, and paths longer than a path may
    // be, are beyond QDir: the folder goes entry by entry.
    ~World()
    {
        ::chmod(work().constData(), 0755);
        // The mode was put back just above because a current folder left at 0555 by lockWork()
        // would refuse an ordinary user the removal of its entries. m_dir is destroyed only after
        // this body, so root() still holds here.
        removeTree(root());
    }

    QByteArray root() const { return QFile::encodeName(m_dir.path()); }
    QByteArray work() const { return root() + "/work"; }
    QByteArray inWork(const QByteArray& name) const { return work() + '/' + name; }

    // A drive of the override table: a link named `letter` to a new folder.
    QByteArray makeDrive(char letter)
    {
        // Works once per letter: makeDir() accepts an existing folder, but symlink() does not
        // replace an existing link and the check in makeLink() would fail.
        const QByteArray folder = root() + "/drive-" + letter;
        makeDir(folder);
        addLink(letter, folder);
        return folder;
    }
    void addLink(char letter, const QByteArray& target)
    {
        // The target may be a missing folder or end in a slash; it goes into the link unchanged.
        makeLink(target, root() + "/config/trackroll/drives/" + letter);
    }

    // Runs may write no file larger than `bytes`, as on a full disk (root included).
    void limitFileSize(rlim_t bytes) { m_fileSizeLimit = bytes; }
    // Runs may hold no more than `count` descriptors, as under `ulimit -n`.
    void limitDescriptors(rlim_t count) { m_descriptorLimit = count; }
    // The current folder takes no new file (for root only as the unprivileged user).
    void lockWork()
    {
        // Remembered as well as applied, because start() sets the mode again when it prepares a
        // run for the unprivileged user.
        m_workMode = 0555;
        ::chmod(work().constData(), m_workMode);
    }

    // Sets up and launches the child without waiting for it. The caller owns the process and can
    // give it a standard input file beforehand, as the terminal test does.
    void start(QProcess& process, bool asNobody = false) const
    {
        // The modifier runs in the child between fork and exec, so the limits bind trackroll and
        // leave the test program alone. The values are captured by copy, and only
        // async-signal-safe calls belong in there.
        process.setChildProcessModifier(
            [fileSize = m_fileSizeLimit, descriptors = m_descriptorLimit] {
                // RLIM_INFINITY is the "no limit asked for" value of both members, in which case
                // the inherited limit stays.
                if (fileSize != RLIM_INFINITY) {
                    // Soft and hard limit are set together, so an unprivileged child cannot raise
                    // the limit again. The ignored signal below stays ignored across exec, whereas
                    // a handler would be reset.
                    const rlimit small{fileSize, fileSize};
                    ::setrlimit(RLIMIT_FSIZE, &small);
                    ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
                }
                if (descriptors != RLIM_INFINITY) {
                    // The count covers standard input, output and error too, so 20 leaves 17 for
                    // the program's own use.
                    const rlimit few{descriptors, descriptors};
                    ::setrlimit(RLIMIT_NOFILE, &few);
                }
            });
        // Only the config home is replaced; everything else comes from the environment the tests
        // were started in.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, QFile::decodeName(root() + "/config"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QFile::decodeName(work()));
        if (!asNobody) {
            // BIN_DIR has to be a string literal supplied by the build, since it is joined to the
            // program name at compile time.
            process.start(QStringLiteral(BIN_DIR "/trackroll"), {});
            return;
        }
        // A copy inside the world, which the unprivileged user can reach.
        const QString copy = QFile::decodeName(root() + "/trackroll");
        // QFile::copy() does not overwrite, so a second such run in the same World uses the copy
        // already there.
        QFile::copy(QStringLiteral(BIN_DIR "/trackroll"), copy);
        ::chmod(root().constData(), 0755);
        ::chmod(work().constData(), m_workMode);
        // QTemporaryDir creates its folder for the owner alone, so root() had to be opened to
        // others first. work() gets 0777 by default, letting the unprivileged user create files
        // there, or 0555 after lockWork(). Clearing the supplementary groups stops the run from
        // keeping group rights of root. If setpriv is not installed, the start fails and run()
        // returns its defaults.
        process.start(u"setpriv"_s,
                      {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, copy});
    }

    // `asNobody`: run as an unprivileged user, so permissions hold even when the tests run as root.
    Run run(const QByteArray& input, bool asNobody = false) const
    {
        QProcess process;
        start(process, asNobody);
        Run result;
        // The default Run has `finished` false, so a program that cannot start fails the first
        // check of the test.
        if (!process.waitForStarted())
            return result;
        process.write(input);
        // The channel closes once the input is written. The program then meets the end of input at
        // the key prompt, which is why most tests need not send a key.
        process.closeWriteChannel();
        // Waits up to two minutes. QProcess collects both output streams meanwhile, so a long
        // error text cannot block the child. After a timeout the destructor of `process` kills the
        // child on return.
        result.finished = process.waitForFinished(120000);
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        result.exitCode = process.exitCode();
        return result;
    }

private:
    QTemporaryDir m_dir;
    rlim_t m_fileSizeLimit = RLIM_INFINITY;
    rlim_t m_descriptorLimit = RLIM_INFINITY;
    // Wide open by default because an unprivileged run has to create its files in a folder owned
    // by root.
    mode_t m_workMode = 0777;
};

// The farewell after a stored list. Tests that compare the whole output put it between the
// questions and the key prompt, so blank lines and line ends count.
QByteArray closingText(const QByteArray& listName)
{
    return "\nYour MP3 List is stored in the file named " + listName +
           "\n\nBrought to you buy Brambleworks Programming\n\n"
           "http://www.brambleworks.example/\nTrackroll 1.0, released 2026\n";
}

// Takes the place of closingText() when no list was stored. Tests look for it with contains(), so
// the text around it is not pinned down there.
QByteArray notStoredText(const QByteArray& listName)
{
    return "Your MP3 List could not be stored in the file named " + listName + "\n";
}

// The folder's entries, hidden ones included.
QStringList entriesOf(const QByteArray& folder)
{
    // QDir::System is needed for named pipes and dangling links, which would otherwise be missing
    // from the result and make a folder look emptier than it is.
    return QDir(QFile::decodeName(folder))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The last line break is not part of the waiting prompt: the program writes it only after a key or
// the end of input, as keyWaitWaitsForInput() shows.
const QByteArray kKeyPrompt = "Press any key to continue . . . \n";

} // namespace

// Qt Test calls the private slots in the order they are declared, initTestCase() once before the
// others, and runs a test once per row of the `_data` slot of the same name. Each test builds its
// own World, so none depends on what another left behind. A new slot has to be declared here to be
// run.
class TestTrackroll : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listFileByteForByte();
    void deepTreeIsListedWhole();
    void rootWithTrailingSlash();
    void dialogueText();
    void driveAnswers_data();
    void driveAnswers();
    void emptyListings_data();
    void emptyListings();
    void textFilesBecomeReadOnly_data();
    void textFilesBecomeReadOnly();
    void secondRunOntoReadOnlyList();
    void existingListIsEmptiedFirst();
    void unwritableList_data();
    void unwritableList();
    void readOnlyFolderIsSaidAsSuch();
    void listInReadOnlyFolderIsRefused();
    void staleListingIsReplaced();
    void foreignListingIsLeftAlone_data();
    void foreignListingIsLeftAlone();
    void unreadableDirectoryIsNamed();
    void lineBreakInPathIsNamedAndLeftOut();
    void otherFileSystemIsNotEntered();
    void deadMountIsNeverOpened();
    void deepChainWithFewDescriptors();
    void endOfInput_data();
    void endOfInput();
    void keyWaitWaitsForInput();
    void keyWaitTakesOneKeyOnTerminal_data();
    void keyWaitTakesOneKeyOnTerminal();
    void specialFilesAreRefused_data();
    void specialFilesAreRefused();
    void linkAtListNameIsRefused_data();
    void linkAtListNameIsRefused();
    void fullDiskStoresNoList_data();
    void fullDiskStoresNoList();
};

// A stricter umask such as 077 would turn the 0644 and 0755 asked for by the helpers into 0600 and
// 0700, and the expected modes would no longer match.
void TestTrackroll::initTestCase()
{
    // Modes below are checked exactly; runs inherit this.
    ::umask(022);
}

// Pins down which entries are listed, in what order and in what layout. Within a folder the
// matching entries come first, sorted without regard to case, and then its subfolders are walked
// in the same order.
void TestTrackroll::listFileByteForByte()
{
    World world;
    const QByteArray d = world.makeDrive('d');
    // Case-insensitive name order: A.MP3, b.mp3, C.mp3 (byte order would put C before b).
    makeFile(d + "/b.mp3");
    makeFile(d + "/A.MP3");
    makeFile(d + "/C.mp3");
    makeFile(d + "/.hidden.mp3");
    // This and the next two names are near misses: another ending, ".mp3" not at the end, and
    // "mp3" without its dot. None may appear in the list.
    makeFile(d + "/notes.txt");
    makeFile(d + "/song.mp3.bak");
    makeFile(d + "/xmp3");
    // A folder whose name ends in .mp3 is listed like a file and still walked, so both it and the
    // track inside are expected.
    makeDir(d + "/album.mp3");
    makeFile(d + "/album.mp3/track.mp3");
    makeLink(d + "/album.mp3", d + "/linked.mp3"); // listed, never entered
    // This link and the two ".." links below lead back up the tree. A walk that followed them
    // would go round in circles; cycle.mp3 is still listed because of its name.
    makeLink(".", d + "/loop");
    makeDir(d + "/Music");
    makeFile(d + "/Music/01.mp3");
    makeFile(d + "/Music/02.mp3");
    // The byte 0xe9 alone is not valid UTF-8 and has to reach the list unchanged. The blank after
    // it also ends the hex escape in the literal.
    makeFile(d + "/Music/caf\xe9 song.mp3");
    makeDir(d + "/sub");
    makeLink("..", d + "/sub/up");
    makeLink("..", d + "/sub/cycle.mp3");
    makeDir(d + "/sub/deeper");
    makeFile(d + "/sub/deeper/z.mp3");
    makeDir(d + "/empty");

    // Full paths of exactly 74 (no fill), 75 and 100 characters (never cut at 79).
    const QByteArray longDir = d + "/long/";
    makeDir(longDir);
    // The shortest name needed must still fit. With a folder part of 66 bytes the 74-byte path
    // leaves 8 for the name, "axxx.mp3"; at 67 the test is skipped.
    if (longDir.size() + 8 > 74)
        QSKIP("the temporary folder's path is too long for this fixture");
    const auto longName = [&](char first, int total) {
        // The 5 covers the first letter and ".mp3". With a folder part of 40 bytes and a total of
        // 74, 29 fill letters give a name of 34, and 40 + 34 = 74.
        return first + QByteArray(total - longDir.size() - 5, 'x') + ".mp3";
    };
    const QByteArray path74 = longDir + longName('a', 74);
    const QByteArray path75 = longDir + longName('b', 75);
    const QByteArray path100 = longDir + longName('c', 100);
    // Created out of order, so a list that merely followed the order of creation could not match.
    for (const QByteArray& path : {path100, path74, path75})
        makeFile(path);

    const Run run = world.run("d list.txt\n");
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);

    // The number of an entry is its place here: path74 is 8th, path75 9th and path100 10th, which
    // the layout checks further down rely on. An entry added above them shifts those numbers.
    const QByteArray expected = kHeader + entries({
                                              d + "/.hidden.mp3",
                                              d + "/A.MP3",
                                              d + "/album.mp3",
                                              d + "/b.mp3",
                                              d + "/C.mp3",
                                              d + "/linked.mp3",
                                              d + "/album.mp3/track.mp3",
                                              path74,
                                              path75,
                                              path100,
                                              d + "/Music/01.mp3",
                                              d + "/Music/02.mp3",
                                              d + "/Music/caf\xe9 song.mp3",
                                              d + "/sub/cycle.mp3",
                                              d + "/sub/deeper/z.mp3",
                                          });
    const QByteArray list = readBytes(world.inWork("list.txt"));
    QCOMPARE(list, expected);
    // The layout itself, independent of the helper above.
    QVERIFY(list.contains("\r\n1-----" + d + "/.hidden.mp3 "));
    QVERIFY(list.contains("\r\n2     " + d + "/A.MP3 "));
    // At exactly 74 bytes the path fills its field, so the line end follows with no blank between.
    QVERIFY(list.contains("\r\n8     " + path74 + "\r\n"));
    QVERIFY(list.contains("\r\n9-----" + path75 + "\r\n"));
    QVERIFY(list.contains("\r\n10    " + path100 + "\r\n"));
    QVERIFY(list.contains("\r\n11----" + d + "/Music/01.mp3 "));
    // The working listing lies in the current folder during a run and has to be gone after it.
    QVERIFY(!exists(world.inWork("temp.gab")));
}

void TestTrackroll::deepTreeIsListedWhole()
{
    // Deeper than the walk keeps directories open, and longer than a path may
    // be, with a sibling after the deep branch on every level, so each level
    // is returned to without its path.
    World world;
    const QByteArray d = world.makeDrive('d');
    constexpr int depth = 150;
    // 6 + 244 = 250 bytes, just within the 255 that common Linux file systems allow for one name.
    // Each level therefore adds 251 bytes to the path, slash included.
    const QByteArray name = "level-" + QByteArray(244, 'x');
    QList<QByteArray> levels{d};
    for (int i = 0; i < depth; ++i)
        levels.append(levels.last() + '/' + name);
    // Makes sure the fixture is long enough to test anything: levels[21] has more than 21 x 251 =
    // 5271 bytes, against a PATH_MAX of 4096 on Linux.
    QVERIFY(levels[depth - 128 - 1].size() > PATH_MAX);

    QList<QByteArray> expected;
    // The tree is built relative to an open folder because the kernel refuses a path longer than
    // PATH_MAX, so makeDir() and makeFile() could not reach the lower levels.
    int fd = ::open(d.constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i <= depth; ++i) {
        QVERIFY(fd >= 0);
        ::close(::openat(fd, "f.mp3", O_WRONLY | O_CREAT, 0644));
        // The f.mp3 of a level comes before anything in its subfolders, so these entries run from
        // the top down.
        expected.append(levels[i] + "/f.mp3");
        if (i == depth)
            break;
        QCOMPARE(::mkdirat(fd, "o", 0755), 0);
        ::close(::openat(fd, "o/g.mp3", O_WRONLY | O_CREAT, 0644));
        QCOMPARE(::mkdirat(fd, name.constData(), 0755), 0);
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        // The parent is closed once the child is open, so the fixture holds one folder at a time
        // however deep it goes.
        fd = next;
    }
    ::close(fd);
    // "o" sorts after "level-...", so each o folder is reached only when the walk comes back up,
    // deepest first. The deepest level has none. That makes 151 entries on the way down and 150 on
    // the way up.
    for (int i = depth - 1; i >= 0; --i)
        expected.append(levels[i] + "/o/g.mp3");

    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entries(expected));
}

void TestTrackroll::rootWithTrailingSlash()
{
    World world;
    const QByteArray folder = world.root() + "/music";
    makeDir(folder);
    makeFile(folder + "/a.mp3");
    // The slash at the end of the link target must not show up doubled: the expected entry has a
    // single slash between folder and file.
    world.addLink('m', folder + '/');

    const Run run = world.run("m list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entry(1, folder + "/a.mp3"));
}

void TestTrackroll::dialogueText()
{
    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");

    // The third line break is the key press, so this run does not end through the end of input.
    const Run run = world.run("d\nlist.txt\n\n");
    QVERIFY(run.finished);
    QCOMPARE(run.out, kDriveQuestion + kNameQuestions + closingText("list.txt") + kKeyPrompt);
    QCOMPARE(run.exitCode, 0);
}

void TestTrackroll::driveAnswers_data()
{
    QTest::addColumn<QByteArray>("input");
    // Counts how often the drive question is printed: once, plus once for each answer that is not
    // a letter.
    QTest::addColumn<int>("driveQuestions");
    QTest::addColumn<QByteArray>("listName");

    QTest::newRow("letter alone") << QByteArray("d\nlist.lst\n") << 1 << QByteArray("list.lst");
    QTest::newRow("upper case") << QByteArray("D\nlist.lst\n") << 1 << QByteArray("list.lst");
    QTest::newRow("first character only")
        << QByteArray("d:\\music\\rock list.lst\n") << 1 << QByteArray("list.lst");
    QTest::newRow("both on one line")
        << QByteArray("d list.lst and more words\n") << 1 << QByteArray("list.lst");
    QTest::newRow("blanks and empty lines")
        << QByteArray("  \t\n\n  d  \n\n\t My.List \n") << 1 << QByteArray("My.List");
    // The signs @, [, ` and { stand right beside the letter ranges in ASCII, so a range check that
    // is off by one shows up here. The two bytes of \xc3\xa9 form one answer and cause one repeat:
    // eight refused answers and the accepted one make nine questions.
    QTest::newRow("non-letters asked again")
        << QByteArray("1\n:\n_\n[\n@\n`\n{\n\xc3\xa9\nd\nlist.lst\n") << 9
        << QByteArray("list.lst");
    QTest::newRow("asked again, then one line")
        << QByteArray("3 d list.lst\n") << 2 << QByteArray("list.lst");
    // 4 + 252 = 256 characters in all, yet each part of the path stays below the 255-byte limit
    // for one name, so the file can be created.
    QTest::newRow("name longer than 255 characters")
        << QByteArray("d sub/" + QByteArray(252, 'n') + "\n") << 1
        << QByteArray("sub/" + QByteArray(252, 'n'));
}

void TestTrackroll::driveAnswers()
{
    QFETCH(QByteArray, input);
    QFETCH(int, driveQuestions);
    QFETCH(QByteArray, listName);

    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/a.mp3");
    makeDir(world.inWork("sub"));

    const Run run = world.run(input);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, kDriveQuestion.repeated(driveQuestions) + kNameQuestions +
                          closingText(listName) + kKeyPrompt);
    QCOMPARE(readBytes(world.inWork(listName)), kHeader + entry(1, d + "/a.mp3"));
}

// A drive that yields nothing is not an error: the list is still stored, holding the header alone,
// and one line on standard error tells why.
void TestTrackroll::emptyListings_data()
{
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("no MP3 file") << QByteArray("d") << QByteArray("no MP3 file found on drive d:");
    QTest::newRow("no such drive")
        << QByteArray("q") << QByteArray("drive q: is not ready: no drive has that letter");
    // The letter is repeated as typed although the link is named b. The message stops before the
    // system's own reason, which is why the test compares only the start of the line.
    QTest::newRow("broken link") << QByteArray("B") << QByteArray("drive B: is not ready: ");
}

void TestTrackroll::emptyListings()
{
    QFETCH(QByteArray, letter);
    QFETCH(QByteArray, message);

    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/song.wav");
    makeFile(d + "/mp3");
    makeDir(d + "/folder");
    world.addLink('b', world.root() + "/gone");

    const Run run = world.run(letter + " list.txt\n");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.startsWith("trackroll: " + message), run.err.constData());
    // Exactly one line: a missing drive must not also be reported as a drive without MP3 files.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.out.contains(closingText("list.txt")));
    QCOMPARE(readBytes(world.inWork("list.txt")), kHeader);
    QVERIFY(!exists(world.inWork("temp.gab")));
}

// A finished run takes the write bits from ordinary files in the current folder whose name ends in
// .txt, in any case. The list itself is affected only if it is such a file.
void TestTrackroll::textFilesBecomeReadOnly_data()
{
    QTest::addColumn<QByteArray>("listName");
    QTest::addColumn<bool>("listReadOnly");

    QTest::newRow(".txt list") << QByteArray("list.txt") << true;
    QTest::newRow(".TXT list") << QByteArray("LIST.TXT") << true;
    QTest::newRow("other list") << QByteArray("list.lst") << false;
    QTest::newRow(".txt list in a subfolder") << QByteArray("sub/list.txt") << false;
}

void TestTrackroll::textFilesBecomeReadOnly()
{
    QFETCH(QByteArray, listName);
    QFETCH(bool, listReadOnly);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    // Lies outside the current folder and is reached through link.txt, to show that the mode
    // change does not follow a link.
    const QByteArray outside = world.root() + "/target.txt";
    makeFile(outside);
    makeDir(world.inWork("sub"));
    makeDir(world.inWork("folder.txt"));
    makeFile(world.inWork("sub/inner.txt"));
    for (const char* name : {"a.txt", "B.TXT", "c.Txt", ".hidden.txt", "group.txt", "notes.txt.bak",
                             "readme.text", "txt"})
        makeFile(world.inWork(name));
    ::chmod(world.inWork("group.txt").constData(), 0674);
    makeLink(outside, world.inWork("link.txt"));

    const Run run = world.run("d " + listName + "\n");
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);

    for (const char* name : {"a.txt", "B.TXT", "c.Txt", ".hidden.txt"})
        QCOMPARE(modeOf(world.inWork(name)), mode_t(0444));
    // Only the write bits go and the others stay: 0674 without 0222 is 0454. A fixed mode of 0444
    // would drop the group's execute bit.
    QCOMPARE(modeOf(world.inWork("group.txt")), mode_t(0454));
    for (const char* name : {"notes.txt.bak", "readme.text", "txt", "sub/inner.txt"})
        QCOMPARE(modeOf(world.inWork(name)), mode_t(0644));
    QCOMPARE(modeOf(world.inWork("folder.txt")), mode_t(0755));
    QCOMPARE(modeOf(outside), mode_t(0644));
    // 0222 selects the write bits. A list that stays writable keeps only the owner's, since 0644 &
    // 0222 is 0200.
    QCOMPARE(modeOf(world.inWork(listName)) & 0222, listReadOnly ? 0u : 0200u);
}

// Follows from the rule above: the first run leaves list.txt read-only, so a second run under the
// same name has to refuse and leave the first list whole.
void TestTrackroll::secondRunOntoReadOnlyList()
{
    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/a.mp3");
    QCOMPARE(world.run("d list.txt\n").exitCode, 0);
    const QByteArray first = readBytes(world.inWork("list.txt"));
    QCOMPARE(first, kHeader + entry(1, d + "/a.mp3"));
    QCOMPARE(modeOf(world.inWork("list.txt")) & 0222, 0u);

    // A second track makes the new list differ from the old one, so a rewrite would be noticed in
    // the byte comparison.
    makeFile(d + "/b.mp3");
    const Run second = world.run("d list.txt\n");
    QVERIFY(second.finished);
    QVERIFY(second.exitCode != 0);
    QCOMPARE(second.err,
             QByteArray("trackroll: cannot write the list file list.txt: the file is read-only\n"));
    QVERIFY(!second.out.contains("is stored"));
    QVERIFY(second.out.contains("Your MP3 List could not be stored in the file named list.txt\n"));
    QVERIFY(second.out.endsWith(kKeyPrompt));
    QCOMPARE(readBytes(world.inWork("list.txt")), first);
    QVERIFY(!exists(world.inWork("temp.gab")));
}

void TestTrackroll::existingListIsEmptiedFirst()
{
    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/a.mp3");
    // Much longer than the new list, so old bytes left after its end would show up.
    makeFile(world.inWork("list.lst"), QByteArray(5000, 'z'));

    const Run run = world.run("d list.lst\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entry(1, d + "/a.mp3"));
}

void TestTrackroll::unwritableList_data()
{
    QTest::addColumn<QByteArray>("listName");
    // The name as standard error prints it. It differs from listName only in the NUL row, where
    // the error shows a backslash and a 0 while standard output carries the raw byte. That row
    // passes the length 7, since the literal would otherwise end at the NUL.
    QTest::addColumn<QByteArray>("shownName");
    QTest::addColumn<QByteArray>("reason");

    const auto row = [](const char* tag, const QByteArray& name, const QByteArray& reason) {
        QTest::newRow(tag) << name << name << reason;
    };
    row("missing folder", "missing/list.txt", "No such file or directory");
    row("a folder", "folder", "Is a directory");
    row("name too long", QByteArray(300, 'x'), "File name too long");
    row("the listing itself", "temp.gab", "that is the name of the working listing file");
    // The same file under another spelling, so comparing the two names as text would not catch it.
    row("the listing by another path", "./temp.gab",
        "that is the name of the working listing file");
    // The system would stop the name at the NUL and write "a" instead.
    QTest::newRow("a NUL byte") << QByteArray("a\0b.txt", 7) << QByteArray("a\\0b.txt")
                                << QByteArray("the name holds a NUL byte");
}

void TestTrackroll::unwritableList()
{
    QFETCH(QByteArray, listName);
    QFETCH(QByteArray, shownName);
    QFETCH(QByteArray, reason);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    makeDir(world.inWork("folder"));

    const Run run = world.run("d " + listName + "\n");
    QVERIFY(run.finished);
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err, "trackroll: cannot write the list file " + shownName + ": " + reason + '\n');
    QVERIFY(run.out.contains("Your MP3 List could not be stored in the file named " + listName));
    // Neither a list nor the working listing is left, and the missing folder is not created for
    // the list's sake.
    QCOMPARE(entriesOf(world.work()), QStringList{u"folder"_s});
}

void TestTrackroll::readOnlyFolderIsSaidAsSuch()
{
    // The reason is the folder's, not that of a file that is not there. Root
    // writes into any folder, so the run drops to an unprivileged user.
    const bool asNobody = ::geteuid() == 0;
    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    // Has to come before the run, as start() hands the remembered mode on to the folder.
    world.lockWork();

    const Run run = world.run("d list.lst\n", asNobody);
    QVERIFY(run.finished);
    QVERIFY(run.exitCode != 0);
    // Two lines from one cause: temp.gab cannot be created in the locked folder, and without a
    // whole listing the list is not attempted.
    QCOMPARE(run.err, QByteArray("trackroll: cannot write the listing file temp.gab: Permission "
                                 "denied\ntrackroll: the list file list.lst is not written: the "
                                 "listing is not whole\n"));
    QVERIFY(run.out.contains(notStoredText("list.lst")));
    QVERIFY(entriesOf(world.work()).isEmpty());
}

// The list's folder has no write bit: refused to root too, who could write there.
void TestTrackroll::listInReadOnlyFolderIsRefused()
{
    // Here the current folder stays writable, so the listing succeeds and the refusal concerns the
    // list's own folder.
    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    const QByteArray locked = world.inWork("locked");
    makeDir(locked);
    QCOMPARE(::chmod(locked.constData(), 0555), 0);

    const Run run = world.run("d locked/list.lst\n");
    ::chmod(locked.constData(), 0755);
    // The write bit was given back before the first check, because a failing check leaves the test
    // at once and the World would then have to delete a locked folder.
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             "trackroll: cannot write the list file locked/list.lst: the folder is read-only\n"_ba);
    QVERIFY(run.out.contains(notStoredText("locked/list.lst")));
    QVERIFY(entriesOf(locked).isEmpty());
}

void TestTrackroll::staleListingIsReplaced()
{
    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/a.mp3");
    // An ordinary writable temp.gab may be taken over. Its old lines look like real entries and
    // are longer than the new listing, so anything kept of them would end up in the list.
    makeFile(world.inWork("temp.gab"),
             "/stale/entry.mp3\r\n/another/one.mp3\r\n" + QByteArray(9000, 'q'));

    const Run run = world.run("d list.lst\n");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entry(1, d + "/a.mp3"));
    QVERIFY(!exists(world.inWork("temp.gab")));
}

void TestTrackroll::foreignListingIsLeftAlone_data()
{
    QTest::addColumn<bool>("asLink");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("read-only file") << false << QByteArray("the file is read-only");
    QTest::newRow("symbolic link") << true << QByteArray("it is a symbolic link");
}

void TestTrackroll::foreignListingIsLeftAlone()
{
    // A temp.gab this run cannot make its own is neither written, copied nor deleted.
    QFETCH(bool, asLink);
    QFETCH(QByteArray, reason);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    const QByteArray stale = "/stale/entry.mp3\r\n";
    // The place where the bytes really are: outside the current folder for the link row, temp.gab
    // itself otherwise. The later comparison thus shows whether a link was written through.
    const QByteArray file = asLink ? world.root() + "/elsewhere" : world.inWork("temp.gab");
    makeFile(file, stale);
    if (asLink)
        makeLink(file, world.inWork("temp.gab"));
    else
        ::chmod(file.constData(), 0444);

    // Runs as the current user even when that is root, so the refusal has to come from the mode
    // bits and not from a failed open.
    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err, "trackroll: cannot write the listing file temp.gab: " + reason +
                          "\ntrackroll: the list file list.lst is not written: the listing is not "
                          "whole\n");
    QVERIFY(run.out.contains(notStoredText("list.lst")));
    QVERIFY(!exists(world.inWork("list.lst")));
    QCOMPARE(readBytes(file), stale);
    QVERIFY(exists(world.inWork("temp.gab")));
}

void TestTrackroll::unreadableDirectoryIsNamed()
{
    // Root reads every directory, so the run drops to an unprivileged user.
    const bool asNobody = ::geteuid() == 0;
    World world;
    // The subfolder is locked only after its file is made, since nobody but root could create one
    // in it afterwards.
    const QByteArray d = world.makeDrive('d');
    makeDir(d + "/locked");
    makeFile(d + "/locked/a.mp3");
    makeDir(d + "/open");
    makeFile(d + "/open/b.mp3");
    ::chmod((d + "/locked").constData(), 0);

    const Run run = world.run("d list.lst\n", asNobody);
    ::chmod((d + "/locked").constData(), 0755);
    QVERIFY(run.finished);
    // An unreadable folder is reported and passed over. The listing still counts as whole, and
    // b.mp3 gets number 1 with no gap for what was missed.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, "trackroll: cannot read directory " + d + "/locked: Permission denied\n");
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entry(1, d + "/open/b.mp3"));
}

// Entries with CR or LF in their path are reported and skipped without using up a number, and the
// run still succeeds.
void TestTrackroll::lineBreakInPathIsNamedAndLeftOut()
{
    // Each would read back from the listing as two made-up entries.
    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/new\nline.mp3");
    makeFile(d + "/carriage\rreturn.mp3");
    makeFile(d + "/both\r\n.mp3");
    makeDir(d + "/two\nlines");
    makeFile(d + "/two\nlines/inside.mp3");
    makeFile(d + "/plain.mp3");

    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    // The breaks are printed as \r and \n, which keeps each message on one line. The messages
    // follow the order of the walk: the three files of the drive's top folder, then the one in the
    // subfolder.
    const QByteArray leftOut = "trackroll: leaving out an entry whose path holds a line break: ";
    QCOMPARE(run.err, leftOut + d + "/both\\r\\n.mp3\n" + leftOut + d + "/carriage\\rreturn.mp3\n" +
                          leftOut + d + "/new\\nline.mp3\n" + leftOut + d +
                          "/two\\nlines/inside.mp3\n");
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entry(1, d + "/plain.mp3"));
}

void TestTrackroll::otherFileSystemIsNotEntered()
{
    World world;
    const QByteArray d = world.makeDrive('d');
    makeDir(d + "/usb");
    makeFile(d + "/top.mp3");
    // Declared after the World and so destroyed before it: whatever its destructor undoes is
    // undone before ~World() deletes the tree. Keep this order.
    const TestMount mount("none", d + "/usb", "tmpfs", 0);
    if (!mount.mounted())
        QSKIP("cannot mount a file system here (needs root)");
    // Made after the mount, so the file lies on the other file system. It is passed over without a
    // message.
    makeFile(d + "/usb/elsewhere.mp3");

    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entry(1, d + "/top.mp3"));
}

void TestTrackroll::deadMountIsNeverOpened()
{
    // A network share below the drive whose server has gone away: an open
    // there would wait for ever, so it is looked at and passed over.
    World world;
    const QByteArray d = world.makeDrive('d');
    makeFile(d + "/a.mp3");
    makeDir(d + "/share");
    // Sorts after "share", so its track in the list proves that the walk went on past the dead
    // mount.
    makeDir(d + "/z");
    makeFile(d + "/z/z.mp3");
    DeadMount share(d + "/share");
    if (!share.mounted())
        QSKIP(qPrintable(share.whyNot()));

    const Run run = world.run("d list.lst\n");
    // Checked before `finished`, so that a run that did get held up there fails on this count and
    // not merely on the timeout.
    QCOMPARE(share.heldCalls(), 0);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readBytes(world.inWork("list.lst")),
             kHeader + entries({d + "/a.mp3", d + "/z/z.mp3"}));
}

void TestTrackroll::deepChainWithFewDescriptors()
{
    // Far more levels than the run may hold descriptors, with a sibling now
    // and then that the walk comes back up to.
    World world;
    const QByteArray d = world.makeDrive('d');
    constexpr int depth = 3000;
    // The f.mp3 entries in the order of descent; `upward` collects the e/g.mp3 entries met on the
    // way back.
    QList<QByteArray> downward;
    QList<QByteArray> upward;
    QByteArray path = d;
    int fd = ::open(d.constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
        QVERIFY(fd >= 0);
        ::close(::openat(fd, "f.mp3", O_WRONLY | O_CREAT, 0644));
        downward.append(path + "/f.mp3");
        // True for levels 50, 150 and so on up to 2950, thirty in all. "e" sorts after "d", so
        // each is reached only after everything below it, and prepend() puts the deepest first.
        if (i % 100 == 50) {
            QCOMPARE(::mkdirat(fd, "e", 0755), 0);
            ::close(::openat(fd, "e/g.mp3", O_WRONLY | O_CREAT, 0644));
            upward.prepend(path + "/e/g.mp3");
        }
        QCOMPARE(::mkdirat(fd, "d", 0755), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        // Only text for the expected list; the fixture itself is built through fd, since the path
        // grows past 6000 bytes.
        path += "/d";
    }
    ::close(fd);
    // Binds the child alone and is read when run() starts it, so it can wait until the fixture is
    // built but must come before the run.
    world.limitDescriptors(20);

    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readBytes(world.inWork("list.lst")), kHeader + entries(downward + upward));
}

void TestTrackroll::endOfInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("driveQuestions");
    QTest::addColumn<bool>("nameAsked");
    QTest::addColumn<QByteArray>("message");

    const QByteArray noDrive = "the input ended before a drive letter was given";
    const QByteArray noName = "the input ended before a list name was given";
    QTest::newRow("nothing") << QByteArray() << 1 << false << noDrive;
    QTest::newRow("blanks only") << QByteArray(" \n\t\n") << 1 << false << noDrive;
    // Three refused answers after the first question make four questions before the input ends.
    QTest::newRow("non-letters only") << QByteArray("1 2\n3") << 4 << false << noDrive;
    QTest::newRow("drive without name") << QByteArray("d\n  \n") << 1 << true << noName;
}

void TestTrackroll::endOfInput()
{
    QFETCH(QByteArray, input);
    QFETCH(int, driveQuestions);
    QFETCH(bool, nameAsked);
    QFETCH(QByteArray, message);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    makeFile(world.inWork("old.txt"));

    const Run run = world.run(input);
    QVERIFY(run.finished);
    QVERIFY(run.exitCode != 0);
    // Compared as a whole: when the answers run out there is no farewell, no message about the
    // list and no key prompt.
    QCOMPARE(run.out,
             kDriveQuestion.repeated(driveQuestions) + (nameAsked ? kNameQuestions : QByteArray()));
    QCOMPARE(run.err, "trackroll: " + message + '\n');
    QCOMPARE(QDir(QFile::decodeName(world.work()))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"old.txt"_s});
    // The step that makes text files read-only must not have been reached.
    QCOMPARE(modeOf(world.inWork("old.txt")), mode_t(0644));
}

void TestTrackroll::keyWaitWaitsForInput()
{
    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    QProcess process;
    // run() would close the input at once and so end the key wait; here the channel stays open.
    world.start(process);
    QVERIFY(process.waitForStarted());
    // The rest of the answer's line is not taken for the key.
    process.write("d list.txt and more\n");

    QByteArray out;
    // The output may come in pieces, so it is gathered until the prompt is complete. The loop also
    // ends when the child exits or stays silent for 30 seconds, and the check below then fails.
    while (!out.endsWith("Press any key to continue . . . ") && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QVERIFY(out.endsWith("Press any key to continue . . . "));
    // Still running after 300 ms, so neither the rest of the line nor its line break was taken for
    // the key.
    QVERIFY(!process.waitForFinished(300));

    process.write("k");
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // Just the line break that completes kKeyPrompt, written once the key has arrived.
    QCOMPARE(process.readAllStandardOutput(), QByteArray("\n"));
}

void TestTrackroll::keyWaitTakesOneKeyOnTerminal_data()
{
    QTest::addColumn<bool>("terminated");

    QTest::newRow("one key") << false;
    QTest::newRow("terminated while waiting") << true;
}

void TestTrackroll::keyWaitTakesOneKeyOnTerminal()
{
    // Either way the terminal is given back as it was.
    QFETCH(bool, terminated);

    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test program.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        QSKIP("no pseudo terminal here");
    const QByteArray terminal = ::ptsname(master);
    // Held open so the terminal keeps its settings between the runs' opens.
    const int slave = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(slave >= 0);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    QProcess process;
    // The child reads from the terminal itself, so its input has to be written to the master side
    // and not to the process.
    process.setStandardInputFile(QFile::decodeName(terminal));
    world.start(process);
    QVERIFY(process.waitForStarted());
    QCOMPARE(::write(master, "d list.txt\n", 11), ssize_t(11));

    QByteArray out;
    while (!out.endsWith("Press any key to continue . . . ") && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QVERIFY(out.endsWith("Press any key to continue . . . "));
    // The key wait has to last here too, although the terminal stays open and the answers came
    // with Enter.
    QVERIFY(!process.waitForFinished(300));

    if (terminated) {
        process.terminate();
        QVERIFY(process.waitForFinished(30000));
        // QProcess reports death by a signal as CrashExit. The program may tidy up the terminal,
        // but it still has to end by the signal and not with a normal exit.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    } else {
        // One key, no Enter.
        QCOMPARE(::write(master, "k", 1), ssize_t(1));
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    termios after{};
    // The settings belong to the terminal and not to a descriptor, so the slave shows what the
    // child left behind.
    QCOMPARE(::tcgetattr(slave, &after), 0);
    // A key without Enter reaches a reader only while line mode is off, so line mode and echo must
    // both be on again after the run.
    QVERIFY(after.c_lflag & ICANON);
    QVERIFY(after.c_lflag & ECHO);
    ::close(slave);
    ::close(master);
}

void TestTrackroll::specialFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("name"); // a named pipe made before the run
    QTest::addColumn<bool>("withReader");
    QTest::addColumn<QByteArray>("listName");
    QTest::addColumn<QByteArray>("error");

    const QByteArray notWhole = "trackroll: the list file list.lst is not written: the listing "
                                "is not whole\n";
    const QByteArray listingRefused =
        "trackroll: cannot write the listing file temp.gab: it is not an ordinary file\n";
    // Without a reader, a plain open for writing would block, and the run would hang until the
    // timeout.
    QTest::newRow("listing is a named pipe")
        << "temp.gab"_ba << false << "list.lst"_ba << listingRefused + notWhole;
    // With a reader the open succeeds, so the refusal has to rest on the kind of file and not on a
    // failed open.
    QTest::newRow("listing is a named pipe with a reader")
        << "temp.gab"_ba << true << "list.lst"_ba << listingRefused + notWhole;
    QTest::newRow("list is a named pipe")
        << "pipe.lst"_ba << false << "pipe.lst"_ba
        << "trackroll: cannot write the list file pipe.lst: it is not an ordinary file\n"_ba;
    QTest::newRow("list is a device")
        << QByteArray() << false << "/dev/null"_ba
        << "trackroll: cannot write the list file /dev/null: it is not an ordinary file\n"_ba;
}

// Nothing waits on a pipe without a reader, and nothing is written into a device.
void TestTrackroll::specialFilesAreRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, withReader);
    QFETCH(QByteArray, listName);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    if (!name.isEmpty())
        QCOMPARE(::mkfifo(world.inWork(name).constData(), 0644), 0);
    // O_NONBLOCK lets the reading end open at once although nobody writes yet; without it the test
    // would block here. It has to be open before the run starts.
    const int reader =
        withReader ? ::open(world.inWork(name).constData(), O_RDONLY | O_NONBLOCK) : -1;

    const Run run = world.run("d " + listName + "\n");
    if (reader >= 0)
        ::close(reader);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    // QTEST fetches the expected value from the "error" column itself, which is why that column
    // has no QFETCH above.
    QTEST(run.err, "error");
    QVERIFY(run.out.contains(notStoredText(listName)));
    struct stat st {};
    if (!name.isEmpty()) {
        QCOMPARE(::lstat(world.inWork(name).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
    // The pipe is the only entry left, so neither a list nor a working listing was added beside
    // it. An empty name means no pipe was made.
    QCOMPARE(entriesOf(world.work()),
             name.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(name)});
}

void TestTrackroll::linkAtListNameIsRefused_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file outside") << true;
    QTest::newRow("dangling link") << false;
}

// A link at the list name could point anywhere: it is neither followed nor replaced.
void TestTrackroll::linkAtListNameIsRefused()
{
    QFETCH(bool, targetExists);

    World world;
    makeFile(world.makeDrive('d') + "/a.mp3");
    const QByteArray target = world.root() + "/outside.txt";
    if (targetExists)
        makeFile(target, "precious\n");
    makeLink(target, world.inWork("list.lst"));

    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "trackroll: cannot write the list file list.lst: it is a symbolic link\n"_ba);
    QVERIFY(run.out.contains(notStoredText("list.lst")));
    // For the dangling link the target must still be missing: an open that followed the link with
    // O_CREAT would have created it.
    QCOMPARE(readBytes(target), targetExists ? "precious\n"_ba : "<missing>"_ba);
    struct stat st {};
    QCOMPARE(::lstat(world.inWork("list.lst").constData(), &st), 0);
    QVERIFY(S_ISLNK(st.st_mode));
    QCOMPARE(entriesOf(world.work()), QStringList{u"list.lst"_s});
}

void TestTrackroll::fullDiskStoresNoList_data()
{
    QTest::addColumn<bool>("listingFails");
    QTest::newRow("listing cut short") << true;
    QTest::newRow("list cut short") << false;
}

// A write that fails half way stores nothing: the old list stays as it was,
// and no part of a listing is copied.
void TestTrackroll::fullDiskStoresNoList()
{
    QFETCH(bool, listingFails);

    World world;
    const QByteArray d = world.makeDrive('d');
    qsizetype listingSize = 0;
    for (int i = 0; i < 40; ++i) {
        // Counting from 100 keeps the number at three digits, so all paths have the same length.
        const QByteArray path = d + "/track" + QByteArray::number(100 + i) + ".mp3";
        makeFile(path);
        // One line of the listing is the path and its CRLF, hence the 2. With paths of 40 bytes,
        // 40 files make 40 x 42 = 1680 bytes.
        listingSize += path.size() + 2;
    }
    const QByteArray old = "the old list\r\n";
    makeFile(world.inWork("list.lst"), old);
    // The list is larger than the listing: its header and fields add to every path.
    world.limitFileSize(rlim_t(listingFails ? listingSize / 2 : listingSize + 10));

    // With 1680 bytes of listing the limit is 840, which breaks off the listing, or 1690, which
    // lets it through and breaks off the list, whose entries alone take 40 x 82 = 3280 bytes.
    const Run run = world.run("d list.lst\n");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    // The size limit makes the write fail with EFBIG, hence "File too large"; a disk that is
    // really full would report ENOSPC. A short listing brings a second line, because the list is
    // then not attempted.
    const QByteArray error =
        listingFails ? "trackroll: cannot write the listing file temp.gab: File too large\n"
                       "trackroll: the list file list.lst is not written: the listing is not "
                       "whole\n"_ba
                     : "trackroll: cannot write the list file list.lst: File too large\n"_ba;
    QCOMPARE(run.err, error);
    QVERIFY(!run.out.contains("is stored"));
    QVERIFY(run.out.contains(notStoredText("list.lst")));
    QCOMPARE(readBytes(world.inWork("list.lst")), old);
    // Besides the old list nothing may remain, neither a cut-off listing nor a half-written copy
    // of the new list.
    QCOMPARE(entriesOf(world.work()), QStringList{u"list.lst"_s});
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include below is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTrackroll)
#include "tst_trackroll.moc"
