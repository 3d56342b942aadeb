/*
 * Plays mouse, key and button input on a real main window and checks what reaches the playlist,
 * the pending file and the recorded dialogs. A user's move in File1 stores a path as the pending
 * file, and a click on "addbut1" appends that path and clears it, so picking and adding are two
 * steps with the window's context between them. The playlist keeps its own selection, which
 * "removebut1" works on, apart from the pick in File1. Each test gets a new fixture and a small
 * tree on drive c from init().
 */
#include "BrowserFixture.h"
#include "commands/PendingFile.h"
#include "support/Controls.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;

// "->", the double-click add, Enter, "->>" and "<-" through the real window: the
// user's ways to pick a file and each control's command. The commands' tables
// (changed flag, full list, line breaks) run on the command world.
class TestEditing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickAddsOnceThenNothingIsPending();
    void pendingFileFromAnotherFolderIsAdded();
    void enterOnAFileAddsIt();
    void theUsersMovesPickTheFile_data();
    void theUsersMovesPickTheFile();
    void refillingPicksNothing_data();
    void refillingPicksNothing();
    void addAllThenAddAppendsTheLastAgain();
    void addAllOnFolderWithoutFiles();
    void removeTwice();
    void sortAndShuffleButtonsKeepThePick_data();
    void sortAndShuffleButtonsKeepThePick();
    void enterOnALineBreakNameLeavesItOut();
    void lineBreakNamesAreShownOnOneLine();

private:
    // `path` starts with a slash and counts from the root of drive c. The result is in file name
    // bytes, the form in which the playlist stores its entries.
    QByteArray inC(const QString& path) const { return QFile::encodeName(m_c + path); }
    Playlist& playlist() { return m_fx->window().context().playlist; }
    void selectEntry(int row);
    void clickFileAt(int row, bool twice);
    // The text of each row as the view shows it, whereas entries() gives the stored bytes.
    QStringList shownEntries();

    std::unique_ptr<BrowserFixture> m_fx;
    QString m_c;
};

void TestEditing::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_c = m_fx->env().makeDrive('c');
    // The folders come first, since the files below are written into them. The break in
    // "Two\nLines" is part of one folder name.
    QDir().mkpath(m_c + u"/Album"_s);
    QDir().mkpath(m_c + u"/Empty"_s);
    QDir().mkpath(m_c + u"/Breaks/Two\nLines"_s);
    // 03.mp3 is written before 01.mp3, so the order of creation cannot pass for a sorted list.
    // 02.MP3 checks that the suffix is matched in either case. cover.jpg and x.txt are no music,
    // which leaves Album with three rows and Empty with none.
    for (const QString& file :
         {u"/root.mp3"_s, u"/Album/03.mp3"_s, u"/Album/01.mp3"_s, u"/Album/02.MP3"_s,
          u"/Album/cover.jpg"_s, u"/Empty/x.txt"_s, u"/Breaks/a.mp3"_s, u"/Breaks/b\nline.mp3"_s,
          u"/Breaks/c\rreturn.mp3"_s, u"/Breaks/d.mp3"_s})
        writeFile(m_c + file, "x");
}

void TestEditing::cleanup()
{
    m_fx.reset();
}

// Selects by a real click and not through the model. visualRect() is in viewport coordinates, so
// the row must be in view for the click to hit it.
void TestEditing::selectEntry(int row)
{
    auto* list1 = control<QListView>(m_fx->window(), "List1");
    const QRect rect = list1->visualRect(playlist().index(row));
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, rect.center());
}

// The position is in the coordinates of the viewport, which is why the events go there and not to
// the list widget.
void TestEditing::clickFileAt(int row, bool twice)
{
    QListWidget& files = m_fx->file1();
    const QPoint at = files.visualItemRect(files.item(row)).center();
    QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(files.viewport(), Qt::LeftButton, {}, at);
}

QStringList TestEditing::shownEntries()
{
    QStringList texts;
    for (int row = 0; row < playlist().rowCount(); ++row)
        texts.append(playlist().index(row).data().toString());
    return texts;
}

// The double-click both adds the file and uses up the pending path. If the path stayed behind, the
// add button would append root.mp3 again; instead it has to report that nothing is selected.
void TestEditing::doubleClickAddsOnceThenNothingIsPending()
{
    QVERIFY(m_fx->doubleClickFile(u"root.mp3"_s));
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(u"/root.mp3"_s)});
    QVERIFY(m_fx->window().context().pendingFile.path.isEmpty());

    m_fx->click("addbut1");
    QCOMPARE(playlist().count(), 1);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"No Song Selected"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Critical);
    QCOMPARE(messages[0].caption, u"Cadenzo"_s);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
}

// What is pending is a full path and not a row of File1, so it outlives the refill when Album is
// opened, and the file added is still the one from the folder above.
void TestEditing::pendingFileFromAnotherFolderIsAdded()
{
    QVERIFY(m_fx->clickFile(u"root.mp3"_s));
    QVERIFY(m_fx->openFolder(u"Album"_s));
    m_fx->click("addbut1");
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(u"/root.mp3"_s)});
    QVERIFY(m_fx->window().context().pendingFile.path.isEmpty());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestEditing::enterOnAFileAddsIt()
{
    QVERIFY(m_fx->openFolder(u"Album"_s));
    QListWidget& files = m_fx->file1();
    files.setFocus();
    // Row 1 is 02.MP3. It is made current by the program, without a click, so Enter has to work
    // from the current row.
    files.setCurrentRow(1);
    QTest::keyClick(&files, Qt::Key_Return);
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(u"/Album/02.MP3"_s)});
    QVERIFY(m_fx->window().context().pendingFile.path.isEmpty());
}

void TestEditing::theUsersMovesPickTheFile_data()
{
    // Album lists 01.mp3, 02.MP3, 03.mp3. Steps: "click n", "key Down|Up", "drag n m".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("added");

    QTest::newRow("click") << QStringList{u"click 1"_s} << u"/Album/02.MP3"_s;
    QTest::newRow("click, then Down twice")
        << QStringList{u"click 0"_s, u"key Down"_s, u"key Down"_s} << u"/Album/03.mp3"_s;
    QTest::newRow("click, then Up") << QStringList{u"click 2"_s, u"key Up"_s} << u"/Album/02.MP3"_s;
    // Down makes row 1 current and "add" uses up the pick. The click then lands on a row that is
    // already selected, so no selection change is signalled, and yet it must pick the file again.
    QTest::newRow("click the selected row again after another was added")
        << QStringList{u"click 0"_s, u"key Down"_s, u"add"_s, u"click 1"_s} << u"/Album/02.MP3"_s;
    // The row under the release counts, not the one that was pressed.
    QTest::newRow("press on one row, release on another")
        << QStringList{u"drag 0 2"_s} << u"/Album/03.mp3"_s;
    // The drag ends on row 0, so Down leads to row 1, 02.MP3. Had the pressed row 2 stayed
    // current, Down would have had no row to go to.
    QTest::newRow("drag, then back up one with the keys")
        << QStringList{u"drag 2 0"_s, u"key Down"_s} << u"/Album/02.MP3"_s;
}

void TestEditing::theUsersMovesPickTheFile()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, added);

    QVERIFY(m_fx->openFolder(u"Album"_s));
    QListWidget& files = m_fx->file1();
    // Looked up at each step, as a viewport position is only good for the layout at that moment.
    const auto at = [&files](const QString& row) {
        return files.visualItemRect(files.item(row.toInt())).center();
    };
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        if (words[0] == u"click"_s) {
            clickFileAt(words[1].toInt(), false);
        } else if (words[0] == u"key"_s) {
            QTest::keyClick(&files, words[1] == u"Down"_s ? Qt::Key_Down : Qt::Key_Up);
        } else if (words[0] == u"add"_s) {
            m_fx->click("addbut1");
            // Empties the list so that the comparison at the end sees only what the last add
            // appended.
            playlist().clear();
        } else {
            QTest::mousePress(files.viewport(), Qt::LeftButton, {}, at(words[1]));
            QTest::mouseMove(files.viewport(), at(words[2]));
            QTest::mouseRelease(files.viewport(), Qt::LeftButton, {}, at(words[2]));
        }
    }
    // The row shown as current and the file that gets added must agree. section(u'/', -1) takes
    // the last part, "02.MP3" from "/Album/02.MP3".
    QCOMPARE(files.currentItem()->text(), added.section(u'/', -1));
    m_fx->click("addbut1");
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(added)});
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestEditing::refillingPicksNothing_data()
{
    QTest::addColumn<QString>("refill");
    QTest::newRow("another folder") << u"open Album"_s;
    QTest::newRow("the folder above") << u"up"_s;
    QTest::newRow("another drive") << u"drive d"_s;
    QTest::newRow("a scan") << u"scan"_s;
}

// A refill selects nothing the user chose, even with File1 focused on a row.
void TestEditing::refillingPicksNothing()
{
    QFETCH(QString, refill);
    // Drive d and its file have to exist before the case that switches to it; the other cases
    // ignore them.
    writeFile(m_fx->env().makeDrive('d') + u"/d.mp3"_s, "x");
    // Into Empty and back again, so that the folder above is listed through a refill and no row
    // has been clicked when the case begins.
    QVERIFY(m_fx->openFolder(u"Empty"_s));
    QVERIFY(m_fx->openFolder(u".."_s));
    QListWidget& files = m_fx->file1();
    files.setFocus();
    // Focus may arrive only once events have been handled, so the test waits for it. Without focus
    // the case it is meant for would not be tested.
    QTRY_VERIFY(files.hasFocus());

    if (refill == u"open Album"_s)
        QVERIFY(m_fx->openFolder(u"Album"_s));
    else if (refill == u"up"_s)
        QVERIFY(m_fx->openFolder(u"Breaks"_s) && m_fx->openFolder(u".."_s));
    else if (refill == u"drive d"_s)
        m_fx->chooseDrive('d');
    else
        m_fx->click("scanbut1");
    QVERIFY(m_fx->window().context().pendingFile.path.isEmpty());
    // Forgets whatever the refill itself may have shown, so that only the message of the add
    // button is compared.
    m_fx->dialogs().clear();
    m_fx->click("addbut1");
    QCOMPARE(m_fx->dialogs().messageTexts(), QStringList{u"No Song Selected"_s});
}

// Adding all leaves the last row current, selected and pending, as if the user had clicked it. The
// add button therefore appends 03.mp3 once more, which gives four entries.
void TestEditing::addAllThenAddAppendsTheLastAgain()
{
    QVERIFY(m_fx->openFolder(u"Album"_s));
    m_fx->click("addall1");
    const QList<QByteArray> album{inC(u"/Album/01.mp3"_s), inC(u"/Album/02.MP3"_s),
                                  inC(u"/Album/03.mp3"_s)};
    QCOMPARE(playlist().entries(), album);
    QCOMPARE(m_fx->file1().currentRow(), 2);
    QVERIFY(m_fx->file1().currentItem()->isSelected());
    QCOMPARE(m_fx->window().context().pendingFile.path, album.last());

    m_fx->click("addbut1");
    QCOMPARE(playlist().entries(), album + QList<QByteArray>{album.last()});
    QCOMPARE(shownEntries().last(), QFile::decodeName(album.last()));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

// With no files to add, the button does nothing and says nothing. The pick made earlier in another
// folder stays, because there is no last file to replace it.
void TestEditing::addAllOnFolderWithoutFiles()
{
    QVERIFY(m_fx->clickFile(u"root.mp3"_s));
    QVERIFY(m_fx->openFolder(u"Empty"_s));
    m_fx->click("addall1");
    QVERIFY(playlist().isEmpty());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
    QCOMPARE(m_fx->window().context().pendingFile.path, inC(u"/root.mp3"_s));
}

void TestEditing::removeTwice()
{
    QVERIFY(m_fx->openFolder(u"Album"_s));
    m_fx->click("addall1");
    selectEntry(1);
    m_fx->click("removebut1");
    QCOMPARE(playlist().entries(),
             (QList<QByteArray>{inC(u"/Album/01.mp3"_s), inC(u"/Album/03.mp3"_s)}));
    // After the removal 03.mp3 has moved up into row 1. The selection must be gone and not rest on
    // that row, or the second click would remove a song the user never chose.
    QCOMPARE(playlist().selection().selected(), -1);
    QVERIFY(m_fx->dialogs().shown().isEmpty());

    m_fx->click("removebut1");
    QCOMPARE(playlist().count(), 2);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"No Songs Selected or List is Empty"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Critical);
}

void TestEditing::sortAndShuffleButtonsKeepThePick_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Sort") << "sortbut1";
    QTest::newRow("Shuffle") << "shufflebut1";
}

// Reordering drops the selection in the playlist but leaves the pick in File1 alone: the remove
// button then has nothing to remove, while the add button still appends root.mp3.
void TestEditing::sortAndShuffleButtonsKeepThePick()
{
    QFETCH(QString, button);
    const QString title = m_fx->window().windowTitle();
    // Sorting must ignore case: by bytes alone "C" would come before "a" and "b".
    playlist().setEntries({"/m/b.mp3", "/m/C.mp3", "/m/a.mp3"});
    selectEntry(1);
    QVERIFY(m_fx->clickFile(u"root.mp3"_s));
    m_fx->click(button.toLatin1().constData());

    // The order after a shuffle cannot be foretold, so for that button only the number of entries
    // is checked.
    if (button == u"sortbut1"_s)
        QCOMPARE(playlist().entries(), (QList<QByteArray>{"/m/a.mp3", "/m/b.mp3", "/m/C.mp3"}));
    QCOMPARE(playlist().count(), 3);
    QCOMPARE(m_fx->window().windowTitle(), title);
    m_fx->click("removebut1");
    QCOMPARE(m_fx->dialogs().messageTexts(), QStringList{u"No Songs Selected or List is Empty"_s});
    m_fx->click("addbut1");
    QCOMPARE(playlist().entries().last(), inC(u"/root.mp3"_s));
}

// Enter reaches the rule of the double-click: a name no playlist can store is
// said and left out, and the loaded list stays unchanged.
void TestEditing::enterOnALineBreakNameLeavesItOut()
{
    PlaylistDocument& document = m_fx->window().context().document;
    playlist().setEntries({"/music/loaded.mp3"});
    // Sets the state of a loaded list by hand, without a dialog. It is needed for the last check,
    // since an untitled list does not get the modified flag from an append anyway.
    document.loadedFromFile = true;
    document.currentPlaylistPath = "/music/list.m3u";
    QVERIFY(m_fx->openFolder(u"Breaks"_s));
    QListWidget& files = m_fx->file1();
    QCOMPARE(files.count(), 4); // a.mp3, b<LF>line.mp3, c<CR>return.mp3, d.mp3
    files.setFocus();
    files.setCurrentRow(1);
    QTest::keyClick(&files, Qt::Key_Return);

    QCOMPARE(playlist().entries(), QList<QByteArray>{"/music/loaded.mp3"});
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, leftOutMessage(1, m_c + u"/Breaks/b\\nline.mp3"_s));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
    QVERIFY(!document.modifiedSinceLoad);
}

// Only the display is escaped: LF appears as \n and CR as \r, in the folder list as well as in
// File1. A raw break would spread one name over two lines.
void TestEditing::lineBreakNamesAreShownOnOneLine()
{
    QVERIFY(m_fx->openFolder(u"Breaks"_s));
    QCOMPARE(m_fx->fileTexts(),
             (QStringList{u"a.mp3"_s, u"b\\nline.mp3"_s, u"c\\rreturn.mp3"_s, u"d.mp3"_s}));
    QVERIFY(m_fx->dirTexts().contains(u"Two\\nLines"_s));
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
