#include "Look.h"

#include "ButtonStyle.h"

#include <QAbstractButton>
#include <QFrame>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace look {

QFont font(qreal pointSize, const QString& family)
{
    QFont f;
    // Fallbacks of about Tahoma's width, so designed captions fit.
    f.setFamilies({family, u"DejaVu Sans Condensed"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    f.setPointSizeF(pointSize);
    return f;
}

void styleButton(QAbstractButton& button, const QColor& highlight, const QColor& face)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::Highlight, highlight);
    button.setPalette(palette);
    button.setAttribute(Qt::WA_Hover);
    button.setStyle(&ButtonStyle::instance());
    button.setAccessibleName(button.text());
    button.setAccessibleDescription(button.toolTip());
}

void styleWhiteOnBlack(QWidget& widget)
{
    QPalette palette = widget.palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, Qt::black);
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::white);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    // A plain dark green line round the lists; a frame draws it in WindowText,
    // which a list does not use for its items.
    if (auto* frame = qobject_cast<QFrame*>(&widget);
        frame && widget.inherits("QAbstractScrollArea")) {
        palette.setColor(QPalette::WindowText, kFrameLine);
        widget.setPalette(palette);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

} // namespace look
