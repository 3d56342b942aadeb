#include "platform/Artwork.h"
#include "platform/OwnWindow.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

// A window of ours takes the program icon only after its first picture is on
// screen, so that reading the icon does not hold the window back.
class TestOwnWindow : public QObject {
    Q_OBJECT

private slots:
    void iconComesAfterTheFirstPaint_data();
    void iconComesAfterTheFirstPaint();
    void unexposedWindowHasTheIconSoon();
};

namespace {

bool hasProgramIcon(const QWidget& window)
{
    return window.windowIcon().cacheKey() == artwork::programIcon().cacheKey();
}

// The paints of `window` and of its controls, and the changes of the
// window's icon to the program icon, in the order they come.
class EventOrder : public QObject {
public:
    explicit EventOrder(QWidget& window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~EventOrder() override { qApp->removeEventFilter(this); }

    QList<QEvent::Type> seen;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == &m_window &&
            (type == QEvent::Paint ||
             (type == QEvent::WindowIconChange && widget == &m_window && hasProgramIcon(m_window))))
            seen.append(type);
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void TestOwnWindow::iconComesAfterTheFirstPaint_data()
{
    QTest::addColumn<int>("shows");
    QTest::newRow("shown once") << 1;
    QTest::newRow("shown, hidden and shown again") << 2;
}

void TestOwnWindow::iconComesAfterTheFirstPaint()
{
    QFETCH(int, shows);
    QWidget window;
    buildOwnWindow(window, {"frmTest", u"Test"_s, {3000, 2000}, 8.25, {}});
    EventOrder order(window);
    QVERIFY(!hasProgramIcon(window));

    qsizetype iconChanges = -1;
    for (int i = 0; i < shows; ++i) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(hasProgramIcon(window));
        if (iconChanges < 0)
            iconChanges = order.seen.count(QEvent::WindowIconChange);
        window.hide();
    }
    QVERIFY(order.seen.contains(QEvent::Paint));
    QCOMPARE_LT(order.seen.indexOf(QEvent::Paint), order.seen.indexOf(QEvent::WindowIconChange));
    // Given once: showing the window again sets nothing.
    QCOMPARE(iconChanges, 1);
    QCOMPARE(order.seen.count(QEvent::WindowIconChange), iconChanges);
}

// Shown but never exposed, as a window started minimized may be: its taskbar
// entry still has the program icon, after a short wait.
void TestOwnWindow::unexposedWindowHasTheIconSoon()
{
    QWidget window;
    buildOwnWindow(window, {"frmTest", u"Test"_s, {3000, 2000}, 8.25, {}});
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    QVERIFY(!window.windowHandle() || !window.windowHandle()->isExposed());
    QVERIFY(!hasProgramIcon(window));
    QTRY_VERIFY(hasProgramIcon(window));
}

QTEST_MAIN(TestOwnWindow)
#include "tst_ownwindow.moc"
