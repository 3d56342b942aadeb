/*
 * Drives the playlist of a real main window with clicks, keys and hand-made drag events, then
 * checks the entries, the selection, the drop marker and the undo history. Each table row gets a
 * new window. Entries are paths with a number for a name, so an order reads as plain digits. A
 * typical test fills the list, picks rows, makes one change, and then presses Ctrl+Z to see that
 * the first order returns in the right number of steps. Drag events go straight to the list's
 * viewport, without a real drag loop.
 */
#include "BrowserFixture.h"
#include "support/Controls.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// numbered(3) gives "/m/0.mp3", "/m/1.mp3" and "/m/2.mp3". No such files are made; the entries are
// only paths here.
QList<QByteArray> numbered(int count)
{
    QList<QByteArray> entries;
    for (int i = 0; i < count; ++i)
        entries.append("/m/" + QByteArray::number(i) + ".mp3");
    return entries;
}

// The entries as numbers, in the order given: "3 0 1 2 4 5".
QList<QByteArray> inOrder(const QString& order)
{
    QList<QByteArray> entries;
    for (const QString& number : order.split(u' '))
        entries.append("/m/" + number.toLatin1() + ".mp3");
    return entries;
}

// Empty parts are skipped so that an empty string gives no positions; otherwise it would split
// into one empty part and be read as row 0.
QList<int> positions(const QString& list)
{
    QList<int> numbers;
    for (const QString& number : list.split(u' ', Qt::SkipEmptyParts))
        numbers.append(number.toInt());
    return numbers;
}

} // namespace

// Arranging the playlist through the real window: entries dragged within
// List1, Alt+Up and Alt+Down, a selection of several removed, and the keys of
// Undo and Redo. The order is read as the accessibility interface shows it.
class TestArranging : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragMovesTheSelection_data();
    void dragMovesTheSelection();
    void dragOfEntriesNotOursIsRefused_data();
    void dragOfEntriesNotOursIsRefused();
    void holdingADragNearTheBottomScrolls();
    void altUpAndDownMoveTheSelection_data();
    void altUpAndDownMoveTheSelection();
    void removingSeveralIsOneStep_data();
    void removingSeveralIsOneStep();
    void undoAndRedoKeysWorkFromAnyControl_data();
    void undoAndRedoKeysWorkFromAnyControl();

private:
    Playlist& playlist() { return m_fx->window().context().playlist; }
    QListView& list1() { return *control<QListView>(m_fx->window(), "List1"); }
    QWidget& marker() { return *control(list1(), "List1DropMarker"); }
    void fill(int count);
    // A click on each row in turn, Ctrl held from the second: the user's way to pick several.
    void pickRows(const QList<int>& rows);
    // The place of a drop: "above N" or "below N" within row N, or "empty" below the last.
    QPoint spot(const QString& where);
    // The entries' names as the accessibility interface reads them.
    QStringList accessibleOrder();
    // The first `count` entries' names in their own order.
    static QStringList unmoved(int count);
    void press(const QString& keys, QWidget* target = nullptr);

    std::unique_ptr<BrowserFixture> m_fx;
};

// The drive has to exist before window() is first called, and the window has to be active for keys
// to reach its shortcuts.
void TestArranging::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_fx->env().makeDrive('c');
    m_fx->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fx->window()));
}

// The count is read first, because the dialogs belong to the fixture that goes next. An answer
// left over means that a dialog the test prepared for did not ask for it.
void TestArranging::cleanup()
{
    QCOMPARE(m_fx->dialogs().unusedAnswers(), 0);
    m_fx.reset();
}

// The tests count on setEntries() recording no undo step: once their own steps are undone, they
// expect nothing more to undo.
void TestArranging::fill(int count)
{
    playlist().setEntries(numbered(count));
    list1().setFocus();
}

// Rows may be picked in any order, but the selection is reported in ascending order, so picks of 5
// and then 1 are checked as 1 and 5.
void TestArranging::pickRows(const QList<int>& rows)
{
    Qt::KeyboardModifiers modifiers;
    for (const int row : rows) {
        const QPoint at = list1().visualRect(playlist().index(row)).center();
        QTest::mouseClick(list1().viewport(), Qt::LeftButton, modifiers, at);
        modifiers = Qt::ControlModifier;
    }
    QList<int> ascending = rows;
    std::sort(ascending.begin(), ascending.end());
    QCOMPARE(playlist().selection().selectedPositions(), ascending);
}

// A quarter of the row's height keeps the point well off the middle, where a drop changes from
// before the row to after it. For a row 20 pixels high from y 40 to 59, "above" gives 45 and
// "below" gives 54. "empty" needs a list short enough to leave room at the bottom of the viewport.
QPoint TestArranging::spot(const QString& where)
{
    const QStringList words = where.split(u' ');
    if (words[0] == u"empty"_s)
        return {10, list1().viewport()->height() - 5};
    const QRect row = list1().visualRect(playlist().index(words[1].toInt()));
    const int quarter = row.height() / 4;
    return {row.center().x(),
            words[0] == u"above"_s ? row.top() + quarter : row.bottom() - quarter};
}

// Asked afresh each time: the offscreen platform has no accessibility bridge,
// so the list's interface hears of no model change and would keep the rows it
// first made.
QStringList TestArranging::accessibleOrder()
{
    // This query makes an interface if none is held yet; either way it is deleted, and the query
    // below builds a new one from the present rows.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(&list1()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    QStringList names;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&list1());
    if (!list)
        return {u"no accessible list"_s};
    for (int i = 0; i < list->childCount(); ++i) {
        const QString name = list->child(i)->text(QAccessible::Name);
        // "/m/3.mp3" is cut after its last slash to "3.mp3" and then at its first dot to "3". A
        // name without a slash works too.
        names.append(name.section(u'/', -1).section(u'.', 0, 0));
    }
    return names;
}

QStringList TestArranging::unmoved(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::number(i));
    return names;
}

// Only the first key combination of the text is sent, so a caller repeats a key by calling again.
// Without a target the key goes to List1.
void TestArranging::press(const QString& keys, QWidget* target)
{
    const QKeyCombination key = QKeySequence::fromString(keys)[0];
    QTest::keyClick(target ? target : &list1(), key.key(), key.keyboardModifiers());
}

void TestArranging::dragMovesTheSelection_data()
{
    QTest::addColumn<QString>("rows"); // picked in this order
    QTest::addColumn<QString>("dropAt");
    QTest::addColumn<int>("markerAbove"); // the row the marker lies at the top of
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("selectedAfter");

    QTest::newRow("one to the top")
        << u"3"_s << u"above 0"_s << 0 << u"3 0 1 2 4 5"_s << QList<int>{0};
    // Six entries have no row 6; a marker above 6 stands for the end of the list.
    QTest::newRow("one to the end, on the empty part")
        << u"1"_s << u"empty"_s << 6 << u"0 2 3 4 5 1"_s << QList<int>{5};
    QTest::newRow("one down to the lower half of a row")
        << u"1"_s << u"below 3"_s << 4 << u"0 2 3 1 4 5"_s << QList<int>{3};
    // The boundary is 3, between entries 2 and 3. Taking out 0 and 4 leaves 1 2 3 5, and since 0
    // lay before the boundary, the pair goes in at 3 - 1 = 2. That gives 1 2 0 4 3 5, with
    // positions 2 and 3 selected.
    QTest::newRow("several apart to the middle")
        << u"0 4"_s << u"below 2"_s << 3 << u"1 2 0 4 3 5"_s << QList<int>{2, 3};
    QTest::newRow("several to the top")
        << u"2 3 5"_s << u"above 0"_s << 0 << u"2 3 5 0 1 4"_s << QList<int>{0, 1, 2};
    QTest::newRow("several to the end")
        << u"0 1"_s << u"below 5"_s << 6 << u"2 3 4 5 0 1"_s << QList<int>{4, 5};
}

void TestArranging::dragMovesTheSelection()
{
    QFETCH(QString, rows);
    QFETCH(QString, dropAt);
    QFETCH(int, markerAbove);
    QFETCH(QString, order);

    fill(6);
    pickRows(positions(rows));
    // What the view hands its drag: the model's data for the selected rows.
    std::unique_ptr<QMimeData> data(
        playlist().mimeData(list1().selectionModel()->selectedIndexes()));
    QWidget* viewport = list1().viewport();
    const QPoint at = spot(dropAt);

    // Enter, move and drop are sent in the order Qt delivers them, at the same point. The events
    // hold only a pointer to the data, so it has to outlive them.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::MoveAction);
    QVERIFY(marker().isVisible());
    // A marker in the list's own background colour would count as visible and yet not be seen.
    QVERIFY(marker().palette().color(QPalette::Window) != list1().palette().color(QPalette::Base));
    // Past the last entry there is no row whose top could be asked for, so the boundary is taken
    // one pixel below the bottom of the last row.
    const int boundary = markerAbove < playlist().count()
                             ? list1().visualRect(playlist().index(markerAbove)).top()
                             : list1().visualRect(playlist().index(markerAbove - 1)).bottom() + 1;
    // One pixel of difference is allowed, because the centre of a marker of even height falls
    // between two pixels and is rounded.
    QVERIFY2(
        qAbs(marker().geometry().center().y() - boundary) <= 1,
        qPrintable(
            u"marker at %1, boundary at %2"_s.arg(marker().geometry().center().y()).arg(boundary)));

    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(!marker().isVisible());
    // Retried while events are handled, so the test also holds if the move is made only after the
    // drop event has returned.
    QTRY_COMPARE(playlist().entries(), inOrder(order));
    QCOMPARE(accessibleOrder(), order.split(u' '));
    // QTEST reads the expected column itself, which is why selectedAfter is not fetched above.
    QTEST(playlist().selection().selectedPositions(), "selectedAfter");

    press(u"Ctrl+Z"_s); // the drag was one step
    QCOMPARE(accessibleOrder(), unmoved(6));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestArranging::dragOfEntriesNotOursIsRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("another playlist's entries") << u"other"_s;
    // What another program could offer: it sees only the data our drags carry,
    // and may guess from our process id.
    QTest::newRow("a copy of this list's own drag") << u"copy"_s;
    QTest::newRow("our type with marks of process id and count") << u"guessed"_s;
}

// Entries dragged from elsewhere are no files and not ours to move: no drag is
// taken, no row moves and no step is recorded.
void TestArranging::dragOfEntriesNotOursIsRefused()
{
    QFETCH(QString, source);
    fill(3);
    // The format name is asked of the playlist, so a guessed drag bears the right type and has to
    // be refused for its content.
    const QString type = playlist().mimeTypes().constFirst();
    std::vector<std::unique_ptr<QMimeData>> drags;
    if (source == u"other"_s) {
        // This second playlist ends with the block, while its drag data stays in drags and is
        // offered after the list is gone.
        Playlist other;
        other.setEntries(numbered(3));
        drags.emplace_back(other.mimeData({other.index(0)}));
    } else if (source == u"copy"_s) {
        // Each format is copied byte for byte, so the copy differs from the real drag in being
        // another object. The bytes alone must not be enough to pass as our own.
        const std::unique_ptr<QMimeData> own(playlist().mimeData({playlist().index(0)}));
        auto& copy = drags.emplace_back(std::make_unique<QMimeData>());
        for (const QString& format : own->formats())
            copy->setData(format, own->data(format));
    } else {
        const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
        // The guesses read "pid.1 0" to "pid.64 0", with the real process id in front.
        for (int made = 1; made <= 64; ++made)
            drags.emplace_back(std::make_unique<QMimeData>())
                ->setData(type, pid + '.' + QByteArray::number(made) + " 0");
    }
    const QPoint at = spot(u"below 2"_s);
    for (const auto& data : drags) {
        // All three events are sent even though the first is refused. In a real drag a refused
        // enter could hide what the later handlers do, so each has to refuse by itself.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list1().viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list1().viewport(), &move);
        QVERIFY(!move.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(list1().viewport(), &drop);
        QVERIFY(!drop.isAccepted());
    }
    // A move might be queued and not made at once; handling events first keeps the checks below
    // from passing too early.
    QCoreApplication::processEvents();
    QVERIFY(!marker().isVisible());
    QCOMPARE(playlist().entries(), numbered(3));
    QVERIFY(!playlist().history().canUndo());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

// A long list: the entry reaches a place that was out of sight when the drag began.
void TestArranging::holdingADragNearTheBottomScrolls()
{
    fill(300);
    pickRows({0});
    std::unique_ptr<QMimeData> data(
        playlist().mimeData(list1().selectionModel()->selectedIndexes()));
    QWidget* viewport = list1().viewport();
    // Two pixels above the bottom edge, close enough for the list to scroll during a drag.
    const QPoint at(10, viewport->height() - 2);
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &move);
    QScrollBar& bar = *list1().verticalScrollBar();
    // Just one move event was sent, so the list has to go on scrolling by itself while this wait
    // handles events.
    QTRY_VERIFY_WITH_TIMEOUT(list1().indexAt(QPoint(10, 0)).row() >= 50, 20000);
    QVERIFY(marker().isVisible());

    // The landing place is worked out right before the drop, with no events handled in between, so
    // the list cannot scroll on meanwhile. The upper half of a row means before it, the lower half
    // after it.
    const QModelIndex under = list1().indexAt(at);
    const int landing = under.row() + (at.y() < list1().visualRect(under).center().y() ? 0 : 1);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &drop);
    QVERIFY(!marker().isVisible());
    // Kept before the next wait, which gives a scroll that is still running the time to move the
    // bar.
    const int scrolled = bar.value();
    // Entry 0 lay above the landing place, and taking it out shifts the rows below it up by one: a
    // drop at boundary 80 leaves it at position 79.
    QTRY_COMPARE(playlist().entry(landing - 1), "/m/0.mp3"_ba);
    QCOMPARE(playlist().count(), 300);
    QCOMPARE(playlist().selection().selectedPositions(), QList<int>{landing - 1});
    QCOMPARE(bar.value(), scrolled); // the drop ended the scroll
}

void TestArranging::altUpAndDownMoveTheSelection_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<int>("steps"); // a key that moves nothing is no step

    const QString same = u"0 1 2 3 4 5"_s;
    QTest::newRow("Alt+Up") << u"3"_s << u"Alt+Up"_s << u"0 1 3 2 4 5"_s << u"2"_s << 1;
    // From position 2 the first two presses lead to 1 and then 0. The other two move nothing and
    // record nothing, so there are 2 steps for 4 presses.
    QTest::newRow("Alt+Up repeated past the top")
        << u"2"_s << u"Alt+Up Alt+Up Alt+Up Alt+Up"_s << u"2 0 1 3 4 5"_s << u"0"_s << 2;
    QTest::newRow("Alt+Up at the top") << u"0"_s << u"Alt+Up"_s << same << u"0"_s << 0;
    QTest::newRow("Alt+Down at the end") << u"5"_s << u"Alt+Down"_s << same << u"5"_s << 0;
    QTest::newRow("Alt+Down of two apart")
        << u"1 3"_s << u"Alt+Down"_s << u"0 2 1 4 3 5"_s << u"2 4"_s << 1;
    // The selection moves as a whole or not at all: entry 5 has no room below it, so entry 1 stays
    // too.
    QTest::newRow("Alt+Down of two, one at the end")
        << u"5 1"_s << u"Alt+Down"_s << same << u"1 5"_s << 0;
    // Opposite moves do not cancel out in the history; the order is the old one, but both steps
    // are there to undo.
    QTest::newRow("down and back up") << u"4"_s << u"Alt+Down Alt+Up"_s << same << u"4"_s << 2;
}

void TestArranging::altUpAndDownMoveTheSelection()
{
    QFETCH(QString, rows);
    QFETCH(QString, keys);
    QFETCH(QString, order);
    QFETCH(QString, selectedAfter);
    QFETCH(int, steps);

    fill(6);
    pickRows(positions(rows));
    for (const QString& key : keys.split(u' '))
        press(key);

    QCOMPARE(accessibleOrder(), order.split(u' '));
    QCOMPARE(playlist().selection().selectedPositions(), positions(selectedAfter));
    const QAction* undo = m_fx->window().findChild<QAction*>(u"undoAction"_s);
    QCOMPARE(undo->text(), steps > 0 ? u"Undo Move"_s : u"Undo"_s);
    // Undo has to be enabled before each of the expected steps and disabled after the last, so
    // both a missing and an extra step fail.
    for (int step = 0; step < steps; ++step) {
        QVERIFY(undo->isEnabled());
        press(u"Ctrl+Z"_s);
    }
    QVERIFY(!undo->isEnabled());
    QCOMPARE(accessibleOrder(), unmoved(6));
}

void TestArranging::removingSeveralIsOneStep_data()
{
    QTest::addColumn<QStringList>("picks"); // "click N", "ctrl N", "shift N", or keys
    QTest::addColumn<QString>("remove");    // the button or the key
    QTest::addColumn<QString>("left");

    QTest::newRow("<- of a Ctrl+click selection")
        << QStringList{u"click 1"_s, u"ctrl 3"_s, u"ctrl 4"_s} << u"removebut1"_s << u"0 2 5"_s;
    QTest::newRow("Delete of a Shift+click range")
        << QStringList{u"click 1"_s, u"shift 3"_s} << u"Delete"_s << u"0 4 5"_s;
    QTest::newRow("<- of a range taken with Shift+Down")
        << QStringList{u"click 2"_s, u"Shift+Down"_s, u"Shift+Down"_s} << u"removebut1"_s
        << u"0 1 5"_s;
    // An empty string stands for an empty list; the test skips empty parts when it splits it.
    QTest::newRow("Delete after Ctrl+A")
        << QStringList{u"click 0"_s, u"Ctrl+A"_s} << u"Delete"_s << QString();
    // Rows 0 to 2 are selected and row 1 is taken out again, so only 0 and 2 are removed and 1 3 4
    // 5 stay.
    QTest::newRow("Ctrl+click takes one back out of the selection")
        << QStringList{u"click 0"_s, u"shift 2"_s, u"ctrl 1"_s} << u"Delete"_s << u"1 3 4 5"_s;
}

void TestArranging::removingSeveralIsOneStep()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, remove);
    QFETCH(QString, left);

    fill(6);
    for (const QString& pick : picks) {
        const QStringList words = pick.split(u' ');
        // A pick of one word is a key such as "Ctrl+A"; a pick of two words is a kind of click and
        // a row number.
        if (words.size() == 1) {
            press(pick);
            continue;
        }
        const Qt::KeyboardModifiers modifiers = words[0] == u"ctrl"_s    ? Qt::ControlModifier
                                                : words[0] == u"shift"_s ? Qt::ShiftModifier
                                                                         : Qt::NoModifier;
        const QPoint at = list1().visualRect(playlist().index(words[1].toInt())).center();
        QTest::mouseClick(list1().viewport(), Qt::LeftButton, modifiers, at);
    }
    if (remove == u"Delete"_s)
        press(remove);
    else
        m_fx->click("removebut1");

    QCOMPARE(accessibleOrder(), left.split(u' ', Qt::SkipEmptyParts));
    QVERIFY(playlist().selection().selectedPositions().isEmpty());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
    // One press has to bring back all the removed entries together, and one redo has to take them
    // all away again.
    press(u"Ctrl+Z"_s);
    QCOMPARE(accessibleOrder(), unmoved(6));
    press(u"Ctrl+Shift+Z"_s);
    QCOMPARE(accessibleOrder(), left.split(u' ', Qt::SkipEmptyParts));
}

void TestArranging::undoAndRedoKeysWorkFromAnyControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("redo");

    QTest::newRow("in the playlist, Ctrl+Shift+Z") << u"List1"_s << u"Ctrl+Shift+Z"_s;
    QTest::newRow("in the playlist, Ctrl+Y") << u"List1"_s << u"Ctrl+Y"_s;
    QTest::newRow("in the file list") << u"File1"_s << u"Ctrl+Y"_s;
    QTest::newRow("in the folder list") << u"Dir1"_s << u"Ctrl+Shift+Z"_s;
    QTest::newRow("on a button") << u"sortbut1"_s << u"Ctrl+Y"_s;
}

void TestArranging::undoAndRedoKeysWorkFromAnyControl()
{
    QFETCH(QString, focus);
    QFETCH(QString, redo);

    // The sort is the only step in the history, since the entries themselves are set without one.
    playlist().setEntries(inOrder(u"3 1 2 0"_s));
    m_fx->click("sortbut1");
    QCOMPARE(playlist().entries(), numbered(4));
    QWidget* target = control(m_fx->window(), focus.toLatin1().constData());
    target->setFocus();

    // The key goes to the control that has the focus, so this works only if the shortcut holds for
    // the whole window and the control does not use up the key itself.
    press(u"Ctrl+Z"_s, target);
    QCOMPARE(playlist().entries(), inOrder(u"3 1 2 0"_s));
    press(u"Ctrl+Z"_s, target); // nothing left to undo: nothing happens
    QCOMPARE(playlist().entries(), inOrder(u"3 1 2 0"_s));
    // There is one step to redo, so the second press below must leave the sorted list as it is.
    press(redo, target);
    QCOMPARE(playlist().entries(), numbered(4));
    press(redo, target);
    QCOMPARE(playlist().entries(), numbered(4));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

QTEST_MAIN(TestArranging)
#include "tst_arranging.moc"
