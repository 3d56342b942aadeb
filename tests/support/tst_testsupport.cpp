/*
 * Tests the test support itself, with tables whose rows are run one by one. Rule breaks run in a
 * separate program, because their failures would otherwise count against this one, and the verdict
 * is read from its output. The other tests work on the real thing: variables of this process, a
 * mount that holds a call made in a second thread, and files played by mpg123. The mount and
 * mpg123 tests skip where their means are missing.
 */
#include "support/ByteFiles.h"
#include "support/ChildProcesses.h"
#include "support/DeadMount.h"
#include "support/EnvironmentGuard.h"
#include "support/Mpg123.h"
#include "support/SilentMp3.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The test support fails a test that names a missing control, meets a question
// it was not given an answer for, or leaves a scripted answer unused; it puts
// back the environment a test changed; its dead mount holds every call but a
// look at its root, until it is stopped; its silent MP3 files play in mpg123,
// which tells each song it could not play.
class TestTestSupport : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then the other
    // runs once for each row.
    void verdicts_data();
    void verdicts();
    void environmentComesBackAsItWas_data();
    void environmentComesBackAsItWas();
    void deadMountHoldsCallsUntilStopped_data();
    void deadMountHoldsCallsUntilStopped();
    void mpg123PlaysAList_data();
    void mpg123PlaysAList();
};

// `function` must be the exact name of a slot in SupportViolations, and `reason` a part of the
// message its failure prints.
void TestTestSupport::verdicts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("missing control") << u"missingControl"_s << false << "no control named"_ba;
    QTest::newRow("control of another kind")
        << u"controlOfOtherKind"_s << false << "no control named"_ba;
    QTest::newRow("unscripted question")
        << u"unscriptedQuestion"_s << false << "unscripted question: Save changes?"_ba;
    QTest::newRow("unscripted file dialog")
        << u"unscriptedFileDialog"_s << false << "unscripted file dialog"_ba;
    QTest::newRow("unscripted own dialog")
        << u"unscriptedOwnDialog"_s << false << "unscripted dialog"_ba;
    QTest::newRow("unused question answer")
        << u"unusedQuestionAnswer"_s << false << "never asked for"_ba;
    QTest::newRow("unused file answer") << u"unusedFileAnswer"_s << false << "never asked for"_ba;
    QTest::newRow("unused dialog script")
        << u"unusedDialogScript"_s << false << "never asked for"_ba;
    QTest::newRow("OK message takes no answer") << u"okMessageTakesNoAnswer"_s << true << ""_ba;
    QTest::newRow("everything scripted") << u"everythingScripted"_s << true << ""_ba;
}

void TestTestSupport::verdicts()
{
    QFETCH(QString, function);
    QFETCH(bool, passes);
    QFETCH(QByteArray, reason);

    QProcess run;
    // Both output channels in one stream, so a reason is found whichever of them it was printed
    // to.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // A slot's name as argument makes a Qt Test program run that slot and no other.
    run.start(QStringLiteral(TESTS_DIR "/support_violations"), {function});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    // The verdict is read from the output, which a sanitizer's exit code leaves alone.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(reason), output.constData());
    // Checks both ways: a failing row must print "FAIL!" and a passing row must not.
    QVERIFY2(output.contains("FAIL!") == !passes, output.constData());
    // Looks into the line of totals, where exactly one failure is wanted. The comma and blank in
    // front keep "11 failed" from passing for "1 failed".
    QVERIFY2(output.contains(passes ? ", 0 failed," : ", 1 failed,"), output.constData());
}

// `wasSet` is a column of its own because an unset variable and an empty one both read as an empty
// value.
void TestTestSupport::environmentComesBackAsItWas_data()
{
    QTest::addColumn<bool>("wasSet");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("unset stays unset, not empty") << false << QByteArray();
    QTest::newRow("empty stays empty, not unset") << true << QByteArray();
    QTest::newRow("value") << true << "/home/me"_ba;
}

void TestTestSupport::environmentComesBackAsItWas()
{
    QFETCH(bool, wasSet);
    QFETCH(QByteArray, before);
    const char* name = "CADENZO_GUARD_PROBE";
    if (wasSet)
        qputenv(name, before);
    else
        qunsetenv(name);
    {
        // Lives in a block of its own, so its destructor has put the variable back before the
        // comparisons below.
        EnvironmentGuard variables;
        // Changed more than once: what comes back is what was there first.
        variables.set(name, "first");
        // Passes through unset and empty on the way, so neither state may be mistaken for the one
        // to come back.
        variables.unset(name);
        variables.set(name, "");
        variables.set(name, "last");
        QCOMPARE(qgetenv(name), "last"_ba);
    }
    // Tells unset from empty, which the value compared next cannot.
    QCOMPARE(qEnvironmentVariableIsSet(name), wasSet);
    QCOMPARE(qgetenv(name), before);
    // The rows share this process, so the probe is cleared for the next one.
    qunsetenv(name);
}

void TestTestSupport::deadMountHoldsCallsUntilStopped_data()
{
    QTest::addColumn<QByteArray>("below"); // what is opened, below the mount
    QTest::addColumn<int>("flags");
    // With nothing below it, the path is the root of the mount: a look at it is answered, but
    // opening it is held.
    QTest::newRow("the folder itself") << QByteArray() << int(O_RDONLY | O_DIRECTORY);
    QTest::newRow("a file in it") << "/song.mp3"_ba << int(O_RDONLY);
}

void TestTestSupport::deadMountHoldsCallsUntilStopped()
{
    QFETCH(QByteArray, below);
    QFETCH(int, flags);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/dead";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    // The device number of the folder around it: a mounted folder has another one, a plain folder
    // the same.
    struct stat parent {};
    QCOMPARE(::stat(QFile::encodeName(dir.path()).constData(), &parent), 0);
    // Taken before the mount is made, to compare with the children left when it is gone.
    const QList<int> children = childProcesses();
    {
        // The block ends the mount, so that the checks behind it see the folder as it was before.
        DeadMount mount(folder);
        if (!mount.mounted())
            QSKIP(qPrintable(mount.whyNot()));
        struct stat root {};
        QCOMPARE(::stat(folder.constData(), &root), 0);
        QVERIFY(S_ISDIR(root.st_mode));
        // Shows that the look was answered by the mount, not by the plain folder below it.
        QVERIFY(root.st_dev != parent.st_dev);

        // 0 while the call has not returned, -1 when it opened something, otherwise its errno.
        // Atomic, since one thread writes it while the other reads.
        std::atomic<int> error{0};
        // The call blocks, so it needs a thread of its own while this one watches and stops the
        // mount.
        std::thread caller([&] {
            const int fd = ::open((folder + below).constData(), flags);
            error = fd < 0 ? errno : -1;
            if (fd >= 0)
                ::close(fd);
        });
        // Waits until the call has reached the mount. Only then does the 0 checked next mean that
        // it is held, and not that it has yet to begin.
        QTRY_COMPARE(mount.heldCalls(), 1);
        QCOMPARE(error.load(), 0);
        // Has to come before the join, which would otherwise wait for a call that does not return.
        mount.stop();
        caller.join();
        // The held call must end with this error, not with success and not with some other reason.
        QCOMPARE(error.load(), ENOTCONN);
    }
    struct stat after {};
    QCOMPARE(::stat(folder.constData(), &after), 0);
    // The same device as the folder around it: nothing is mounted there any more.
    QCOMPARE(after.st_dev, parent.st_dev);
    // No child process may be left over from the mount.
    QCOMPARE(childProcesses(), children);
}

void TestTestSupport::mpg123PlaysAList_data()
{
    QTest::addColumn<QByteArray>("list");
    // Names without their folder: "sub/b.mp3" is expected as "b.mp3".
    QTest::addColumn<QList<QByteArray>>("played");
    QTest::addColumn<QByteArray>("failure"); // found in the one failure; empty for none

    // Lines end in CR LF, as cadenzo writes them; relative entries are taken from the list's
    // folder.
    QTest::newRow("two songs") << "a.mp3\r\nsub/b.mp3\r\n"_ba << QList<QByteArray>{"a.mp3", "b.mp3"}
                               << QByteArray();
    // The song after the missing one must still be played.
    QTest::newRow("a missing song") << "a.mp3\r\nmissing.mp3\r\nsub/b.mp3\r\n"_ba
                                    << QList<QByteArray>{"a.mp3", "b.mp3"} << "missing.mp3"_ba;
    // mpg123 says it finished decoding a file without a single frame too.
    QTest::newRow("no MPEG audio") << "a.mp3\r\nnoise.mp3\r\n"_ba << QList<QByteArray>{"a.mp3"}
                                   << "noise.mp3: no MPEG audio"_ba;
}

void TestTestSupport::mpg123PlaysAList()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<QByteArray>, played);
    QFETCH(QByteArray, failure);
    if (mpg123Program().isEmpty())
        QSKIP("mpg123 is not installed (tools/install-deps.sh installs it)");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    const QByteArray folder = QFile::encodeName(dir.path());
    touchFile(folder + "/a.mp3", silentMp3());
    touchFile(folder + "/sub/b.mp3", silentMp3());
    // No byte here is FF, with which an MPEG frame header starts, so no frame can be found in it.
    touchFile(folder + "/noise.mp3", QByteArray(2000, '\x55'));
    touchFile(folder + "/list.m3u", list);

    // `problem` is checked first, because the lists say little when the run itself went wrong.
    const Mpg123Report report = playWithMpg123(dir.path(), u"list.m3u"_s);
    QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
    QCOMPARE(report.played, played);
    // A row names one failure at most, so any further one fails the test.
    QCOMPARE(report.failed.size(), failure.isEmpty() ? 0 : 1);
    // constFirst() needs a list that is not empty, which the size compared above ensures here.
    if (!failure.isEmpty())
        QVERIFY2(report.failed.constFirst().contains(failure),
                 report.failed.constFirst().constData());
    QCOMPARE(report.playedAll(), failure.isEmpty());
}

// No widgets are made in this process, so it needs no display.
QTEST_GUILESS_MAIN(TestTestSupport)
#include "tst_testsupport.moc"
