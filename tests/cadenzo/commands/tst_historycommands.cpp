/*
 * Drives the playlist's editing, reordering, undo and document commands and checks what each
 * leaves in the history. Three helpers carry the tests: run() performs one command on a selection,
 * act() turns a readable action name into a run(), undo, redo or save, and probe() issues a
 * closing document command to see which question it asks. They work on one DocumentWorld, whose
 * playlist owns the history that m_history steps through. A test starts with startWithFive(),
 * which puts kFive in the list, and the expected orders are written as positions in kFive. World,
 * random source and commands are built anew for each row, so every row begins with an empty
 * history and the same first shuffle.
 */
#include "DocumentWorld.h"
#include "commands/HistoryCommands.h"
#include "commands/ReorderCommands.h"
#include "playlist/RandomSource.h"
#include "playlist/ShuffledOrder.h"

#include <QFile>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Not in any order, so that Sort changes it.
const Entries kFive{"/m/e.mp3", "/m/b.mp3", "/m/d.mp3", "/m/a.mp3", "/m/c.mp3"};
// What the browser lists for "->>"; neither path occurs in kFive, so the added tail cannot be
// mistaken for a loaded entry.
const Entries kAddAll{"/x/1.mp3", "/x/2.mp3"};

// Builds an expected list from positions in kFive: pick({3, 1, 4, 2, 0}) is a, b, c, d, e, the
// sorted order. The positions must lie between 0 and 4.
Entries pick(const QList<int>& positions)
{
    Entries picked;
    for (const int position : positions)
        picked.append(kFive[position]);
    return picked;
}

} // namespace

// HistoryCommands: undo and redo of every command that edits the playlist, on
// the command world: one step per user action, the document's flags at each
// point of the history and the questions they lead to, the new history of
// Load, Clear and Scan, and the moves that are no step.
class TestHistoryCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoAndRedoOfEachCommand_data();
    void undoAndRedoOfEachCommand();
    void flagsFollowTheHistory_data();
    void flagsFollowTheHistory();
    void undoTakesBackExactlyOneStep();
    void newEditCutsTheRedoTail();
    void documentCommandsStartANewHistory_data();
    void documentCommandsStartANewHistory();
    void shuffleAfterUndoDrawsANewOrder();
    void moveThatChangesNothingIsNoStep_data();
    void moveThatChangesNothingIsNoStep();
    void refusedAddIsNoStep();
    void namedFilesAreOneStepAfterTheirLoad();

private:
    // The five entries loaded from a playlist file, or untitled.
    void startWithFive(bool loaded);
    void run(const QString& action, const QList<int>& selection);
    // One user action as a person names it: "->", "<- 1", "Sort", "Ctrl+Z", "Save"...
    void act(const QString& action);
    // Clear, Scan or Load, with `question` (none when empty) answered Cancel.
    void probe(const QString& command, const QString& question);
    Playlist& playlist() { return m_world->playlist(); }
    const PlaylistHistory& history() { return m_world->playlist().history(); }

    // The world comes first so that it is destroyed last: the commands below are built on its
    // context, and m_reorder also on the random source.
    std::unique_ptr<DocumentWorld> m_world;
    std::unique_ptr<FixedStartRandom> m_random;
    std::unique_ptr<ReorderCommands> m_reorder;
    std::unique_ptr<HistoryCommands> m_history;
};

// The world and the random source have to exist before the commands that are built on them. A new
// FixedStartRandom per row makes the first shuffle predictable.
void TestHistoryCommands::init()
{
    m_world = std::make_unique<DocumentWorld>();
    m_random = std::make_unique<FixedStartRandom>();
    m_reorder = std::make_unique<ReorderCommands>(m_world->world().context, *m_random);
    m_history = std::make_unique<HistoryCommands>(m_world->world().context);
}

// Takes the commands down before the world they were built on. The random source may stay:
// m_reorder is gone by the time init() replaces it.
void TestHistoryCommands::cleanup()
{
    m_history.reset();
    m_reorder.reset();
    m_world.reset();
}

// The loaded variant goes through a real playlist file, so the path and flags are those a user's
// load would set. Neither variant leaves a step to undo, which the tests rely on when they check
// canUndo().
void TestHistoryCommands::startWithFive(bool loaded)
{
    if (loaded) {
        const QByteArray file = m_world->work("five.m3u");
        writeFile(QFile::decodeName(file), kFive.join('\n') + '\n');
        m_world->loadFile(file);
        QVERIFY(m_world->document().loadedFromFile);
    } else {
        playlist().setEntries(kFive);
    }
    QCOMPARE(playlist().entries(), kFive);
    // Drops whatever the setup may have shown, so that later checks count only the dialogs of the
    // tested action.
    m_world->dialogs().clear();
}

// Selects the positions, then performs one command. The names are the short ones of the data
// tables; an unknown name fails the test, so a misspelt row cannot pass by doing nothing.
void TestHistoryCommands::run(const QString& action, const QList<int>& selection)
{
    EditCommands& edits = m_world->edits();
    // Select adds to the current selection and does not clear it, so several positions can be
    // marked one by one. An empty list leaves the selection as it is.
    for (const int position : selection)
        playlist().selectionModel()->select(playlist().index(position),
                                            QItemSelectionModel::Select);
    const QStringList words = action.split(u' ');
    if (action == u"add"_s) {
        edits.pickFile(m_world->rootSong());
        edits.addPendingFile();
    } else if (action == u"double-click"_s) {
        edits.pickFile(m_world->rootSong());
        edits.addDoubleClickedFile();
    } else if (action == u"add all"_s) {
        // "->>" takes its files from the browser's list, so the list has to be filled first.
        m_world->world().browser.files = kAddAll;
        edits.addAllFiles();
    } else if (action == u"remove"_s) {
        edits.removeSelectedEntries();
    } else if (action == u"drop"_s) {
        edits.addDroppedPaths({m_world->world().browser.root});
    } else if (action == u"sort"_s) {
        m_reorder->sortPlaylist();
    } else if (action == u"shuffle"_s) {
        m_reorder->shufflePlaylist();
    } else if (action == u"up"_s) {
        m_reorder->moveSelectedUp();
    } else if (action == u"down"_s) {
        m_reorder->moveSelectedDown();
    } else if (words[0] == u"move"_s) { // "move N": the selection dragged before entry N
        // N counts gaps in the list before the move: "move 0" is above the first entry and "move
        // 5" is below the last of five. With 0 and 4 selected, "move 2" gives 1, 0, 4, 2, 3.
        m_reorder->moveEntries(playlist().selection().selectedPositions(), words[1].toInt());
    } else {
        QFAIL("unknown action");
    }
}

void TestHistoryCommands::undoAndRedoOfEachCommand_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<Entries>("after");
    QTest::addColumn<bool>("changedByAction"); // the loaded list's flag after the action
    QTest::addColumn<QString>("step");

    const Entries withRoot = kFive + Entries{"@root"}; // the root song, known at run time
    // Starts like the source init() gives to m_reorder, so its first shuffle of kFive foretells
    // the order the command will produce.
    FixedStartRandom firstDraws;
    const Entries shuffledFive = shuffled(kFive, firstDraws);

    QTest::newRow("->") << u"add"_s << true << QList<int>{} << withRoot << true << u"Add"_s;
    QTest::newRow("-> on an untitled list")
        << u"add"_s << false << QList<int>{} << withRoot << false << u"Add"_s;
    QTest::newRow("double-click add")
        << u"double-click"_s << true << QList<int>{} << withRoot << true << u"Add"_s;
    // The flag stays false although two entries are added; "->>", Sort and Shuffle are the actions
    // here that make a step without marking a loaded list as changed.
    QTest::newRow("->>") << u"add all"_s << true << QList<int>{} << kFive + kAddAll << false
                         << u"Add All"_s;
    QTest::newRow("<- of one") << u"remove"_s << true << QList<int>{1} << pick({0, 2, 3, 4}) << true
                               << u"Remove"_s;
    QTest::newRow("<- of several, apart")
        << u"remove"_s << true << QList<int>{0, 2, 3} << pick({1, 4}) << true << u"Remove"_s;
    QTest::newRow("<- of all") << u"remove"_s << true << QList<int>{0, 1, 2, 3, 4} << Entries{}
                               << true << u"Remove"_s;
    // "@scan" stands for the entries found below the dropped folder and is replaced in the test.
    QTest::newRow("drop of a folder")
        << u"drop"_s << true << QList<int>{} << kFive + Entries{"@scan"} << true << u"Drop"_s;
    QTest::newRow("Sort") << u"sort"_s << true << QList<int>{2} << pick({3, 1, 4, 2, 0}) << false
                          << u"Sort"_s;
    QTest::newRow("Shuffle") << u"shuffle"_s << true << QList<int>{} << shuffledFive << false
                             << u"Shuffle"_s;
    // Neighbours move as a block: entries 2 and 3 both pass entry 1 and keep their order.
    QTest::newRow("up, two together")
        << u"up"_s << true << QList<int>{2, 3} << pick({0, 2, 3, 1, 4}) << true << u"Move"_s;
    QTest::newRow("up on an untitled list")
        << u"up"_s << false << QList<int>{4} << pick({0, 1, 2, 4, 3}) << false << u"Move"_s;
    // Entries that are apart each move one place: 0 passes 1, and 2 passes 3.
    QTest::newRow("down, two apart")
        << u"down"_s << true << QList<int>{0, 2} << pick({1, 0, 3, 2, 4}) << true << u"Move"_s;
    QTest::newRow("drag of several to the top")
        << u"move 0"_s << true << QList<int>{2, 4} << pick({2, 4, 0, 1, 3}) << true << u"Move"_s;
    QTest::newRow("drag of several to the middle")
        << u"move 2"_s << true << QList<int>{0, 4} << pick({1, 0, 4, 2, 3}) << true << u"Move"_s;
    // Entries picked from separate places land side by side in their old order.
    QTest::newRow("drag of several to the end")
        << u"move 5"_s << true << QList<int>{0, 2} << pick({1, 3, 4, 0, 2}) << true << u"Move"_s;
    QTest::newRow("drag of one down")
        << u"move 4"_s << true << QList<int>{1} << pick({0, 2, 3, 1, 4}) << true << u"Move"_s;
}

void TestHistoryCommands::undoAndRedoOfEachCommand()
{
    QFETCH(QString, action);
    QFETCH(bool, loaded);
    QFETCH(QList<int>, selection);
    QFETCH(Entries, after);
    QFETCH(bool, changedByAction);
    QFETCH(QString, step);

    startWithFive(loaded);
    // A copy taken before the action, to show at the end that undo and redo left the path and the
    // loaded flag alone.
    const PlaylistDocument document = m_world->document();
    // The table is filled before init() has built the row's world, so the real paths can only be
    // put in here. On an empty expected list endsWith() is false, so the row that removes
    // everything passes through untouched.
    if (after.endsWith("@root"))
        after.last() = m_world->rootSong();
    if (after.endsWith("@scan"))
        after = kFive + m_world->scannedEntries();

    run(action, selection);
    QCOMPARE(playlist().entries(), after);
    // An untitled list never gets the changed flag, whatever the action did.
    QCOMPARE(m_world->document().modifiedSinceLoad, loaded && changedByAction);
    QCOMPARE(history().undoText(), step);
    QVERIFY(!history().canRedo());

    m_history->undo();
    QCOMPARE(playlist().entries(), kFive);
    QVERIFY(!m_world->document().modifiedSinceLoad); // back as it was loaded
    // Had the action been recorded as several steps, for instance one per removed entry, something
    // would still be left to undo here.
    QVERIFY(!history().canUndo());                   // the action was one step
    QCOMPARE(history().redoText(), step);

    m_history->redo();
    QCOMPARE(playlist().entries(), after);
    QCOMPARE(m_world->document().modifiedSinceLoad, loaded && changedByAction);
    QVERIFY(!history().canRedo());
    QCOMPARE(history().undoText(), step);

    // Nothing else of the document moves, and nothing is said.
    QCOMPARE(m_world->document().loadedFromFile, document.loadedFromFile);
    QCOMPARE(m_world->document().currentPlaylistPath, document.currentPlaylistPath);
    QCOMPARE(m_world->dialogs().shown().size(), 0);
}

// Translates the action names of the flag tables. Numbers in a name are positions in the list at
// that moment, so "<- 1" removes the second entry.
void TestHistoryCommands::act(const QString& action)
{
    const QStringList words = action.split(u' ');
    // The file answer is queued before save() runs, because the command asks for the file while it
    // is running. Type 1 is M3U, type 2 is PLS.
    const auto save = [this](const char* name, int typeIndex) {
        m_world->dialogs().answerFile(ScriptedDialogs::chosenFile(m_world->work(name), typeIndex));
        m_world->documents().save();
    };
    // Whole names are compared before first words. "<- all" has to come before the "<-" branch:
    // there "all" would turn into the number 0 and only the first entry would be removed.
    if (action == u"->"_s)
        run(u"add"_s, {});
    else if (action == u"->>"_s)
        run(u"add all"_s, {});
    else if (action == u"<- all"_s)
        run(u"remove"_s, {0, 1, 2, 3, 4});
    else if (words[0] == u"<-"_s)
        run(u"remove"_s, {words[1].toInt()});
    else if (words[0] == u"Alt+Up"_s)
        run(u"up"_s, {words[1].toInt()});
    else if (words[0] == u"drag"_s) // "drag 0 to 3"
        run(u"move "_s + words[3], {words[1].toInt()});
    else if (action == u"Sort"_s || action == u"Shuffle"_s)
        run(action.toLower(), {});
    else if (action == u"drop"_s)
        run(action, {});
    else if (action == u"Ctrl+Z"_s)
        m_history->undo();
    else if (action == u"Ctrl+Y"_s)
        m_history->redo();
    else if (action == u"Save"_s) // over the loaded file
        save("five.m3u", 1);
    else if (action == u"Save as PLS"_s) // over the loaded file, in the other format
        save("five.m3u", 2);
    else if (action == u"Save as copy"_s)
        save("copy.m3u", 1);
    else
        QFAIL(qPrintable(u"unknown action "_s + action));
}

// Shows from the outside what the flag leads to: the command must ask exactly the given question,
// or none. Answering Cancel stops the command, so the list and its flag can then be compared with
// their state before it.
void TestHistoryCommands::probe(const QString& command, const QString& question)
{
    ScriptedDialogs& dialogs = m_world->dialogs();
    // Forgets the dialogs of the actions before, as the comparison below is for this command's
    // messages alone.
    dialogs.clear();
    const Entries before = playlist().entries();
    const PlaylistDocument document = m_world->document();
    if (!question.isEmpty())
        dialogs.answerMessage(Answer::Cancel);
    else if (command == u"Load"_s)
        dialogs.cancelFile();
    if (command == u"Clear"_s)
        m_world->documents().clear();
    else if (command == u"Scan"_s)
        m_world->documents().scan();
    else
        m_world->documents().load();
    QCOMPARE(dialogs.messageTexts(), question.isEmpty() ? QStringList{} : QStringList{question});
    // A queued answer left over would mean that the expected dialog never came up.
    QCOMPARE(dialogs.unusedAnswers(), 0);
    if (question.isEmpty()) { // gone ahead: nothing of the list's is left
        QVERIFY(!m_world->document().loadedFromFile);
        return;
    }
    QCOMPARE(playlist().entries(), before);
    QCOMPARE(m_world->document().modifiedSinceLoad, document.modifiedSinceLoad);
}

// The flag at each point of the history is the one it had when the list was
// there: a list back where it was loaded or last saved to its own file is
// unchanged, and Sort and Shuffle change no flag on the way.
void TestHistoryCommands::flagsFollowTheHistory_data()
{
    QTest::addColumn<bool>("loaded"); // the five entries loaded from five.m3u, else untitled
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("question"); // none when empty

    using namespace documentTexts;
    const QString none;
    // Splits the actions at a comma and a blank, so no action name may contain that pair. The row
    // name is passed on whole.
    const auto row = [](const char* name, bool loaded, const QString& actions, bool changed,
                        const QString& probe, const QString& question) {
        QTest::newRow(name) << loaded << actions.split(u", "_s) << changed << probe << question;
    };
    row("Sort, undone", true, u"Sort, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("->, undone", true, u"->, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("->, undone, redone", true, u"->, Ctrl+Z, Ctrl+Y"_s, true, u"Clear"_s,
        kSaveBeforeDiscarding);
    row("Sort, undone, redone", true, u"Sort, Ctrl+Z, Ctrl+Y"_s, false, u"Scan"_s, none);
    row("Shuffle, undone", true, u"Shuffle, Ctrl+Z"_s, false, u"Scan"_s, none);
    row("<-, undone", true, u"<- 1, Ctrl+Z"_s, false, u"Scan"_s, none);
    row("<-, undone, redone", true, u"<- 1, Ctrl+Z, Ctrl+Y"_s, true, u"Scan"_s,
        kSaveBeforeDiscarding);
    // Load asks a question of its own about a loaded list that was emptied, so this row tells it
    // apart from the usual one.
    row("<- of all", true, u"<- all"_s, true, u"Load"_s, kSaveEmptiedList);
    row("<- of all, undone, redone", true, u"<- all, Ctrl+Z, Ctrl+Y"_s, true, u"Load"_s,
        kSaveEmptiedList);
    row("<- of all, undone, then Load", true, u"<- all, Ctrl+Z"_s, false, u"Load"_s,
        kSaveBeforeReplacing); // a list that holds entries is always asked about
    row("Alt+Up, undone", true, u"Alt+Up 2, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("drag, undone", true, u"drag 0 to 3, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("drop, undone", true, u"drop, Ctrl+Z"_s, false, u"Clear"_s, none);
    // The undo returns to the point after "->>", where the flag was still false. In the next row
    // the order is turned round: the point before "->>" already had the flag from "->".
    row("->>, then ->, undone", true, u"->>, ->, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("->, then ->>, undone", true, u"->, ->>, Ctrl+Z"_s, true, u"Clear"_s,
        kSaveBeforeDiscarding);
    row("->, Sort, Sort undone", true, u"->, Sort, Ctrl+Z"_s, true, u"Clear"_s,
        kSaveBeforeDiscarding);
    row("->, Sort, both undone", true, u"->, Sort, Ctrl+Z, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("Sort, ->, -> undone", true, u"Sort, ->, Ctrl+Z"_s, false, u"Clear"_s, none);
    row("->, undone, a new step cuts the redo", true, u"->, Ctrl+Z, <- 0"_s, true, u"Clear"_s,
        kSaveBeforeDiscarding);
    // Back at the loaded state, Sort drops the redo of "->" but sets no flag, so the list still
    // counts as unchanged.
    row("->, undone, Sort cuts the redo", true, u"->, Ctrl+Z, Sort"_s, false, u"Clear"_s, none);

    // Saved over the loaded file: that point is clean, and undoing past it changes the list.
    row("->, Save", true, u"->, Save"_s, false, u"Clear"_s, none);
    // The save made the point after "->" the clean one. One undo leads to the five entries as
    // first loaded, which now differ from the file.
    row("->, Save, undone", true, u"->, Save, Ctrl+Z"_s, true, u"Clear"_s, kSaveBeforeDiscarding);
    row("->, Save, undone, redone", true, u"->, Save, Ctrl+Z, Ctrl+Y"_s, false, u"Clear"_s, none);
    row("->, ->, Save, both undone, both redone", true,
        u"->, ->, Save, Ctrl+Z, Ctrl+Z, Ctrl+Y, Ctrl+Y"_s, false, u"Scan"_s, none);
    // Here the list is saved at its first point, so the redo of "->" leads away from the clean
    // point.
    row("->, undone, Save, redone", true, u"->, Ctrl+Z, Save, Ctrl+Y"_s, true, u"Clear"_s,
        kSaveBeforeDiscarding);
    // Only Sort lies between the saved point and this one, and Sort changes no flag in either
    // direction.
    row("Sort, Save, undone", true, u"Sort, Save, Ctrl+Z"_s, false, u"Clear"_s, none);
    // The saved point lay ahead, in the redo tail that Sort cuts off. No undo or redo can reach it
    // any more, so the list stays changed although Sort alone sets no flag.
    row("->, Save, undone, Sort cuts the saved point", true, u"->, Save, Ctrl+Z, Sort"_s, true,
        u"Clear"_s, kSaveBeforeDiscarding);
    // Same path, other format: it is the path that makes this a save to the list's own file.
    row("->, Save in the other format", true, u"->, Save as PLS"_s, false, u"Clear"_s, none);
    row("->, Save in the other format, undone", true, u"->, Save as PLS, Ctrl+Z"_s, true,
        u"Clear"_s, kSaveBeforeDiscarding);
    // Saved elsewhere: the list still belongs to the file it was loaded from.
    row("->, Save as another file", true, u"->, Save as copy"_s, true, u"Clear"_s,
        kSaveBeforeDiscarding);
    row("->, Save as another file, undone", true, u"->, Save as copy, Ctrl+Z"_s, false, u"Clear"_s,
        none);

    // An untitled list is never changed; its questions do not hang on the flag.
    row("untitled, ->, undone, redone", false, u"->, Ctrl+Z, Ctrl+Y"_s, false, u"Clear"_s,
        kSaveBeforeDiscarding);
    // Saving an untitled list as a copy does not tie it to that file: it stays untitled, and Scan
    // still asks before replacing its entries.
    row("untitled, Save, ->, undone", false, u"Save as copy, ->, Ctrl+Z"_s, false, u"Scan"_s,
        kSaveBeforeDiscarding);
}

void TestHistoryCommands::flagsFollowTheHistory()
{
    QFETCH(bool, loaded);
    QFETCH(QStringList, actions);
    QFETCH(bool, changed);
    QFETCH(QString, probe);
    QFETCH(QString, question);

    startWithFive(loaded);
    for (const QString& action : actions)
        act(action);
    // No action in the tables, not even a save under another name, may turn a loaded list into an
    // untitled one or the reverse.
    QCOMPARE(m_world->document().loadedFromFile, loaded);
    QCOMPARE(m_world->document().modifiedSinceLoad, changed);
    // The fetched column hides the method of the same name, so the call needs this->.
    this->probe(probe, question);
}

// Two different commands are stacked so that the texts show which one each undo took: after the
// first undo "Remove" is next to undo and "Add All" next to redo.
void TestHistoryCommands::undoTakesBackExactlyOneStep()
{
    startWithFive(true);
    run(u"remove"_s, {0, 1});
    run(u"add all"_s, {});
    const Entries afterBoth = playlist().entries();
    m_history->undo();
    QCOMPARE(playlist().entries(), pick({2, 3, 4}));
    QCOMPARE(history().undoText(), u"Remove"_s);
    QCOMPARE(history().redoText(), u"Add All"_s);
    m_history->undo();
    QCOMPARE(playlist().entries(), kFive);
    m_history->undo(); // nothing left: nothing happens
    QCOMPARE(playlist().entries(), kFive);
    m_history->redo();
    m_history->redo();
    QCOMPARE(playlist().entries(), afterBoth);
    // With no step left to redo, the list has to stay as it is.
    m_history->redo();
    QCOMPARE(playlist().entries(), afterBoth);
}

// Sort and Remove are both undone before the new edit, so the whole tail of two steps has to go,
// not just the nearest one.
void TestHistoryCommands::newEditCutsTheRedoTail()
{
    startWithFive(false);
    run(u"sort"_s, {});
    run(u"remove"_s, {0});
    m_history->undo();
    m_history->undo();
    QVERIFY(history().canRedo());
    // Moves entry 1 above entry 0, which is why the last redo must give 1, 0, 2, 3, 4 and not the
    // sorted list.
    run(u"up"_s, {1});
    QVERIFY(!history().canRedo());
    QCOMPARE(history().undoText(), u"Move"_s);
    m_history->undo();
    QCOMPARE(playlist().entries(), kFive);
    QVERIFY(!history().canUndo()); // the Sort went with the cut
    m_history->redo();
    QCOMPARE(playlist().entries(), pick({1, 0, 2, 3, 4}));
}

void TestHistoryCommands::documentCommandsStartANewHistory_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer"); // to the question about the changed list
    QTest::addColumn<bool>("newHistory");

    QTest::newRow("Load") << u"load"_s << Answer::No << true;
    QTest::newRow("Clear") << u"clear"_s << Answer::No << true;
    QTest::newRow("Scan") << u"scan"_s << Answer::No << true;
    // A cancelled command must leave both directions of the history usable, not just the entries.
    QTest::newRow("Load cancelled keeps the list and its history")
        << u"load"_s << Answer::Cancel << false;
    QTest::newRow("Clear cancelled") << u"clear"_s << Answer::Cancel << false;
}

void TestHistoryCommands::documentCommandsStartANewHistory()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(bool, newHistory);

    startWithFive(true);
    // The removal marks the loaded list as changed, and this brings up the question that the row
    // answers.
    run(u"remove"_s, {0});
    run(u"sort"_s, {});
    // Leaves Remove to undo and Sort to redo, so one look at canUndo() and canRedo() tells whether
    // the whole history was dropped or kept.
    m_history->undo(); // one step to undo, one to redo
    const Entries before = playlist().entries();

    m_world->dialogs().answerMessage(answer);
    if (command == u"load"_s) {
        // After Cancel no file dialog follows, and an answer queued for it would stay behind and
        // fail the unusedAnswers() check.
        if (answer != Answer::Cancel)
            m_world->dialogs().answerFile(ScriptedDialogs::chosenFile(m_world->loadedFile(), 1));
        m_world->documents().load();
    } else if (command == u"clear"_s) {
        m_world->documents().clear();
    } else {
        m_world->documents().scan();
    }
    QCOMPARE(m_world->dialogs().unusedAnswers(), 0);
    QCOMPARE(history().canUndo(), !newHistory);
    QCOMPARE(history().canRedo(), !newHistory);
    if (!newHistory) {
        QCOMPARE(playlist().entries(), before);
        return;
    }
    const Entries replaced = playlist().entries();
    QVERIFY(replaced != before || command == u"clear"_s);
    // On the new history both calls have nothing to do; if an old step had survived, the replaced
    // entries would change here.
    m_history->undo();
    m_history->redo();
    QCOMPARE(playlist().entries(), replaced);
}

// The random source is never rewound: what an undo takes back is drawn anew.
void TestHistoryCommands::shuffleAfterUndoDrawsANewOrder()
{
    startWithFive(false);
    run(u"shuffle"_s, {});
    const Entries first = playlist().entries();
    m_history->undo();
    m_history->redo(); // a redo draws nothing: the same order again
    QCOMPARE(playlist().entries(), first);
    m_history->undo();
    run(u"shuffle"_s, {});
    FixedStartRandom sameStart;
    // The result is dropped on purpose: this call uses up the draws of the first shuffle, so the
    // next one matches the command's second. It also proves that the redo drew nothing, as the two
    // sources would otherwise be out of step.
    shuffled(kFive, sameStart);
    QCOMPARE(playlist().entries(), shuffled(kFive, sameStart));
    QVERIFY(playlist().entries() != first);
}

void TestHistoryCommands::moveThatChangesNothingIsNoStep_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("selection");

    // Entry 3 could move up, but entry 0 cannot, and then the whole selection stays. The same
    // holds for 1 and 4 going down.
    QTest::newRow("up at the top") << u"up"_s << QList<int>{0, 3};
    QTest::newRow("down at the end") << u"down"_s << QList<int>{1, 4};
    QTest::newRow("up with nothing selected") << u"up"_s << QList<int>{};
    QTest::newRow("down with nothing selected") << u"down"_s << QList<int>{};
    // Gap 1 lies directly above the block of entries 1 and 2, and gap 3 directly below it, so both
    // drops leave the order as it was.
    QTest::newRow("a run dropped before itself") << u"move 1"_s << QList<int>{1, 2};
    QTest::newRow("a run dropped after itself") << u"move 3"_s << QList<int>{1, 2};
    QTest::newRow("the last dropped at the end") << u"move 5"_s << QList<int>{4};
}

void TestHistoryCommands::moveThatChangesNothingIsNoStep()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, selection);

    startWithFive(true);
    // Puts one known step in the history: if the move were recorded, the undo text would read
    // "Move" instead of "Sort".
    run(u"sort"_s, {});
    const Entries sorted = playlist().entries();
    run(action, selection);
    QCOMPARE(playlist().entries(), sorted);
    QCOMPARE(history().undoText(), u"Sort"_s);
    QVERIFY(!m_world->document().modifiedSinceLoad);
    // The selection has to survive as well, so that the user can go on with the same entries.
    QCOMPARE(playlist().selection().selectedPositions(), selection);
}

// A command that says no and adds nothing leaves the redo of the step before it.
void TestHistoryCommands::refusedAddIsNoStep()
{
    startWithFive(false);
    run(u"remove"_s, {0});
    m_history->undo();
    // The undo before this left a step to redo; a refused add recorded as an empty step would have
    // cut it off.
    m_world->edits().addPendingFile(); // nothing pending: said, nothing added
    QCOMPARE(m_world->dialogs().messageTexts(), QStringList{u"No Song Selected"_s});
    QCOMPARE(history().redoText(), u"Remove"_s);
    QVERIFY(!history().canUndo());
}

// Files handed from outside: the playlist among them starts a new history, the
// songs appended after it are one step on top.
void TestHistoryCommands::namedFilesAreOneStepAfterTheirLoad()
{
    startWithFive(false);
    run(u"remove"_s, {0});
    const QByteArray song = m_world->rootSong();
    m_world->dialogs().answerMessage(Answer::No); // the songs already in the list
    // The song is named twice and must be added twice, since duplicates are kept. The playlist
    // replaces the five entries, and the removal made before it can no longer be undone.
    m_world->documents().openNamedFiles({m_world->loadedFile(), song, song}, "/");
    QCOMPARE(playlist().entries(), m_world->loadedEntries() + Entries(2, song));
    QCOMPARE(history().undoText(), u"Add"_s);
    // One undo takes both songs away together and stops at the loaded playlist, which is where the
    // new history begins.
    m_history->undo();
    QCOMPARE(playlist().entries(), m_world->loadedEntries());
    QVERIFY(!history().canUndo());
}

QTEST_MAIN(TestHistoryCommands)
#include "tst_historycommands.moc"
