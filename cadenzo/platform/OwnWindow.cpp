#include "platform/OwnWindow.h"

#include "platform/Artwork.h"
#include "platform/ArtworkPicture.h"
#include "platform/CaptionFit.h"
#include "platform/Look.h"
#include "platform/TitleArtwork.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// Gives the window the program icon once its first picture is on screen:
// reading and handing over the icon's four sizes is a good part of what a
// window costs before that, and the window system takes an icon that comes
// a moment after the window as well. A window that is shown but not exposed
// (started minimized) has it after kUnexposedWait, for its taskbar entry.
class IconAfterFirstPaint : public QObject {
public:
    static constexpr std::chrono::milliseconds kUnexposedWait{500};

    explicit IconAfterFirstPaint(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
        m_unexposed.setSingleShot(true);
        m_unexposed.setInterval(kUnexposedWait);
        connect(&m_unexposed, &QTimer::timeout, this, &IconAfterFirstPaint::give);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The platform window is made just before the widget is first shown.
        if (watched == &m_window && event->type() == QEvent::Show && m_window.windowHandle()) {
            m_window.removeEventFilter(this);
            m_window.windowHandle()->installEventFilter(this);
            m_unexposed.start();
        }
        // The widget paints while this exposure is handled, so what is asked
        // for now comes after the picture.
        if (watched == m_window.windowHandle() && event->type() == QEvent::Expose &&
            m_window.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            m_unexposed.stop();
            QMetaObject::invokeMethod(this, &IconAfterFirstPaint::give, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void give()
    {
        if (QWindow* handle = m_window.windowHandle())
            handle->removeEventFilter(this);
        m_window.setWindowIcon(artwork::programIcon());
        deleteLater();
    }

    QWidget& m_window;
    QTimer m_unexposed;
};

} // namespace

void buildOwnWindow(QWidget& window, const WindowDesign& design)
{
    window.setObjectName(QString::fromLatin1(design.name));
    window.setWindowTitle(design.caption);
    new IconAfterFirstPaint(window);
    window.setFixedSize(fromTwips(design.twips.width()), fromTwips(design.twips.height()));
    window.setFont(look::font(design.fontSize));
    new CaptionFit(window);
    if (design.background.isEmpty())
        return;
    look::styleWhiteOnBlack(window);
    // The first child, so every control is drawn over it; mouse presses go to the window.
    auto* background = new ArtworkPicture(design.background, &window);
    background->setObjectName(u"Background"_s);
    background->setGeometry(window.rect());
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    background->lower();
}

void centreOnOwner(QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QPoint centre = owner    ? owner->frameGeometry().center()
                          : screen ? screen->availableGeometry().center()
                                   : QPoint();
    // Placed by its inside, which is known before it is shown: a frame the
    // window system adds later goes round it.
    window.setGeometry(QRect(centre - window.rect().center(), window.size()));
}

TitleArtwork* addTitleArtwork(QWidget& window, const QRect& place)
{
    auto* title = new TitleArtwork(&window);
    title->setGeometry(place);
    return title;
}
