/*
 * Checks that no visible button or label text is cut off when the application runs at twice the
 * usual scale. main() sets the scale before it creates the application, and init() confirms that
 * the window took it up. Each test then hands a window or dialog to checkCaptions(), which renders
 * it and fails with the list of captions that cutCaptions() found too large. Dialogs are measured
 * from a handler that is registered before the dialog opens.
 */
#include "BrowserFixture.h"
#include "dialogs/frmtag.h"
#include "support/Controls.h"
#include "support/EnvironmentGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A push button loses part of its area to the frame and padding its style draws, so the style is
// asked for what is left; other buttons use their contents rectangle. The style works from the
// option's rectangle and state, which initFrom() copies from the button.
QRect textRoom(const QAbstractButton& button)
{
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    return button.contentsRect();
}

// Each visible caption of `window`, where its text does not fit its room.
QStringList cutCaptions(const QWidget& window)
{
    QStringList cut;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Widgets on a tab page that is not current are not visible and are passed over here,
        // which is why the About test visits each tab.
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const QFontMetrics metrics = button->fontMetrics();
        const QRect room = textRoom(*button);
        // Text and room are both in logical pixels, so the scale does not enter. A caption exactly
        // as wide as its room fits; one pixel more is reported.
        if (metrics.horizontalAdvance(button->text()) > room.width() ||
            metrics.height() > room.height())
            cut.append(u"%1: %2 needs %3x%4 in %5x%6"_s.arg(button->objectName(), button->text())
                           .arg(metrics.horizontalAdvance(button->text()))
                           .arg(metrics.height())
                           .arg(room.width())
                           .arg(room.height()));
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // With word wrap the text is broken at the room's width, so a long text shows up as too
        // much height: three lines of 15 need 45 and do not fit a label 30 high. Without it, the
        // width grows instead.
        const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            cut.append(u"%1: %2 needs %3x%4 in %5x%6"_s.arg(label->objectName(), label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height()));
    }
    return cut;
}

// Rendered at the screen's scale, then measured.
void checkCaptions(QWidget& window)
{
    const QPixmap picture = window.grab();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    // A window of 400 by 300 must give a picture of 800 by 600.
    QCOMPARE(picture.size(), window.size() * 2);
    const QStringList cut = cutCaptions(window);
    // A failed check returns from this function only, so a caller looping over tabs still goes on
    // to the next one.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

} // namespace

// The windows keep their layout on a screen of twice the usual density.
class TestHighDensity : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindow();
    void setup();
    void aboutOnEveryTab();
    void tagEditor();

private:
    std::unique_ptr<BrowserFixture> m_fx;
};

void TestHighDensity::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_fx->env().makeDrive('c');
    // Without this, a scale that never took effect would let the tests pass at normal density.
    QCOMPARE(m_fx->window().devicePixelRatio(), 2.0);
}

void TestHighDensity::cleanup()
{
    m_fx.reset();
}

void TestHighDensity::mainWindow()
{
    checkCaptions(m_fx->window());
}

void TestHighDensity::setup()
{
    m_fx->dialogs().answerModal([](QDialog& dialog) { checkCaptions(dialog); });
    m_fx->click("setupbut1");
    // The captions are checked only inside the handler, so a click that opened nothing would
    // otherwise pass unnoticed.
    QCOMPARE(m_fx->dialogs().shown().size(), 1);
}

void TestHighDensity::aboutOnEveryTab()
{
    m_fx->dialogs().answerModal([](QDialog& dialog) {
        auto* tabs = control<QTabWidget>(dialog, "SSTab1");
        QVERIFY(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Switching the page makes its captions visible, and so measurable, before the check.
            tabs->setCurrentIndex(tab);
            checkCaptions(dialog);
        }
    });
    m_fx->click("aboutbut1");
    QCOMPARE(m_fx->dialogs().shown().size(), 1);
}

void TestHighDensity::tagEditor()
{
    const QString song = m_fx->env().root() + u"/song.mp3"_s;
    writeFile(song, QByteArray(200, 'x'));
    m_fx->dialogs().answerModal([](QDialog& dialog) { checkCaptions(dialog); });
    // The editor is opened directly, with the main window as parent, and not through a button as
    // the other dialogs are.
    ShowTagEditor(QFile::encodeName(song), m_fx->dialogs(), &m_fx->window());
    QCOMPARE(m_fx->dialogs().shown().size(), 1);
}

// The scale is the screen's, so it is set before the application starts.
int main(int argc, char** argv)
{
    EnvironmentGuard variables;
    variables.set("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDensity test;
    // The result is the number of failed tests, so the process exits with 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdensity.moc"
