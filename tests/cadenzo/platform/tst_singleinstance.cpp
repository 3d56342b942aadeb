/*
 * Tests the lock that keeps a second instance from starting: where it lies, who may hold it, and
 * how a refusal differs from an error. Each test that takes a lock makes its TestEnvironment
 * first, because the default path lies under that environment's root.
 */
#include "SingleInstance.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QSysInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void lockLivesInRuntimeDirectory();
    void secondHolderIsRefusedUntilRelease();
    void lockOfCrashedInstanceIsTakenOver();
    void lockThatCannotBeCreated_data();
    void lockThatCannotBeCreated();
};

void TestSingleInstance::lockLivesInRuntimeDirectory()
{
    TestEnvironment env;
    QCOMPARE(SingleInstance::defaultLockPath(), env.root() + u"/runtime/cadenzo.lock"_s);
}

void TestSingleInstance::secondHolderIsRefusedUntilRelease()
{
    TestEnvironment env;
    SingleInstance first;
    SingleInstance second;
    QVERIFY(first.acquire());
    QVERIFY(!second.acquire());
    // A lock held by another is no error, so the failure text stays empty; a lock that cannot be
    // created gives the reverse.
    QVERIFY(second.heldElsewhere());
    QVERIFY(second.failure().isEmpty());
    first.release();
    QVERIFY(second.acquire());
}

void TestSingleInstance::lockOfCrashedInstanceIsTakenOver()
{
    TestEnvironment env;
    // A process that has ended leaves its id in the lock file.
    QProcess gone;
    gone.start(u"true"_s);
    QVERIFY(gone.waitForStarted());
    // Read before the wait below, since QProcess gives 0 as the id once the process has finished.
    const QByteArray deadPid = QByteArray::number(gone.processId());
    QVERIFY(gone.waitForFinished());
    // The host is this machine's own, as a process id can be checked only where it was given.
    writeFile(SingleInstance::defaultLockPath(),
              deadPid + "\ncadenzo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance next;
    QVERIFY(next.acquire());
}

void TestSingleInstance::lockThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("folder"); // relative to the test's root
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file in the folder's place") << u"file"_s << u"Not a directory"_s;
    QTest::newRow("missing folder") << u"missing"_s << u"No such file or directory"_s;
}

// Root can create a lock almost anywhere, so these failures hold for everyone.
void TestSingleInstance::lockThatCannotBeCreated()
{
    QFETCH(QString, folder);
    TestEnvironment env;
    // Makes "file" a regular file, so a path through it fails differently from one through
    // "missing", which is never created.
    writeFile(env.root() + u"/file"_s, "x");
    SingleInstance instance(env.root() + u'/' + folder + u"/cadenzo.lock"_s);
    QVERIFY(!instance.acquire());
    QVERIFY(!instance.heldElsewhere());
    QTEST(instance.failure(), "reason");
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
