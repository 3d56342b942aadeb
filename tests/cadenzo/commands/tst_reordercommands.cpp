/*
 * Checks sorting, shuffling and moving of playlist entries by running ReorderCommands on a
 * CommandWorld and then reading back the state it left. Each test function or data row gets a
 * fresh world from init(), loads entries into its playlist, runs a command and compares entries,
 * selection, document, title and dialogs. Shuffles are compared with a plain reference version fed
 * by a second random source that starts at the same point, so both the order and the number of
 * draws must agree. Tests that depend on collation set the locale variables before the sort or the
 * NameOrder is run.
 */
#include "commands/ReorderCommands.h"
#include "playlist/RandomSource.h"
#include "support/CommandWorld.h"
#include "support/EnvironmentGuard.h"
#include "text/NameOrder.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The shuffle as first written: draw, take the entry at floor(r x n) out of a plain list.
QList<QByteArray> literalShuffle(QList<QByteArray> list, RandomSource& random)
{
    // With n = 5 and a draw of 0.5, k is floor(2.5) = 2 and the third entry moves over. Each pass
    // removes one entry, so n shrinks by one and a list of n entries costs n draws; an empty list
    // costs none. The list is a copy, but the random source is the caller's and stays advanced.
    QList<QByteArray> scratch;
    while (!list.isEmpty()) {
        const qsizetype n = list.size();
        const auto k = qsizetype(random.next() * double(n));
        scratch.append(list.at(k));
        list.removeAt(k);
    }
    return scratch;
}

// Not in any order, so that Sort changes it.
const QList<QByteArray> kFive{"/m/e.mp3", "/m/b.mp3", "/m/d.mp3", "/m/a.mp3", "/m/c.mp3"};

// Builds an expected order from positions in kFive, so that rows can be written as permutations:
// pick({0, 2}) is e.mp3 followed by d.mp3. Positions must lie within 0 to 4.
QList<QByteArray> pick(const QList<int>& positions)
{
    QList<QByteArray> picked;
    for (const int position : positions)
        picked.append(kFive[position]);
    return picked;
}

// Counts from 0 without padding, so the result is in number order but not in byte order:
// "/music/10.mp3" sorts before "/music/2.mp3".
QList<QByteArray> numbered(int count)
{
    QList<QByteArray> entries;
    for (int i = 0; i < count; ++i)
        entries.append("/music/" + QByteArray::number(i) + ".mp3");
    return entries;
}

} // namespace

// Sort, Shuffle and the moves on the command context, without a window.
class TestReorderCommands : public QObject {
    Q_OBJECT

private slots:
    void init();

    void sortOrder_data();
    void sortOrder();
    void collationComesFromTheEnvironment_data();
    void collationComesFromTheEnvironment();
    void shuffleMatchesTheLiteralAlgorithm_data();
    void shuffleMatchesTheLiteralAlgorithm();
    void shuffleRepeatsOnEveryStart();
    void neitherTouchesDocumentTitleOrPendingFile_data();
    void neitherTouchesDocumentTitleOrPendingFile();
    void movedEntriesStaySelected_data();
    void movedEntriesStaySelected();

private:
    void sortList();
    void shuffleList(RandomSource& random);

    std::unique_ptr<CommandWorld> m_world;
};

void TestReorderCommands::init()
{
    // Qt Test calls init() before every data row, so entries, selection or document state from one
    // row can't reach the next.
    m_world = std::make_unique<CommandWorld>();
    m_world->title.text = u"Cadenzo - [list.m3u]"_s;
}

void TestReorderCommands::sortList()
{
    // The constructor wants a random source whichever command is run, so sorting gets a throwaway
    // one.
    FixedStartRandom unused;
    ReorderCommands(m_world->context, unused).sortPlaylist();
}

void TestReorderCommands::shuffleList(RandomSource& random)
{
    ReorderCommands(m_world->context, random).shufflePlaylist();
}

void TestReorderCommands::sortOrder_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<QList<QByteArray>>("sorted");

    // Plain byte order would give A, C, b, because capitals come before small letters there.
    QTest::newRow("letter case ignored")
        << "C.UTF-8"_ba << QList<QByteArray>{"/Music/C.mp3", "/Music/b.mp3", "/Music/A.mp3"}
        << QList<QByteArray>{"/Music/A.mp3", "/Music/b.mp3", "/Music/C.mp3"};
    // Track10 comes before Track2 because '1' is less than '2' at the first differing character;
    // the numbers are not compared as numbers.
    QTest::newRow("digits as characters")
        << "C.UTF-8"_ba << QList<QByteArray>{"/m/Track2.mp3", "/m/Track10.mp3", "/m/Track1.mp3"}
        << QList<QByteArray>{"/m/Track1.mp3", "/m/Track10.mp3", "/m/Track2.mp3"};
    QTest::newRow("duplicates stay, side by side")
        << "C.UTF-8"_ba << QList<QByteArray>{"/x.mp3", "/y.mp3", "/x.mp3"}
        << QList<QByteArray>{"/x.mp3", "/x.mp3", "/y.mp3"};
    // The folders decide before the file names do: "/a/b/c.mp3" leads since 'b' precedes 'z' right
    // after "/a/", although a.mp3 would be first by file name.
    QTest::newRow("whole path compared")
        << "C.UTF-8"_ba << QList<QByteArray>{"/b/a.mp3", "/a/z.mp3", "/a/b/c.mp3"}
        << QList<QByteArray>{"/a/b/c.mp3", "/a/z.mp3", "/b/a.mp3"};
    // The accented name is "Été". Taken as e-t-e it falls between e-t-a and e-z-r-a, while byte
    // order would put it after "zoo".
    QTest::newRow("accented letters among their plain ones, English")
        << "en_US.UTF-8"_ba
        << QList<QByteArray>{"/m/zoo.mp3", "/m/\xc3\x89t\xc3\xa9.mp3", "/m/Ezra.mp3", "/m/eta.mp3"}
        << QList<QByteArray>{"/m/eta.mp3", "/m/\xc3\x89t\xc3\xa9.mp3", "/m/Ezra.mp3", "/m/zoo.mp3"};
    // A lone 0xE9 is not valid UTF-8. The sorted list must still hold that exact byte, so a name
    // decoded for comparing can't be written back in its decoded form.
    QTest::newRow("bytes that are not UTF-8 are kept")
        << "en_US.UTF-8"_ba << QList<QByteArray>{"/m/caf\xe9.mp3", "/m/abc.mp3"}
        << QList<QByteArray>{"/m/abc.mp3", "/m/caf\xe9.mp3"};
    QTest::newRow("empty") << "C"_ba << QList<QByteArray>{} << QList<QByteArray>{};
}

void TestReorderCommands::sortOrder()
{
    QFETCH(QByteArray, locale);
    QFETCH(QList<QByteArray>, entries);

    EnvironmentGuard variables;
    // LC_ALL outranks LC_COLLATE and LANG, so the row's locale holds whatever the machine running
    // the test has set. It has to be in place before sortList().
    variables.set("LC_ALL", locale);
    m_world->playlist.setEntries(entries);
    sortList();
    QTEST(m_world->playlist.entries(), "sorted");
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

void TestReorderCommands::collationComesFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCollate");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("locale");

    // All three variables differ here, so the result shows which one won. The following rows blank
    // them one by one, and an empty value counts as not set.
    QTest::newRow("LC_ALL first") << "sv_SE.UTF-8"_ba
                                  << "de_DE.UTF-8"_ba
                                  << "en_US"_ba
                                  << "sv_SE.UTF-8"_ba;
    QTest::newRow("then LC_COLLATE") << ""_ba
                                     << "de_DE.UTF-8"_ba
                                     << "en_US"_ba
                                     << "de_DE.UTF-8"_ba;
    QTest::newRow("then LANG") << ""_ba
                               << ""_ba
                               << "en_US"_ba
                               << "en_US"_ba;
    QTest::newRow("else C") << ""_ba
                            << ""_ba
                            << ""_ba
                            << "C"_ba;
}

void TestReorderCommands::collationComesFromTheEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCollate);
    QFETCH(QByteArray, lang);
    EnvironmentGuard variables;
    variables.set("LC_ALL", lcAll);
    variables.set("LC_COLLATE", lcCollate);
    variables.set("LANG", lang);
    const QByteArray locale = NameOrder::environmentLocale();
    // Swedish puts "ö" after "z"; English and German put it beside "o".
    const bool swedish = NameOrder().before("/z.mp3", "/\xc3\xb6.mp3");
    QTEST(locale, "locale");
    // The C row expects false as well, so "ö" may not land after "z" there, although plain byte
    // order would put it there (0xC3 is above 0x7A).
    QCOMPARE(swedish, locale.startsWith("sv"));
}

void TestReorderCommands::shuffleMatchesTheLiteralAlgorithm_data()
{
    QTest::addColumn<int>("count");
    for (int count : {0, 1, 2, 3, 7, 64, 1000, 4099})
        QTest::addRow("%d entries", count) << count;
}

void TestReorderCommands::shuffleMatchesTheLiteralAlgorithm()
{
    QFETCH(int, count);
    QList<QByteArray> entries = numbered(count);
    // The list therefore holds count + 1 entries. For a count of 0, value(0) yields an empty byte
    // array instead of failing, and the shuffle runs on that single entry.
    entries.append(entries.value(0)); // a duplicate stays a duplicate
    FixedStartRandom forLiteral, forCommand;
    // A few draws first, so both start mid-sequence as a later Shuffle does.
    for (int i = 0; i < count % 5; ++i) {
        // Both sources must be advanced equally: count 7 skips 2 draws on each, count 64 skips 4,
        // and count 1000 skips none.
        forLiteral.next();
        forCommand.next();
    }
    m_world->playlist.setEntries(entries);
    shuffleList(forCommand);
    QCOMPARE(m_world->playlist.entries(), literalShuffle(entries, forLiteral));
    // If the command had drawn once too often or too seldom, the two sources would now be at
    // different points of the sequence.
    QCOMPARE(forCommand.next(), forLiteral.next()); // n draws for n entries
}

void TestReorderCommands::shuffleRepeatsOnEveryStart()
{
    const QList<QByteArray> entries = numbered(20);
    QList<QList<QByteArray>> firstShuffles;
    for (int start = 0; start < 2; ++start) {
        FixedStartRandom random; // a new start of the program
        // The previous shuffle left the list reordered, so the starting order has to be put back
        // for the two results to be comparable.
        m_world->playlist.setEntries(entries);
        shuffleList(random);
        firstShuffles.append(m_world->playlist.entries());
    }
    QCOMPARE(firstShuffles[0], firstShuffles[1]);
    QVERIFY(firstShuffles[0] != entries);
    QList<QByteArray> same = firstShuffles[0];
    // Sorting both lists shows that the shuffle lost and repeated nothing. The expected list needs
    // sorting too, because numbered() isn't in byte order.
    std::sort(same.begin(), same.end());
    QList<QByteArray> expected = entries;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(same, expected);
}

void TestReorderCommands::neitherTouchesDocumentTitleOrPendingFile_data()
{
    QTest::addColumn<bool>("sort");
    QTest::newRow("Sort") << true;
    QTest::newRow("Shuffle") << false;
}

void TestReorderCommands::neitherTouchesDocumentTitleOrPendingFile()
{
    QFETCH(bool, sort);
    m_world->playlist.setEntries({"/b.mp3", "/a.mp3", "/c.mp3"});
    m_world->playlist.selection().selectOnly(1);
    // The document starts as loaded and unmodified, and must still be unmodified afterwards,
    // unlike after the moves in movedEntriesStaySelected(). The PLS format differs from the path's
    // extension, so a format derived again from the path would show.
    m_world->document = {true, false, "/lists/list.m3u", PlaylistFormat::PLS};
    m_world->pending.path = "/picked.mp3";
    FixedStartRandom random;

    if (sort)
        sortList();
    else
        shuffleList(random);

    // Entry 1 was selected, and -1 means that no selection survives a sort or shuffle.
    QCOMPARE(m_world->playlist.selection().selected(), -1);
    QCOMPARE(m_world->playlist.count(), 3);
    QVERIFY(m_world->document.loadedFromFile);
    QVERIFY(!m_world->document.modifiedSinceLoad);
    QCOMPARE(m_world->document.currentPlaylistPath, "/lists/list.m3u"_ba);
    QCOMPARE(m_world->document.currentPlaylistFormat, PlaylistFormat::PLS);
    QCOMPARE(m_world->pending.path, "/picked.mp3"_ba);
    QCOMPARE(m_world->title.text, u"Cadenzo - [list.m3u]"_s);
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

void TestReorderCommands::movedEntriesStaySelected_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QList<QByteArray>>("after");
    QTest::addColumn<QList<int>>("selectedAfter");

    // Three moves take entry 1 to position 4; the fourth finds it at the end and changes nothing.
    QTest::newRow("down, repeated to the end")
        << QStringList{u"down"_s, u"down"_s, u"down"_s, u"down"_s} << QList<int>{1}
        << pick({0, 2, 3, 4, 1}) << QList<int>{4};
    // Positions {2, 4} become {1, 3} and then {0, 2}. On the third move the upper entry is already
    // at the top, so the lower one stays too and the gap is not closed.
    QTest::newRow("up, repeated, the gap kept until the top")
        << QStringList{u"up"_s, u"up"_s, u"up"_s} << QList<int>{2, 4} << pick({2, 0, 4, 1, 3})
        << QList<int>{0, 2};
    // Entry 0 lies before the target and leaves a hole, so the group starts at 3 - 1 = 2, with
    // entries 0 and 4 side by side ahead of entry 3.
    QTest::newRow("a drag gathers them where they land")
        << QStringList{u"move 3"_s} << QList<int>{0, 4} << pick({1, 2, 0, 4, 3})
        << QList<int>{2, 3};
    // The target, entry 2, is itself being dragged. Only entry 0 stays in front of it, so the
    // group starts at position 1 and entry 4 joins the run.
    QTest::newRow("a drop within the dragged run lands it in place")
        << QStringList{u"move 2"_s} << QList<int>{1, 2, 4} << pick({0, 1, 2, 4, 3})
        << QList<int>{1, 2, 3};
}

// Alt+Up, Alt+Down ("up", "down") and a drag ("move N": the selection dropped
// before entry N) on a loaded list.
void TestReorderCommands::movedEntriesStaySelected()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, selection);

    Playlist& playlist = m_world->playlist;
    playlist.setEntries(kFive);
    m_world->document = {true, false, "/lists/five.m3u", PlaylistFormat::M3U};
    for (const int position : selection)
        playlist.selectionModel()->select(playlist.index(position), QItemSelectionModel::Select);
    FixedStartRandom unused;
    ReorderCommands reorder(m_world->context, unused);
    // The selection is not set again between actions, so each move starts from the positions the
    // previous one left selected.
    for (const QString& action : actions) {
        if (action == u"up"_s)
            reorder.moveSelectedUp();
        else if (action == u"down"_s)
            reorder.moveSelectedDown();
        else
            reorder.moveEntries(playlist.selection().selectedPositions(),
                                action.split(u' ').at(1).toInt());
    }
    QTEST(playlist.entries(), "after");
    QTEST(playlist.selection().selectedPositions(), "selectedAfter");
    QVERIFY(m_world->document.modifiedSinceLoad);
}

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestReorderCommands)
#include "tst_reordercommands.moc"
