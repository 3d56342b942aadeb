/*
 * Filters a window's events and, at each Show, measures its labels and buttons against their
 * present room, lowering the font of those that do not fit. The two measuring functions differ in
 * how they find that room; shrinkUntilFit does the stepping for both.
 */
#include "platform/CaptionFit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr qreal kStep = 0.25;
constexpr qreal kSmallest = 6.0;

bool labelFits(const QLabel& label, const QFont& font)
{
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    // Word-wrapped text breaks at the room's width, so it usually runs out of height first.
    const QRect needed = QFontMetrics(font).boundingRect(room, flags, label.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

bool buttonFits(const QAbstractButton& button, const QFont& font)
{
    QRect room = button.contentsRect();
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(button.text()) <= room.width() &&
           metrics.height() <= room.height();
}

template <typename Control, typename Fits> void shrinkUntilFit(Control& control, Fits fits)
{
    // A font sized in pixels reports a point size of -1 and is left as it is.
    if (control.text().isEmpty() || control.font().pointSizeF() <= 0)
        return;
    QFont font = control.font();
    // The next step is tested before it is taken: 6.25 may go down to 6, but 6 stays, even if the
    // text still does not fit. Starting from the current font means that later shows never enlarge
    // it again.
    while (!fits(control, font) && font.pointSizeF() - kStep >= kSmallest)
        font.setPointSizeF(font.pointSizeF() - kStep);
    if (font != control.font())
        control.setFont(font);
}

} // namespace

CaptionFit::CaptionFit(QWidget& window)
    : QObject(&window)
{
    window.installEventFilter(this);
}

void CaptionFit::fit(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        shrinkUntilFit(*label, labelFits);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        shrinkUntilFit(*button, buttonFits);
}

bool CaptionFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        fit(static_cast<QWidget&>(*watched));
    return QObject::eventFilter(watched, event);
}
