/*
 * Checks the main window's actions against a table, each in a fresh window with the same contents:
 * once triggered directly and, where a button shows the action, once more by a click. A table row
 * gives the text, the keys, the actions to run first and the expected outcome as one string. The
 * test reads that string to decide which dialog answers to queue, runs the action, and compares
 * the string with what observed() gathers from the dialogs, the player and the window.
 */
#include "BrowserFixture.h"
#include "support/ChildProcesses.h"
#include "support/Controls.h"
#include "support/RecordingPlayer.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

// One row per action of the main window: its text and keys as declared, the
// button that shows it, and what it does, whether triggered or clicked.
class TestActions : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void actionDoesWhatItsButtonDoes_data();
    void actionDoesWhatItsButtonDoes();

private:
    // A fresh window on drive c, its playlist "a c b" with c selected and
    // current, and root.mp3 picked in File1.
    void makeWindow();
    frmCadenzo& window() { return m_fx->window(); }
    QAction* action(const QString& name);
    // What the action did: what the scripted double was shown, then the state of the window.
    QString observed();

    std::unique_ptr<BrowserFixture> m_fx;
    std::optional<RecordingPlayer> m_player;
    QString m_c;
};

// The drive and its files are made before the first call of window(), which starts the window on
// them. The list is out of order on purpose, so that a sort has something to change.
void TestActions::makeWindow()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_player.emplace(m_fx->env());
    m_c = m_fx->env().makeDrive('c');
    writeFile(m_c + u"/root.mp3"_s, "x");
    QList<QByteArray> entries;
    for (const char* name : {"a", "c", "b"}) {
        const QString path = m_c + u"/list/"_s + QLatin1StringView(name) + u".mp3"_s;
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, "x");
        entries.append(QFile::encodeName(path));
    }
    window().context().playlist.setEntries(entries);
    // The current row and the selection are separate states, so both are set; each points at row
    // 1, the entry c.
    control<QListView>(window(), "List1")->setCurrentIndex(window().context().playlist.index(1));
    window().context().playlist.selection().selectOnly(1);
    // root.mp3 is the only MP3 file in the drive's root, so it is row 0 of File1.
    m_fx->file1().setCurrentRow(0);
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
}

// Qt Test runs this after each table row, and the test itself calls it at the end of each turn;
// the second call finds both members already reset. The window goes before the player, and the
// wait keeps one turn's processes from being counted in the next.
void TestActions::cleanup()
{
    m_fx.reset();
    m_player.reset();
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
}

QAction* TestActions::action(const QString& name)
{
    auto* found = window().findChild<QAction*>(name);
    if (!found)
        qWarning("no action %s", qPrintable(name));
    return found;
}

// The parts stand in a fixed order that the expected strings must follow: dialogs, played file,
// closed, compact, list, undo text. The list part is there every time, so an emptied list reads
// "list: " with nothing after it.
QString TestActions::observed()
{
    QStringList seen = m_fx->dialogs().shownTexts();
    if (m_player->started()) {
        // value(1) gives an empty array when the player got fewer than two arguments, where an
        // index would go out of range.
        const QList<QByteArray> arguments = m_player->arguments();
        seen.append(u"played: "_s + QFileInfo(QFile::decodeName(arguments.value(1))).fileName());
    }
    if (!window().isVisible())
        seen.append(u"closed"_s);
    if (control(window(), "File1")->isHidden())
        seen.append(u"compact"_s);
    QStringList names;
    for (const QByteArray& entry : window().context().playlist.entries())
        names.append(QFileInfo(QFile::decodeName(entry)).completeBaseName());
    seen.append(u"list: "_s + names.join(u' '));
    // Names the step taken, so two actions that leave the same list differ.
    if (const QAction* undo = action(u"undoAction"_s); undo->isEnabled())
        seen.append(undo->text());
    return seen.join(u" | "_s);
}

void TestActions::actionDoesWhatItsButtonDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("button");    // none for an action of the keys or the menu alone
    QTest::addColumn<QStringList>("first"); // actions triggered before
    QTest::addColumn<QString>("expected");

    const QString unchanged = u"list: a c b"_s;
    const auto row = [](const char* name, const QString& text, const QString& keys,
                        const QString& button, const QStringList& first, const QString& expected) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << keys << button << first
                            << expected;
    };
    const QString keep =
        u"message: There are Selected songs in the List, Do You want to Save it ? | "_s;
    // The question is answered No and the file dialog is then canceled, yet the list is expected
    // to be empty.
    row("loadAction", u"Load"_s, u"Ctrl+O"_s, u"loadbut1"_s, {},
        u"message: There are songs selected in the list, Do you want to save the list ? | "
        u"file dialog: open | list: "_s);
    row("saveAction", u"Save"_s, u"Ctrl+S"_s, u"savebut1"_s, {},
        u"file dialog: save | "_s + unchanged);
    // The files of the drive's root come first in a scan, so root stands before the songs of the
    // folder "list".
    row("scanAction", u"Scan"_s, {}, u"scanbut1"_s, {}, keep + u"list: root a b c"_s);
    row("sortAction", u"Sort"_s, {}, u"sortbut1"_s, {}, u"list: a b c | Undo Sort"_s);
    // One exact order is expected, so this row holds only while the shuffle gives the same result
    // on every run.
    row("shuffleAction", u"Shuffle"_s, {}, u"shufflebut1"_s, {}, u"list: a b c | Undo Shuffle"_s);
    row("playAction", u"Play"_s, {}, u"playbut1"_s, {}, u"played: templist.m3u | "_s + unchanged);
    row("setupAction", u"Setup"_s, {}, u"setupbut1"_s, {}, u"dialog: frmsetup | "_s + unchanged);
    row("aboutAction", u"About"_s, {}, u"aboutbut1"_s, {}, u"dialog: frmAbout | "_s + unchanged);
    row("exitAction", u"Exit"_s, u"Ctrl+Q"_s, u"closebut1"_s, {}, u"closed | "_s + unchanged);
    row("addFileAction", u"->"_s, {}, u"addbut1"_s, {}, u"list: a c b root | Undo Add"_s);
    row("addAllAction", u"->>"_s, {}, u"addall1"_s, {}, u"list: a c b root | Undo Add All"_s);
    row("removeAction", u"<-"_s, u"Del"_s, u"removebut1"_s, {}, u"list: a b | Undo Remove"_s);
    row("clearAction", u"<<-"_s, {}, u"clearbut1"_s, {}, keep + u"list: "_s);
    row("resizeAction", u"<---"_s, {}, u"resizebut1"_s, {}, u"compact | "_s + unchanged);
    row("playEntryAction", u"Play Entry"_s, u"Return; Enter"_s, {}, {},
        u"played: c.mp3 | "_s + unchanged);
    row("moveUpAction", u"Move Up"_s, u"Alt+Up"_s, {}, {}, u"list: c a b | Undo Move"_s);
    row("moveDownAction", u"Move Down"_s, u"Alt+Down"_s, {}, {}, u"list: a b c | Undo Move"_s);
    row("tagEditorAction", u"ID3 Tag Editor..."_s, u"Ctrl+E"_s, {}, {},
        u"dialog: frmtag | "_s + unchanged);
    // Undoing the one sort leaves no step behind, so the undo action is disabled and its text is
    // absent from the expected string.
    row("undoAction", u"Undo"_s, u"Ctrl+Z"_s, {}, {u"sortAction"_s}, unchanged);
    row("redoAction", u"Redo"_s, u"Ctrl+Shift+Z; Ctrl+Y"_s, {}, {u"sortAction"_s, u"undoAction"_s},
        u"list: a b c | Undo Sort"_s);
    row("copyListAction", u"Copy List and Songs To…"_s, u"Ctrl+Shift+C"_s, {}, {},
        u"dialog: frmcopy | "_s + unchanged);
}

void TestActions::actionDoesWhatItsButtonDoes()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, button);
    QFETCH(QStringList, first);
    QFETCH(QString, expected);

    const QStringList ways =
        button.isEmpty() ? QStringList{u"trigger"_s} : QStringList{u"trigger"_s, u"click"_s};
    for (const QString& way : ways) {
        makeWindow();
        QAction* declared = action(name);
        QVERIFY(declared);
        QCOMPARE(declared->text(), text);
        QCOMPARE(QKeySequence::listToString(declared->shortcuts()), keys);
        if (!button.isEmpty()) {
            auto* shown = control<QAbstractButton>(window(), button.toLatin1().constData());
            QCOMPARE(shown->text(), text);
            QCOMPARE(shown->accessibleName(), text);
            QCOMPARE(shown->toolTip(), declared->statusTip());
        }
        // These run before any answer is queued, so they must be actions that open no dialog.
        for (const QString& before : first)
            action(before)->trigger();
        // The questions whether to save the list first are answered No.
        if (expected.contains(u" ? |"_s))
            m_fx->dialogs().answerMessage(Answer::No);
        // Answers are queued only where the expected string names a dialog, because one left over
        // would fail the count of unused answers below.
        if (expected.contains(u"file dialog"_s))
            m_fx->dialogs().cancelFile();
        if (expected.startsWith(u"dialog: "_s))
            m_fx->dialogs().answerModal([](QDialog&) {});

        if (way == u"trigger"_s)
            declared->trigger();
        else
            click(window(), button.toLatin1().constData());
        // The start of the player is waited for, since observed() looks only once. The second wait
        // lets the kLookHelper processes end before the window is read.
        if (expected.contains(u"played"_s)) {
            QTRY_VERIFY_WITH_TIMEOUT(m_player->started(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(childProcesses(kLookHelper).isEmpty(), 30000);
        }

        // The way stands on both sides so that a failure shows whether the trigger or the click
        // went wrong.
        QCOMPARE(way + u": "_s + observed(), way + u": "_s + expected);
        QCOMPARE(m_fx->dialogs().unusedAnswers(), 0);
        cleanup();
    }
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class.
QTEST_MAIN(TestActions)
#include "tst_actions.moc"
