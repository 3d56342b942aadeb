/*
 * Drives the main window by keyboard and compares a text summary of what happened with the text
 * each table row expects. For a row, fillPlaylist sets the playlist, the needed dialog answers are
 * queued, focus goes to one control, press sends the key, and observed gathers dialogs, player,
 * folder, visibility and entry count into one string. Two further tests cover keys during a modal
 * dialog and the Tab order. The fixture, player and drive path are shared members, built anew by
 * init and torn down by cleanup for each row.
 */
#include "BrowserFixture.h"
#include "mainwindow/FileBrowser.h"
#include "support/ChildProcesses.h"
#include "support/Controls.h"
#include "support/RecordingPlayer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

} // namespace

// Each key of the main window does what its button or double-click does.
class TestShortcuts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyDoesWhatItsControlDoes_data();
    void keyDoesWhatItsControlDoes();
    void noKeyActsWhileAModalDialogIsOpen();
    void tabGoesThroughTheControlsInOrder();

private:
    frmCadenzo& window() { return m_fx->window(); }
    void fillPlaylist(int entries);
    void press(const QString& keys);
    // What the key did: what the scripted double was shown, then the state of the window.
    QString observed();

    std::unique_ptr<BrowserFixture> m_fx;
    std::optional<RecordingPlayer> m_player;
    QString m_c;
};

// The drive gets one file in its root and one folder, so row 0 of File1 and the Music row of Dir1
// exist for the Return rows.
void TestShortcuts::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_player.emplace(m_fx->env());
    m_c = m_fx->env().makeDrive('c');
    QDir().mkpath(m_c + u"/Music"_s);
    writeFile(m_c + u"/root.mp3"_s, "x");
    writeFile(m_c + u"/Music/c1.mp3"_s, "x");
    // press sends its key to QApplication::focusWidget(), which is null while no window of the
    // program is active, so the test waits for activation.
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
}

// The window goes before the player it may have started. The wait for child processes keeps a late
// player of one row out of the next row's observed().
void TestShortcuts::cleanup()
{
    m_fx.reset();
    m_player.reset();
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
}

// The entries are names only, no such files are written. With 2 entries the list is entry1.mp3 and
// entry2.mp3, and entry2.mp3 is both current and selected.
void TestShortcuts::fillPlaylist(int entries)
{
    QList<QByteArray> list;
    for (int i = 1; i <= entries; ++i)
        list.append(QFile::encodeName(m_c + u"/entry%1.mp3"_s.arg(i)));
    window().context().playlist.setEntries(list);
    if (entries == 0)
        return;
    // The last entry is the one under the keyboard, as after a click on it.
    auto* list1 = control<QListView>(window(), "List1");
    list1->setCurrentIndex(window().context().playlist.index(entries - 1));
    window().context().playlist.selection().selectOnly(entries - 1);
}

// Takes only the first chord of the text. The event goes to the focused widget as a user's key
// would, so the focus set beforehand is part of the test.
void TestShortcuts::press(const QString& keys)
{
    const QKeyCombination key = QKeySequence::fromString(keys)[0];
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// The parts are joined in a fixed order and left out when they do not apply, except the entry
// count. An expected text must keep that order, as in "played: entry2.mp3 | 2 entries".
QString TestShortcuts::observed()
{
    QStringList seen = m_fx->dialogs().shownTexts();
    // A player still running was started by the key, record or not.
    if (!childProcesses(kLookHelper).isEmpty())
        seen.append(u"player running"_s);
    if (m_player->started()) {
        const QList<QByteArray> arguments = m_player->arguments();
        // Argument 1 is the played file's full path. Dropping the length of m_c plus one for the
        // slash leaves just "entry2.mp3".
        seen.append(u"played: "_s + QFile::decodeName(arguments.value(1)).mid(m_c.size() + 1));
    }
    // At the drive's root the path has nothing after m_c, so mid() gives an empty string and no
    // folder is reported.
    const QString folder = QFile::decodeName(window().browser().folder()).mid(m_c.size() + 1);
    if (!folder.isEmpty())
        seen.append(u"in "_s + folder);
    if (!window().isVisible())
        seen.append(u"closed"_s);
    seen.append(u"%1 entries"_s.arg(window().context().playlist.count()));
    return seen.join(u" | "_s);
}

void TestShortcuts::keyDoesWhatItsControlDoes_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("expected");

    const QString noSelection = u"message: No Songs Selected or List is Empty"_s;
    QTest::newRow("Ctrl+O is Load")
        << u"Ctrl+O"_s << u"List1"_s << 0 << u"file dialog: open | 0 entries"_s;
    QTest::newRow("Ctrl+O from the browser")
        << u"Ctrl+O"_s << u"File1"_s << 0 << u"file dialog: open | 0 entries"_s;
    QTest::newRow("Ctrl+S is Save")
        << u"Ctrl+S"_s << u"List1"_s << 2 << u"file dialog: save | 2 entries"_s;
    QTest::newRow("Ctrl+S on an empty list")
        << u"Ctrl+S"_s << u"Dir1"_s << 0 << u"message: No Songs Selected to Save | 0 entries"_s;
    QTest::newRow("Ctrl+Q is Exit") << u"Ctrl+Q"_s << u"Drive1"_s << 2 << u"closed | 2 entries"_s;
    QTest::newRow("Ctrl+E is the tag editor")
        << u"Ctrl+E"_s << u"List1"_s << 2 << u"dialog: frmtag | 2 entries"_s;
    QTest::newRow("Delete is <-") << u"Delete"_s << u"List1"_s << 2 << u"1 entries"_s;
    QTest::newRow("Delete on an empty list")
        << u"Delete"_s << u"List1"_s << 0 << noSelection + u" | 0 entries"_s;
    // The same key and the same 2 entries as the row above that removes one, but with the focus in
    // File1 the playlist must stay whole.
    QTest::newRow("Delete only in the playlist")
        << u"Delete"_s << u"File1"_s << 2 << u"2 entries"_s;
    QTest::newRow("Return on an entry plays it")
        << u"Return"_s << u"List1"_s << 2 << u"played: entry2.mp3 | 2 entries"_s;
    QTest::newRow("keypad Enter on an entry")
        << u"Enter"_s << u"List1"_s << 1 << u"played: entry1.mp3 | 1 entries"_s;
    QTest::newRow("Return on an empty list") << u"Return"_s << u"List1"_s << 0 << u"0 entries"_s;
    QTest::newRow("Return on a file adds it") << u"Return"_s << u"File1"_s << 0 << u"1 entries"_s;
    QTest::newRow("Return on a folder opens it")
        << u"Return"_s << u"Dir1"_s << 0 << u"in Music | 0 entries"_s;
}

void TestShortcuts::keyDoesWhatItsControlDoes()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(int, entries);
    QFETCH(QString, expected);

    fillPlaylist(entries);
    m_fx->file1().setCurrentRow(0);
    m_fx->dir1().setCurrentRow(int(m_fx->dirTexts().indexOf(u"Music"_s)));
    // Answers are queued before the key, because the dialog opens while the key is being handled.
    // The expected text decides which answer is needed.
    if (expected.contains(u"file dialog"_s))
        m_fx->dialogs().cancelFile();
    if (expected.startsWith(u"dialog: "_s))
        m_fx->dialogs().answerModal([](QDialog&) {});
    control(window(), focus.toLatin1().constData())->setFocus();

    press(keys);
    if (expected.contains(u"played"_s)) {
        // The player is a separate process: first wait for its record, then for its end, or
        // observed() would add "player running" to the text.
        QTRY_VERIFY_WITH_TIMEOUT(m_player->started(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
    }

    QCOMPARE(observed(), expected);
    // An answer left over means the expected dialog did not ask for it.
    QCOMPARE(m_fx->dialogs().unusedAnswers(), 0);
}

// A modal dialog is the active window: the main window's keys do nothing,
// whether they reach the dialog or the window below it.
void TestShortcuts::noKeyActsWhileAModalDialogIsOpen()
{
    fillPlaylist(2);
    control(window(), "List1")->setFocus();
    QWidget* list1 = QApplication::focusWidget();
    m_fx->dialogs().answerModal([&](QDialog& setup) {
        // Shown as exec() shows it: modal, and the active window.
        setup.hide();
        setup.setWindowModality(Qt::ApplicationModal);
        setup.show();
        setup.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &setup);
        // Four chords go to each of the two targets and Delete goes to the list both times. One
        // key getting through would show as another dialog, a closed window or fewer than 2
        // entries.
        for (QWidget* target : {static_cast<QWidget*>(&setup), list1}) {
            for (const QString& keys : {u"Ctrl+O"_s, u"Ctrl+S"_s, u"Ctrl+E"_s, u"Ctrl+Q"_s})
                QTest::keyClick(target, QKeySequence::fromString(keys)[0].key(),
                                Qt::ControlModifier);
            QTest::keyClick(list1, Qt::Key_Delete);
        }
    });
    m_fx->click("setupbut1");

    QCOMPARE(observed(), u"dialog: frmsetup | 2 entries"_s);
}

void TestShortcuts::tabGoesThroughTheControlsInOrder()
{
    control(window(), "loadbut1")->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    // There are 18 controls in the ring, so 18 steps give 19 names and the last is loadbut1 again,
    // which proves that the order wraps.
    for (int step = 0; step < 18; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    const QStringList expected{u"loadbut1"_s,    u"savebut1"_s,   u"scanbut1"_s,  u"sortbut1"_s,
                               u"shufflebut1"_s, u"playbut1"_s,   u"setupbut1"_s, u"aboutbut1"_s,
                               u"closebut1"_s,   u"Drive1"_s,     u"Dir1"_s,      u"File1"_s,
                               u"addbut1"_s,     u"addall1"_s,    u"List1"_s,     u"removebut1"_s,
                               u"clearbut1"_s,   u"resizebut1"_s, u"loadbut1"_s};
    QCOMPARE(order, expected);
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
