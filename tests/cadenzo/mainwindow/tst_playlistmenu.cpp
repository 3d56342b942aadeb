/*
 * Sends right-clicks and Ctrl+E to a real frmCadenzo window and checks the items its menu shows
 * and the song its tag editor opens. init fills the list with three mp3 files whose title tags
 * differ, so the path and title boxes tell which song the editor was given. The editor is modal,
 * so a test calls expectEditor before the click or key that opens it. A menu item can be clicked
 * only once the menu is visible, which is why each right-click is followed by a wait.
 */
#include "mainwindow/frmCadenzo.h"
#include "seams/SingleInstance.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TagFiles.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Ends in the single ellipsis character, while the tag editor's item ends in three full stops; the
// menu texts are compared exactly.
const QString kCopy = u"Copy List and Songs To…"_s;
}

// The playlist's context menu: the ways to the tag editor (the entry's menu
// and Ctrl+E), and Undo and Redo named after their step.
class TestPlaylistMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rightClickOnEntryOffersTagEditor();
    void rightClickBesideEntriesOffersOnlyTheHistory();
    void rightClickInASelectionKeepsIt();
    void undoAndRedoItemsNameTheirStep_data();
    void undoAndRedoItemsNameTheirStep();
    void ctrlEOpensEditorForSelection_data();
    void ctrlEOpensEditorForSelection();
    void relativeEntryOpensTheFileBesideItsList();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<RecordingEnd> m_end;
    std::unique_ptr<SingleInstance> m_instance;
    // Built from the dialogs, the end and the instance above, so it is declared after them and has
    // to go before them.
    std::unique_ptr<frmCadenzo> m_window;
    QList<QByteArray> m_songs;

    QListView& list1() { return *control<QListView>(*m_window, "List1"); }
    QMenu& menu() { return *m_window->findChild<QMenu*>(u"List1Menu"_s); }
    // The items as the menu shows them, disabled ones in brackets.
    QStringList menuItems()
    {
        // A disabled Undo is listed as "[Undo]", whereas a hidden item is missing altogether. The
        // tests rely on this to tell an item that is greyed out from one that is not offered.
        QStringList items;
        for (const QAction* action : menu().actions())
            if (!action->isSeparator() && action->isVisible())
                items.append(action->isEnabled() ? action->text() : u'[' + action->text() + u']');
        return items;
    }
    void choose(QAction* item)
    {
        // Clicks where the item is drawn, as a user would, so the menu must already be open.
        QTest::mouseClick(&menu(), Qt::LeftButton, {}, menu().actionGeometry(item).center());
    }
    void activateWindow()
    {
        // Ctrl+E is a shortcut, and shortcuts work only in the active window.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void rightClick(QPoint at)
    {
        // The event goes to the viewport because `at` is in its coordinates, the ones visualRect
        // gives.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list1().viewport()->mapToGlobal(at));
        QApplication::sendEvent(list1().viewport(), &event);
    }
    // Scripts the tag editor to report its path and title boxes, then close.
    void expectEditor(QString& path, QString& title)
    {
        // Runs later, when the editor opens, and writes through references, so the caller's two
        // strings must live until then. They stay empty if no editor comes.
        m_dialogs->answerModal([&](QDialog& editor) {
            QCOMPARE(editor.objectName(), u"frmtag"_s);
            QCOMPARE(editor.parentWidget(), m_window.get());
            path = control<QLineEdit>(editor, "Text7")->text();
            title = control<QLineEdit>(editor, "Text1")->text();
            click(editor, "axButton3");
        });
    }
};

void TestPlaylistMenu::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->makeDrive('c');
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    m_songs.clear();
    for (const char* title : {"First", "Second", "Third"}) {
        const QString path = m_env->workDir() + u'/' + QLatin1StringView(title) + u".mp3"_s;
        // The tag is placed behind the audio because ID3v1 is read from the end of a file.
        writeFile(path, tagfiles::audio(300) + tagfiles::tagBytes("TAG", 0, title));
        m_songs.append(QFile::encodeName(path));
    }
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_end = std::make_unique<RecordingEnd>();
    m_instance = std::make_unique<SingleInstance>();
    m_window = std::make_unique<frmCadenzo>(Services{*m_dialogs, *m_end}, *m_instance);
    QVERIFY(m_window->load());
    // Entries appended straight to the playlist leave no step to undo, so the menus start with
    // Undo and Redo disabled.
    for (const QByteArray& song : m_songs)
        m_window->context().playlist.append(song);
    m_window->show();
    // Item positions and clicks need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPlaylistMenu::cleanup()
{
    // Catches an editor or question that a test scripted but that never opened.
    QCOMPARE(m_dialogs->unusedAnswers(), 0);
    // The window goes first because it was given the instance.
    m_window.reset();
    m_instance.reset();
    m_env.reset();
}

void TestPlaylistMenu::rightClickOnEntryOffersTagEditor()
{
    // Selects a row other than the one clicked, so the check for 1 below shows that the
    // right-click moved the selection.
    m_window->context().playlist.selection().selectOnly(0);
    rightClick(list1().visualRect(m_window->context().playlist.index(1)).center());
    QCOMPARE(m_window->context().playlist.selection().selected(), 1);
    QTRY_VERIFY(menu().isVisible());
    QCOMPARE(menuItems(), (QStringList{u"ID3 Tag Editor..."_s, u"[Undo]"_s, u"[Redo]"_s, kCopy}));
    QAction* item = menu().actions().constFirst();
    QCOMPARE(item->text(), u"ID3 Tag Editor..."_s);

    QString path, title;
    expectEditor(path, title);
    choose(item);
    QCOMPARE(path, QString::fromUtf8(m_songs[1]));
    QCOMPARE(title, u"Second"_s);
    QCOMPARE(m_window->context().playlist.selection().selected(), 1);
}

// Beside the entries there is no entry to edit; the tag editor's key still
// works on the selection afterwards.
void TestPlaylistMenu::rightClickBesideEntriesOffersOnlyTheHistory()
{
    m_window->context().playlist.selection().selectOnly(2);
    // Five pixels above the bottom edge lies below the three short rows, so no entry is hit.
    rightClick(QPoint(10, list1().viewport()->height() - 5));
    QTRY_VERIFY(menu().isVisible());
    QCOMPARE(menuItems(), (QStringList{u"[Undo]"_s, u"[Redo]"_s, kCopy}));
    // A click on the empty part neither clears nor moves the selection, which is what lets Ctrl+E
    // find row 2 later.
    QCOMPARE(m_window->context().playlist.selection().selected(), 2);
    QVERIFY(m_dialogs->shown().isEmpty());

    // An open popup takes the key presses, so it is closed before Ctrl+E is sent.
    menu().close();
    activateWindow();
    QString path, title;
    expectEditor(path, title);
    QTest::keyClick(m_window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(title, u"Third"_s);
}

// A right-click on an entry of a selection of several keeps them all, and the
// tag editor opens for the entry clicked.
void TestPlaylistMenu::rightClickInASelectionKeepsIt()
{
    Playlist& playlist = m_window->context().playlist;
    playlist.selection().selectOnly(0);
    // Select without Clear adds row 2 and keeps row 0, giving the positions 0 and 2 with a gap
    // between them.
    playlist.selectionModel()->select(playlist.index(2), QItemSelectionModel::Select);
    rightClick(list1().visualRect(playlist.index(2)).center());
    QTRY_VERIFY(menu().isVisible());
    QCOMPARE(playlist.selection().selectedPositions(), (QList<int>{0, 2}));

    QString path, title;
    expectEditor(path, title);
    choose(menu().actions().constFirst());
    // "Third" is row 2, the one clicked; taking the first selected row would give "First".
    QCOMPARE(title, u"Third"_s);
}

void TestPlaylistMenu::undoAndRedoItemsNameTheirStep_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("step");
    QTest::newRow("Shuffle") << u"shufflebut1"_s << u"Shuffle"_s;
    QTest::newRow("Sort") << u"sortbut1"_s << u"Sort"_s;
    // The button's row is called "<-", but the menu names the step by what it does.
    QTest::newRow("<-") << u"removebut1"_s << u"Remove"_s;
}

void TestPlaylistMenu::undoAndRedoItemsNameTheirStep()
{
    QFETCH(QString, button);
    QFETCH(QString, step);
    Playlist& playlist = m_window->context().playlist;
    // The entries are out of order so that Sort has something to move; the selection of row 1
    // gives Remove an entry to take.
    playlist.setEntries({"/m/c.mp3", "/m/a.mp3", "/m/b.mp3"});
    const QList<QByteArray> before = playlist.entries();
    playlist.selection().selectOnly(1);
    click(*m_window, button.toLatin1().constData());
    const QList<QByteArray> after = playlist.entries();
    // Without a real change, the comparisons after Undo and Redo would prove nothing.
    QVERIFY(after != before);

    // Row 0 exists after each of the three steps, even after Remove has left two entries.
    rightClick(list1().visualRect(playlist.index(0)).center());
    QTRY_VERIFY(menu().isVisible());
    QCOMPARE(menuItems(),
             (QStringList{u"ID3 Tag Editor..."_s, u"Undo "_s + step, u"[Redo]"_s, kCopy}));
    // Found by object name because the text changes with the step.
    choose(menu().findChild<QAction*>(u"undoAction"_s));
    QCOMPARE(playlist.entries(), before);

    rightClick(QPoint(10, list1().viewport()->height() - 5));
    QTRY_VERIFY(menu().isVisible());
    QCOMPARE(menuItems(), (QStringList{u"[Undo]"_s, u"Redo "_s + step, kCopy}));
    choose(menu().findChild<QAction*>(u"redoAction"_s));
    // Redo brings back the stored result: after a Shuffle it must give the same order again, not a
    // new one.
    QCOMPARE(playlist.entries(), after);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestPlaylistMenu::ctrlEOpensEditorForSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("title");
    QTest::newRow("an entry") << 2 << u"Third"_s;
    // A position of -1 selects nothing; the editor is still expected to open, with both boxes
    // empty.
    QTest::newRow("nothing selected") << -1 << QString();
}

void TestPlaylistMenu::ctrlEOpensEditorForSelection()
{
    QFETCH(int, selected);
    m_window->context().playlist.selection().selectOnly(selected);
    activateWindow();

    QString path, title;
    expectEditor(path, title);
    QTest::keyClick(m_window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_dialogs->shown().size(), 1);
    // The test for a negative number also keeps -1 from being used as an index into m_songs.
    QCOMPARE(path, selected < 0 ? QString() : QString::fromUtf8(m_songs[selected]));
    // The local variable has the name of the data column, so QFETCH could not declare it; QTEST
    // looks the expected value up by name instead.
    QTEST(title, "title");
}

// An entry another program wrote relative to its list is the file beside that
// list, not one of that name in the current folder.
void TestPlaylistMenu::relativeEntryOpensTheFileBesideItsList()
{
    const QString lists = m_env->root() + u"/lists"_s;
    QVERIFY(QDir().mkpath(lists + u"/sub"_s));
    // Only this copy carries the title "Beside"; the one in the current folder is empty, so
    // opening the wrong file shows in the title as well as in the path.
    writeFile(lists + u"/sub/First.mp3"_s,
              tagfiles::audio(300) + tagfiles::tagBytes("TAG", 0, "Beside"));
    QVERIFY(QDir().mkpath(m_env->workDir() + u"/sub"_s));
    writeFile(m_env->workDir() + u"/sub/First.mp3"_s, {}); // a decoy in the current folder
    writeFile(lists + u"/peer.m3u"_s, "sub/First.mp3\n");
    // Scripted ahead of the load, which asks its question before it replaces the list.
    m_dialogs->answerMessage(Answer::No); // the songs already in the list
    m_window->openFiles({QFile::encodeName(lists + u"/peer.m3u"_s)});
    m_dialogs->clear();
    // The entry stays relative in the playlist; the folder of peer.m3u is added only when the file
    // is opened.
    QCOMPARE(m_window->context().playlist.entries(), QList<QByteArray>{"sub/First.mp3"});

    m_window->context().playlist.selection().selectOnly(0);
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QString path, title;
    expectEditor(path, title);
    QTest::keyClick(m_window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(path, lists + u"/sub/First.mp3"_s);
    QCOMPARE(title, u"Beside"_s);
}

QTEST_MAIN(TestPlaylistMenu)
#include "tst_playlistmenu.moc"
