// Tests that break the rules of the test support on purpose, one per function.
// tst_testsupport runs each one alone and expects the verdict it names.

#include "support/Controls.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Each slot sets up one situation and leaves the verdict to the support code. A slot's name is
// also the argument by which the other program starts it, so renaming one here means changing the
// row there.
class SupportViolations : public QObject {
    Q_OBJECT

private slots:
    void missingControl()
    {
        QWidget window;
        // The button has a text but no object name, so its label must not be enough to find it.
        new QPushButton(u"OK"_s, &window);
        click(window, "renamedbut1");
    }
    void controlOfOtherKind()
    {
        // The object name fits this time, but the widget is no button.
        QWidget window;
        (new QWidget(&window))->setObjectName(u"okbut"_s);
        click(window, "okbut");
    }
    void unscriptedQuestion()
    {
        ScriptedDialogs dialogs;
        // No answer was queued, so the question itself fails the test; its text is expected in the
        // output.
        showMessage(dialogs, u"Save changes?"_s, MessageIcon::Exclamation,
                    MessageButtons::YesNoCancel);
    }
    void unscriptedFileDialog()
    {
        ScriptedDialogs dialogs;
        dialogs.chooseFile({});
    }
    void unscriptedOwnDialog()
    {
        ScriptedDialogs dialogs;
        QDialog dialog;
        // The failure comes before the dialog is shown, so nothing waits for a user.
        dialogs.execModal(dialog);
    }
    void unusedQuestionAnswer()
    {
        ScriptedDialogs dialogs;
        // The failure comes when `dialogs` goes out of scope at the end of the slot.
        dialogs.answerMessage(Answer::Yes);
    }
    void unusedFileAnswer()
    {
        ScriptedDialogs dialogs;
        // A cancelled answer counts as queued like any other and must be used up too.
        dialogs.cancelFile();
    }
    void unusedDialogScript()
    {
        ScriptedDialogs dialogs;
        dialogs.answerModal([](QDialog&) {});
    }
    void okMessageTakesNoAnswer()
    {
        // The queued Yes is for the question, not for the OK message before it.
        ScriptedDialogs dialogs;
        dialogs.answerMessage(Answer::Yes);
        QCOMPARE(showMessage(dialogs, u"Done"_s, MessageIcon::Information), Answer::Ok);
        // Takes the Yes, which leaves the queue empty for the destructor's check.
        QCOMPARE(showMessage(dialogs, u"Save?"_s, MessageIcon::None, MessageButtons::YesNoCancel),
                 Answer::Yes);
    }
    void everythingScripted()
    {
        QWidget window;
        (new QPushButton(u"OK"_s, &window))->setObjectName(u"okbut"_s);
        click(window, "okbut");
        ScriptedDialogs dialogs;
        // The request below offers no paths, so the answer must not carry a choice of them.
        dialogs.answerFile(ScriptedDialogs::chosenFile("/a/b.m3u"));
        QVERIFY(dialogs.chooseFile({}).accepted);
        QDialog dialog;
        // accept() sets the result that execModal returns in the next line.
        dialogs.answerModal([](QDialog& shown) { shown.accept(); });
        QCOMPARE(dialogs.execModal(dialog), int(QDialog::Accepted));
    }
};

// The slots make widgets, which need a QApplication.
QTEST_MAIN(SupportViolations)
#include "SupportViolations.moc"
