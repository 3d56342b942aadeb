/*
 * Exercises a loaded and shown borderless window through mouse events and button clicks, checking
 * where it and its controls end up. init builds everything for each row, in the order environment,
 * settings, dialogs, instance, window, and cleanup takes the window away first. The drag tests
 * send events to the title artwork with sendMouse, using screen positions from onTitle. The dialog
 * tests queue an answer that inspects the dialog while it is open, and the last tests look at
 * painted pixels and at when artwork is drawn.
 */
#include "dialogs/frmAbout.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/frmCadenzo.h"
#include "platform/ArtworkPicture.h"
#include "seams/SingleInstance.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A mouse event at `global` on the screen, as the window system would deliver it to `target`.
void sendMouse(QWidget& target, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The local position is worked out from the screen position at the moment of sending, so it
    // stays right after an earlier move has shifted the window. sendEvent delivers at once, and
    // callers can check the result on the next line.
    QMouseEvent event(type, target.mapFromGlobal(QPointF(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace

// The borderless window's own chrome through the real window: the title
// artwork's drag and minimise, the compact view and the About dialog.
class TestWindowChrome : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftDragMovesByTheMouseTravel_data();
    void leftDragMovesByTheMouseTravel();
    void rightPressMinimises();
    void otherButtonsDoNotMove_data();
    void otherButtonsDoNotMove();
    void compactViewPlacesControls_data();
    void compactViewPlacesControls();
    void compactViewKeepsPlaylistAndBrowser();
    void aboutOpensOnFirstTabAndClosesOnOk();
    void aboutOkTextColour_data();
    void aboutOkTextColour();
    void setupIsOwnedByTheWindow();
    void artworkIsDrawnWhenFirstShown();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<RecordingEnd> m_end;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<frmCadenzo> m_window;

    QWidget& title() { return *control(*m_window, "Image1"); }
    // The point moves with the window. A drag test therefore takes it once at the press and adds
    // its travel to that fixed point.
    QPoint onTitle() { return title().mapToGlobal(QPoint(120, 50)); }
};

void TestWindowChrome::init()
{
    m_env = std::make_unique<TestEnvironment>();
    const QString driveC = m_env->makeDrive('c');
    writeFile(driveC + u"/one.mp3"_s, "x");
    m_env->writeSettings("[Play]\r\nPlayer=/p\r\nDrive=c\r\n");
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_end = std::make_unique<RecordingEnd>();
    m_instance = std::make_unique<SingleInstance>();
    m_window = std::make_unique<frmCadenzo>(Services{*m_dialogs, *m_end}, *m_instance);
    QVERIFY(m_window->load());
    m_window->show();
    // Leaves room around the window for the drags: the farthest left and up are 25 and 12 pixels,
    // to (175, 138) from here.
    m_window->move(200, 150);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestWindowChrome::cleanup()
{
    // Checked after every test, so a queued answer whose dialog never opened fails the test that
    // queued it.
    QCOMPARE(m_dialogs->unusedAnswers(), 0);
    m_window.reset();
    m_instance.reset();
    m_env.reset();
}

void TestWindowChrome::leftDragMovesByTheMouseTravel_data()
{
    QTest::addColumn<QList<QPoint>>("travel"); // from the press point, one entry per move
    QTest::newRow("one step") << QList<QPoint>{{30, 20}};
    QTest::newRow("several steps") << QList<QPoint>{{5, 0}, {40, -12}, {-25, 60}};
    QTest::newRow("fractions of a step") << QList<QPoint>{{1, 1}, {2, 1}, {3, 3}};
}

// The window must follow the distance from the press, not the sum of the moves. From (200, 150)
// the three steps lead to (205, 150), (240, 138) and (175, 210); adding them up would end at (220,
// 198).
void TestWindowChrome::leftDragMovesByTheMouseTravel()
{
    QFETCH(QList<QPoint>, travel);
    const QPoint start = m_window->pos();
    const QPoint press = onTitle();
    sendMouse(title(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& step : travel) {
        sendMouse(title(), QEvent::MouseMove, press + step, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(m_window->pos(), start + step);
    }
    // Released: the mouse goes on alone.
    const QPoint end = m_window->pos();
    sendMouse(title(), QEvent::MouseButtonRelease, press + travel.last(), Qt::LeftButton,
              Qt::NoButton);
    // The pointer goes on with no button held. If the release had not ended the drag, the window
    // would jump to 90, 90 from its start.
    sendMouse(title(), QEvent::MouseMove, press + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    QCOMPARE(m_window->pos(), end);
    QVERIFY(!m_window->isMinimized());
}

// The press alone minimises, without waiting for the release. A move with the right button still
// down must not be taken for a drag.
void TestWindowChrome::rightPressMinimises()
{
    const QPoint start = m_window->pos();
    sendMouse(title(), QEvent::MouseButtonPress, onTitle(), Qt::RightButton, Qt::RightButton);
    QVERIFY(m_window->isMinimized());
    sendMouse(title(), QEvent::MouseMove, onTitle() + QPoint(30, 30), Qt::NoButton,
              Qt::RightButton);
    QCOMPARE(m_window->pos(), start);
}

// Buttons are passed as int because the held ones can be a combination. The first two rows start
// as a proper left drag and then have a second button down during the move.
void TestWindowChrome::otherButtonsDoNotMove_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("held"); // while moving
    QTest::newRow("left and right held")
        << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton);
    QTest::newRow("left and middle held")
        << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::MiddleButton);
    QTest::newRow("middle") << int(Qt::MiddleButton) << int(Qt::MiddleButton);
    QTest::newRow("back button") << int(Qt::BackButton) << int(Qt::BackButton);
    QTest::newRow("no button") << int(Qt::NoButton) << int(Qt::NoButton);
}

void TestWindowChrome::otherButtonsDoNotMove()
{
    QFETCH(int, pressed);
    QFETCH(int, held);
    const QPoint start = m_window->pos();
    // In the row without a button there is no press to send, and only the move is tried.
    if (pressed != Qt::NoButton)
        sendMouse(title(), QEvent::MouseButtonPress, onTitle(), Qt::MouseButton(pressed),
                  Qt::MouseButtons(pressed));
    sendMouse(title(), QEvent::MouseMove, onTitle() + QPoint(40, 25), Qt::NoButton,
              Qt::MouseButtons(held));
    QCOMPARE(m_window->pos(), start);
    QVERIFY(!m_window->isMinimized());
}

// Hidden controls keep their full place in the compact column. List1 grows to the left: 280 + 305
// and 8 + 577 both come to 585.
void TestWindowChrome::compactViewPlacesControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("full"); // pixels: twips / 15
    QTest::addColumn<QRect>("compact");
    QTest::addColumn<bool>("shownWhenCompact");

    auto row = [](const char* name, QRect full, QRect compact, bool shown) {
        QTest::newRow(name) << QString::fromLatin1(name) << full << compact << shown;
    };
    row("List1", {280, 104, 305, 327}, {8, 104, 577, 327}, true);
    row("resizebut1", {280, 432, 25, 17}, {8, 432, 25, 17}, true);
    row("loadbut1", {16, 56, 49, 41}, {16, 56, 49, 41}, true);
    row("playbut1", {336, 56, 49, 41}, {336, 56, 49, 41}, true);
    row("closebut1", {528, 56, 49, 41}, {528, 56, 49, 41}, true);
    row("File1", {8, 104, 265, 132}, {8, 104, 265, 132}, false);
    row("Dir1", {8, 264, 265, 141}, {8, 264, 265, 141}, false);
    row("Drive1", {8, 408, 265, 21}, {8, 408, 265, 21}, false);
    row("addbut1", {16, 240, 25, 17}, {16, 240, 25, 17}, false);
    row("addall1", {56, 240, 25, 17}, {56, 240, 25, 17}, false);
    row("removebut1", {200, 240, 25, 17}, {200, 240, 25, 17}, false);
    row("clearbut1", {240, 240, 25, 17}, {240, 240, 25, 17}, false);
}

// Clicks the button twice, so each row checks the way into the compact view and the way back to
// the exact full place.
void TestWindowChrome::compactViewPlacesControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, full);
    QFETCH(QRect, compact);
    QFETCH(bool, shownWhenCompact);
    QWidget* widget = control(*m_window, name.toLatin1().constData());
    auto* resize = control<QAbstractButton>(*m_window, "resizebut1");
    QWidget* list1 = control(*m_window, "List1");
    QCOMPARE(resize->text(), u"<---"_s); // it starts in the full view

    click(*m_window, "resizebut1");
    QCOMPARE(widget->geometry(), compact);
    // isVisible() is true only when the window is shown too, which init has made sure of.
    QCOMPARE(widget->isVisible(), shownWhenCompact);
    QCOMPARE(resize->text(), u"--->"_s);
    QCOMPARE(resize->accessibleName(), u"--->"_s);
    // QRect::right() is x + width - 1, so 280 + 305 - 1 in the full view and 8 + 577 - 1 in the
    // compact one both give 584.
    QCOMPARE(list1->geometry().right(), 584); // the playlist's right edge stays put

    click(*m_window, "resizebut1");
    QCOMPARE(widget->geometry(), full);
    QVERIFY(widget->isVisible());
    QCOMPARE(resize->text(), u"<---"_s);
}

// Changing the view must not touch the data: 2 entries with index 1 selected before the click, and
// the same after it.
void TestWindowChrome::compactViewKeepsPlaylistAndBrowser()
{
    m_window->context().playlist.append("/music/a.mp3");
    m_window->context().playlist.append("/music/b.mp3");
    m_window->context().playlist.selection().selectOnly(1);
    click(*m_window, "resizebut1");
    QCOMPARE(m_window->context().playlist.count(), 2);
    QCOMPARE(m_window->context().playlist.selection().selected(), 1);

    // The hidden browser still follows its folder, for the commands that use it.
    const QString sub = QString::fromUtf8(m_window->browser().driveRoot()) + u"/sub"_s;
    QVERIFY(QDir().mkdir(sub));
    writeFile(sub + u"/two.mp3"_s, "x");
    // The folder is set through the browser itself, since Dir1 is hidden. File1 must then hold
    // just the new folder's file and no longer one.mp3.
    QVERIFY(m_window->browser().setFolder(QFile::encodeName(sub)).ok());
    auto* file1 = control<QListWidget>(*m_window, "File1");
    QVERIFY(file1->isHidden());
    QCOMPARE(file1->count(), 1);
    QCOMPARE(file1->item(0)->text().trimmed(), u"two.mp3"_s);
}

// The checks run inside the answer, while the dialog is open. A failed one leaves the answer
// early, so checked stays false and the test also notices an answer that was never run.
void TestWindowChrome::aboutOpensOnFirstTabAndClosesOnOk()
{
    bool checked = false;
    m_dialogs->answerModal([&](QDialog& about) {
        QCOMPARE(about.objectName(), u"frmAbout"_s);
        QCOMPARE(about.windowTitle(), u"About Cadenzo"_s);
        QCOMPARE(about.parentWidget(), m_window.get());
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about.size(), QSize(440, 403));
        QCOMPARE(about.frameGeometry().center(), m_window->geometry().center());
        QCOMPARE(control(about, "axButton1")->geometry(), QRect(352, 344, 73, 49));
        auto* tabs = control<QTabWidget>(about, "SSTab1");
        QCOMPARE(tabs->geometry(), QRect(8, 64, 417, 273));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), u"Cadenzo"_s);
        QCOMPARE(tabs->tabText(1), u"Creator"_s);
        QCOMPARE(tabs->tabText(2), u"Declaration"_s);
        QCOMPARE(tabs->currentIndex(), 0);

        // The artwork is the main window's but moves nothing here.
        QWidget* artwork = control(about, "Image1");
        const QPoint at = about.pos();
        // The same left press and move that drag the main window, here over 40 pixels each way,
        // must leave the dialog where it is.
        sendMouse(*artwork, QEvent::MouseButtonPress, artwork->mapToGlobal(QPoint(50, 20)),
                  Qt::LeftButton, Qt::LeftButton);
        sendMouse(*artwork, QEvent::MouseMove, artwork->mapToGlobal(QPoint(90, 60)), Qt::NoButton,
                  Qt::LeftButton);
        QCOMPARE(about.pos(), at);

        click(about, "axButton1");
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
        checked = true;
    });
    // The click opens the dialog and returns after the answer has closed it, so checked can be
    // tested straight away.
    click(*m_window, "aboutbut1");
    QVERIFY(checked);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().constFirst().dialogName, u"frmAbout"_s);
}

void TestWindowChrome::aboutOkTextColour_data()
{
    QTest::addColumn<int>("state"); // besides enabled
    QTest::addColumn<QString>("text");
    QTest::newRow("resting") << int(QStyle::State_None) << u"white"_s;
    QTest::newRow("focused") << int(QStyle::State_HasFocus) << u"white"_s;
    QTest::newRow("under the mouse") << int(QStyle::State_MouseOver) << u"highlight"_s;
    QTest::newRow("focused, under the mouse")
        << int(QStyle::State_HasFocus | QStyle::State_MouseOver) << u"highlight"_s;
    QTest::newRow("pressed") << int(QStyle::State_Sunken) << u"black"_s;
}

// Draws the OK button into an image with a made-up state, so hover and focus can be tested without
// a real pointer, and then finds the text colour from the pixels.
void TestWindowChrome::aboutOkTextColour()
{
    QFETCH(int, state);
    frmAbout about(m_window.get());
    auto* ok = control<QPushButton>(about, "axButton1");
    QStyleOptionButton option;
    option.initFrom(ok);
    option.text = ok->text();
    // Replaces the whole state that initFrom filled in, so the button's real focus or a pointer
    // resting on it cannot affect the picture.
    option.state = QStyle::State_Enabled | QStyle::State(state);
    QImage painted(ok->size(), QImage::Format_RGB32);
    {
        // The painter lives in its own block, so it has finished with the image before the pixels
        // are read.
        QPainter painter(&painted);
        ok->style()->drawControl(QStyle::CE_PushButton, &option, &painter, ok);
    }
    // The text is the pixel inside the border that stands out most from the face.
    const QRect inside = painted.rect().adjusted(2, 2, -2, -2);
    // The corner just inside the 2-pixel border is taken as the face colour, which holds as long
    // as no text reaches it.
    const QColor face = painted.pixelColor(inside.topLeft());
    // The sum of the three channel differences, from 0 for equal colours to 765 between black and
    // white.
    auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    // Starting from the face gives distance 0, so any differing pixel replaces it. On a tie the
    // earlier pixel stays.
    QColor text = face;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (distance(painted.pixelColor(x, y), face) > distance(text, face))
                text = painted.pixelColor(x, y);
        }
    }
    const QList<std::pair<QString, QColor>> named = {
        {u"white"_s, Qt::white}, {u"highlight"_s, QColor(0, 192, 0)}, {u"black"_s, Qt::black}};
    // Smoothed letters may not reach the pure colour, so the nearest name counts. A pixel of (10,
    // 180, 10) is 32 from the highlight, 200 from black and 565 from white, and is called
    // highlight.
    auto nearest = std::min_element(named.cbegin(), named.cend(), [&](auto& a, auto& b) {
        return distance(a.second, text) < distance(b.second, text);
    });
    QTEST(nearest->first, "text");
}

// The parent is noted while the dialog is open. Cancelling Setup from the button does not call the
// recorded end, unlike cancelling it in a first run.
void TestWindowChrome::setupIsOwnedByTheWindow()
{
    QWidget* owner = nullptr;
    m_dialogs->answerModal([&](QDialog& setup) {
        owner = setup.parentWidget();
        click(setup, "axButton1");
    });
    click(*m_window, "setupbut1");
    QCOMPARE(owner, m_window.get());
    QCOMPARE(m_end->calls(), 0);
}

void TestWindowChrome::artworkIsDrawnWhenFirstShown()
{
    // This second window is neither loaded nor shown. It can share m_instance with the first, and
    // its pictures must not have been drawn just by being built.
    frmCadenzo hidden(Services{*m_dialogs, *m_end}, *m_instance);
    auto pictures = hidden.findChildren<ArtworkPicture*>();
    QCOMPARE(pictures.size(), 2); // the background and Image1
    for (ArtworkPicture* picture : pictures)
        QVERIFY(!picture->isRendered());

    pictures = m_window->findChildren<ArtworkPicture*>();
    QCOMPARE(pictures.size(), 2);
    // Drawing may come a little after the window is exposed, so each picture is given time to
    // finish.
    for (ArtworkPicture* picture : pictures)
        QTRY_VERIFY(picture->isRendered());

    // To a screen reader the title artwork is a named picture.
    QAccessibleInterface* artwork = QAccessible::queryAccessibleInterface(&title());
    QVERIFY(artwork);
    QCOMPARE(artwork->role(), QAccessible::Graphic);
    QCOMPARE(artwork->text(QAccessible::Name), u"Cadenzo"_s);
}

QTEST_MAIN(TestWindowChrome)
#include "tst_windowchrome.moc"
