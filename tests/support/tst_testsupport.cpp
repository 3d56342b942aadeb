#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

// The test support fails a test that names a missing control, meets a question
// it was not given an answer for, or leaves a scripted answer unused.
class TestTestSupport : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
};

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
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(TESTS_DIR "/support_violations"), {function});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray output = run.readAll();
    // The verdict is read from the output, which a sanitizer's exit code leaves alone.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(reason), output.constData());
    QVERIFY2(output.contains("FAIL!") == !passes, output.constData());
    QVERIFY2(output.contains(passes ? ", 0 failed," : ", 1 failed,"), output.constData());
}

QTEST_GUILESS_MAIN(TestTestSupport)
#include "tst_testsupport.moc"
