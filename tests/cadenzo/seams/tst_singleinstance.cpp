/*
 * Checks that one lock file lets in a single holder at a time, and that being refused because
 * someone else holds it is told apart from failing to lock at all. The lock's place follows from
 * XDG_RUNTIME_DIR and TMPDIR, so a test sets up its TestEnvironment, and any variables of its own,
 * before it asks for a path or makes a SingleInstance. Competition is tried both between objects
 * in this process and against an OtherInstance, a second process that answers "held", "busy" or
 * "failed: " with a reason. The remaining tests put something unfit at the lock's path or its
 * folder and compare the exact reason given.
 */
#include "seams/SingleInstance.h"
#include "support/EnvironmentGuard.h"
#include "support/OtherInstance.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The effective user id keeps the folders of several users apart in one temporary folder: for user
// 1000, "/tmp" gives "/tmp/cadenzo-1000". The name is built here independently of
// SingleInstance::privateFolder(), so a change of it there fails the tests.
QString privateFolderIn(const QString& temporary)
{
    return temporary + u"/cadenzo-"_s + QString::number(::geteuid());
}

bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equality is refused too, because the terminating NUL needs the last byte. The copy below
    // leaves that byte alone and relies on the zeroed struct to supply it.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the name: a bound socket stays in the file system
    // until it is unlinked, which is all the test needs.
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void lockPlace_data();
    void lockPlace();
    void secondHolderIsRefusedUntilRelease();
    void leftoverFileIsTakenOver_data();
    void leftoverFileIsTakenOver();
    void whatIsNotARegularFileIsSaid_data();
    void whatIsNotARegularFileIsSaid();
    void fifoAtLockPathDoesNotHang();
    void lockThatCannotBeCreated_data();
    void lockThatCannotBeCreated();
    void lockHeldByAnotherProcess_data();
    void lockHeldByAnotherProcess();
    void twentyStartsAtOnceGiveOneHolder();
    void lockIsNotPassedToChildren();
    void privateFolderIsMadeForTheUserAlone_data();
    void privateFolderIsMadeForTheUserAlone();
    void privateFolderNotOwnIsRefused_data();
    void privateFolderNotOwnIsRefused();
};

void TestSingleInstance::lockPlace_data()
{
    QTest::addColumn<QByteArray>("runtime"); // null: unset
    QTest::addColumn<QString>("place");      // below the test's root
    // A relative start is enough, since the result is compared after the test's root has been cut
    // off.
    const QString own = privateFolderIn(u"tmp"_s);
    QTest::newRow("runtime folder") << "%1/runtime"_ba << u"runtime/cadenzo.lock"_s;
    QTest::newRow("unset") << QByteArray() << own + u"/cadenzo.lock"_s;
    QTest::newRow("empty") << ""_ba << own + u"/cadenzo.lock"_s;
    // An empty or relative value must count as no value: a relative one would put the lock in a
    // different place for each working directory.
    QTest::newRow("relative") << "runtime"_ba << own + u"/cadenzo.lock"_s;
}

void TestSingleInstance::lockPlace()
{
    QFETCH(QByteArray, runtime);
    TestEnvironment env;
    const QByteArray root = QFile::encodeName(env.root());
    EnvironmentGuard variables;
    variables.set("TMPDIR", root + "/tmp");
    // replace() finds nothing in a null array and leaves it null, so the "unset" row still reaches
    // setOrUnset() as null.
    variables.setOrUnset("XDG_RUNTIME_DIR", runtime.replace("%1", root));
    // The extra 1 drops the slash after the root: with root "/tmp/t",
    // "/tmp/t/runtime/cadenzo.lock" becomes "runtime/cadenzo.lock".
    QTEST(SingleInstance::defaultLockPath().mid(env.root().size() + 1), "place");
    QCOMPARE(SingleInstance().lockPath(), SingleInstance::defaultLockPath());
}

void TestSingleInstance::secondHolderIsRefusedUntilRelease()
{
    TestEnvironment env;
    SingleInstance first;
    // Both objects live in one process, so the lock has to tell holders apart by object. A classic
    // fcntl() record lock belongs to the whole process and would let the second one in.
    SingleInstance second;
    QVERIFY(first.acquire());
    // Asking again while holding the lock succeeds and is not counted: the single release() below
    // is enough to free it.
    QVERIFY(first.acquire());
    QVERIFY(!second.acquire());
    QVERIFY(second.heldElsewhere());
    // A lock held by another is an ordinary answer, not an error, so no failure text goes with it.
    QVERIFY(second.failure().isEmpty());
    first.release();
    QVERIFY(second.acquire());
    QVERIFY(!second.heldElsewhere());
    // The file stays: removing it would let a process that has it open lock a name no one sees.
    QVERIFY(QFileInfo(SingleInstance::defaultLockPath()).isFile());
}

void TestSingleInstance::leftoverFileIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readOnly");
    // What an older cadenzo left: its process id and name, which here are a live process's.
    const QByteArray liveOwner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                 QCoreApplication::applicationName().toUtf8() + '\n' +
                                 QSysInfo::machineHostName().toUtf8() + '\n';
    QTest::newRow("empty") << ""_ba << false;
    QTest::newRow("garbage") << "\xff\x00\x7fnot a lock\n"_ba << false;
    // What the file says must not matter. If its process id were believed, this running process
    // would seem to be the owner and the lock could not be taken.
    QTest::newRow("an old lock naming a live process") << liveOwner << false;
    QTest::newRow("read-only") << "x"_ba << true;
}

void TestSingleInstance::leftoverFileIsTakenOver()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);
    TestEnvironment env;
    const QString lock = SingleInstance::defaultLockPath();
    writeFile(lock, content);
    // Taking the lock must not depend on being allowed to write in the file. For root the mode
    // makes no difference, so the row tests this only for other users.
    if (readOnly)
        QFile::setPermissions(lock, QFile::ReadOwner);
    SingleInstance next;
    QVERIFY2(next.acquire(), qPrintable(next.failure()));
    SingleInstance another;
    // Success alone would not show that a lock was really taken on the old file; a second object
    // being refused does.
    QVERIFY(!another.acquire());
    QVERIFY(another.heldElsewhere());
}

void TestSingleInstance::whatIsNotARegularFileIsSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << u"folder"_s << u"It is a folder, not a regular file"_s;
    QTest::newRow("link to a file") << u"link"_s << u"It is a link, not a regular file"_s;
    QTest::newRow("dangling link") << u"dangling link"_s << u"It is a link, not a regular file"_s;
    QTest::newRow("socket") << u"socket"_s << u"It is a socket, not a regular file"_s;
    QTest::newRow("device") << u"device"_s << u"It is a device, not a regular file"_s;
}

// None of these is opened, written or followed: each stays as it was.
void TestSingleInstance::whatIsNotARegularFileIsSaid()
{
    QFETCH(QString, kind);
    TestEnvironment env;
    // Not const, because the device row uses the existing /dev/null instead: making a device node
    // takes privileges.
    QString lock = SingleInstance::defaultLockPath();
    const QString target = env.root() + u"/target"_s;
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(lock));
    else if (kind == u"link")
        writeFile(target, "precious");
    // This matches both link rows. Only "link" has written the target just before, so for
    // "dangling link" the link points at nothing.
    if (kind.endsWith(u"link"))
        QVERIFY(QFile::link(target, lock));
    else if (kind == u"socket")
        QVERIFY(makeSocket(lock));
    else if (kind == u"device")
        lock = u"/dev/null"_s;
    const QFileInfo before(lock);

    SingleInstance instance(lock);
    QVERIFY(!instance.acquire());
    QVERIFY(!instance.heldElsewhere());
    QTEST(instance.failure(), "reason");

    const QFileInfo after(lock);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    // Creating the lock through the dangling link would bring the target into being, so it may
    // exist only in the row that wrote it.
    QCOMPARE(QFile::exists(target), kind == u"link");
    if (kind == u"link")
        QCOMPARE(readFile(target), "precious"_ba);
}

// Opening a FIFO waits for a writer; another process tries, so a hang fails the test.
void TestSingleInstance::fifoAtLockPathDoesNotHang()
{
    TestEnvironment env;
    QCOMPARE(::mkfifo(QFile::encodeName(SingleInstance::defaultLockPath()).constData(), 0600), 0);
    // The other process is given no path. It has to arrive at the same default path by itself, so
    // the FIFO must be in place before it is told to try.
    OtherInstance other;
    QVERIFY(other.started());
    QCOMPARE(other.tryLock(), "failed: It is a FIFO, not a regular file"_ba);
}

void TestSingleInstance::lockThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("folder"); // relative to the test's root
    QTest::addColumn<QString>("reason");
    // Both reasons are the system's messages, for ENOTDIR and ENOENT, so they match only while
    // those messages are in English.
    QTest::newRow("a file in the folder's place") << u"file"_s << u"Not a directory"_s;
    QTest::newRow("missing folder") << u"missing"_s << u"No such file or directory"_s;
}

// Root can create a lock almost anywhere, so these failures hold for everyone.
void TestSingleInstance::lockThatCannotBeCreated()
{
    QFETCH(QString, folder);
    TestEnvironment env;
    writeFile(env.root() + u"/file"_s, "x");
    // For a path given by the caller, acquire() makes no missing folder; only the private folder
    // is made on demand.
    SingleInstance instance(env.root() + u'/' + folder + u"/cadenzo.lock"_s);
    QVERIFY(!instance.acquire());
    QVERIFY(!instance.heldElsewhere());
    QTEST(instance.failure(), "reason");
}

void TestSingleInstance::lockHeldByAnotherProcess_data()
{
    QTest::addColumn<bool>("crashes");
    QTest::newRow("it ends") << false;
    QTest::newRow("it is killed") << true;
}

void TestSingleInstance::lockHeldByAnotherProcess()
{
    QFETCH(bool, crashes);
    TestEnvironment env;
    {
        // The inner block ends this holder before the other process tries to take the lock itself;
        // otherwise its answer below would be "busy" again.
        SingleInstance here;
        QVERIFY(here.acquire());
        OtherInstance refused;
        QCOMPARE(refused.tryLock(), "busy"_ba);
    }

    OtherInstance other;
    QCOMPARE(other.tryLock(), "held"_ba);
    SingleInstance here;
    QVERIFY(!here.acquire());
    QVERIFY(here.heldElsewhere());
    QVERIFY(here.failure().isEmpty());
    // A killed process has no chance to tidy up, so the lock must be one that the system drops
    // when the process is gone.
    QVERIFY(crashes ? other.kill() : other.end());
    // The object refused above is used again: a refusal must not stick to it.
    QVERIFY(here.acquire());
}

void TestSingleInstance::twentyStartsAtOnceGiveOneHolder()
{
    TestEnvironment env;
    std::vector<std::unique_ptr<OtherInstance>> starts;
    for (int i = 0; i < 20; ++i) {
        starts.push_back(std::make_unique<OtherInstance>());
        // Every process is up and waiting before the first go(), so that the time taken to start
        // them does not spread out their attempts.
        QVERIFY(starts.back()->started());
    }
    for (const auto& start : starts)
        start->go();
    // Answers are collected in a loop of their own. Waiting for each one right after its go()
    // would run the attempts one after another, without a race. The processes stay in the vector
    // until the test ends, so the holder is not ended while the others are still trying.
    QByteArrayList answers;
    for (const auto& start : starts)
        answers.append(start->answer());
    QCOMPARE(answers.count("held"), 1);
    // 1 and 19 add up to all 20 starts, so a single "failed: " answer breaks the test as well.
    QCOMPARE(answers.count("busy"), 19);
}

// A player started by cadenzo must not keep its lock once cadenzo has ended.
void TestSingleInstance::lockIsNotPassedToChildren()
{
    TestEnvironment env;
    // Held by pointer so that the lock can be given up while the child is still running.
    auto first = std::make_unique<SingleInstance>();
    QVERIFY(first->acquire());
    QProcess child;
    child.start(u"sleep"_s, {u"60"_s});
    QVERIFY(child.waitForStarted());
    // If sleep had inherited the open lock file, a lock tied to that open file would outlive this
    // object, and the next acquire() would be refused.
    first.reset();
    SingleInstance next;
    // Stored first and checked last, so that the child is ended before a failed check leaves the
    // function.
    const bool taken = next.acquire();
    child.kill();
    QVERIFY(child.waitForFinished());
    QVERIFY(taken);
}

void TestSingleInstance::privateFolderIsMadeForTheUserAlone_data()
{
    QTest::addColumn<QByteArray>("runtime"); // null: unset
    QTest::addColumn<int>("umask");
    QTest::newRow("unset") << QByteArray() << 022;
    QTest::newRow("empty") << ""_ba << 022;
    // With no umask to take bits away, the mode 0700 must come from the code that makes the
    // folder.
    QTest::newRow("relative") << "run"_ba << 0;
    // Here mkdir() with 0700 gives 0700 & ~0777 = 0, so the owner's bits must be set again after
    // the folder is made.
    QTest::newRow("umask takes the owner's bits") << QByteArray() << 0777;
}

void TestSingleInstance::privateFolderIsMadeForTheUserAlone()
{
    QFETCH(QByteArray, runtime);
    QFETCH(int, umask);
    TestEnvironment env;
    EnvironmentGuard variables;
    variables.set("TMPDIR", QFile::encodeName(env.root()));
    variables.setOrUnset("XDG_RUNTIME_DIR", runtime);
    const QString folder = privateFolderIn(env.root());
    QCOMPARE(SingleInstance::privateFolder(), folder);

    // The umask belongs to the whole process. The result is kept and the old mask put back before
    // any check, since a failed check returns at once and would leave the mask changed for later
    // tests.
    const mode_t oldMask = ::umask(mode_t(umask));
    SingleInstance first;
    const bool acquired = first.acquire();
    ::umask(oldMask);
    QVERIFY2(acquired, qPrintable(first.failure()));
    QCOMPARE(first.lockPath(), folder + u"/cadenzo.lock"_s);
    struct stat st {};
    // lstat() looks at the name itself, so a link to a suitable folder would not pass.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    // The mask 07777 takes in the set-id and sticky bits, so none of those may be set either.
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    QCOMPARE(st.st_uid, ::geteuid());

    // The folder made by the first is the second's too.
    SingleInstance second;
    QVERIFY(!second.acquire());
    QVERIFY(second.heldElsewhere());
}

void TestSingleInstance::privateFolderNotOwnIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // %1: the folder
    QTest::newRow("link to a folder") << u"link"_s << u"The folder %1 is a link"_s;
    QTest::newRow("open to the group") << u"0770"_s << u"Other users may write in the folder %1"_s;
    // The sticky bit stops users from removing each other's files but not from adding names, so
    // the folder is still open to others.
    QTest::newRow("open to everyone, sticky")
        << u"1777"_s << u"Other users may write in the folder %1"_s;
    QTest::newRow("another user's")
        << u"other user"_s << u"The folder %1 belongs to another user"_s;
    // This reason has no %1, as it is the system's message for ENOTDIR.
    QTest::newRow("a file") << u"file"_s << u"Not a directory"_s;
}

// Anyone may make a name in the shared temporary folder before cadenzo does.
void TestSingleInstance::privateFolderNotOwnIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestEnvironment env;
    EnvironmentGuard variables;
    variables.set("TMPDIR", QFile::encodeName(env.root()));
    variables.unset("XDG_RUNTIME_DIR");
    const QString folder = privateFolderIn(env.root());
    const QByteArray name = QFile::encodeName(folder);
    const QString elsewhere = env.root() + u"/elsewhere"_s;
    // The link's target is itself private and owned by the user, so the refusal can only be due to
    // the link.
    QVERIFY(QDir().mkdir(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (kind == u"link") {
        QVERIFY(QFile::link(elsewhere, folder));
    } else if (kind == u"file") {
        writeFile(folder, "x");
    } else {
        QCOMPARE(::mkdir(name.constData(), 0700), 0);
        if (kind == u"other user") {
            if (::geteuid() != 0)
                QSKIP("only root can give a folder to another user");
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        } else {
            // chmod() is not subject to the umask, while mkdir() is: 0770 under umask 022 would
            // become 0750, which the group cannot write in. The kind is read as an octal number.
            QCOMPARE(::chmod(name.constData(), mode_t(kind.toInt(nullptr, 8))), 0);
        }
    }

    SingleInstance instance;
    QVERIFY(!instance.acquire());
    QVERIFY(!instance.heldElsewhere());
    // arg() warns when the text has no place marker, so it is applied only where there is one.
    QCOMPARE(instance.failure(), reason.contains(u"%1") ? reason.arg(folder) : reason);
    QVERIFY(!QFile::exists(folder + u"/cadenzo.lock"_s));
    // In the link row, a lock made before the folder was checked would show up here.
    QVERIFY(!QFile::exists(elsewhere + u"/cadenzo.lock"_s));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
