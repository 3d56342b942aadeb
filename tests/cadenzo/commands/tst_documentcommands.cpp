/*
 * Drives the Save, Clear, Scan and Load commands against a test world whose dialogs are answered
 * by a script, and checks what a user would see and what ends up on disk. A typical test brings
 * the world into a named state, queues the dialog answers, runs one command, then compares
 * messages, list entries, document flags, title and raw file bytes. Answers have to be queued
 * before the command runs, because the command meets its dialogs while it is running. The table
 * tests also require that no queued answer is left over, which proves that the expected dialogs
 * appeared.
 */
#include "DocumentWorld.h"
#include "files/PlaylistFile.h"
#include "support/ByteFiles.h"
#include "text/ShownText.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using State = DocumentWorld::State;
using Shown = ScriptedDialogs::Shown;
using namespace documentTexts;

namespace {

// The number is written out here, not built from kPlaylistCapacity, so changing that constant does
// not change the text expected by the overfull test.
const QString kFull = u"The playlist is full (32,767 entries)"_s;

// What a Yes to a save question meets in the save dialog.
enum class SaveDialog { NotShown, Chosen, Cancelled };

} // namespace

// Load, Save, Clear and Scan on the command world: every row of their tables,
// the questions, the titles, the document states and the failures.
class TestDocumentCommands : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each test function and around each data row, so
    // rows share no list, files or queued answers.
    void init();
    void cleanup();

    // QtTest pairs a slot named X_data with the slot X by name alone. Renaming one without the
    // other leaves the test without its rows.
    void clearTable_data();
    void clearTable();
    void scanTable_data();
    void scanTable();
    void loadTable_data();
    void loadTable();
    void saveCancelledChangesNothing();
    void saveOfEmptyListOnlySaysSo();
    void saveNamesTheFileButKeepsTheDocument();
    void saveUnderNewNameThenClearWritesTheLoadedFile();
    void saveOverTheLoadedFile_data();
    void saveOverTheLoadedFile();
    void failedWriteIsSaidAndStopsTheCommand_data();
    void failedWriteIsSaidAndStopsTheCommand();
    void lineBreakEntryIsNeverWritten_data();
    void lineBreakEntryIsNeverWritten();
    void saveRefusesWhatIsNotAFile_data();
    void saveRefusesWhatIsNotAFile();
    void namesShownAlike_data();
    void namesShownAlike();
    void plsWriteBack();
    void typeIsSharedBetweenTheDialogs();
    void dialogsStartWhereTheLastPlaylistWas();
    void typeNotExtensionPicksTheFormat();
    void unreadableFileLeavesAnEmptyUntitledList_data();
    void unreadableFileLeavesAnEmptyUntitledList();
    void overfullFileShowsTheFirstEntriesUntitled();
    void savedThenEmptiedListScansWithoutQuestion();
    void tooLongFileNameIsSaidCut();

private:
    void runCommand(const QByteArray& command);
    // Valid only between init() and cleanup(), since m_fx is null outside them.
    DocumentWorld& fx() { return *m_fx; }
    ScriptedDialogs& dialogs() { return m_fx->dialogs(); }
    void scriptSave(SaveDialog save);
    void verifyDocument(bool loaded, bool modified, const QString& title);

    // Owned here so that a row can drop its whole world and the next one can build another.
    std::unique_ptr<DocumentWorld> m_fx;
};

void TestDocumentCommands::init()
{
    m_fx = std::make_unique<DocumentWorld>();
}

// Runs after a failed row too: a failing check merely returns from the test function, and QtTest
// still calls this.
void TestDocumentCommands::cleanup()
{
    m_fx.reset();
}

// Lets a data row pick the command by name. QFAIL returns from this helper only, so after an
// unknown name the row is marked failed but the calling test goes on to its checks.
void TestDocumentCommands::runCommand(const QByteArray& command)
{
    if (command == "Save")
        fx().documents().save();
    else if (command == "Clear")
        fx().documents().clear();
    else if (command == "Scan")
        fx().documents().scan();
    else if (command == "Load")
        fx().documents().load();
    else
        QFAIL("no such command");
}

// Queues at most one file answer. NotShown queues nothing, Chosen picks new.m3u with type index 1,
// which is M3U. In a test that also answers an open dialog, this has to be called first, because
// the save dialog comes first.
void TestDocumentCommands::scriptSave(SaveDialog save)
{
    if (save == SaveDialog::Chosen)
        dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("new.m3u"), 1));
    else if (save == SaveDialog::Cancelled)
        dialogs().cancelFile();
}

// Checks the document record and the window title separately, because a Save to a new file changes
// the title and leaves the record alone. A failed check returns from here only, and the caller
// carries on with the row already marked failed.
void TestDocumentCommands::verifyDocument(bool loaded, bool modified, const QString& title)
{
    const PlaylistDocument& document = fx().document();
    QCOMPARE(document.loadedFromFile, loaded);
    QCOMPARE(document.modifiedSinceLoad, modified);
    // The path and the loaded flag go together: a document has a path exactly when it is loaded,
    // so one parameter covers both.
    QCOMPARE(document.currentPlaylistPath.isEmpty(), !loaded);
    QCOMPARE(fx().title(), title);
}

void TestDocumentCommands::clearTable_data()
{
    // Values in a row are matched to columns by position. QtTest notices a wrong type, but two
    // swapped bools in neighbouring columns pass unnoticed.
    QTest::addColumn<State>("state");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveDialog>("save");
    QTest::addColumn<QStringList>("messages");
    // True also where the list was empty to begin with, as in the rows that only say so.
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("title");
    // The loaded file must hold the list as it was before the command, not its first contents.
    QTest::addColumn<bool>("writtenBack");

    const auto none = SaveDialog::NotShown;
    const QStringList asked{kSaveBeforeDiscarding};
    // Ok stands in rows where no question is expected. The test queues an answer only for the save
    // question, so this value is never used there.
    QTest::newRow("empty") << State::Untitled << Answer::Ok << none << QStringList{kAlreadyEmpty}
                           << true << false << false << kUntitled << false;
    // Clear on an emptied list returns after its message: the document stays loaded and changed,
    // and the file keeps its songs.
    QTest::newRow("empty, loaded and changed")
        << State::LoadedEmptied << Answer::Ok << none << QStringList{kAlreadyEmpty} << true << true
        << true << kLoadedTitle << false;
    // A loaded document is written straight back to its own file, so no save dialog is scripted
    // and new.m3u must stay unwritten.
    QTest::newRow("changed, Yes") << State::LoadedChanged << Answer::Yes << none << asked << true
                                  << false << false << kUntitled << true;
    QTest::newRow("changed, No") << State::LoadedChanged << Answer::No << none << asked << true
                                 << false << false << kUntitled << false;
    QTest::newRow("changed, Cancel") << State::LoadedChanged << Answer::Cancel << none << asked
                                     << false << true << true << kLoadedTitle << false;
    // No question, since nothing has changed since the load.
    QTest::newRow("loaded") << State::Loaded << Answer::Ok << none << QStringList{} << true << false
                            << false << kUntitled << false;
    QTest::newRow("untitled, Yes") << State::UntitledWithSongs << Answer::Yes << SaveDialog::Chosen
                                   << asked << true << false << false << kUntitled << false;
    // Cancelling the save dialog does not stop Clear. Only Cancel on the question itself keeps the
    // list.
    QTest::newRow("untitled, Yes, save cancelled")
        << State::UntitledWithSongs << Answer::Yes << SaveDialog::Cancelled << asked << true
        << false << false << kUntitled << false;
    QTest::newRow("untitled, No") << State::UntitledWithSongs << Answer::No << none << asked << true
                                  << false << false << kUntitled << false;
    // The question comes up although modifiedSinceLoad is false: for a list that was never loaded,
    // having songs is enough.
    QTest::newRow("untitled, Cancel") << State::UntitledWithSongs << Answer::Cancel << none << asked
                                      << false << false << false << kUntitled << false;
}

void TestDocumentCommands::clearTable()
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
    // Taken before the command, as Clear may empty the list that the later comparisons need.
    const Entries before = fx().playlist().entries();
    // The "already empty" message gets no scripted answer. One queued for it would be expected to
    // remain and fail the last check.
    if (!messages.isEmpty() && messages.first() == kSaveBeforeDiscarding)
        dialogs().answerMessage(answer);
    scriptSave(save);
    fx().documents().clear();

    verifyMessages(dialogs().messages(), messages);
    QCOMPARE(fx().playlist().entries(), emptied ? Entries{} : before);
    verifyDocument(loaded, modified, title);
    // The loaded file is on disk in every state, so it is compared even in rows that never loaded
    // it, to catch a write to the wrong file.
    const Entries onDisk = writtenBack ? before : fx().loadedEntries();
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(onDisk));
    // Where no file was chosen the expected bytes are empty, so anything written to new.m3u fails
    // the row.
    QCOMPARE(readFileBytes(fx().work("new.m3u")),
             save == SaveDialog::Chosen ? encodeM3u(before) : QByteArray());
    // In the rows where the save is cancelled, this is what shows that the save dialog really
    // appeared.
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

void TestDocumentCommands::scanTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveDialog>("save");
    // Scan has a single possible message, so a flag is enough here where Clear needs a list of
    // texts.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("writtenBack");

    const auto none = SaveDialog::NotShown;
    QTest::newRow("changed, Yes") << State::LoadedChanged << Answer::Yes << none << true << true
                                  << false << kUntitled << true;
    // An emptied list is written back as an empty playlist. Clear, from the same state, asks
    // nothing and leaves the file alone.
    QTest::newRow("changed and emptied, Yes") << State::LoadedEmptied << Answer::Yes << none << true
                                              << true << false << kUntitled << true;
    QTest::newRow("changed, No") << State::LoadedChanged << Answer::No << none << true << true
                                 << false << kUntitled << false;
    QTest::newRow("changed, Cancel") << State::LoadedChanged << Answer::Cancel << none << true
                                     << false << true << kLoadedTitle << false;
    // Scanned songs do not belong to the loaded file, so the document becomes untitled even though
    // nothing had to be saved.
    QTest::newRow("loaded") << State::Loaded << Answer::Ok << none << false << true << false
                            << kUntitled << false;
    QTest::newRow("untitled, Yes") << State::UntitledWithSongs << Answer::Yes << SaveDialog::Chosen
                                   << true << true << false << kUntitled << false;
    QTest::newRow("untitled, Yes, save cancelled")
        << State::UntitledWithSongs << Answer::Yes << SaveDialog::Cancelled << true << true << false
        << kUntitled << false;
    QTest::newRow("untitled, No") << State::UntitledWithSongs << Answer::No << none << true << true
                                  << false << kUntitled << false;
    QTest::newRow("untitled, Cancel") << State::UntitledWithSongs << Answer::Cancel << none << true
                                      << false << false << kUntitled << false;
    // An empty list that was never loaded has nothing to lose, so the scan starts without a
    // question.
    QTest::newRow("untitled, empty")
        << State::Untitled << Answer::Ok << none << false << true << false << kUntitled << false;
}

void TestDocumentCommands::scanTable()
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
    // Read before the command, since a scan that goes ahead resets the flag.
    const bool modified = fx().document().modifiedSinceLoad;
    if (asked)
        dialogs().answerMessage(answer);
    scriptSave(save);
    fx().documents().scan();

    verifyMessages(dialogs().messages(),
                   asked ? QStringList{kSaveBeforeDiscarding} : QStringList{});
    QCOMPARE(fx().playlist().entries(), scanned ? fx().scannedEntries() : before);
    // There is no column for the modified flag. When the scan went ahead, loaded is false and the
    // flag must be false too; after Cancel, loaded is true and the flag must be what it was
    // before.
    verifyDocument(loaded, loaded && modified, title);
    const Entries onDisk = writtenBack ? before : fx().loadedEntries();
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(onDisk));
    QCOMPARE(readFileBytes(fx().work("new.m3u")),
             save == SaveDialog::Chosen ? encodeM3u(before) : QByteArray());
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

void TestDocumentCommands::loadTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<SaveDialog>("save");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("opened"); // the open dialog was shown
    QTest::addColumn<bool>("chosen"); // and a file chosen in it

    const auto none = SaveDialog::NotShown;
    // Load words its question by what is in the list: one text when songs would be replaced,
    // another when a loaded list has been emptied.
    const QStringList replacing{kSaveBeforeReplacing}, emptied{kSaveEmptiedList};
    QTest::newRow("songs, Yes") << State::UntitledWithSongs << Answer::Yes << SaveDialog::Chosen
                                << replacing << true << true;
    // As with Clear, a cancelled save dialog does not end the command, and the open dialog still
    // follows.
    QTest::newRow("songs, Yes, save cancelled")
        << State::UntitledWithSongs << Answer::Yes << SaveDialog::Cancelled << replacing << true
        << true;
    QTest::newRow("songs, No") << State::UntitledWithSongs << Answer::No << none << replacing
                               << true << true;
    QTest::newRow("songs, Cancel")
        << State::UntitledWithSongs << Answer::Cancel << none << replacing << false << false;
    // Load asks even when a loaded list is unchanged, where Clear and Scan would go ahead without
    // a question.
    QTest::newRow("loaded songs, No")
        << State::Loaded << Answer::No << none << replacing << true << true;
    QTest::newRow("changed, No") << State::LoadedChanged << Answer::No << none << replacing << true
                                 << true;
    // Yes runs the Save command, which finds an empty list, says so and shows no save dialog. Load
    // then continues to the open dialog, and the loaded file keeps its songs.
    QTest::newRow("emptied, Yes") << State::LoadedEmptied << Answer::Yes << none
                                  << QStringList{kSaveEmptiedList, kNothingToSave} << true << true;
    QTest::newRow("emptied, No") << State::LoadedEmptied << Answer::No << none << emptied << true
                                 << true;
    QTest::newRow("emptied, Cancel")
        << State::LoadedEmptied << Answer::Cancel << none << emptied << false << false;
    QTest::newRow("empty") << State::Untitled << Answer::Ok << none << QStringList{} << true
                           << true;
    // With opened true and chosen false, the test scripts a cancel for the open dialog.
    QTest::newRow("empty, open cancelled")
        << State::Untitled << Answer::Ok << none << QStringList{} << true << false;
    // After No, cancelling the open dialog does not bring the songs back: the test expects an
    // empty, untitled list.
    QTest::newRow("songs, No, open cancelled")
        << State::UntitledWithSongs << Answer::No << none << replacing << true << false;
}

void TestDocumentCommands::loadTable()
{
    QFETCH(State, state);
    QFETCH(Answer, answer);
    QFETCH(SaveDialog, save);
    QFETCH(QStringList, messages);
    QFETCH(bool, opened);
    QFETCH(bool, chosen);

    fx().reach(state);
    const Entries before = fx().playlist().entries();
    // A copy, not a reference, because fx().document() shows the state after the command by the
    // time it is compared.
    const PlaylistDocument document = fx().document();
    const QString title = fx().title();
    // One answer is enough even for the row with two messages, because the second is a plain
    // notice that uses up no scripted answer.
    if (!messages.isEmpty())
        dialogs().answerMessage(answer);
    // The save answer goes in before the open answer. Both are file answers, and Load shows the
    // save dialog first.
    scriptSave(save);
    if (chosen)
        dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("list.pls"), 2));
    else if (opened)
        dialogs().cancelFile();
    fx().documents().load();

    verifyMessages(dialogs().messages(), messages);
    const auto& shown = dialogs().shown();
    // The last dialog must be a file dialog in Open mode. Testing the kind alone would also accept
    // a save dialog that ended the command.
    const bool openShown = !shown.isEmpty() &&
                           shown.last().kind == ScriptedDialogs::Shown::Kind::File &&
                           shown.last().file.mode == FileDialogRequest::Mode::Open;
    QCOMPARE(openShown, opened);
    if (chosen) {
        // list.pls holds the same entries as the loaded M3U file, so both formats are checked
        // against one list.
        QCOMPARE(fx().playlist().entries(), fx().loadedEntries());
        verifyDocument(true, false, u"Cadenzo - [list.pls]"_s);
        QCOMPARE(fx().document().currentPlaylistPath, fx().work("list.pls"));
        QCOMPARE(fx().document().currentPlaylistFormat, PlaylistFormat::PLS);
    } else if (opened) {
        QVERIFY(fx().playlist().isEmpty());
        verifyDocument(false, false, kUntitled);
    } else {
        // Cancel on the question: the list, the flags and the title must all be as they were.
        QCOMPARE(fx().playlist().entries(), before);
        verifyDocument(document.loadedFromFile, document.modifiedSinceLoad, title);
    }
    QCOMPARE(readFileBytes(fx().work("new.m3u")),
             save == SaveDialog::Chosen ? encodeM3u(before) : QByteArray());
    // No row of this table may touch the loaded file, because Yes in Load goes through the Save
    // command and not through a write-back.
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(fx().loadedEntries()));
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

void TestDocumentCommands::saveCancelledChangesNothing()
{
    fx().reach(State::Loaded);
    dialogs().cancelFile();
    fx().documents().save();
    QVERIFY(dialogs().messages().isEmpty());
    verifyDocument(true, false, kLoadedTitle);
    QCOMPARE(fx().playlist().entries(), fx().loadedEntries());
}

void TestDocumentCommands::saveOfEmptyListOnlySaysSo()
{
    fx().reach(State::Untitled);
    fx().documents().save();
    // Counts dialogs of both kinds, so a save dialog shown before or after the message would fail
    // here.
    QCOMPARE(dialogs().shown().size(), 1);
    const MessageRequest m1 = dialogs().messages().constFirst();
    QCOMPARE(m1.text, kNothingToSave);
    QCOMPARE(m1.icon, MessageIcon::Exclamation);
    QCOMPARE(m1.buttons, MessageButtons::Ok);
    QCOMPARE(fx().title(), kUntitled);
}

void TestDocumentCommands::saveNamesTheFileButKeepsTheDocument()
{
    fx().reach(State::UntitledWithSongs);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("mine.pls"), 2));
    fx().documents().save();
    QCOMPARE(readFileBytes(fx().work("mine.pls")), encodePls({fx().rootSong()}));
    // The title takes the saved name, but the document is still not loaded and has no path, so
    // mine.pls is not a target for a later write-back.
    verifyDocument(false, false, u"Cadenzo - [mine.pls]"_s);

    // Still untitled: Clear asks, and its Yes opens the save dialog again.
    dialogs().answerMessage(Answer::Yes);
    dialogs().cancelFile();
    fx().documents().clear();
    QCOMPARE(dialogs().messageTexts(), QStringList{kSaveBeforeDiscarding});
    QCOMPARE(dialogs().shown().last().kind, ScriptedDialogs::Shown::Kind::File);
    // The list is emptied although its second save dialog was cancelled.
    QVERIFY(fx().playlist().isEmpty());
    QCOMPARE(fx().title(), kUntitled);
}

void TestDocumentCommands::saveUnderNewNameThenClearWritesTheLoadedFile()
{
    fx().reach(State::LoadedChanged);
    const Entries changed = fx().playlist().entries();
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("copy.m3u"), 1));
    fx().documents().save();
    // Saving a copy does not clear the modified flag. The title says copy.m3u while the document
    // still belongs to the loaded file.
    verifyDocument(true, true, u"Cadenzo - [copy.m3u]"_s);

    // No file answer is queued, since Yes must write to the loaded file and not ask for a name.
    dialogs().answerMessage(Answer::Yes);
    fx().documents().clear();
    QCOMPARE(dialogs().messageTexts(), QStringList{kSaveBeforeDiscarding});
    QCOMPARE(readFileBytes(fx().loadedFile()), encodeM3u(changed));
    QCOMPARE(readFileBytes(fx().work("copy.m3u")), encodeM3u(changed));
    QVERIFY(fx().playlist().isEmpty());
    verifyDocument(false, false, kUntitled);
}

// A Save over the file the list was loaded from, by any of its names, leaves
// the list unchanged and the file in the format just written, which a later
// write-back keeps; a Save to any other file leaves the document as it was.
void TestDocumentCommands::saveOverTheLoadedFile_data()
{
    QTest::addColumn<QByteArray>("savedAs");
    // Index 1 is M3U and 2 is PLS, counted from one in the order of the dialog's filter.
    QTest::addColumn<int>("typeIndex");
    // The modified flag expected after the Save: false only when the loaded file itself was
    // written.
    QTest::addColumn<bool>("changed");
    // The format the document must remember, which a write-back then uses.
    QTest::addColumn<PlaylistFormat>("format");

    QTest::newRow("its own name") << "list.m3u"_ba << 1 << false << PlaylistFormat::M3U;
    // The chosen type decides and not the extension, so list.m3u now holds PLS text and the
    // document has to remember that.
    QTest::newRow("its own name, in the other format")
        << "list.m3u"_ba << 2 << false << PlaylistFormat::PLS;
    QTest::newRow("a link to it") << "link.m3u"_ba << 1 << false << PlaylistFormat::M3U;
    QTest::newRow("another file") << "copy.m3u"_ba << 1 << true << PlaylistFormat::M3U;
    // copy.pls is written as PLS, but the document keeps M3U, the format of the file it still
    // belongs to.
    QTest::newRow("another file, in the other format")
        << "copy.pls"_ba << 2 << true << PlaylistFormat::M3U;
    QTest::newRow("a hard link, which the save parts from it")
        << "hard.m3u"_ba << 1 << true << PlaylistFormat::M3U;
}

void TestDocumentCommands::saveOverTheLoadedFile()
{
    QFETCH(QByteArray, savedAs);
    QFETCH(int, typeIndex);
    QFETCH(bool, changed);
    QFETCH(PlaylistFormat, format);

    // The target is relative and is resolved from the link's own folder, so it leads to list.m3u
    // beside it.
    QCOMPARE(::symlink("list.m3u", fx().work("link.m3u").constData()), 0);
    // The link is made before the state is reached, which works because the world already has the
    // loaded file on disk.
    QCOMPARE(::link(fx().loadedFile().constData(), fx().work("hard.m3u").constData()), 0);
    fx().reach(State::LoadedChanged);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work(savedAs.constData()), typeIndex));
    fx().documents().save();
    verifyDocument(true, changed, u"Cadenzo - ["_s + QString::fromUtf8(savedAs) + u']');
    // The path stays the loaded file's own even after a Save through the link, although the title
    // shows the link's name.
    QCOMPARE(fx().document().currentPlaylistPath, fx().loadedFile());
    QCOMPARE(fx().document().currentPlaylistFormat, format);

    // Changes the list again, so that Clear asks its question also in the rows where the Save left
    // the document unchanged.
    fx().addRootSong();
    const Entries twice = fx().playlist().entries();
    dialogs().answerMessage(Answer::Yes);
    fx().documents().clear();
    QCOMPARE(dialogs().messageTexts(), QStringList{kSaveBeforeDiscarding});
    // After "list.m3u" was saved with type 2, the write-back must be PLS too. After copy.pls it is
    // M3U, since that Save did not concern the loaded file.
    QCOMPARE(readFileBytes(fx().loadedFile()),
             format == PlaylistFormat::PLS ? encodePls(twice) : encodeM3u(twice));
    QVERIFY(fx().playlist().isEmpty());
}

void TestDocumentCommands::failedWriteIsSaidAndStopsTheCommand_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("throughSave"); // the Yes runs the Save command
    QTest::newRow("Save") << "Save"_ba << State::UntitledWithSongs << true;
    QTest::newRow("Clear, write-back") << "Clear"_ba << State::LoadedChanged << false;
    QTest::newRow("Scan, write-back") << "Scan"_ba << State::LoadedChanged << false;
    QTest::newRow("Clear, Save") << "Clear"_ba << State::UntitledWithSongs << true;
    QTest::newRow("Scan, Save") << "Scan"_ba << State::UntitledWithSongs << true;
    // Load has no write-back of its own: even for a loaded list, Yes opens the save dialog, so the
    // file that refuses is the chosen one.
    QTest::newRow("Load, Save") << "Load"_ba << State::LoadedChanged << true;
}

// A read-only file is refused to everyone, root included.
void TestDocumentCommands::failedWriteIsSaidAndStopsTheCommand()
{
    QFETCH(QByteArray, command);
    QFETCH(State, state);
    QFETCH(bool, throughSave);

    fx().reach(state);
    const Entries before = fx().playlist().entries();
    const PlaylistDocument document = fx().document();
    const QString title = fx().title();
    // The locked file is the one the command is about to write: the chosen one when a save dialog
    // appears, otherwise the loaded file.
    const QByteArray target = throughSave ? fx().work("locked.m3u") : fx().loadedFile();
    // Done after the state is reached, as this replaces the loaded file's contents in the
    // write-back rows. The list in memory is not affected, and "old" is easy to recognise
    // afterwards.
    touchFile(target, "old");
    ::chmod(target.constData(), 0444);
    // Save itself asks nothing, so a queued Yes would be left over.
    if (command != "Save")
        dialogs().answerMessage(Answer::Yes);
    if (throughSave)
        dialogs().answerFile(ScriptedDialogs::chosenFile(target, 1));
    runCommand(command);

    const QList<MessageRequest> shown = dialogs().messages();
    QVERIFY(!shown.isEmpty());
    // The last message is the failure; in the other commands the save question comes before it.
    QVERIFY2(shown.last().text.contains(QString::fromUtf8(target)), qPrintable(shown.last().text));
    QVERIFY(shown.last().text.contains(u"read-only"_s));
    QCOMPARE(shown.last().icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(target), "old"_ba);
    // A failed write must end the command before it clears, scans or opens anything, otherwise the
    // unsaved list would be lost.
    QCOMPARE(fx().playlist().entries(), before);
    verifyDocument(document.loadedFromFile, document.modifiedSinceLoad, title);
    QCOMPARE(dialogs().unusedAnswers(), 0);
}

void TestDocumentCommands::lineBreakEntryIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<State>("state");
    QTest::addColumn<Entries>("unstorable");
    QTest::addColumn<QString>("message");

    const Entries one{"/m/two\nlines.mp3"};
    // The message shows the line break as a backslash and an n, while the entry holds the real
    // character.
    const QString sayOne = unstorableMessage(1, u"/m/two\\nlines.mp3"_s);
    QTest::newRow("Save") << "Save"_ba << State::UntitledWithSongs << one << sayOne;
    // A carriage return counts as a line break too. The message gives the number of such entries,
    // 2, and names the first one only.
    QTest::newRow("Save, two of them")
        << "Save"_ba << State::UntitledWithSongs << Entries{"/m/cr\r.mp3", "/m/lf\n.mp3"}
        << unstorableMessage(2, u"/m/cr\\r.mp3"_s);
    QTest::newRow("Clear, write-back") << "Clear"_ba << State::LoadedChanged << one << sayOne;
    QTest::newRow("Scan, write-back") << "Scan"_ba << State::LoadedChanged << one << sayOne;
    QTest::newRow("Clear, Save") << "Clear"_ba << State::UntitledWithSongs << one << sayOne;
    QTest::newRow("Scan, Save") << "Scan"_ba << State::UntitledWithSongs << one << sayOne;
    QTest::newRow("Load, Save") << "Load"_ba << State::LoadedChanged << one << sayOne;
}

// Such an entry could only come from an older version or a direct model call;
// written, it would read back as two. No file dialog is even shown.
void TestDocumentCommands::lineBreakEntryIsNeverWritten()
{
    QFETCH(QByteArray, command);
    QFETCH(State, state);
    QFETCH(Entries, unstorable);
    QFETCH(QString, message);

    fx().reach(state);
    for (const QByteArray& entry : unstorable)
        fx().playlist().append(entry);
    const Entries before = fx().playlist().entries();
    // Real bytes are kept instead of encoding the list, as the list now holds an entry that must
    // not reach the file.
    const QByteArray loadedBytes = readFileBytes(fx().loadedFile());
    // Taken after the entries were added, so the comparison below covers the command alone and not
    // the change made by append().
    const PlaylistDocument document = fx().document();
    const QString title = fx().title();
    if (command != "Save")
        dialogs().answerMessage(Answer::Yes);
    runCommand(command);

    const QList<MessageRequest> shown = dialogs().messages();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().text, message);
    QCOMPARE(shown.last().icon, MessageIcon::Exclamation);
    QCOMPARE(readFileBytes(fx().loadedFile()), loadedBytes);
    QCOMPARE(fx().playlist().entries(), before);
    verifyDocument(document.loadedFromFile, document.modifiedSinceLoad, title);
    QCOMPARE(dialogs().unusedAnswers(), 0);
    // Goes through every dialog shown, not just the last: the entry must be noticed before the
    // user is asked for a file name.
    for (const Shown& each : dialogs().shown())
        QVERIFY(each.kind != Shown::Kind::File);
}

void TestDocumentCommands::saveRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("reason");
    // The reasons are compared word for word as part of the whole message, so a change of wording
    // in the writer has to be repeated here.
    QTest::newRow("dangling link")
        << "dangling"_ba << u"The link points to a file that does not exist"_s;
    QTest::newRow("named pipe") << "pipe"_ba << u"It is not an ordinary file"_s;
}

// The message names the file chosen and why nothing was written there.
void TestDocumentCommands::saveRefusesWhatIsNotAFile()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, reason);

    fx().reach(State::UntitledWithSongs);
    // Lies outside the work folder, so a file made by following the link would turn up where the
    // user never chose to write.
    const QByteArray elsewhere = QFile::encodeName(fx().env().root() + u"/elsewhere"_s);
    QCOMPARE(::mkdir(elsewhere.constData(), 0755), 0);
    const QByteArray chosen = fx().work("chosen.m3u");
    if (kind == "pipe")
        QCOMPARE(::mkfifo(chosen.constData(), 0644), 0);
    else
        QCOMPARE(::symlink((elsewhere + "/planted.m3u").constData(), chosen.constData()), 0);
    dialogs().answerFile(ScriptedDialogs::chosenFile(chosen, 1));
    fx().documents().save();

    const QList<MessageRequest> shown = dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             u"The file \"%1\" could not be written: %2"_s.arg(QString::fromUtf8(chosen), reason));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    // lstat() looks at the link itself. stat() would follow it and fail, because its target does
    // not exist.
    struct stat st {};
    QCOMPARE(::lstat(chosen.constData(), &st), 0);
    // The pipe or link must still be what it was, which rules out a save that replaces it with an
    // ordinary file.
    QVERIFY(kind == "pipe" ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
    // Nothing may have been created through the link either.
    QVERIFY(!QFile::exists(QFile::decodeName(elsewhere + "/planted.m3u")));
    verifyDocument(false, false, kUntitled);
}

void TestDocumentCommands::namesShownAlike_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("twins"); // a second file shown with the same name
    QTest::newRow("Save, two files") << "Save"_ba << true;
    QTest::newRow("Load, two files") << "Load"_ba << true;
    QTest::newRow("Save, one file") << "Save"_ba << false;
    QTest::newRow("Load, one file") << "Load"_ba << false;
}

// The file dialog can give back only the shown name of a file whose name is
// not valid UTF-8. One file so shown is the one chosen; two such files cannot
// be told apart, and neither is taken.
void TestDocumentCommands::namesShownAlike()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, twins);

    const bool save = command == "Save";
    // Save needs a song to get as far as its dialog. Load starts from an empty list so that no
    // question comes first.
    fx().reach(save ? State::UntitledWithSongs : State::Untitled);
    const Entries before = fx().playlist().entries();
    // The bytes FE and FF never occur in valid UTF-8, so both names are shown as x, the
    // replacement character U+FFFD, and .m3u.
    const QByteArray second = fx().work("x\xfe.m3u");
    const QByteArray first = fx().work("x\xff.m3u");
    touchFile(second, "/second.mp3\r\n");
    if (twins)
        touchFile(first, "/first.mp3\r\n");
    // EF BF BD is U+FFFD in UTF-8. The dialog thus returns a valid name that no file on disk has,
    // and the command must find the real file behind it.
    const QByteArray shownName = fx().work("x\xef\xbf\xbd.m3u");
    dialogs().answerFile(ScriptedDialogs::chosenFile(shownName, 1));
    runCommand(command);

    if (!twins) {
        QVERIFY(dialogs().messages().isEmpty());
        if (save)
            QCOMPARE(readFileBytes(second), encodeM3u(before));
        else
            QCOMPARE(fx().playlist().entries(), Entries{"/second.mp3"});
        verifyDocument(!save, false, u"Cadenzo - [x\uFFFD.m3u]"_s);
        // The Save must go to the existing file and not create a new one under the name as shown.
        QVERIFY(!QFile::exists(QString::fromUtf8(shownName)));
        return;
    }
    const QList<MessageRequest> shown = dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             u"Two or more files in \"%1\" are shown as \"x\uFFFD.m3u\"; rename one of them "
             u"to choose it."_s.arg(fx().env().workDir()));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    // With two candidates neither may be written, and the list and document checked below must be
    // untouched as well.
    QCOMPARE(readFileBytes(first), "/first.mp3\r\n"_ba);
    QCOMPARE(readFileBytes(second), "/second.mp3\r\n"_ba);
    QVERIFY(!QFile::exists(QString::fromUtf8(shownName)));
    QCOMPARE(fx().playlist().entries(), before);
    verifyDocument(false, false, kUntitled);
}

void TestDocumentCommands::plsWriteBack()
{
    fx().loadFile(fx().work("list.pls"), 2);
    fx().addRootSong();
    dialogs().clear();
    dialogs().answerMessage(Answer::Yes);
    fx().documents().clear();
    // The write-back follows the format of the load, so the added song goes into list.pls as PLS
    // without a save dialog.
    QCOMPARE(readFileBytes(fx().work("list.pls")),
             encodePls(fx().loadedEntries() + Entries{fx().rootSong()}));
    QVERIFY(fx().playlist().isEmpty());
}

// The first dialog opens in the current folder, each later one where the last
// playlist was loaded from or saved to; a cancel or a failed read moves nothing.
void TestDocumentCommands::dialogsStartWhereTheLastPlaylistWas()
{
    // The FF byte is not valid UTF-8, so a start folder that had been turned into text and back
    // would not match this name.
    const QByteArray far = fx().work("far \xff");
    const QByteArray elsewhere = fx().work("elsewhere");
    QCOMPARE(::mkdir(far.constData(), 0755), 0);
    QCOMPARE(::mkdir(elsewhere.constData(), 0755), 0);
    touchFile(far + "/list.m3u", "/m/one.mp3\r\n");
    // Searches backwards for the latest file dialog, passing over messages that came after it,
    // such as the one about the failed read.
    const auto startFolder = [this] {
        const QList<Shown>& shown = dialogs().shown();
        for (auto each = shown.crbegin(); each != shown.crend(); ++each) {
            if (each->kind == Shown::Kind::File)
                return each->file.folder;
        }
        return QByteArray("none");
    };

    dialogs().cancelFile();
    fx().documents().load();
    // work("") ends in a slash, which chopped(1) removes to give the plain folder name.
    QCOMPARE(startFolder(), fx().work("").chopped(1));

    fx().loadFile(far + "/list.m3u");
    dialogs().answerMessage(Answer::No);
    dialogs().cancelFile();
    fx().documents().load();
    QCOMPARE(startFolder(), far);

    // The Load above was answered No and then cancelled, which leaves the list empty. Without a
    // song, Save would show no dialog.
    fx().addRootSong();
    dialogs().answerFile(ScriptedDialogs::chosenFile(elsewhere + "/saved.m3u", 1));
    fx().documents().save();
    // The save dialog still starts in the old folder. The folder just chosen counts from the next
    // dialog on.
    QCOMPARE(startFolder(), far);
    dialogs().answerMessage(Answer::No);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("missing/x.m3u"), 1));
    fx().documents().load();
    // This is where the dialog started, before x.m3u was chosen in it and could not be read.
    QCOMPARE(startFolder(), elsewhere);
    QVERIFY(!dialogs().messages().isEmpty()); // the failed read is said

    // The failed read left the list empty, so this Load asks nothing and needs only a file answer.
    dialogs().cancelFile();
    fx().documents().load();
    QCOMPARE(startFolder(), elsewhere);
}

void TestDocumentCommands::typeIsSharedBetweenTheDialogs()
{
    fx().reach(State::UntitledWithSongs);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("a.pls"), 2));
    fx().documents().save();
    dialogs().answerMessage(Answer::No);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().loadedFile(), 1));
    fx().documents().load();
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("b.m3u"), 1));
    fx().documents().save();
    dialogs().cancelFile();
    fx().documents().save();

    QList<FileDialogRequest> requests;
    for (const auto& shown : dialogs().shown()) {
        if (shown.kind == ScriptedDialogs::Shown::Kind::File)
            requests.append(shown.file);
    }
    QCOMPARE(requests.size(), 4);
    const QList<int> preselected{requests[0].typeIndex, requests[1].typeIndex,
                                 requests[2].typeIndex, requests[3].typeIndex};
    // Each dialog starts with the type chosen in the one before: 1 at first, 2 after a.pls, then 1
    // after the Load and 1 after b.m3u. The parentheses keep the macro from splitting the list at
    // its commas.
    QCOMPARE(preselected, (QList<int>{1, 2, 1, 1}));
    const QString save =
        u"Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls) |*.pls"_s;
    // Differs from the save filter by one space before the last bar. The two strings are compared
    // exactly, so they cannot be merged into one.
    const QString load =
        u"Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls)|*.pls"_s;
    QCOMPARE(requests[0].filter, save);
    QCOMPARE(requests[1].filter, load);
    QCOMPARE(requests[1].mode, FileDialogRequest::Mode::Open);
    QCOMPARE(requests[0].mode, FileDialogRequest::Mode::Save);
    // No dialog suggests a file name, not even after a Save or Load.
    for (const FileDialogRequest& request : requests)
        QCOMPARE(request.fileName, QString());
}

void TestDocumentCommands::typeNotExtensionPicksTheFormat()
{
    // Type 1 reads a .pls file as M3U, so each of its lines, the header and the count included,
    // becomes an entry.
    fx().loadFile(fx().work("list.pls"), 1);
    const Entries lines = {"[playlist]", "File1=/m/one.mp3", "File2=/m/two.mp3",
                           "NumberOfEntries=2"};
    QCOMPARE(fx().playlist().entries(), lines);
    QCOMPARE(fx().document().currentPlaylistFormat, PlaylistFormat::M3U);
    fx().addRootSong();
    dialogs().answerMessage(Answer::Yes);
    fx().documents().scan();
    // Read as M3U, its lines are names relative to the file, and the song added is written so.
    QCOMPARE(readFileBytes(fx().work("list.pls")),
             encodeM3u(lines + Entries{"../drive-c/root.mp3"}));
}

void TestDocumentCommands::unreadableFileLeavesAnEmptyUntitledList_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("missing file") << "missing.m3u"_ba;
    QTest::newRow("folder") << "folder.m3u"_ba;
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a load
    // that simply opened it would hang the test.
    QTest::newRow("named pipe") << "pipe.m3u"_ba;
}

void TestDocumentCommands::unreadableFileLeavesAnEmptyUntitledList()
{
    QFETCH(QByteArray, name);
    ::mkdir(fx().work("folder.m3u").constData(), 0755);
    ::mkfifo(fx().work("pipe.m3u").constData(), 0644);
    // Starts from a loaded document, so that the checks below show its path, title and songs being
    // dropped.
    fx().reach(State::Loaded);
    // A later write-back must never reach the file that was not read.
    dialogs().answerMessage(Answer::No);
    fx().loadFile(fx().work(name.constData()));

    const QList<MessageRequest> shown = dialogs().messages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, kSaveBeforeReplacing);
    QVERIFY(shown[1].text.contains(QString::fromUtf8(fx().work(name.constData()))));
    QCOMPARE(shown[1].icon, MessageIcon::Exclamation);
    // The earlier list does not come back when the new file cannot be read.
    QVERIFY(fx().playlist().isEmpty());
    verifyDocument(false, false, kUntitled);
}

void TestDocumentCommands::overfullFileShowsTheFirstEntriesUntitled()
{
    Entries many;
    // The loop runs up to and including the capacity, which makes one entry too many. With a
    // capacity of 3 it would write /m/0.mp3 to /m/3.mp3, and /m/2.mp3 would be the last one kept.
    for (int i = 0; i <= kPlaylistCapacity; ++i)
        many.append("/m/" + QByteArray::number(i) + ".mp3");
    QVERIFY(WritePls(fx().work("big.pls"), many));
    fx().loadFile(fx().work("big.pls"), 2);

    const QList<MessageRequest> shown = dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, kFull);
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    QCOMPARE(fx().playlist().count(), kPlaylistCapacity);
    QCOMPARE(fx().playlist().entries().last(), many[kPlaylistCapacity - 1]);
    // The shortened list is not tied to big.pls, so a later Yes opens a save dialog and cannot
    // write the cut list over the full file.
    verifyDocument(false, false, kUntitled);
}

void TestDocumentCommands::savedThenEmptiedListScansWithoutQuestion()
{
    fx().reach(State::UntitledWithSongs);
    dialogs().answerFile(ScriptedDialogs::chosenFile(fx().work("mine.m3u"), 1));
    fx().documents().save();
    // Removes the only song. The document was never loaded, so an empty list leaves nothing to ask
    // about, even though it was saved before.
    fx().removeEntry(0);
    fx().documents().scan();
    QVERIFY(dialogs().messages().isEmpty());
    QCOMPARE(fx().playlist().entries(), fx().scannedEntries());
    // The saved name stays in the title here, whereas a scan that saves through its own question
    // ends with the untitled title.
    QCOMPARE(fx().title(), u"Cadenzo - [mine.m3u]"_s);
}

void TestDocumentCommands::tooLongFileNameIsSaidCut()
{
    // A name of 10,004 bytes is far beyond the 255 that common file systems allow, so the read has
    // to fail.
    const QByteArray path = fx().work(QByteArray(10'000, 'n').append(".m3u").constData());
    fx().loadFile(path);

    const QList<MessageRequest> shown = dialogs().messages();
    QCOMPARE(shown.size(), 1);
    const QString prefix = u"The file \""_s + shownText(path) + u"\" could not be read: "_s;
    QVERIFY2(shown[0].text.startsWith(prefix), qPrintable(shown[0].text.right(200)));
    // Fewer than 100 characters may follow the shortened path, so the reason cannot repeat the
    // long name.
    QVERIFY(shown[0].text.size() < prefix.size() + 100);
    verifyDocument(false, false, kUntitled);
}

// The class is declared in a .cpp file, so its moc output is included below, after the full class
// definition it depends on.
QTEST_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"
