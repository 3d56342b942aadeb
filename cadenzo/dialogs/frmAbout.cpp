/*
 * Builds a fixed-layout dialog with title artwork, an OK button and three tabs of text. The
 * constructor sets up the window first, then buildControls() fills it, and centring comes last.
 * addTab() makes a page and addLabel() puts text on it, so each page must exist before its labels.
 * Everything is owned through Qt parents, and nothing is kept in members.
 */
#include "dialogs/frmAbout.h"

#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kTahoma = u"Tahoma"_s;
const QString kVerdana = u"Verdana"_s;

// Works on a copy of the label's palette and sets it back, so only this label's text changes
// colour and its other colours stay.
void colourText(QLabel& label, const QColor& colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    buildOwnWindow(
        *this, {"frmAbout", tr("About Cadenzo"), {6600, 6045}, 8.25, u"about-background.svg"_s});
    buildControls();
    centreOnOwner(*this);
}

void frmAbout::buildControls()
{
    // The same artwork as the main window's, but here it moves nothing.
    addTitleArtwork(*this, twipRect(-840, -240, 7500, 1500));

    // The button's right edge lines up with that of the tabs below: 5280 + 1095 = 120 + 6255 =
    // 6375 twips.
    auto* ok =
        placed(new QPushButton(tr("OK"), this), "axButton1", twipRect(5280, 5160, 1095, 735));
    ok->setFont(look::font(8.25, u"MS Sans Serif"_s));
    // A push button in a QDialog is auto-default unless told otherwise, which would let Enter
    // press it.
    ok->setAutoDefault(false);
    look::styleButton(*ok, look::kDefaultHighlight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The tabs end at 960 + 4095 = 5055, which leaves 105 twips above the OK button at 5160.
    auto* tabs = placed(new QTabWidget(this), "SSTab1", twipRect(120, 960, 6255, 4095));
    tabs->setAccessibleName(tr("About Cadenzo"));
    look::styleWhiteOnBlack(*tabs);

    QWidget* program = addTab(*tabs, tr("Cadenzo"));
    addLabel(*program, "Label1",
             tr("Cadenzo is still at a beta stage. Your suggestions, comments, error reports and "
                "wishes are welcome: please write to cadenzo@brambleworks.example."),
             twipRect(120, 120, 5880, 1200), 9.75, kVerdana);
    addLabel(*program, "Label2",
             tr("New versions are published at http://www.brambleworks.example/. If you would "
                "rather be told when an update is out, ask for it by e-mail at the address above."),
             twipRect(120, 1560, 5880, 1200), 8.25, kTahoma);

    QWidget* creator = addTab(*tabs, tr("Creator"));
    auto* maker = addLabel(*creator, "Label3", tr("Cadenzo is made by Brambleworks Programming."),
                           twipRect(120, 120, 5880, 600), 9.75, kVerdana);
    // Coloured after addLabel() returns, since that function takes a font but no colour.
    colourText(*maker, Qt::red);
    auto* contact = addLabel(*creator, "Label4",
                             tr("E-mail: cadenzo@brambleworks.example\n"
                                "or: support@brambleworks.example\n"
                                "Telephone: +1 555 0100"),
                             twipRect(120, 840, 5880, 1200), 9.75, kTahoma);
    colourText(*contact, Qt::red);

    QWidget* declaration = addTab(*tabs, tr("Declaration"));
    addLabel(*declaration, "Label5",
             tr("Our thanks go to the makers of the free icons and of the free controls that "
                "Cadenzo uses."),
             twipRect(120, 120, 5880, 840), 8.25, kTahoma);
    // On this page each label starts 120 twips below the end of the one before: 120 + 840 + 120 =
    // 1080, and 1080 + 1560 + 120 = 2760 for the next.
    addLabel(*declaration, "Label6",
             tr("This software and its media are provided as they are, without warranty of any "
                "kind, expressed or implied. Brambleworks Programming is not liable for any damage "
                "or cost that arises from their use."),
             twipRect(120, 1080, 5880, 1560), 8.25, kTahoma);
    addLabel(*declaration, "Label7", QString(), twipRect(120, 2760, 5880, 375), 8.25, kTahoma);

    tabs->setCurrentIndex(0);
}

// The tab widget owns the page, so the returned pointer is only for placing labels and must not be
// deleted.
QWidget* frmAbout::addTab(QTabWidget& tabs, const QString& caption)
{
    auto* page = new QWidget(&tabs);
    page->setAccessibleName(caption);
    look::styleWhiteOnBlack(*page);
    tabs.addTab(page, caption);
    return page;
}

QLabel* frmAbout::addLabel(QWidget& page, const char* name, const QString& text, const QRect& place,
                           qreal pointSize, const QString& family)
{
    auto* label = placed(new QLabel(text, &page), name, place);
    label->setFont(look::font(pointSize, family));
    // The label's place is fixed, so long or translated text has to wrap inside it; a text that
    // needs more height than its rectangle is not given more.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the reader select and copy the addresses; links are not made clickable.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
