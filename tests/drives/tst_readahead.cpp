/*
 * Builds one awkward folder tree, walks it with a single thread, and uses what that walk reported
 * as the yardstick for walks with more threads. Each walk is flattened into a list of text lines
 * in the order its callbacks ran, so comparing two lists checks content and order together. The
 * tree and the single-thread lists are made once in initTestCase and shared by the later tests,
 * which only read them. Further tests count threads and open descriptors around a walk, and repeat
 * the walks with few descriptors to spare.
 */
#include "drives/BreadthFirstWalk.h"
#include "drives/DepthFirstWalk.h"
#include "support/ProcessThreads.h"
#include "support/RemoveTree.h"
#include "support/Unprivileged.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using drives::DepthFirstWalk;
using drives::FolderView;

namespace {

// A to Z without regard to case, then bytes: an order the folder's own is not.
bool caseless(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // std::tolower takes an int that must fit an unsigned char; a plain char above 0x7F may be
        // negative, and passing that is undefined.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    // Reached when the shared length matches apart from case. The shorter name goes first, so
    // "Disc" precedes "Disc 2"; with equal lengths the bytes decide, so "Album" precedes "album".
    // Only identical names tie, which keeps the order total and the expected lists repeatable.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QByteArray text(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Made below an open folder, so that paths longer than the system takes whole can be made.
class Maker {
public:
    // Takes ownership of the descriptor, and the destructor closes it. A failed open arrives here
    // as -1, and then the first make through it fails its check, because a relative name cannot be
    // resolved against -1.
    explicit Maker(int fd)
        : m_fd(fd)
    {
    }
    Maker(Maker&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Maker& operator=(Maker&& other) noexcept
    {
        // Swapping hands the old descriptor to the temporary on the right, whose destructor closes
        // it. In makeDeep, level = level.in(name) therefore closes the parent as soon as the child
        // is open, so the chain never holds a descriptor per level.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Maker()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    void dir(const QByteArray& name, mode_t mode = 0755) const
    {
        // The umask can take bits from the mode given to mkdirat, so the wanted mode is set by a
        // second call. A failed check returns from this helper alone, and the caller carries on.
        QVERIFY2(::mkdirat(m_fd, name.constData(), 0755) == 0, name.constData());
        ::fchmodat(m_fd, name.constData(), mode, 0);
    }
    void file(const QByteArray& name) const
    {
        const int fd = ::openat(m_fd, name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY2(fd >= 0, name.constData());
        ::close(fd);
    }
    void fifo(const QByteArray& name) const
    {
        QVERIFY2(::mkfifoat(m_fd, name.constData(), 0644) == 0, name.constData());
    }
    // Mode 0 also shuts out the owner unless it is root, so a folder has to be filled before it is
    // locked.
    void lock(const QByteArray& name) const { ::fchmodat(m_fd, name.constData(), 0, 0); }
    void link(const QByteArray& target, const QByteArray& name) const
    {
        QVERIFY2(::symlinkat(target.constData(), m_fd, name.constData()) == 0, name.constData());
    }
    Maker in(const QByteArray& name) const
    {
        return Maker(::openat(m_fd, name.constData(), O_RDONLY | O_DIRECTORY));
    }

private:
    int m_fd;
};

// Every kind of entry the walks treat apart: wide folders that fill the
// read-ahead window many times over, a chain deeper than the descriptors the
// depth-first walk keeps open and longer than a path may be, links to
// folders, files and nothing, hidden entries, a pipe, and unreadable folders.
class MixedTree {
public:
    // A temporary folder is made for its owner alone, so it is opened to others first, for walks
    // that run with another user's rights. Everything below is made relative to the descriptor in
    // top.
    MixedTree()
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        const Maker top(::open(root().constData(), O_RDONLY | O_DIRECTORY));
        makeWide(top);
        makeDeep(top);
        // Come after the deep part, so held read ahead all the way down it.
        for (int i = 0; i < 30; ++i) {
            const QByteArray name = "extra " + QByteArray::number(i);
            top.dir(name);
            top.in(name).file("e.mp3");
        }
        top.file("Top.mp3");
        top.file("second.MP3");
        top.file(".hidden top.mp3");
        top.link("wide", "to wide");
        top.link("wide", "wide link.mp3");
        top.link("wide/Album 001/a.mp3", "alias.mp3");
        top.link("gone.mp3", "dead.mp3");
        top.link(".", "loop");
        top.fifo("pipe.mp3");
    }
    ~MixedTree()
    {
        // An ordinary user cannot list or empty a folder of mode 0, so the locked ones are opened
        // again before the tree is removed.
        for (const QByteArray& locked : m_locked)
            ::chmod(locked.constData(), 0755);
        removeTree(root());
    }

    QByteArray root() const { return QFile::encodeName(m_dir.path()); }

private:
    void makeWide(const Maker& top)
    {
        top.dir("wide");
        const Maker wide = top.in("wide");
        for (int i = 0; i < 300; ++i) {
            // Alternating case, so the caller's order and the bytes' differ.
            const QByteArray name =
                (i % 2 ? "album " : "Album ") + QByteArray::number(i).rightJustified(3, '0');
            // True for i = 10, 47, 84, 121, 158, 195, 232 and 269, so eight of the 300 albums end
            // up unreadable, under names of both cases: "Album 010" is even, "album 047" is odd.
            const bool locked = i % 37 == 10;
            wide.dir(name);
            const Maker album = wide.in(name);
            album.file("a.mp3");
            album.file("B.MP3");
            album.file("notes.txt");
            album.file(".hidden.mp3");
            // The hidden folder splits the two kinds of depth-first walk: one that includes hidden
            // entries must report cached.mp3, the other must not.
            if (i % 7 == 0) {
                album.dir(".cache");
                album.in(".cache").file("cached.mp3");
            }
            if (i % 5 == 0) {
                album.dir("Disc 2");
                album.in("Disc 2").file("c.mp3");
                album.in("Disc 2").dir("empty");
            }
            if (locked) {
                // Locked last, since nothing could be made inside afterwards by an ordinary user.
                // The full path is kept for the destructor, which has no descriptor to work from.
                wide.lock(name);
                m_locked.append(root() + "/wide/" + name);
            }
        }
    }

    void makeDeep(const Maker& top)
    {
        top.dir("deep");
        Maker level = top.in("deep");
        // Each long name is 206 bytes, 207 with its slash. Twenty of them add 4,140 bytes, which
        // alone exceeds a PATH_MAX of 4,096; the 140 short levels before them add another 280.
        const QByteArray longName = "level " + QByteArray(200, 'x');
        QByteArray path = root() + "/deep";
        for (int i = 0; i < 160; ++i) {
            level.file("f.mp3");
            if (i % 9 == 4) {
                level.dir("side");
                level.in("side").file("s.mp3");
            }
            // The locked folder sits at level 30, while the path is still short. The destructor
            // opens it again by full path, which would fail with ENAMETOOLONG far down the chain.
            if (i == 30) {
                level.dir("shut");
                level.in("shut").file("never.mp3");
                level.lock("shut");
                m_locked.append(path + "/shut");
            }
            const QByteArray name = i < 140 ? QByteArray("d") : longName;
            level.dir(name);
            level = level.in(name);
            path += '/' + name;
        }
    }

    QTemporaryDir m_dir;
    QList<QByteArray> m_locked;
};

// Everything a depth-first walk says, in the order it says it.
QList<QByteArray> walkDepthFirst(const QByteArray& root, unsigned threads, bool asTheBrowser)
{
    // The callbacks below append here by reference and without a lock, so this relies on the walk
    // calling them one at a time.
    QList<QByteArray> said;
    DepthFirstWalk::Options options;
    options.order = caseless;
    // The two settings differ in three rules. As the browser, hidden entries are left out, links
    // are taken by Links::ToFiles and only regular files count; otherwise hidden entries are in,
    // links are taken by Links::AsNames and other kinds may match.
    options.rules.includeHidden = !asTheBrowser;
    options.rules.links = asTheBrowser ? drives::Links::ToFiles : drives::Links::AsNames;
    options.rules.regularFilesOnly = asTheBrowser;
    options.rules.wanted = drives::isMp3Name;
    options.readThreads = threads;
    options.onMatch = [&said](std::string_view folder, std::string_view name) {
        said.append(text(folder) + " | " + text(name));
    };
    options.onProblem = [&said](DepthFirstWalk::Problem problem, const std::string& path,
                                int error) {
        // Problems go into the same list as matches, so one reported at a different point of the
        // walk fails the comparison as well.
        said.append("problem " + QByteArray::number(int(problem)) + ' ' + text(path) + ' ' +
                    QByteArray::number(error));
    };
    // A root that cannot be opened becomes a line of its own, so it cannot pass for an empty tree.
    if (!DepthFirstWalk(std::move(options)).run(root.toStdString()))
        said.append("root not opened");
    return said;
}

QList<QByteArray> walkBreadthFirst(const QByteArray& root, unsigned threads)
{
    QList<QByteArray> said;
    drives::BreadthFirstOptions options;
    options.order = caseless;
    options.readThreads = threads;
    options.onUnreadable = [&said](const std::string& path, int error) {
        said.append("unreadable " + text(path) + ' ' + QByteArray::number(error));
    };
    const bool opened =
        drives::walkBreadthFirst(root.toStdString(), options, [&said](const FolderView& view) {
            // One line stands for one folder, with a slash marking subfolders: a folder holding
            // "Disc 2" and two songs reads "path: Disc 2/ a.mp3 B.MP3". A name moved from one
            // group to the other thus changes the line.
            QByteArray line = text(view.path) + ':';
            for (const std::string& name : view.subfolders)
                line += ' ' + text(name) + '/';
            for (const std::string& name : view.mp3Files)
                line += ' ' + text(name);
            said.append(line);
            return true;
        });
    if (!opened)
        said.append("root not opened");
    return said;
}

} // namespace

class TestReadAhead : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameAsOneThread_data();
    void sameAsOneThread();
    void stopLeavesNoThreadBehind();
    void walksLeaveNoDescriptorOpen_data();
    void walksLeaveNoDescriptorOpen();
    void fewDescriptorsLeft();

private:
    // Made in initTestCase and deleted in cleanupTestCase, which Qt Test runs before the first and
    // after the last test, so the tests in between may use it without a check.
    MixedTree* m_tree = nullptr;
    QList<QByteArray> m_depthFirst[2]; // as trackroll lists, as the browser would
    QList<QByteArray> m_breadthFirst;
    // False when the permission guard did not take hold. The checks that expect error 13 are then
    // skipped, since the locked folders may be readable after all.
    bool m_permissionsHold = false;
};

void TestReadAhead::initTestCase()
{
    // The tree is made before the guard is set up, with the rights the process started with. The
    // yardstick walks run under the guard, as the later walks do, so both meet the locked folders
    // alike.
    m_tree = new MixedTree;
    const Unprivileged unprivileged;
    m_permissionsHold = unprivileged.holds();
    for (const bool asTheBrowser : {false, true})
        m_depthFirst[asTheBrowser] = walkDepthFirst(m_tree->root(), 1, asTheBrowser);
    m_breadthFirst = walkBreadthFirst(m_tree->root(), 1);
}

void TestReadAhead::cleanupTestCase()
{
    delete m_tree;
}

void TestReadAhead::sameAsOneThread_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("2 threads") << 2u;
    QTest::newRow("8 threads") << 8u;
    QTest::newRow("3 threads") << 3u;
}

void TestReadAhead::sameAsOneThread()
{
    QFETCH(unsigned, threads);
    // The single thread's walk saw what the tree is made to show.
    const QByteArray root = m_tree->root();
    // Proves that the walk went past the length a single path may have; without this, two walks
    // that both stopped short would agree and pass.
    QVERIFY(std::any_of(m_depthFirst[0].begin(), m_depthFirst[0].end(),
                        [](const QByteArray& line) { return line.size() > PATH_MAX; }));
    QVERIFY(std::any_of(m_breadthFirst.begin(), m_breadthFirst.end(),
                        [](const QByteArray& line) { return line.size() > PATH_MAX; }));
    QVERIFY(m_depthFirst[0].contains(root + " | alias.mp3"));
    QVERIFY(m_depthFirst[0].contains(root + "/wide/album 007/.cache | cached.mp3"));
    QVERIFY(!m_depthFirst[1].contains(root + "/wide/album 007/.cache | cached.mp3"));
    if (m_permissionsHold) {
        // The 0 is the numeric value of the Problem and 13 is EACCES on Linux, from the folder
        // locked at i = 10.
        QVERIFY(m_depthFirst[0].contains("problem 0 " + root + "/wide/Album 010 13"));
        QVERIFY(m_breadthFirst.contains("unreadable " + root + "/wide/album 047 13"));
    }

    QList<QByteArray> depthFirst[2];
    QList<QByteArray> breadthFirst;
    {
        // The guard lasts for this block only: the walks need it, the comparisons after it do not.
        const Unprivileged unprivileged;
        for (const bool asTheBrowser : {false, true})
            depthFirst[asTheBrowser] = walkDepthFirst(root, threads, asTheBrowser);
        breadthFirst = walkBreadthFirst(root, threads);
    }
    QCOMPARE(depthFirst[0], m_depthFirst[0]);
    QCOMPARE(depthFirst[1], m_depthFirst[1]);
    QCOMPARE(breadthFirst, m_breadthFirst);
}

void TestReadAhead::stopLeavesNoThreadBehind()
{
    const int before = threadsOfThisProcess();
    int most = 0;
    int visits = 0;
    drives::BreadthFirstOptions options;
    options.readThreads = 8;
    // The twentieth visit returns false and ends the walk early, while most of the 300 albums are
    // still unvisited. The walk still returns true, as false is kept for a root that could not be
    // opened.
    QVERIFY(drives::walkBreadthFirst((m_tree->root() + "/wide").toStdString(), options,
                                     [&](const FolderView&) {
                                         most = std::max(most, threadsOfThisProcess());
                                         return ++visits < 20;
                                     }));
    QCOMPARE(visits, 20);
    QCOMPARE(most, before + 7); // the walk reads too
    // Retries for a while instead of looking once, because the count need not drop at the very
    // moment the walk returns.
    QTRY_COMPARE(threadsOfThisProcess(), before);

    most = 0;
    DepthFirstWalk::Options depthFirst;
    depthFirst.readThreads = 8;
    depthFirst.onMatch = [&](std::string_view, std::string_view) {
        most = std::max(most, threadsOfThisProcess());
    };
    QVERIFY(DepthFirstWalk(std::move(depthFirst)).run((m_tree->root() + "/wide").toStdString()));
    QCOMPARE(most, before + 7); // the walk reads too
    QTRY_COMPARE(threadsOfThisProcess(), before);
}

void TestReadAhead::walksLeaveNoDescriptorOpen_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("the walk alone") << 1u;
    QTest::newRow("2 threads") << 2u;
    QTest::newRow("8 threads") << 8u;
}

// The descriptors a walk is done with are closed by its reading threads, and
// those not yet closed when it ends are closed with it.
void TestReadAhead::walksLeaveNoDescriptorOpen()
{
    QFETCH(unsigned, threads);
    // Listing this folder opens a descriptor that appears in its own listing. It takes the lowest
    // free number both times, so the two lists agree unless the walk left one open.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    const QStringList before = fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    const Unprivileged unprivileged;
    QCOMPARE(walkDepthFirst(m_tree->root(), threads, false), m_depthFirst[0]);
    QCOMPARE(fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

void TestReadAhead::fewDescriptorsLeft()
{
    // Far fewer descriptors than the deep chain has levels: each walk, with
    // threads reading ahead or without, gives back what it holds and passes
    // over no folder for want of one.
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // The count includes the dot entries and the listing's own descriptor, so slightly more than
    // 12 remain free. A count of 10 gives a limit of 22, against a chain of 160 levels.
    const auto open = rlim_t(QDir(QStringLiteral("/proc/self/fd")).count());
    // Only the soft limit is lowered. With the hard limit left alone, the process may raise the
    // soft one again without special rights.
    const rlimit few{open + 12, old.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &few), 0);
    // A failed comparison returns from the test at once, so the limit is put back by a scope guard
    // and not by a last line.
    const auto restore = qScopeGuard([&old] { ::setrlimit(RLIMIT_NOFILE, &old); });

    const Unprivileged unprivileged;
    for (const unsigned threads : {1u, 2u, 8u}) {
        QCOMPARE(walkDepthFirst(m_tree->root(), threads, false), m_depthFirst[0]);
        QCOMPARE(walkBreadthFirst(m_tree->root(), threads), m_breadthFirst);
    }
}

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
