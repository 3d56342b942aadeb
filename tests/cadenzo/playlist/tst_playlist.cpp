/*
 * Tests the playlist model, its undo history and the cutting of long entries for display. Each
 * test builds its own Playlist or PlaylistHistory, edits it through public calls, then compares
 * entries, file paths, selection, history texts or flags with literal expectations, so no test
 * depends on another. The history tests drive PlaylistHistory alone, with steps made by addStep
 * and limits by roomFor; the others reach it through PlaylistStep scopes. Table tests read rows
 * from the slot of the same name ending in _data.
 */
#include "playlist/Playlist.h"
#include "text/ShownText.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it runs first and fills the table, and the slot without the suffix then runs once per
// row. A new test must be declared here, or it does not run.
class TestPlaylist : public QObject {
    Q_OBJECT

private slots:
    void modelIsConsistent();
    void entriesStayBytes();
    void selectionIsOneOrNone();
    void stopsAtCapacity();
    void shownTextIsCut_data();
    void shownTextIsCut();
    void longEntryIsShownCutButKeptWhole();
    void entryAsFile_data();
    void entryAsFile();
    void folderFollowsTheListNotItsOrder();
    void undoAndRedoKeepTheModelConsistent();
    void selectionFollowsAMoveAndItsUndo();
    void stepsNestAndUnsteppedEditsStartANewHistory();
    void historyGrowsWithTheChangeNotTheList();
    void historyDropsItsOldestStepsPastItsLimit();
    void flagsOutliveTheStepsDropped_data();
    void flagsOutliveTheStepsDropped();
    void dragCarriesThisPlaylistsPositions_data();
    void dragCarriesThisPlaylistsPositions();
    void missingMarkBelongsToTheFile();
};

namespace {

// Makes one entry per character, in order: "abc" gives /a, /b, /c. The slash makes each an
// absolute path, so no list folder applies to it. The pointer must not be null, and an empty
// string gives an empty list.
QList<QByteArray> letters(const char* which)
{
    QList<QByteArray> entries;
    for (const char* letter = which; *letter; ++letter)
        entries.append(QByteArray("/") + *letter);
    return entries;
}

// One closed step holding a reorder of `size` positions.
void addStep(PlaylistHistory& history, const QString& text, bool changesDocument = false,
             int size = 1000)
{
    // The order matters: the flag is set while the step is still open, so it belongs to this step
    // and not to the one before or after.
    history.open(text);
    // The order is all zeros, not a real permutation. These steps are taken from a bare history
    // and not applied to a playlist, so only their size counts.
    history.record(playlistchange::Reordered{QList<int>(size, 0)});
    if (changesDocument)
        history.markChangesDocument();
    // QVERIFY returns from this helper alone when it fails. The test is marked as failed, but the
    // caller carries on with its next line.
    QVERIFY(history.close());
}

// A byte limit with room for `count` steps of addStep's size, and half of one more.
qsizetype roomFor(int count)
{
    // Measures a step instead of assuming its size: one history before and after a single addStep,
    // with the bytes of an empty history taken off.
    PlaylistHistory unbounded;
    const qsizetype empty = unbounded.bytes();
    addStep(unbounded, u"1"_s);
    const qsizetype step = unbounded.bytes() - empty;
    // If an empty history took 100 bytes and a step 4,000, a count of 3 would give 14,100: three
    // steps fit at 12,100 and a fourth at 16,100 does not. The spare half step absorbs small
    // differences, such as texts longer than the one measured.
    return empty + count * step + step / 2;
}

// Undoes every step, newest first, then redoes them all: their texts and the
// flag where the history stood and after each undo.
QStringList undoTexts(PlaylistHistory& history, QList<bool>* flags = nullptr)
{
    QStringList texts;
    // The first flag is read before any undo, so the list ends up one longer than the texts: three
    // steps give four flags.
    if (flags)
        flags->append(history.changed());
    while (history.canUndo()) {
        texts.append(history.undo().text);
        if (flags)
            flags->append(history.changed());
    }
    // Going forward again leaves the history at its newest step, so the caller can go on from
    // there after looking.
    while (history.canRedo())
        history.redo();
    return texts;
}

} // namespace

void TestPlaylist::modelIsConsistent()
{
    Playlist playlist;
    // The tester is attached before the first edit, because it checks the model's signals and row
    // counts as each change happens and reports a breach as a test failure. That is why the edits
    // below need few checks of their own.
    QAbstractItemModelTester tester(&playlist,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    playlist.append("/a.mp3");
    playlist.append("/a.mp3");
    playlist.append("/b.mp3");
    playlist.selection().selectOnly(1);
    // Removes the selected row, so the selection has to change together with the rows.
    playlist.removeAt(1);
    playlist.setEntries({"/x.mp3", "/y.mp3", "/z.mp3"});
    // Marks two of the three files as missing; the next call, a whole check that finds nothing
    // missing, takes a mark away again. Both directions change what rows report without changing
    // the rows.
    playlist.setMissing({"/x.mp3", "/z.mp3"}, {"/x.mp3", "/z.mp3"}, false);
    playlist.setMissing({"/z.mp3"}, {}, true);
    playlist.clear();
    QVERIFY(playlist.isEmpty());
}

void TestPlaylist::entriesStayBytes()
{
    Playlist playlist;
    const QByteArray latin1Name = "/music/caf\xe9.mp3"; // not UTF-8
    playlist.append(latin1Name);
    QCOMPARE(playlist.entry(0), latin1Name);
    // Byte E9 opens a three-byte sequence in UTF-8, but a full stop follows it, so decoding yields
    // a replacement character. Only the shown text suffers: entry() above still returns the
    // original bytes, which are needed to find the file.
    const QString shown = playlist.data(playlist.index(0)).toString();
    QVERIFY(shown.startsWith(u"/music/caf"_s));
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
}

// Position -1 stands for no selection. Choosing a row replaces the earlier choice, and removing
// the chosen row leaves none selected instead of passing the selection to a neighbour.
void TestPlaylist::selectionIsOneOrNone()
{
    Playlist playlist;
    QCOMPARE(playlist.selection().selected(), -1);
    playlist.setEntries({"/a", "/b", "/c"});
    playlist.selection().selectOnly(2);
    QCOMPARE(playlist.selection().selected(), 2);
    playlist.selection().selectOnly(0);
    QCOMPARE(playlist.selection().selected(), 0);
    // Asks the view's selection model as well: row 2 must have been let go when row 0 was chosen.
    QCOMPARE(playlist.selectionModel()->selectedRows().size(), 1);
    playlist.removeAt(0);
    QCOMPARE(playlist.selection().selected(), -1);
    // Two rows are left, so 7 is out of range and must select nothing.
    playlist.selection().selectOnly(7);
    QCOMPARE(playlist.selection().selected(), -1);
}

void TestPlaylist::stopsAtCapacity()
{
    Playlist playlist;
    // Five entries too many: the list is filled to its capacity and the surplus is left out. All
    // are equal, which also shows that duplicates count separately.
    playlist.setEntries(QList<QByteArray>(Playlist::kCapacity + 5, "/same.mp3"));
    QCOMPARE(playlist.count(), Playlist::kCapacity);
    QVERIFY(playlist.isFull());
    QVERIFY(!playlist.append("/one-more.mp3"));
    // The literal pins the value itself, so changing kCapacity fails here even though the
    // comparison above would still hold.
    QCOMPARE(playlist.count(), 32767);
}

// The limit counts UTF-16 units of decoded text, and the ellipsis comes on top of it: "abcde" with
// limit 4 becomes "abcd" plus the ellipsis, five units. Text that just fills the limit gets no
// ellipsis.
void TestPlaylist::shownTextIsCut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("shown");

    const QString cut(QChar(0x2026));
    const QString replaced(QChar::ReplacementCharacter);
    const QByteArray face = "\xf0\x9f\x98\x80"; // U+1F600, a surrogate pair in UTF-16
    const QString faceText = QString::fromUtf8(face);
    QTest::newRow("empty") << ""_ba << 4 << QString();
    QTest::newRow("shorter") << "abc"_ba << 4 << u"abc"_s;
    QTest::newRow("exactly at the limit") << "abcd"_ba << 4 << u"abcd"_s;
    QTest::newRow("one past") << "abcde"_ba << 4 << u"abcd"_s + cut;
    QTest::newRow("letters, not bytes, count")
        << "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"_ba << 4 << u"\u00e9\u00e9\u00e9\u00e9"_s;
    // Nine bytes but five letters: the first four end after byte six, so the cut must fall between
    // letters, not at a byte count.
    QTest::newRow("three-byte letter ends at the limit")
        << "abc\xe2\x82\xac\xe2\x82\xac"_ba << 4 << u"abc\u20ac"_s + cut;
    // After "abc" one unit is left, but the pair needs two. Half a pair is not a valid character,
    // so the result stays one unit below the limit.
    QTest::newRow("pair would be split: left out whole") << "abc"_ba + face << 4 << u"abc"_s + cut;
    QTest::newRow("pair ends at the limit")
        << "ab"_ba + face + "c" << 4 << u"ab"_s + faceText + cut;
    QTest::newRow("pair fills the limit") << "ab"_ba + face << 4 << u"ab"_s + faceText;
    // Each invalid byte becomes one replacement character, so this is four units and just fits.
    QTest::newRow("invalid bytes within") << "ab\xff\xfe"_ba << 4 << u"ab"_s + replaced + replaced;
    // The literal is split because a hex escape takes in every hex digit after it: "\xffcd" would
    // be read as one escape. The six decoded units are cut to the first four.
    QTest::newRow("invalid bytes across") << "ab\xff"
                                             "cd\xfe"_ba
                                          << 4 << u"ab"_s + replaced + u"c"_s + cut;
    // The unfinished sequence lies past the limit, so it shows up only as the ellipsis, not as a
    // replacement character.
    QTest::newRow("sequence broken after the limit") << "abcd\xe2\x82"_ba << 4 << u"abcd"_s + cut;
    QTest::newRow("long ASCII") << QByteArray(100'000, 'a') << int(kShownLength)
                                << QString(kShownLength, u'a') + cut;
    QTest::newRow("long three-byte letters")
        << "\xe2\x82\xac"_ba.repeated(100'000) << int(kShownLength)
        << QString(kShownLength, QChar(0x20ac)) + cut;
    QTest::newRow("long invalid bytes") << QByteArray(100'000, '\xff') << int(kShownLength)
                                        << QString(kShownLength, QChar::ReplacementCharacter) + cut;
    // Each face takes two units, so these come to no more than kShownLength and nothing is cut,
    // although the input has about twice that many bytes.
    QTest::newRow("long four-byte letters at the default limit")
        << face.repeated(kShownLength / 2) << int(kShownLength)
        << faceText.repeated(kShownLength / 2);
}

void TestPlaylist::shownTextIsCut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, limit);
    QFETCH(QString, shown);
    QCOMPARE(shownText(bytes, limit), shown);
}

void TestPlaylist::longEntryIsShownCutButKeptWhole()
{
    Playlist playlist;
    const QByteArray longEntry = "/m/" + QByteArray(1'000'000, 'x') + ".mp3";
    playlist.setEntries({"/m/a.mp3", longEntry});
    // The prefix "/m/" uses three units of the limit, which leaves kShownLength - 3 for the x's
    // before the ellipsis.
    const QString expected = u"/m/"_s + QString(kShownLength - 3, u'x') + QChar(0x2026);
    // Tooltip and accessible text must be cut like the displayed text, and a short entry must come
    // through whole in each role.
    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)}) {
        QCOMPARE(playlist.data(playlist.index(1), role).toString(), expected);
        QCOMPARE(playlist.data(playlist.index(0), role).toString(), u"/m/a.mp3"_s);
    }
    QVERIFY(playlist.entry(1) == longEntry);
}

void TestPlaylist::entryAsFile_data()
{
    QTest::addColumn<QByteArray>("origin"); // the folder of the file the entry was read from
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("relative") << "/lists"_ba
                              << "a b.mp3"_ba
                              << "/lists/a b.mp3"_ba;
    QTest::newRow("below") << "/lists"_ba
                           << "sub/x.mp3"_ba
                           << "/lists/sub/x.mp3"_ba;
    // With the folder in front, the path starts with a slash, so a program given it as an argument
    // cannot take it for an option.
    QTest::newRow("a dash is no option then") << "/lists"_ba
                                              << "-rf"_ba
                                              << "/lists/-rf"_ba;
    // The root already ends in a slash, so joining must not add a second one.
    QTest::newRow("list at the root") << "/"_ba
                                      << "x.mp3"_ba
                                      << "/x.mp3"_ba;
    QTest::newRow("absolute stays") << "/lists"_ba
                                    << "/m/x.mp3"_ba
                                    << "/m/x.mp3"_ba;
    // Joining blindly would give the folder itself, which is not the entry's file.
    QTest::newRow("empty names no file") << "/lists"_ba << QByteArray() << QByteArray();
    QTest::newRow("not loaded: as given") << QByteArray() << "x.mp3"_ba
                                          << "x.mp3"_ba;
}

void TestPlaylist::entryAsFile()
{
    QFETCH(QByteArray, origin);
    QFETCH(QByteArray, entry);
    Playlist playlist;
    playlist.setEntries({entry}, origin);
    // The folder is joined only when a path is asked for; the entry itself stays as it was written
    // in the list.
    QCOMPARE(playlist.entry(0), entry);
    QTEST(playlist.filePath(0), "file");
    QCOMPARE(playlist.filePaths(), QList<QByteArray>{playlist.filePath(0)});
}

// Sort and Shuffle keep the folder; new entries replacing the list drop it.
void TestPlaylist::folderFollowsTheListNotItsOrder()
{
    Playlist playlist;
    playlist.setEntries({"b.mp3", "a.mp3"}, "/lists");
    playlist.append("/m/c.mp3");
    // The absolute entry ignores the folder, while the two relative ones must still resolve
    // against it from their new positions.
    playlist.reorder({2, 1, 0});
    QCOMPARE(playlist.filePaths(), (QList<QByteArray>{"/m/c.mp3", "/lists/a.mp3", "/lists/b.mp3"}));
    playlist.clear();
    playlist.setEntries({"a.mp3"});
    QCOMPARE(playlist.filePath(0), "a.mp3"_ba);
}

// Every kind of edit in one step, checked by the model tester on the way and back.
void TestPlaylist::undoAndRedoKeepTheModelConsistent()
{
    Playlist playlist;
    QAbstractItemModelTester tester(&playlist,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Filled outside any step, so this is the state undo returns to, and it cannot itself be
    // undone.
    playlist.setEntries(letters("abcdef"));
    {
        // The step lasts until the closing brace, and only then can it be undone. Without the
        // inner scope, the undo below would come too early.
        PlaylistStep step(playlist, u"Edit"_s);
        playlist.append("/g");
        // Positions refer to the list before the removal: from a b c d e f g, this takes out a, c,
        // d and g.
        playlist.removeEntries({0, 2, 3, 6});   // b e f
        QVERIFY(playlist.moveEntries(2, 1, 0)); // f b e
        // Each number is the old position of the entry that goes there: from f b e, {2, 0, 1}
        // takes e, then f, then b.
        playlist.reorder({2, 0, 1});            // e f b
        playlist.append("/h");
        playlist.append("/i");
    }
    const QList<QByteArray> after = letters("efbhi");
    QCOMPARE(playlist.entries(), after);
    QVERIFY(playlist.undo());
    QCOMPARE(playlist.entries(), letters("abcdef"));
    // One undo took back all the edits of the step, so nothing is left to undo.
    QVERIFY(!playlist.undo());
    QVERIFY(playlist.redo());
    QCOMPARE(playlist.entries(), after);
    QVERIFY(!playlist.redo());
}

void TestPlaylist::selectionFollowsAMoveAndItsUndo()
{
    Playlist playlist;
    playlist.setEntries(letters("abcde"));
    playlist.selection().selectRange(1, 2);
    {
        PlaylistStep step(playlist, u"Move"_s);
        // Moves two entries starting at 1. The target 5 is counted in the list before the move, so
        // it means the end; b and c land on 3 and 4.
        QVERIFY(playlist.moveEntries(1, 2, 5));
    }
    QCOMPARE(playlist.entries(), letters("adebc"));
    QCOMPARE(playlist.selection().selectedPositions(), (QList<int>{3, 4}));
    // The current row travels with its entry b, from 1 to 3, and the undo must bring it back too.
    QCOMPARE(playlist.selection().current(), 3);
    QVERIFY(playlist.undo());
    QCOMPARE(playlist.selection().selectedPositions(), (QList<int>{1, 2}));
    QCOMPARE(playlist.selection().current(), 1);
}

void TestPlaylist::stepsNestAndUnsteppedEditsStartANewHistory()
{
    Playlist playlist;
    playlist.setEntries(letters("ab"));
    {
        PlaylistStep outer(playlist, u"Drop"_s);
        QVERIFY(!outer.changed());
        playlist.append("/c");
        {
            PlaylistStep inner(playlist, u"Add"_s);
            playlist.append("/d");
        }
        QVERIFY(!playlist.history().canUndo()); // not done until the outer step ends
        QVERIFY(!playlist.undo());
        QVERIFY(outer.changed());
    }
    // Both appends became one step under the outer text. The inner "Add" does not appear, and a
    // single undo removes both entries.
    QCOMPARE(playlist.history().undoText(), u"Drop"_s);
    QVERIFY(playlist.undo());
    QCOMPARE(playlist.entries(), letters("ab"));
    QVERIFY(playlist.redo());

    // An edit no step describes: the steps before it no longer fit the list.
    playlist.removeAt(0);
    // From a b c d the removal leaves b c d. Replaying the old step backwards on that list would
    // take out the wrong entries, so the history is emptied and undo must refuse without touching
    // the list.
    QVERIFY(!playlist.history().canUndo());
    QVERIFY(!playlist.undo());
    QCOMPARE(playlist.entries(), letters("bcd"));
}

// A move is kept as three numbers and a reorder as its order, never as entries.
void TestPlaylist::historyGrowsWithTheChangeNotTheList()
{
    qsizetype moveBytes[2] = {};
    int n = 0;
    for (const int count : {10, 30000}) {
        Playlist playlist;
        playlist.setEntries(QList<QByteArray>(count, QByteArray(200, 'x')));
        {
            PlaylistStep step(playlist, u"Move"_s);
            // Moving the first entry to the end shifts every other one, so a history that stored
            // affected entries would grow with the list.
            playlist.moveEntries(0, 1, count);
        }
        moveBytes[n++] = playlist.history().bytes();
        if (count < 30000)
            continue;
        QList<int> reversed;
        for (int i = count - 1; i >= 0; --i)
            reversed.append(i);
        {
            PlaylistStep step(playlist, u"Sort"_s);
            playlist.reorder(reversed);
        }
        // This history already holds the move, so its bytes are taken off to leave the sort alone.
        const qsizetype sortBytes = playlist.history().bytes() - moveBytes[1];
        // With a four-byte int this allows 12 bytes per entry, 360,000 in all. The entries' own
        // text would take 6,000,000, so a stored copy of them cannot pass.
        QVERIFY2(sortBytes < count * qsizetype(sizeof(int) + 8),
                 QByteArray::number(sortBytes).constData());
    }
    // The same move in lists of 10 and 30,000 entries must cost exactly the same number of bytes.
    QCOMPARE(moveBytes[1], moveBytes[0]);
}

// The oldest steps go once the history passes its limit; the newest stays,
// whatever it holds, so the last action can always be undone.
void TestPlaylist::historyDropsItsOldestStepsPastItsLimit()
{
    const qsizetype limit = roomFor(3);
    PlaylistHistory history(limit);
    for (int step = 1; step <= 10; ++step) {
        addStep(history, QString::number(step));
        QVERIFY(history.bytes() <= limit);
    }
    // Ten steps went in and three fit, so 7 and everything older are gone.
    QCOMPARE(undoTexts(history), (QStringList{u"10"_s, u"9"_s, u"8"_s}));
    QCOMPARE(history.undoText(), u"10"_s); // all redone

    // Step 10 is now waiting to be redone; adding a new step must discard it.
    history.undo();
    // A hundred times the usual size, far above the limit. Steps 9 and 8 are dropped for it, yet
    // it stays because it is the newest.
    addStep(history, u"larger than the limit"_s, false, 100'000);
    QCOMPARE(undoTexts(history), (QStringList{u"larger than the limit"_s}));
    // Now the oversized step is no longer the newest, so it is the one to go, even though the new
    // step is small.
    addStep(history, u"after it"_s);
    QCOMPARE(undoTexts(history), (QStringList{u"after it"_s}));
}

// A dropped step takes its point of the history along, the clean one too, but
// every point still reached keeps its flag.
void TestPlaylist::flagsOutliveTheStepsDropped_data()
{
    QTest::addColumn<QStringList>("steps"); // "change", "reorder", or "clean" where it stands
    QTest::addColumn<QList<bool>>("flags"); // where it ends, and after each undo

    const auto steps = [](const QString& list) { return list.split(u' '); };
    QTest::newRow("reorders only: clean all the way")
        << steps(u"reorder reorder reorder reorder reorder"_s)
        << QList<bool>{false, false, false, false};
    // The only change lies before the oldest step kept, so no undo can get back to the unchanged
    // state.
    QTest::newRow("a change dropped: changed all the way")
        << steps(u"change reorder reorder reorder reorder"_s)
        << QList<bool>{true, true, true, true};
    // The clean point stood before the first of four reorders and is out of reach. A reorder does
    // not alter the document, so the points after it still count as unchanged.
    QTest::newRow("the clean point dropped, reorders after it")
        << steps(u"change change clean reorder reorder reorder reorder"_s)
        << QList<bool>{false, false, false, false};
    // Change, reorder, reorder are kept. Undoing the last two still leaves the change in place;
    // the third undo removes it and reaches a point that differs from the clean one only by a
    // reorder.
    QTest::newRow("the clean point dropped, a change after it")
        << steps(u"change clean reorder change reorder reorder"_s)
        << QList<bool>{true, true, true, false};
}

void TestPlaylist::flagsOutliveTheStepsDropped()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, flags);

    PlaylistHistory history(roomFor(3));
    for (const QString& step : steps) {
        if (step == u"clean"_s)
            history.setClean();
        else
            addStep(history, step, step == u"change"_s);
    }
    QList<bool> seen;
    // Exactly three steps must remain, which proves that dropping took place; otherwise the flags
    // would not test what they claim.
    QCOMPARE(undoTexts(history, &seen).size(), 3);
    QCOMPARE(seen, flags);
}

void TestPlaylist::dragCarriesThisPlaylistsPositions_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QList<int>>("positions");

    QTest::newRow("this playlist, ascending and once each") << u"own"_s << QList<int>{1, 3};
    QTest::newRow("another playlist") << u"other"_s << QList<int>{};
    QTest::newRow("entries gone since the drag began") << u"shrunk"_s << QList<int>{};
    // What another program could make: it sees only the data a drag offers.
    QTest::newRow("a copy of the drag's data") << u"copy"_s << QList<int>{};
    QTest::newRow("our type with marks of process id and count")
        << u"guessed mark"_s << QList<int>{};
    QTest::newRow("files") << u"files"_s << QList<int>{};
}

void TestPlaylist::dragCarriesThisPlaylistsPositions()
{
    QFETCH(QString, source);
    Playlist playlist, other;
    playlist.setEntries(letters("abcd"));
    other.setEntries(letters("abcd"));
    // Out of order and with row 3 twice, as a selection may deliver them; the positions read back
    // must be 1, 3.
    const QModelIndexList dragged{playlist.index(3), playlist.index(1), playlist.index(3)};
    // The caller owns what mimeData() returns. The other playlist holds equal entries, so only the
    // origin of the drag can tell the two apart.
    std::unique_ptr<QMimeData> data((source == u"other"_s ? other : playlist).mimeData(dragged));
    const QString type = playlist.mimeTypes().constFirst();
    QVERIFY((playlist.flags(playlist.index(0)) & Qt::ItemIsDragEnabled) != 0);
    QVERIFY(data->hasFormat(type));
    if (source == u"shrunk"_s) {
        // Position 3 no longer exists in the three entries left, and the whole drag is refused,
        // not just that position.
        playlist.removeAt(3);
    } else if (source == u"copy"_s) {
        auto copy = std::make_unique<QMimeData>();
        // Copies every format the drag offers, byte for byte. The copy must still be refused, so
        // matching data alone does not make a drag this playlist's own.
        for (const QString& format : data->formats())
            copy->setData(format, data->data(format));
        data = std::move(copy);
    } else if (source == u"guessed mark"_s) {
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
        // Tries many counts, since the number of drags made so far in this process is not known
        // here. The last object is also checked by the comparison after the branches.
        for (int made = 1; made <= 64; ++made) {
            data = std::make_unique<QMimeData>();
            data->setData(type, pid + '.' + QByteArray::number(made) + " 1 3");
            QVERIFY2(playlist.draggedPositions(*data).isEmpty(), data->data(type).constData());
        }
    } else if (source == u"files"_s) {
        data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(u"/a.mp3"_s)});
    }
    QTEST(playlist.draggedPositions(*data), "positions");
    const int count = playlist.count();
    // Qt's item views call removeRows on the source once a move drop has finished. By then the
    // playlist has moved the entries itself, so it must refuse, or the view would delete entries
    // that should stay.
    QVERIFY(!playlist.removeRows(0, 1)); // a view's own removal after a move drag
    QCOMPARE(playlist.count(), count);
}

// A mark is the file's, whichever entries name it; a check of part of the list
// leaves the rest, a check of all of it forgets files it no longer holds.
void TestPlaylist::missingMarkBelongsToTheFile()
{
    Playlist playlist;
    // The first two entries name the same file, one relative to the folder and one in full.
    playlist.setEntries({"a.mp3", "/lists/a.mp3", "/m/b.mp3", "/lists/c.mp3"}, "/lists");
    // The arguments are the files checked, those of them found missing, and whether the check
    // covered the whole list.
    playlist.setMissing({"/lists/a.mp3", "/m/b.mp3"}, {"/lists/a.mp3"}, false);
    QCOMPARE(playlist.isMissing(0), true);
    QCOMPARE(playlist.isMissing(1), true);
    QCOMPARE(playlist.isMissing(2), false);
    // Only c was checked, so the earlier mark on a must survive.
    playlist.setMissing({"/lists/c.mp3"}, {"/lists/c.mp3"}, false);
    QVERIFY(playlist.isMissing(0) && playlist.isMissing(3));

    playlist.removeAt(3);
    // Now a is checked and found, which clears its mark under both names. The mark of c goes as
    // well, because its entry was removed before this check of the whole list.
    playlist.setMissing(playlist.filePaths(), {"/m/b.mp3"}, true);
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(1) && playlist.isMissing(2));
    // What the whole check did not see is no longer marked when it comes back.
    playlist.append("/lists/c.mp3");
    QVERIFY(!playlist.isMissing(3));
}

// Provides a main() with QCoreApplication, so the tests run without a display but cannot create
// widgets. The .moc file is included below because the Q_OBJECT class is defined in a source file,
// not a header.
QTEST_GUILESS_MAIN(TestPlaylist)
#include "tst_playlist.moc"
