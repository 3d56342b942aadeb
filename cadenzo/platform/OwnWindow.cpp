#include "platform/OwnWindow.h"

#include "platform/Artwork.h"
#include "platform/ArtworkPicture.h"
#include "platform/CaptionFit.h"
#include "platform/Look.h"
#include "platform/TitleArtwork.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

void buildOwnWindow(QWidget& window, const WindowDesign& design)
{
    window.setObjectName(QString::fromLatin1(design.name));
    window.setWindowTitle(design.caption);
    window.setWindowIcon(artwork::programIcon());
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
