/*
 * Checks that a walk stays out of file systems mounted below its root, and that a bind mount
 * leading back up is reported instead of entered. Parsing of the mount table is tested on plain
 * text. The other tests make real mounts in a temporary directory and skip themselves where that
 * is not permitted. The walk tests run with one and with two threads and compare the collected
 * matches and problems, order included.
 */
#include "drives/BreadthFirstWalk.h"
#include "drives/DepthFirstWalk.h"
#include "drives/MountBoundary.h"
#include "support/TestMount.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using drives::DepthFirstWalk;
using drives::MountBoundary;

namespace {

// Makes a deep copy, so the result outlives the view handed to a callback.
QByteArray text(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// A line of /proc/self/mountinfo for a mount at `point`, escaped as the kernel writes it.
QByteArray tableLine(const QByteArray& point)
{
    // Only the mount point differs between lines; ids and device stay the same, so the expected
    // results can rest on the path alone.
    return "36 25 8:1 / " + point + " rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
}

void makeDir(const QByteArray& path)
{
    // mkpath also makes missing parents and succeeds if the folder is already there.
    QVERIFY(QDir().mkpath(QString::fromUtf8(path)));
}

void makeFile(const QByteArray& path)
{
    QFile file(QString::fromUtf8(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Matches are full paths in the order reported. Each problem is one text of number, path and
// errno, so that lists can be compared directly.
struct Walked {
    QList<QByteArray> matches;
    QList<QByteArray> problems;
};

// Everything a depth-first walk lists and says; `onFirstMatch` runs once, at the first match.
Walked walk(const QByteArray& root, unsigned threads,
            const std::function<void()>& onFirstMatch = {})
{
    Walked walked;
    std::atomic<bool> first{true};
    DepthFirstWalk::Options options;
    // Byte order makes the listing predictable: the "album" folders come before "zz usb".
    options.order = [](std::string_view a, std::string_view b) { return a < b; };
    options.rules.includeHidden = true;
    options.rules.wanted = drives::isMp3Name;
    options.readThreads = threads;
    options.onMatch = [&](std::string_view folder, std::string_view name) {
        // exchange clears the flag and returns its old value in one step, so just one call sees
        // true. The callback finishes before this match is recorded.
        if (first.exchange(false) && onFirstMatch)
            onFirstMatch();
        walked.matches.append(text(folder) + '/' + text(name));
    };
    options.onProblem = [&](DepthFirstWalk::Problem problem, const std::string& path, int error) {
        walked.problems.append(QByteArray::number(int(problem)) + ' ' + text(path) + ' ' +
                               QByteArray::number(error));
    };
    // The walk is a temporary that ends with this condition, before the locals its callbacks refer
    // to. A root that fails to open becomes a problem entry, so it cannot pass for an empty
    // folder.
    if (!DepthFirstWalk(std::move(options)).run(root.toStdString()))
        walked.problems.append("root not opened");
    return walked;
}

} // namespace

class TestMountBoundary : public QObject {
    Q_OBJECT

private slots:
    void pointsBelow_data();
    void pointsBelow();
    void mountSeenAfterRefresh();
    void mountDuringWalkIsNotEntered_data();
    void mountDuringWalkIsNotEntered();
    void bindMountLoopIsNotEnteredAgain_data();
    void bindMountLoopIsNotEnteredAgain();
};

void TestMountBoundary::pointsBelow_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("canonicalRoot");
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QList<QByteArray>>("expected");

    // /mediaplayer shares its first letters with /media but is not below it, and it stands between
    // two mounts that are, to show that the table's order is kept.
    const QByteArray usual = tableLine("/") + tableLine("/media") + tableLine("/media/usb") +
                             tableLine("/mediaplayer") + tableLine("/media/usb/inner") +
                             tableLine("/proc");
    QTest::newRow("below the root, in the table's order")
        << usual << QByteArray("/media") << QByteArray("/media")
        << QList<QByteArray>{"/media/usb", "/media/usb/inner"};
    QTest::newRow("the system's root")
        << usual << QByteArray("/") << QByteArray("/")
        << QList<QByteArray>{"/media", "/media/usb", "/mediaplayer", "/media/usb/inner", "/proc"};
    // The table knows only the canonical path. "/media/usb" is cut from "/media/usb/inner" and the
    // rest is put behind the root as the caller wrote it.
    QTest::newRow("root reached through a link")
        << usual << QByteArray("/media/usb") << QByteArray("/home/ann/stick")
        << QList<QByteArray>{"/home/ann/stick/inner"};
    QTest::newRow("root written with a trailing slash")
        << usual << QByteArray("/media/usb") << QByteArray("/media/usb/")
        << QList<QByteArray>{"/media/usb/inner"};
    // A mount at the root itself is not below it.
    QTest::newRow("nothing below")
        << usual << QByteArray("/proc") << QByteArray("/proc") << QList<QByteArray>{};
    QTest::newRow("escaped blank, tab, newline and backslash")
        << tableLine("/m/My\\040Music") + tableLine("/m/a\\011b\\012c") + tableLine("/m/x\\134y")
        << QByteArray("/m") << QByteArray("/m")
        << QList<QByteArray>{"/m/My Music", "/m/a\tb\nc", "/m/x\\y"};
    // A line needs its fifth field, the mount point. "36 25 8:1 /" has four and is dropped; the
    // last line has five and counts, even without the rest or a newline.
    QTest::newRow("short, empty and cut lines left out")
        << QByteArray("\n36 25 8:1 /\n") + tableLine("/m/ok") + QByteArray("36 25 8:1 / /m/cut")
        << QByteArray("/m") << QByteArray("/m") << QList<QByteArray>{"/m/ok", "/m/cut"};
}

void TestMountBoundary::pointsBelow()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, canonicalRoot);
    QFETCH(QByteArray, root);
    QFETCH(QList<QByteArray>, expected);
    QList<QByteArray> got;
    for (const std::string& point : MountBoundary::pointsBelow(
             table.toStdString(), canonicalRoot.toStdString(), root.toStdString()))
        got.append(QByteArray::fromStdString(point));
    QCOMPARE(got, expected);
}

// A mount made after the table was read counts from the next refresh on.
void TestMountBoundary::mountSeenAfterRefresh()
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    makeDir(root + "/usb");
    const int fd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    // The descriptor is closed right after this, while the boundary is still refreshed and asked
    // later on.
    MountBoundary boundary(fd, root.toStdString(), true);
    ::close(fd);
    QVERIFY(!boundary.mayLeave((root + "/usb").toStdString()));
    // Declared after dir, so it is destroyed before the temporary directory is removed.
    const TestMount mount("none", root + "/usb", "tmpfs", 0);
    if (!mount.mounted())
        QSKIP("cannot mount a file system here (needs root)");
    boundary.refresh();
    QVERIFY(boundary.mayLeave((root + "/usb").toStdString()));
    // Only the mount point itself is a place to leave; a path below it is not one.
    QVERIFY(!boundary.mayLeave((root + "/usb/below").toStdString()));
}

void TestMountBoundary::mountDuringWalkIsNotEntered_data()
{
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("the walk's own thread") << 1u;
    QTest::newRow("with a reading thread") << 2u;
}

// Mounted while the walk is under way, far enough ahead that it has not asked for the folder yet.
void TestMountBoundary::mountDuringWalkIsNotEntered()
{
    QFETCH(unsigned, threads);
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    QList<QByteArray> expected;
    for (int i = 0; i < 300; ++i) {
        // Starting at 1000 keeps all numbers four digits long, so byte order equals creation order
        // and expected needs no sorting.
        const QByteArray folder = root + "/album " + QByteArray::number(1000 + i);
        makeDir(folder);
        makeFile(folder + "/song.mp3");
        expected.append(folder + "/song.mp3");
    }
    makeDir(root + "/zz usb");
    // Neither this file nor inside.mp3 is expected. The first would show that the folder was read
    // from under the mount, the second that the mount was entered.
    makeFile(root + "/zz usb/covered.mp3");

    // Filled from inside the walk but kept out here, so the mount is still in place when its
    // success is checked. It stays null if there was no match.
    std::unique_ptr<TestMount> mount;
    const Walked walked = walk(root, threads, [&] {
        mount = std::make_unique<TestMount>("none", root + "/zz usb", "tmpfs", 0);
        if (mount->mounted())
            makeFile(root + "/zz usb/inside.mp3");
    });
    if (!mount || !mount->mounted())
        QSKIP("cannot mount a file system here (needs root)");
    QCOMPARE(walked.matches, expected);
    // Staying out of a mount is not reported as a problem.
    QCOMPARE(walked.problems, QList<QByteArray>());
}

void TestMountBoundary::bindMountLoopIsNotEnteredAgain_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<unsigned>("threads");
    for (const unsigned threads : {1u, 2u}) {
        QTest::addRow("the root (%u threads)", threads) << QByteArray() << threads;
        QTest::addRow("a folder on the way down (%u threads)", threads)
            << QByteArray("/a") << threads;
    }
}

// The way down holds folders opened without a look; a bind mount below shows one of them again.
void TestMountBoundary::bindMountLoopIsNotEnteredAgain()
{
    QFETCH(QByteArray, target);
    QFETCH(unsigned, threads);
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    makeDir(root + "/a/b/c/again");
    makeFile(root + "/a/b/c/deep.mp3");
    makeFile(root + "/a/top.mp3");
    // A bind mount ignores the file system type, hence the null. It shows the same file system
    // again, so the device number alone would not give it away.
    const TestMount mount(root + target, root + "/a/b/c/again", nullptr, MS_BIND);
    if (!mount.mounted())
        QSKIP("cannot bind-mount here (needs root)");

    const Walked walked = walk(root, threads);
    // top.mp3 comes first although "b" sorts before it: a folder's own files are listed before its
    // subfolders are entered. Entering "again" would list top.mp3 a second time.
    QCOMPARE(walked.matches, (QList<QByteArray>{root + "/a/top.mp3", root + "/a/b/c/deep.mp3"}));
    QCOMPARE(walked.problems,
             QList<QByteArray>{QByteArray::number(int(DepthFirstWalk::Problem::LoopsBack)) + ' ' +
                               root + "/a/b/c/again " + QByteArray::number(ELOOP)});
}

QTEST_GUILESS_MAIN(TestMountBoundary)
#include "tst_mountboundary.moc"
