#include "OwnWindow.h"

#include "Artwork.h"
#include "ArtworkPicture.h"
#include "CaptionFit.h"
#include "Look.h"
#include "TitleArtwork.h"
#include "Twips.h"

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

TitleArtwork* addTitleArtwork(QWidget& window, const QRect& place)
{
    auto* title = new TitleArtwork(&window);
    title->setGeometry(place);
    return title;
}
