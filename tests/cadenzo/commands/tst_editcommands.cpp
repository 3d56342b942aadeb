/*
 * Runs the add and remove commands against a CommandWorld that init() builds anew for every data
 * row, so no playlist, flag, pick or message carries over. A test fills the world's playlist and
 * the browser's file list, picks a file where the command needs one, and runs the command through
 * m_edit. It then reads the outcome back from the same world: the entries, the document's flags,
 * the pending pick and the dialogs shown. The pick has to come before an add of one file, because
 * addPendingFile() and addDoubleClickedFile() take no path themselves.
 */
#include "commands/EditCommands.h"
#include "support/CommandWorld.h"
#include "support/LineBreakMessages.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Entries = QList<QByteArray>;

const QByteArray kRootSong = "/c/root.mp3";
const Entries kAlbum{"/c/Album/01.mp3", "/c/Album/02.MP3", "/c/Album/03.mp3"};
// As File1 lists the folder: a.mp3, b<LF>line.mp3, c<CR>return.mp3, d.mp3.
const Entries kBreaks{"/c/Breaks/a.mp3", "/c/Breaks/b\nline.mp3", "/c/Breaks/c\rreturn.mp3",
                      "/c/Breaks/d.mp3"};

} // namespace

// "->", the double-click add, "->>" and "<-" on the command world: the
// document's changed flag, the full playlist and the names no playlist can store.
class TestEditCommands : public QObject {
    Q_OBJECT

private slots:
    void init();

    void documentFlags_data();
    void documentFlags();
    void fullPlaylistIsSaidOnce_data();
    void fullPlaylistIsSaidOnce();
    void lineBreakNamesAreLeftOut_data();
    void lineBreakNamesAreLeftOut();
    void addAllShowsWhereItStopped_data();
    void addAllShowsWhereItStopped();

private:
    // A list loaded from a file (or untitled) holding one entry.
    void startWithLoadedEntry(bool loaded, bool modified);
    // What the window does for a click (pick) and a double-click on File1.
    void pickAndAdd(const QByteArray& path);
    void doubleClick(const QByteArray& path);

    // Declared before m_edit so that it is destroyed after it: members go in reverse order, and
    // the commands are built on this world's context.
    std::unique_ptr<CommandWorld> m_world;
    std::unique_ptr<EditCommands> m_edit;
};

void TestEditCommands::init()
{
    // The old commands go first, since they were built on the context of the world that the next
    // line replaces.
    m_edit.reset();
    m_world = std::make_unique<CommandWorld>();
    m_edit = std::make_unique<EditCommands>(m_world->context);
}

// Sets the flags directly instead of reading a file, so a row can begin at a point such as loaded
// and already modified. An untitled list gets an empty path.
void TestEditCommands::startWithLoadedEntry(bool loaded, bool modified)
{
    m_world->playlist.setEntries({"/music/loaded.mp3"});
    m_world->document.loadedFromFile = loaded;
    m_world->document.modifiedSinceLoad = modified;
    m_world->document.currentPlaylistPath = loaded ? "/music/list.m3u" : "";
}

void TestEditCommands::pickAndAdd(const QByteArray& path)
{
    m_edit->pickFile(path);
    m_edit->addPendingFile();
}

void TestEditCommands::doubleClick(const QByteArray& path)
{
    m_edit->pickFile(path);
    m_edit->addDoubleClickedFile();
}

void TestEditCommands::documentFlags_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<bool>("modifiedAfter");

    QTest::newRow("-> on a loaded list") << "add" << true << false << true;
    QTest::newRow("-> on an untitled list") << "add" << false << false << false;
    QTest::newRow("double-click on a loaded list") << "double-click" << true << false << true;
    // "->>" does add the root song here, yet the flag stays false: unlike "->", it does not count
    // as a change of the loaded list.
    QTest::newRow("->> on a loaded list") << "add all" << true << false << false;
    QTest::newRow("<- on a loaded list") << "remove" << true << false << true;
    QTest::newRow("<- with nothing selected keeps false")
        << "remove none" << true << false << false;
    // Together with the row above, this shows that a command that does nothing leaves the flag as
    // it was, rather than setting it to a fixed value.
    QTest::newRow("<- with nothing selected keeps true") << "remove none" << true << true << true;
    QTest::newRow("-> with nothing pending keeps false") << "add none" << true << false << false;
}

void TestEditCommands::documentFlags()
{
    QFETCH(QString, action);
    QFETCH(bool, loaded);
    QFETCH(bool, modifiedBefore);

    startWithLoadedEntry(loaded, modifiedBefore);
    m_world->browser.files = {kRootSong};

    if (action == u"add"_s) {
        pickAndAdd(kRootSong);
    } else if (action == u"double-click"_s) {
        doubleClick(kRootSong);
    } else if (action == u"add all"_s) {
        m_edit->addAllFiles();
    } else if (action == u"remove"_s) {
        m_world->playlist.selection().selectOnly(0);
        m_edit->removeSelectedEntries();
    } else if (action == u"add none"_s) {
        // No pickFile() has run in this row's new world, so nothing is pending and the command can
        // only show its message.
        m_edit->addPendingFile();
    } else {
        // Reached by "remove none": no entry was selected, so the loaded one has to stay.
        m_edit->removeSelectedEntries();
    }

    // QTEST fetches the expected value from the named column itself, which is why modifiedAfter
    // has no QFETCH above.
    QTEST(m_world->document.modifiedSinceLoad, "modifiedAfter");
    QCOMPARE(m_world->document.loadedFromFile, loaded);
    // The two actions that find nothing to work on end in "none" and must show one dialog; the
    // others must run silently.
    QCOMPARE(m_world->dialogs.shown().size(), action.endsWith(u"none"_s) ? 1 : 0);
}

void TestEditCommands::fullPlaylistIsSaidOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("room"); // entries still free before the command
    QTest::addColumn<int>("added");

    QTest::newRow("-> on a full list") << "add" << 0 << 0;
    QTest::newRow("->> stops at the limit") << "add all" << 2 << 2;
    QTest::newRow("->> on a full list") << "add all" << 0 << 0;
}

void TestEditCommands::fullPlaylistIsSaidOnce()
{
    QFETCH(QString, command);
    QFETCH(int, room);
    QFETCH(int, added);

    // The round brackets choose the constructor that takes a count and a value. With room 2 this
    // makes 32,765 fillers, so the first two album files fit and the third meets the limit.
    m_world->playlist.setEntries(Entries(Playlist::kCapacity - room, "/music/filler.mp3"));
    m_world->browser.files = kAlbum;
    m_edit->pickFile(kAlbum[0]);
    if (command == u"add"_s)
        m_edit->addPendingFile();
    else
        m_edit->addAllFiles();

    QCOMPARE(m_world->playlist.count(), Playlist::kCapacity);
    // Compares just the tail behind the fillers. With room 0 both sides are empty lists.
    QCOMPARE(m_world->playlist.entries().mid(Playlist::kCapacity - room), kAlbum.first(added));
    const auto messages = m_world->dialogs.messages();
    // One message for the whole command, even when all three album files are refused.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"The playlist is full (32,767 entries)"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

void TestEditCommands::lineBreakNamesAreLeftOut_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("row"); // in kBreaks
    QTest::addColumn<Entries>("added");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<QString>("first");

    QTest::newRow("-> on a name with LF")
        << "add" << 1 << Entries{} << 1 << "/c/Breaks/b\\nline.mp3";
    QTest::newRow("double-click on a name with CR")
        << "double-click" << 2 << Entries{} << 1 << "/c/Breaks/c\\rreturn.mp3";
    // The row number is not used by "->>". Positions 1 and 2 of kBreaks are left out, and the
    // message gives their count, 2, with the name of the first.
    QTest::newRow("->> adds the others and says both once")
        << "add all" << 0 << Entries{kBreaks[0], kBreaks[3]} << 2 << "/c/Breaks/b\\nline.mp3";
}

// Neither playlist format could store such a name: it would come back as two entries.
void TestEditCommands::lineBreakNamesAreLeftOut()
{
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(Entries, added);
    QFETCH(int, leftOut);
    QFETCH(QString, first);

    startWithLoadedEntry(true, false);
    m_world->browser.files = kBreaks;

    if (action == u"add"_s)
        pickAndAdd(kBreaks[row]);
    else if (action == u"double-click"_s)
        doubleClick(kBreaks[row]);
    else
        m_edit->addAllFiles();

    // The entry that was there stays in front, and the accepted files follow in folder order.
    QCOMPARE(m_world->playlist.entries(), Entries{"/music/loaded.mp3"} + added);
    const auto messages = m_world->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, leftOutMessage(leftOut, first));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
    // A refused add is no change of the loaded list; "->>" never is.
    QVERIFY(!m_world->document.modifiedSinceLoad);
}

void TestEditCommands::addAllShowsWhereItStopped_data()
{
    QTest::addColumn<Entries>("files");
    QTest::addColumn<int>("room"); // entries still free before "->>"
    QTest::addColumn<QList<int>>("picksShown");

    // The picks are positions in the file list: with room for all three, the last one taken is 2.
    // In the next row file 0 fills the last place and file 1 finds the list full, so 1 is shown.
    QTest::newRow("a whole folder") << kAlbum << 10 << QList<int>{2};
    QTest::newRow("stopped at the limit") << kAlbum << 1 << QList<int>{1};
    QTest::newRow("an empty folder") << Entries{} << 10 << QList<int>{};
}

// File1 is told once, when "->>" ends, where the pick went: the file it took
// last, or the one that found the list full; the pick is that file.
void TestEditCommands::addAllShowsWhereItStopped()
{
    QFETCH(Entries, files);
    QFETCH(int, room);
    QFETCH(QList<int>, picksShown);

    m_world->playlist.setEntries(Entries(Playlist::kCapacity - room, "/music/filler.mp3"));
    m_world->browser.files = files;
    // A pick outside the listed files, so that a pick "->>" left alone can be told from one it
    // moved.
    m_edit->pickFile(kRootSong);
    m_edit->addAllFiles();

    QCOMPARE(m_world->browser.picksShown, picksShown);
    // With an empty folder nothing is shown and the earlier pick must survive; files.at() is not
    // reached then, as there is no position to look up.
    QCOMPARE(m_world->pending.path,
             picksShown.isEmpty() ? kRootSong : files.at(picksShown.constLast()));
}

// The test class is declared in this source file, so the code moc makes for it has to be included
// below.
QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
