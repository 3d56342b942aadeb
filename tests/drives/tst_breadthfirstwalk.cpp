/*
 * Tests a walk through a folder tree, level by level from the root, and readFolder(), which reads
 * a single folder. A test builds a Tree in a temporary folder and calls walk(), where options()
 * collects the folders that could not be read and describe() turns each visited folder into one
 * line; the lines are then compared in order. Further tests cover links, mounts, missing
 * permissions, few file descriptors and paths beyond the system's limit. Tests that need
 * privileges skip themselves where these are lacking.
 */
#include "drives/BreadthFirstWalk.h"
#include "support/DeadMount.h"
#include "support/RemoveTree.h"
#include "support/TestMount.h"
#include "support/Unprivileged.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using drives::FolderView;

namespace {

// Names compared without regard to the case of A to Z, then by bytes.
bool caseless(std::string_view a, std::string_view b)
{
    // Only the common length is compared letter by letter, so a name that begins another comes
    // before it.
    const std::string_view::size_type common = std::min(a.size(), b.size());
    for (std::string_view::size_type i = 0; i < common; ++i) {
        // tolower() is undefined for negative values, which bytes above 127 would be where char is
        // signed.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    // Names of equal length that differ only in case fall back to bytes, so "A" comes before "a".
    // Different names never compare equal, and the expected lists do not depend on the order in
    // which the system returns entries.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// A failed check in this helper returns from the helper alone: the test is marked as failed but
// runs on. The same holds for makeFile() and makeLink().
void makeDir(const QByteArray& path)
{
    QVERIFY2(::mkdir(path.constData(), 0755) == 0, path.constData());
}

void makeFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    ::close(fd);
}

// The target is stored as given and need not exist. A relative one is resolved from the folder
// that holds the link.
void makeLink(const QByteArray& target, const QByteArray& link)
{
    QVERIFY2(::symlink(target.constData(), link.constData()) == 0, link.constData());
}

QList<QByteArray> bytes(const std::vector<std::string>& names)
{
    QList<QByteArray> list;
    for (const std::string& name : names)
        list.append(QByteArray::fromStdString(name));
    return list;
}

// What a walk saw, one line per folder: "path: folder/, folder/, file, file".
struct Seen {
    QList<QByteArray> folders;
    QList<QByteArray> problems; // "path: errno"
    bool rootOpened = false;
    // The errno left by a walk whose root could not be opened, otherwise 0.
    int rootError = 0;
};

// Subfolders come first, marked with a slash, then files, each in the order the view has them. An
// empty folder gives just its path and a colon.
QByteArray describe(const FolderView& view)
{
    QByteArray line = QByteArray::fromStdString(view.path) + ':';
    for (const QByteArray& name : bytes(view.subfolders))
        line += ' ' + name + '/';
    for (const QByteArray& name : bytes(view.mp3Files))
        line += ' ' + name;
    return line;
}

// The returned options keep a reference to seen, so seen must live for as long as they are used.
drives::BreadthFirstOptions options(Seen& seen)
{
    drives::BreadthFirstOptions o;
    o.order = caseless;
    o.onUnreadable = [&seen](const std::string& path, int error) {
        seen.problems.append(QByteArray::fromStdString(path) + ": " + QByteArray::number(error));
    };
    return o;
}

// Runs a walk and records all that it reports. With stopAfter = 2 the second visit returns false;
// the default of -1 never equals a size, so the walk runs to its end.
Seen walk(const QByteArray& root, int stopAfter = -1)
{
    Seen seen;
    const auto o = options(seen);
    // Cleared so that a value left by an earlier call cannot pass for the walk's own error.
    errno = 0;
    seen.rootOpened = drives::walkBreadthFirst(root.toStdString(), o, [&](const FolderView& view) {
        seen.folders.append(describe(view));
        return seen.folders.size() != stopAfter;
    });
    seen.rootError = seen.rootOpened ? 0 : errno;
    return seen;
}

class Tree {
public:
    Tree()
    {
        // Reachable by the unprivileged user of the permission test.
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    }
    // QTemporaryDir cannot remove paths longer than a path may be.
    ~Tree() { removeTree(root()); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    QByteArray root() const { return QFile::encodeName(m_dir.path()); }
    QByteArray operator/(const char* name) const { return root() + '/' + name; }

private:
    // Destroyed after the body of ~Tree() has run, so the path is still valid when removeTree()
    // uses it.
    QTemporaryDir m_dir;
};

} // namespace

class TestBreadthFirstWalk : public QObject {
    Q_OBJECT

private slots:
    void levelByLevel_data();
    void levelByLevel();
    void namesAndOrder();
    void hiddenEntriesLeftOut();
    void links_data();
    void links();
    void linkToFolderInTheBrowser();
    void unreadableFolderIsPassedOver();
    void rootCannotBeOpened();
    void visitStopsTheWalk();
    void otherFileSystemNotEntered();
    void deadMountIsNeverOpened();
    void deepChainWithFewDescriptors_data();
    void deepChainWithFewDescriptors();
    void bindMountLoopNotEnteredAgain();
    void readFolderReusesTheView();
    void pathsLongerThanThePathLimit();
};

void TestBreadthFirstWalk::levelByLevel_data()
{
    QTest::addColumn<QByteArray>("suffix");
    QTest::newRow("root without slash") << QByteArray();
    QTest::newRow("root with slash") << QByteArray("/");
}

void TestBreadthFirstWalk::levelByLevel()
{
    QFETCH(QByteArray, suffix);
    Tree t;
    makeFile(t / "b.mp3");
    makeFile(t / "a.mp3");
    makeDir(t / "Talk");
    makeDir(t / "Music");
    makeFile(t / "Music/x.mp3");
    makeDir(t / "Music/Live");
    makeFile(t / "Music/Live/y.mp3");
    makeFile(t / "Talk/z.mp3");

    const QByteArray r = t.root();
    // The root is reported exactly as given, with its slash if it had one; only the paths below it
    // are joined afresh.
    const Seen seen = walk(r + suffix);
    QVERIFY(seen.rootOpened);
    // One "/" between folder and name, also below a root given with one.
    const QList<QByteArray> expected{
        r + suffix + ": Music/ Talk/ a.mp3 b.mp3",
        r + "/Music: Live/ x.mp3",
        r + "/Talk: z.mp3",
        r + "/Music/Live: y.mp3",
    };
    // Talk comes before Music/Live, although Live lies in the folder read earlier: a whole level
    // is finished before the next one starts.
    QCOMPARE(seen.folders, expected);
    QCOMPARE(seen.problems, QList<QByteArray>());
}

void TestBreadthFirstWalk::namesAndOrder()
{
    Tree t;
    // Names that lack the dot, or go on after "mp3", must be left out; the ending itself counts in
    // either letter case.
    for (const char* name :
         {"b.Mp3", "A.MP3", "c.mp3", "notes.txt", "xmp3", "song.mp3.bak", ".mp3x", "mp3", "d.mP3"})
        makeFile(t / name);
    // A folder named like a file is a folder, and the caller's order applies to folders too.
    makeDir(t / "album.mp3");
    makeDir(t / "Beta");
    makeDir(t / "alpha");
    makeFile(t / "album.mp3/in.mp3");

    const Seen seen = walk(t.root());
    QCOMPARE(seen.folders.value(0), t.root() + ": album.mp3/ alpha/ Beta/ A.MP3 b.Mp3 c.mp3 d.mP3");
    // The root and its three subfolders: alpha and Beta are visited though they are empty.
    QCOMPARE(seen.folders.size(), 4);
    QCOMPARE(seen.folders.value(1), t.root() + "/album.mp3: in.mp3");
}

void TestBreadthFirstWalk::hiddenEntriesLeftOut()
{
    Tree t;
    makeDir(t / ".hidden");
    makeFile(t / ".hidden/inside.mp3");
    makeFile(t / ".dot.mp3");
    makeFile(t / "shown.mp3");
    makeDir(t / "open");
    makeFile(t / "open/.secret.mp3");

    const Seen seen = walk(t.root());
    // The folder open is visited but shows nothing, as its one file is hidden, so its line ends at
    // the colon.
    QCOMPARE(seen.folders, (QList<QByteArray>{t.root() + ": open/ shown.mp3", t / "open:"}));
}

void TestBreadthFirstWalk::links_data()
{
    QTest::addColumn<QByteArray>("target"); // "@" stands for the tree's root
    QTest::addColumn<QByteArray>("linkName");
    QTest::addColumn<bool>("listedAsFile");

    QTest::newRow("link to an mp3 file")
        << QByteArray("real.mp3") << QByteArray("alias.mp3") << true;
    QTest::newRow("link to an mp3 file outside")
        << QByteArray("@/../outside/far.mp3") << QByteArray("far.mp3") << true;
    QTest::newRow("link to a folder outside")
        << QByteArray("@/../outside") << QByteArray("away") << false;
    QTest::newRow("link to a folder named like a file")
        << QByteArray("@/../outside") << QByteArray("away.mp3") << false;
    QTest::newRow("loop to itself") << QByteArray(".") << QByteArray("loop") << false;
    QTest::newRow("loop to the parent") << QByteArray("..") << QByteArray("up.mp3") << false;
    QTest::newRow("dangling link") << QByteArray("gone.mp3") << QByteArray("dead.mp3") << false;
    // The link's own name decides whether it looks like an mp3 file, while its target decides
    // whether it is a file at all. That is why notes.mp3 is listed though it leads to notes.txt.
    QTest::newRow("link to a file of another name")
        << QByteArray("notes.txt") << QByteArray("notes.mp3") << true;
}

void TestBreadthFirstWalk::links()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, linkName);
    QFETCH(bool, listedAsFile);
    Tree t;
    makeDir(t / "drive");
    makeDir(t / "outside");
    makeFile(t / "outside/far.mp3");
    makeFile(t / "drive/real.mp3");
    makeFile(t / "drive/notes.txt");
    // "@/../outside" becomes the full path of drive followed by "/../outside", a place beside the
    // folder being walked.
    makeLink(target.replace('@', t / "drive"), t / "drive/" + linkName);

    const Seen seen = walk(t / "drive");
    QByteArray files = " real.mp3";
    // Puts the link where sorting would: alias.mp3 comes before real.mp3, which gives " alias.mp3
    // real.mp3".
    if (listedAsFile)
        files = linkName < "real.mp3" ? ' ' + linkName + files : files + ' ' + linkName;
    // A link to a folder is never a subfolder of the walk, so nothing else is visited.
    QCOMPARE(seen.folders, QList<QByteArray>{t / "drive:" + files});
    QCOMPARE(seen.problems, QList<QByteArray>());
}

void TestBreadthFirstWalk::linkToFolderInTheBrowser()
{
    Tree t;
    makeDir(t / "outside");
    makeDir(t / "drive");
    makeLink(t / "outside", t / "drive/away");
    makeLink(t / "outside", t / "drive/.hidden");
    makeLink("gone", t / "drive/dead");
    makeDir(t / "drive/here");

    Seen unused;
    FolderView view;
    // The last argument adds links that lead to folders, as needed for browsing. The hidden link
    // and the dangling one are left out even then.
    QVERIFY(drives::readFolder((t / "drive").toStdString(), options(unused), view, true));
    QCOMPARE(describe(view), t / "drive: away/ here/");
    QVERIFY(drives::readFolder((t / "drive").toStdString(), options(unused), view, false));
    QCOMPARE(describe(view), t / "drive: here/");
}

void TestBreadthFirstWalk::unreadableFolderIsPassedOver()
{
    Tree t;
    makeDir(t / "a-locked");
    makeFile(t / "a-locked/hidden-away.mp3");
    makeDir(t / "b-open");
    makeFile(t / "b-open/b.mp3");
    QCOMPARE(::chmod((t / "a-locked").constData(), 0), 0);

    Seen seen;
    FolderView view;
    // This and the error start with values that the checks below reject, so the test cannot pass
    // without the call.
    bool listed = true;
    int error = 0;
    {
        // Root may read a folder whatever its mode, so the reading is done with lesser rights. The
        // block ends them before the mode is put back.
        Unprivileged unprivileged;
        if (!unprivileged.holds()) {
            ::chmod((t / "a-locked").constData(), 0755);
            QSKIP("root cannot become an unprivileged user here");
        }
        seen = walk(t.root());
        listed = drives::readFolder((t / "a-locked").toStdString(), options(seen), view, true);
        // Saved at once, because leaving the block runs code that may change errno.
        error = errno;
    }
    ::chmod((t / "a-locked").constData(), 0755);

    // Listed as the browser shows it, never entered, and said once.
    QCOMPARE(seen.folders,
             (QList<QByteArray>{t.root() + ": a-locked/ b-open/", t / "b-open: b.mp3"}));
    // readFolder() got the same seen, so a single entry also shows that it reports by its result
    // and errno, not through onUnreadable.
    QCOMPARE(seen.problems, QList<QByteArray>{t / "a-locked: " + QByteArray::number(EACCES)});
    QVERIFY(!listed);
    QCOMPARE(error, EACCES);
    // After a failure the view holds the path and no names.
    QCOMPARE(describe(view), t / "a-locked:");
}

void TestBreadthFirstWalk::rootCannotBeOpened()
{
    Tree t;
    makeFile(t / "file.mp3");
    for (const QByteArray& root : {t / "missing", t / "file.mp3"}) {
        const Seen seen = walk(root);
        QVERIFY(!seen.rootOpened);
        QVERIFY(seen.rootError == ENOENT || seen.rootError == ENOTDIR);
        QCOMPARE(seen.folders, QList<QByteArray>());
    }
}

void TestBreadthFirstWalk::visitStopsTheWalk()
{
    Tree t;
    makeDir(t / "one");
    makeDir(t / "two");
    makeDir(t / "one/deeper");
    // The root and "one" are visited, then the walk ends. "two" was already listed by the root but
    // is not visited any more.
    const Seen seen = walk(t.root(), 2);
    // Being stopped by the visitor is no failure: the result tells only whether the root could be
    // opened.
    QVERIFY(seen.rootOpened);
    QCOMPARE(seen.folders, (QList<QByteArray>{t.root() + ": one/ two/", t / "one: deeper/"}));
}

void TestBreadthFirstWalk::otherFileSystemNotEntered()
{
    Tree t;
    makeDir(t / "usb");
    makeDir(t / "zeta");
    // Declared after the tree and so destroyed before it. The file below is made only once the
    // mount is in place, so that it lies on the mounted file system.
    const TestMount mount("none", t / "usb", "tmpfs", 0);
    if (!mount.mounted())
        QSKIP("cannot mount a file system here (needs root)");
    makeFile(t / "usb/elsewhere.mp3");
    makeFile(t / "zeta/z.mp3");

    const Seen seen = walk(t.root());
    // Listed as the browser shows it, but another drive's files are not this drive's.
    QCOMPARE(seen.folders, (QList<QByteArray>{t.root() + ": usb/ zeta/", t / "zeta: z.mp3"}));
    QCOMPARE(seen.problems, QList<QByteArray>());
}

void TestBreadthFirstWalk::deadMountIsNeverOpened()
{
    // A network share whose server has gone away: an open there would wait for ever.
    Tree t;
    makeDir(t / "share");
    makeDir(t / "zeta");
    makeFile(t / "zeta/z.mp3");
    DeadMount share(t / "share");
    if (!share.mounted())
        QSKIP(qPrintable(share.whyNot()));

    const Seen seen = walk(t.root());
    // Zero means that the walk made no call that the dead share would have kept waiting.
    QCOMPARE(share.heldCalls(), 0);
    QCOMPARE(seen.folders, (QList<QByteArray>{t.root() + ": share/ zeta/", t / "zeta: z.mp3"}));
    QCOMPARE(seen.problems, QList<QByteArray>());
}

void TestBreadthFirstWalk::deepChainWithFewDescriptors_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("the walk alone") << 1u;
    QTest::newRow("with threads reading ahead") << 4u;
}

void TestBreadthFirstWalk::deepChainWithFewDescriptors()
{
    // Far more levels than the process may hold descriptors, longer than a
    // path may be, with a sibling now and then.
    QFETCH(unsigned, threads);
    Tree t;
    constexpr int depth = 3000;
    // The chain is built relative to open folders: 3000 levels of "/d" make 6000 bytes, more than
    // the 4096 that Linux takes as one path.
    int fd = ::open(t.root().constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
        QVERIFY(fd >= 0);
        ::close(::openat(fd, "f.mp3", O_WRONLY | O_CREAT, 0644));
        // True for 50, 150 and so on up to 2950, which makes 30 siblings.
        if (i % 100 == 50)
            QCOMPARE(::mkdirat(fd, "e", 0755), 0);
        QCOMPARE(::mkdirat(fd, "d", 0755), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        // Only one level is held open at a time, so building the chain does not itself run short
        // of descriptors.
        fd = next;
    }
    ::close(fd);
    Seen all;
    auto o = options(all);
    o.readThreads = threads;
    // Makes a visitor that records into the given Seen. walk() is not used here because it has no
    // way to set readThreads.
    const auto visit = [](Seen& seen) {
        return [&seen](const FolderView& view) {
            seen.folders.append(describe(view));
            return true;
        };
    };
    QVERIFY(drives::walkBreadthFirst(t.root().toStdString(), o, visit(all)));
    // The root, 3000 levels and 30 siblings: 3031 folders.
    QCOMPARE(all.folders.size(), depth + 1 + depth / 100);
    QCOMPARE(all.problems, QList<QByteArray>());

    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // Less the one that lists them.
    const auto open = rlim_t(QDir(QStringLiteral("/proc/self/fd"))
                                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                 .size() -
                             1);
    // Leaves room for about four more descriptors. Only the soft limit is lowered; the hard one
    // stays, since without privileges it could not be raised again.
    const rlimit limit{open + 4, old.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    // Runs on a failed check too. Otherwise the tests that follow would have to do with the low
    // limit.
    const auto restore = qScopeGuard([&old] { ::setrlimit(RLIMIT_NOFILE, &old); });
    Seen few;
    // Made anew, because the earlier options still report to the first Seen.
    o = options(few);
    o.readThreads = threads;
    QVERIFY(drives::walkBreadthFirst(t.root().toStdString(), o, visit(few)));
    QCOMPARE(few.problems, QList<QByteArray>());
    // The same folders in the same order: neither the shortage nor the reading threads may show in
    // the result.
    QCOMPARE(few.folders, all.folders);
}

void TestBreadthFirstWalk::bindMountLoopNotEnteredAgain()
{
    Tree t;
    makeDir(t / "drive");
    makeDir(t / "drive/sub");
    makeDir(t / "drive/sub/again");
    makeFile(t / "drive/a.mp3");
    // A bind mount shows the same file system again, so comparing devices, as would do for another
    // drive, cannot reveal the loop. The folder itself has to be recognised.
    const TestMount mount(t / "drive", t / "drive/sub/again", nullptr, MS_BIND);
    if (!mount.mounted())
        QSKIP("cannot bind-mount here (needs root)");

    const Seen seen = walk(t / "drive");
    QCOMPARE(seen.folders, (QList<QByteArray>{t / "drive: sub/ a.mp3", t / "drive/sub: again/"}));
    // The repeated folder is listed by its parent but not visited, and it is reported with ELOOP
    // instead.
    QCOMPARE(seen.problems, QList<QByteArray>{t / "drive/sub/again: " + QByteArray::number(ELOOP)});
}

void TestBreadthFirstWalk::readFolderReusesTheView()
{
    Tree t;
    // This folder has more and longer names than the second one, so anything left over in the view
    // would show.
    makeDir(t / "big");
    makeDir(t / "small");
    for (const char* name : {"big/one long name of a song.mp3", "big/two long name.mp3",
                             "big/three long names.mp3", "small/only.mp3"})
        makeFile(t / name);
    makeDir(t / "big/sub");

    Seen unused;
    FolderView view;
    QVERIFY(drives::readFolder((t / "big").toStdString(), options(unused), view, false));
    QCOMPARE(view.mp3Files.size(), std::size_t(3));
    // A second folder replaces what the first left, it adds nothing to it.
    QVERIFY(drives::readFolder((t / "small").toStdString(), options(unused), view, false));
    QCOMPARE(describe(view), t / "small: only.mp3");
}

void TestBreadthFirstWalk::pathsLongerThanThePathLimit()
{
    // Each level holds a file, the next level and a sibling, so the walk
    // returns to parents whose paths the system no longer takes whole.
    Tree t;
    constexpr int depth = 24;
    // 246 bytes, within the 255 allowed for one name. With its slash, 24 levels come to 5928
    // bytes, past the 4096 of PATH_MAX.
    const QByteArray name = "level-" + QByteArray(240, 'x');
    int fd = ::open(t.root().constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
        QVERIFY(fd >= 0);
        ::close(::openat(fd, "f.mp3", O_WRONLY | O_CREAT, 0644));
        QCOMPARE(::mkdirat(fd, "sibling", 0755), 0);
        QCOMPARE(::mkdirat(fd, name.constData(), 0755), 0);
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ::close(fd);

    QList<qsizetype> lengths;
    Seen seen;
    const auto o = options(seen);
    QVERIFY(drives::walkBreadthFirst(t.root().toStdString(), o, [&](const FolderView& view) {
        // Leaves out the siblings and the deepest folder, which hold no files. What remains is one
        // folder for each pass of the loop above.
        if (!view.mp3Files.empty())
            lengths.append(qsizetype(view.path.size()));
        return true;
    }));
    QCOMPARE(seen.problems, QList<QByteArray>());
    QCOMPARE(lengths.size(), depth);
    // Deeper folders come later, so the last length is the longest: 23 levels of 247 bytes are
    // 5681, even before the root's own path is added.
    QVERIFY(lengths.last() > PATH_MAX);
}

QTEST_GUILESS_MAIN(TestBreadthFirstWalk)
#include "tst_breadthfirstwalk.moc"
