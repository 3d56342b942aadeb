/*
 * Drives the window's copy command with scripted dialogs, from its action down to the files in the
 * target folder. Each test starts with a new fixture holding two short silent songs in the
 * playlist, and an empty temporary folder. Dialog handlers are queued before the action is
 * triggered, because its modal dialogs run inside that call and take their answers there. What a
 * handler collects is compared once the trigger has returned, and cleanup fails a test that left
 * an answer unused.
 */
#include "BrowserFixture.h"
#include "support/Controls.h"
#include "support/SilentMp3.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// "Copy List and Songs To…" from the window: the playlist's menu and its key
// open the choices, Browse finds the folder, the progress shows beside a list
// that cannot change, and the summary ends it.
class TestDeviceCopy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choicesReachedByKeyboardAndNamed();
    void copyFromTheMenuLocksTheList();

private:
    frmCadenzo& window() { return m_fixture->window(); }
    ScriptedDialogs& dialogs() { return m_fixture->dialogs(); }
    QAction& copyAction() { return *window().findChild<QAction*>(u"copyListAction"_s); }

    std::unique_ptr<BrowserFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_target;
};

void TestDeviceCopy::init()
{
    m_fixture = std::make_unique<BrowserFixture>();
    m_fixture->env().makeDrive('c');
    m_target = std::make_unique<QTemporaryDir>();
    for (const char* title : {"First", "Second"}) {
        const QString path =
            m_fixture->env().workDir() + u'/' + QLatin1StringView(title) + u".mp3"_s;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(silentMp3(20));
        file.close();
        // Appending in this order, First and then Second, fixes the numbers the copied files get.
        window().context().playlist.append(QFile::encodeName(path));
    }
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestDeviceCopy::cleanup()
{
    // Asked before the reset, as the dialogs belong to the fixture.
    QCOMPARE(dialogs().unusedAnswers(), 0);
    m_fixture.reset();
    m_target.reset();
}

// Every control has its caption as accessible name and is reached by Tab, or
// through its label's mnemonic; Escape leaves with nothing copied.
void TestDeviceCopy::choicesReachedByKeyboardAndNamed()
{
    QStringList names;
    dialogs().answerModal([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), u"frmcopy"_s);
        QCOMPARE(dialog.parentWidget(), &window());
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
                !qobject_cast<QComboBox*>(control))
                continue;
            // An editable combo box has a line edit as its child; counting it too would add a
            // second name for one control.
            if (qobject_cast<QLineEdit*>(control) && qobject_cast<QComboBox*>(control->parent()))
                continue;
            QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
            names.append(control->accessibleName());
        }
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains(u'&'))
                QVERIFY2(label->buddy(), qPrintable(label->text()));
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    copyAction().trigger();
    // findChildren follows the object tree, so sorting keeps the comparison independent of the
    // order in which the dialog creates its controls.
    names.sort();
    QCOMPARE(names,
             (QStringList{u"Browse..."_s, u"Cancel"_s, u"Copy"_s, u"Format"_s,
                          u"Keep the songs' folders"_s, u"One folder, numbered in list order"_s,
                          u"Playlist name"_s, u"Separator"_s, u"Target folder"_s,
                          u"Write titles and lengths (#EXTINF)"_s}));
    QCOMPARE(dialogs().shownTexts(), QStringList{u"dialog: frmcopy"_s});
    QVERIFY(!window().findChild<QDialog*>(u"frmcopyprogress"_s));
}

void TestDeviceCopy::copyFromTheMenuLocksTheList()
{
    const QString target = m_target->path();
    // Two handlers are queued because the dialogs nest: this one is still running when its click
    // on Browse opens the folder chooser, which takes the second.
    dialogs().answerModal([&](QDialog& dialog) {
        QVERIFY(!control(dialog, "copyOk")->isEnabled()); // no target yet
        click(dialog, "copyBrowse");
        QCOMPARE(control<QLineEdit>(dialog, "copyTarget")->text(), target);
        click(dialog, "copyNumbered");
        QLineEdit* name = control<QLineEdit>(dialog, "copyListName");
        // Selecting the whole text first makes the typed name replace what the field held instead
        // of adding to it.
        name->selectAll();
        QTest::keyClicks(name, u"Car"_s);
        control<QComboBox>(dialog, "copyFormat")->setCurrentIndex(1);
        click(dialog, "copyOk");
    });
    dialogs().answerModal([&](QDialog& chooser) {
        QCOMPARE(chooser.objectName(), u"copyTargetChooser"_s);
        // The object name checked above is what the cast to QFileDialog relies on.
        static_cast<QFileDialog&>(chooser).setDirectory(target);
        chooser.done(QDialog::Accepted);
    });

    QMenu& menu = *window().findChild<QMenu*>(u"List1Menu"_s);
    // The menu must hold this very action object, so triggering it below stands for choosing the
    // menu entry.
    QVERIFY(menu.actions().contains(&copyAction()));
    copyAction().trigger();

    // The copy has begun: the progress is shown, nothing may change the list.
    auto* progress = window().findChild<QDialog*>(u"frmcopyprogress"_s);
    QVERIFY(progress && progress->isVisible() && !progress->isModal());
    for (const char* name :
         {"sortAction", "removeAction", "addAllAction", "loadAction", "copyListAction"})
        QVERIFY2(!window().findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
    // An item view takes drops through its viewport, so that is where the lock has to show.
    QVERIFY(!control<QListView>(window(), "List1")->viewport()->acceptDrops());
    QVERIFY(window().findChild<QAction*>(u"playAction"_s)->isEnabled());

    // The trigger returns while the copy still runs; this wait keeps events going until the
    // summary is recorded.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs().messages().size(), 1, 30000);
    const MessageRequest summary = dialogs().messages().first();
    QCOMPARE(summary.icon, MessageIcon::Information);
    // The colon and space before the number keep a count such as 12 from matching.
    QVERIFY2(summary.text.contains(u": 2 songs, "_s), qPrintable(summary.text));
    QVERIFY(!window().findChild<QDialog*>(u"frmcopyprogress"_s));
    QVERIFY(window().findChild<QAction*>(u"sortAction"_s)->isEnabled());
    QVERIFY(control<QListView>(window(), "List1")->viewport()->acceptDrops());
    // entryList sorts by name, so the numbered songs come before the list; 001 and 002 follow the
    // playlist's order.
    QCOMPARE(QDir(target).entryList(QDir::Files),
             (QStringList{u"001 First.mp3"_s, u"002 Second.mp3"_s, u"Car.m3u8"_s}));
}

QTEST_MAIN(TestDeviceCopy)
#include "tst_devicecopy.moc"
