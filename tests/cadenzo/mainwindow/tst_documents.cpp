/*
 * Checks what the playlist buttons do to the list, the document's flags, the title bar and the
 * files on disk. A table test brings the fixture into a starting state, notes the entries, queues
 * the answers for the dialogs to come, clicks one button and then compares the result with its
 * row. Answers have to be queued before the click, since the command asks its questions while the
 * click is being handled. A final check for unused answers catches a dialog that was expected but
 * did not appear. The remaining tests follow one list through several buttons, using fresh
 * fixtures so that nothing carries over.
 */
#include "DocumentFixture.h"
#include "files/PlaylistFile.h"
#include "support/ByteFiles.h"
#include "support/Controls.h"
#include "text/ShownText.h"

#include <QAccessible>
#include <QFile>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;
using State = DocumentFixture::State;
using Shown = ScriptedDialogs::Shown;
using namespace documentTexts;

namespace {

// What a Yes to a save question meets in the save dialog.
enum class SaveDialog { NotShown, Chosen, Cancelled };

} // namespace

// Load, Save, Clear and Scan through the real buttons: one row of each table
// to show the button runs its command and the title bar follows, the keys of
// Undo and Redo bringing back the document's flag, and the long entry as the
// list view shows it. Their tables run on the command world.
class TestDocuments : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clearTable_data();
    void clearTable();
    void scanTable_data();
    void scanTable();
    void loadTable_data();
    void loadTable();
    void saveNamesTheFileButKeepsTheDocument();
    void undoneEditAsksNothing_data();
    void undoneEditAsksNothing();
    void longLineIsShownCutAndKeptWhole_data();
    void longLineIsShownCutAndKeptWhole();
    void otherProgramsListShowsOneRowPerSong();

private:
    DocumentFixture& fx() { return *m_fx; }
    ScriptedDialogs& dialogs() { return m_fx->dialogs(); }
    void scriptSave(SaveDialog save);
    void verifyDocument(bool loaded, bool modified, const QString& title);

    std::unique_ptr<DocumentFixture> m_fx;
};

void TestDocuments::init()
{
    m_fx = std::make_unique<DocumentFixture>();
}

void TestDocuments::cleanup()
{
    m_fx.reset();
}

// Queues the save dialog's answer for the next click. NotShown queues nothing, so a row with it
// leaves no answer over for the unused check to find.
void TestDocuments::scriptSave(SaveDialog save)
{
    // The number goes with the format: in this class 1 accompanies the .m3u names and 2 the .pls
    // names.
    if (save == SaveDialog::Chosen)
        dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("new.m3u"), 1));
    else if (save == SaveDialog::Cancelled)
        dialogs().cancelFile();
}

// Compares the document and the title together. A failed compare returns from this helper alone,
// so the calling test still runs its later checks while being marked as failed.
void TestDocuments::verifyDocument(bool loaded, bool modified, const QString& title)
{
    const PlaylistDocument& document = fx().window().context().document;
    QCOMPARE(document.loadedFromFile, loaded);
    QCOMPARE(document.modifiedSinceLoad, modified);
    // The path must be empty exactly when the list does not count as loaded: with loaded false, an
    // empty path is expected.
    QCOMPARE(document.currentPlaylistPath.isEmpty(), !loaded);
    QCOMPARE(fx().window().windowTitle(), title);
}

void TestDocuments::clearTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveDialog>("save");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("writtenBack");

    const auto none = SaveDialog::NotShown;
    const QStringList m3{kSaveBeforeDiscarding};
    // Yes on a changed, loaded list writes it back to its own file, so no save dialog appears. The
    // list is then emptied and the document starts over: not loaded, not modified, untitled.
    QTest::newRow("changed, Yes") << State::LoadedChanged << Answer::Yes << none << m3 << true
                                  << false << false << kUntitled << true;
}

void TestDocuments::clearTable()
{
    QFETCH(State, state);
    QFETCH(Answer, answer);
    QFETCH(SaveDialog, save);
    QFETCH(QStringList, messages);
    QFETCH(bool, emptied);
    QFETCH(bool, loaded);
    QFETCH(bool, modified);
    QFETCH(QString, title);
    QFETCH(bool, writtenBack);

    fx().reach(state);
    // Taken after reach(), so for a changed list these entries include the change, which is what a
    // write-back must put on disk.
    const Entries before = fx().playlist().entries();
    // An answer is queued just for the save question; for another message it would stay unused and
    // fail the last check.
    if (!messages.isEmpty() && messages.first() == kSaveBeforeDiscarding)
        dialogs().answerMessage(answer);
    scriptSave(save);
    fx().click("clearbut1");

    verifyMessages(dialogs().messages(), messages);
    QCOMPARE(fx().playlist().entries(), emptied ? Entries{} : before);
    verifyDocument(loaded, modified, title);
    // Without a write-back the file must still hold the entries it was loaded from, whatever the
    // list in the window became.
    const Entries onDisk = writtenBack ? before : fx().loadedEntries();
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(onDisk));
    // When the row chooses no file in a save dialog, the expected bytes are empty: nothing may
    // have been written under this name.
    QCOMPARE(readFileBytes(fx().work("new.m3u")),
             save == SaveDialog::Chosen ? encodeM3u(before) : QByteArray());
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

void TestDocuments::scanTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveDialog>("save");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("writtenBack");

    const auto none = SaveDialog::NotShown;
    // The scan replaces the list after the write-back, and its result belongs to no file, hence
    // loaded is false and the title untitled.
    QTest::newRow("changed, Yes") << State::LoadedChanged << Answer::Yes << none << true << true
                                  << false << kUntitled << true;
}

void TestDocuments::scanTable()
{
    QFETCH(State, state);
    QFETCH(Answer, answer);
    QFETCH(SaveDialog, save);
    QFETCH(bool, asked);
    QFETCH(bool, scanned);
    QFETCH(bool, loaded);
    QFETCH(QString, title);
    QFETCH(bool, writtenBack);

    fx().reach(state);
    const Entries before = fx().playlist().entries();
    // Read before the click, because the command may reset the flag.
    const bool modified = fx().window().context().document.modifiedSinceLoad;
    if (asked)
        dialogs().answerMessage(answer);
    scriptSave(save);
    fx().click("scanbut1");

    verifyMessages(dialogs().messages(),
                   asked ? QStringList{kSaveBeforeDiscarding} : QStringList{});
    QCOMPARE(fx().playlist().entries(), scanned ? fx().scannedEntries() : before);
    // A document that stays loaded keeps its earlier flag, while an untitled one must be
    // unmodified. In the row above modified is true beforehand, but loaded is false, so false is
    // expected.
    verifyDocument(loaded, loaded && modified, title);
    const Entries onDisk = writtenBack ? before : fx().loadedEntries();
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(onDisk));
    QCOMPARE(readFileBytes(fx().work("new.m3u")),
             save == SaveDialog::Chosen ? encodeM3u(before) : QByteArray());
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

void TestDocuments::loadTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveDialog>("save");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("opened"); // the open dialog was shown
    QTest::addColumn<bool>("chosen"); // and a file chosen in it

    // Two file dialogs follow one question here: Yes on an untitled list first asks where to save
    // it, then the open dialog appears.
    QTest::newRow("songs, Yes") << State::UntitledWithSongs << Answer::Yes << SaveDialog::Chosen
                                << QStringList{kSaveBeforeReplacing} << true << true;
}

void TestDocuments::loadTable()
{
    QFETCH(State, state);
    QFETCH(Answer, answer);
    QFETCH(SaveDialog, save);
    QFETCH(QStringList, messages);
    QFETCH(bool, opened);
    QFETCH(bool, chosen);

    fx().reach(state);
    const Entries before = fx().playlist().entries();
    // A copy, not a reference: the click below changes the window's own document, and the last
    // branch compares against the state before it.
    const PlaylistDocument document = fx().window().context().document;
    const QString title = fx().window().windowTitle();
    if (!messages.isEmpty())
        dialogs().answerMessage(answer);
    // File answers are queued in the order the dialogs open, the save dialog before the open
    // dialog.
    scriptSave(save);
    if (chosen)
        dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("list.pls"), 2));
    else if (opened)
        dialogs().cancelFile();
    fx().click("loadbut1");

    verifyMessages(dialogs().messages(), messages);
    const auto& shown = dialogs().shown();
    // A save dialog is recorded as a file dialog too, so the mode has to be looked at to tell that
    // the open dialog came last.
    const bool openShown = !shown.isEmpty() &&
                           shown.last().kind == ScriptedDialogs::Shown::Kind::File &&
                           shown.last().file.mode == FileDialogRequest::Mode::Open;
    QCOMPARE(openShown, opened);
    if (chosen) {
        QCOMPARE(fx().playlist().entries(), fx().loadedEntries());
        verifyDocument(true, false, u"Cadenzo - [list.pls]"_s);
        QCOMPARE(fx().window().context().document.currentPlaylistPath, fx().work("list.pls"));
        QCOMPARE(fx().window().context().document.currentPlaylistFormat, PlaylistFormat::PLS);
    } else if (opened) {
        // Cancelling the open dialog comes too late to keep the old list: it is expected to be
        // empty and untitled by then.
        QVERIFY(fx().playlist().isEmpty());
        verifyDocument(false, false, kUntitled);
    } else {
        // With no open dialog the command stopped at the question, so list, flags and title must
        // be as they were.
        QCOMPARE(fx().playlist().entries(), before);
        verifyDocument(document.loadedFromFile, document.modifiedSinceLoad, title);
    }
    QCOMPARE(readFileBytes(fx().work("new.m3u")),
             save == SaveDialog::Chosen ? encodeM3u(before) : QByteArray());
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(fx().loadedEntries()));
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

// Saving an untitled list puts the file's name into the title but leaves the document not loaded
// and without a path, as verifyDocument checks.
void TestDocuments::saveNamesTheFileButKeepsTheDocument()
{
    fx().reach(State::UntitledWithSongs);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("mine.pls"), 2));
    fx().click("savebut1");
    QCOMPARE(readFileBytes(fx().work("mine.pls")), encodePls({fx().rootSong()}));
    verifyDocument(false, false, u"Cadenzo - [mine.pls]"_s);

    // Still untitled: Clear asks, and its Yes opens the save dialog again.
    dialogs().answerMessage(Answer::Yes);
    // Cancelling this dialog does not stop Clear; the list is expected to be empty afterwards.
    dialogs().cancelFile();
    fx().click("clearbut1");
    QCOMPARE(dialogs().messageTexts(), QStringList{kSaveBeforeDiscarding});
    QCOMPARE(dialogs().shown().last().kind, ScriptedDialogs::Shown::Kind::File);
    QVERIFY(fx().playlist().isEmpty());
    QCOMPARE(fx().window().windowTitle(), kUntitled);
}

// "->" on a loaded list taken back with its key: the list is as it was loaded,
// so "<<-" asks nothing; redone it is changed again. Exit never asks.
void TestDocuments::undoneEditAsksNothing_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("messages"); // each answered Cancel

    QTest::newRow("undone, then <<-")
        << QStringList{u"Ctrl+Z"_s} << "clearbut1"_ba << false << QStringList{};
    // Redo has two keys: this row uses Ctrl+Shift+Z and the next one Ctrl+Y.
    QTest::newRow("undone and redone, then <<-")
        << QStringList{u"Ctrl+Z"_s, u"Ctrl+Shift+Z"_s} << "clearbut1"_ba << true
        << QStringList{kSaveBeforeDiscarding};
    // The list counts as changed here, yet no message is expected, as Exit closes without a
    // question.
    QTest::newRow("undone and redone, then Exit")
        << QStringList{u"Ctrl+Z"_s, u"Ctrl+Y"_s} << "closebut1"_ba << true << QStringList{};
}

void TestDocuments::undoneEditAsksNothing()
{
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, button);
    QFETCH(bool, changed);
    QFETCH(QStringList, messages);

    fx().reach(State::LoadedChanged);
    // Keyboard shortcuts work in the active window, so the keys are sent after it has become
    // active.
    fx().window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx().window()));
    for (const QString& sequence : keys) {
        // A key sequence can hold several combinations; those in the table have one, at index 0.
        const QKeyCombination key = QKeySequence::fromString(sequence)[0];
        QTest::keyClick(&fx().window(), key.key(), key.keyboardModifiers());
    }
    // The title is the same for both values of changed: it does not show the modified flag.
    verifyDocument(true, changed, kLoadedTitle);
    for (qsizetype i = 0; i < messages.size(); ++i)
        dialogs().answerMessage(Answer::Cancel);
    fx().click(button.constData());
    verifyMessages(dialogs().messages(), messages);
    QCOMPARE(dialogs().unusedAnswers(), 0);
    // Exit is judged by the window being gone. For Clear, no question means an emptied list, and a
    // question answered Cancel means a kept one.
    if (button == "closebut1")
        QVERIFY(!fx().window().isVisible());
    else
        QCOMPARE(fx().playlist().isEmpty(), messages.isEmpty());
}

void TestDocuments::longLineIsShownCutAndKeptWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("M3U") << 1 << "long.m3u"_ba;
    QTest::newRow("PLS") << 2 << "long.pls"_ba;
}

// A line of megabytes froze the window (and crashed it at hundreds): the list
// shows its start, marked as cut, while Save and Sort keep the entry's bytes.
void TestDocuments::longLineIsShownCutAndKeptWhole()
{
    QFETCH(int, type);
    QFETCH(QByteArray, name);
    const auto format = PlaylistFormat(type);
    // The repeated character takes two bytes in UTF-8, so the entry is 3 + 4,000,000 + 4 =
    // 4,000,007 bytes long.
    const QByteArray longEntry = "/m/" + "\xc3\xa9"_ba.repeated(2'000'000) + ".mp3";
    const Entries entries{"/m/one.mp3", longEntry, "/m/two.mp3"};
    QVERIFY(writePlaylist(format, fx().work(name.constData()), entries));
    fx().window();
    fx().loadFile(fx().work(name.constData()), type);
    // QVERIFY reports the expression alone, so a mismatch does not print megabytes of path.
    QVERIFY(fx().playlist().entries() == entries);

    auto* list1 = control<QListView>(fx().window(), "List1");
    const QModelIndex longRow = list1->model()->index(1, 0);
    const QString shown = longRow.data().toString();
    // The one character beyond the limit is the ellipsis that marks the cut.
    QCOMPARE(shown.size(), kShownLength + 1);
    QVERIFY(shown.endsWith(u"\u2026"_s));
    // With the ellipsis taken off, the rest must be a true beginning of the decoded entry, so the
    // cut may not split a two-byte character.
    QVERIFY(QString::fromUtf8(longEntry).startsWith(shown.chopped(1)));
    QCOMPARE(list1->model()->index(0, 0).data().toString(), u"/m/one.mp3"_s);
    // No file can bear such a name: once looked for, the tooltip says so, the text stays.
    QTRY_COMPARE(longRow.data(Qt::ToolTipRole).toString(), u"File not found"_s);
    QCOMPARE(longRow.data().toString(), shown);
    // Screen readers get the shortened text as well, not the whole entry.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list1);
    QVERIFY(list && list->tableInterface());
    QCOMPARE(list->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), shown);

    // Saved in the format it was loaded from, so the two files can be compared byte by byte.
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("saved"), type));
    fx().click("savebut1");
    QVERIFY(readFileBytes(fx().work("saved")) == readFileBytes(fx().work(name.constData())));

    fx().click("sortbut1");
    // The long entry moves to the front, which byte order would not do: its first byte after "/m/"
    // is 0xc3, above the 0x6f of "one".
    QVERIFY(fx().playlist().entries() == (Entries{longEntry, entries[0], entries[2]}));
    QCOMPARE(list1->model()->index(0, 0).data().toString(), shown);
}

// An extended M3U from another player: one row per song, its title and length
// as the tooltip, and its lines saved with it after Sort.
void TestDocuments::otherProgramsListShowsOneRowPerSong()
{
    // Zed stands before Alpha so that Sort has something to move, and the comment line sits
    // between Alpha's title and its path.
    writeFile(QFile::decodeName(fx().work("vlc.m3u")),
              "#EXTM3U\n#EXTINF:215,Zed - Last Song\n/m/zed.mp3\n"
              "#EXTINF:187,Alpha - First Song\n# a comment\n/m/alpha.mp3\n");
    fx().window();
    fx().loadFile(fx().work("vlc.m3u"));

    auto* list1 = control<QListView>(fx().window(), "List1");
    QCOMPARE(list1->model()->rowCount(), 2);
    const QModelIndex zed = list1->model()->index(0, 0);
    QCOMPARE(zed.data().toString(), u"/m/zed.mp3"_s);
    // 215 seconds are 3 × 60 + 35, shown as 3:35. The second line arrives once the file has been
    // looked for, hence the retry.
    QTRY_COMPARE(zed.data(Qt::ToolTipRole).toString(), u"Zed - Last Song (3:35)\nFile not found"_s);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list1);
    QVERIFY(list && list->tableInterface());
    QCOMPARE(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), u"/m/zed.mp3"_s);
    QCOMPARE(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Description),
             u"Zed - Last Song (3:35)\nFile not found"_s);

    fx().click("sortbut1");
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("sorted.m3u"), 1));
    fx().click("savebut1");
    // Alpha comes first with both of its lines, and the lines now end in CRLF although the list
    // was read with plain LF.
    QCOMPARE(readFileBytes(fx().work("sorted.m3u")),
             "#EXTM3U\r\n#EXTINF:187,Alpha - First Song\r\n# a comment\r\n/m/alpha.mp3\r\n"
             "#EXTINF:215,Zed - Last Song\r\n/m/zed.mp3\r\n"_ba);
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
