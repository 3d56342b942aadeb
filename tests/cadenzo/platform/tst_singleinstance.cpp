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
    const QByteArray deadPid = QByteArray::number(gone.processId());
    QVERIFY(gone.waitForFinished());
    writeFile(SingleInstance::defaultLockPath(),
              deadPid + "\ncadenzo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleInstance next;
    QVERIFY(next.acquire());
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
