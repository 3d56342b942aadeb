#include "Look.h"

#include <QAbstractButton>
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
    button.setStyleSheet(
        u"QAbstractButton { background-color: %1; color: #ffffff; border: 1px solid %1; }"
        "QAbstractButton:hover, QAbstractButton:focus { border: 1px solid %2; color: %2; }"
        "QAbstractButton:pressed { background-color: %2; color: #000000; }"
        "QAbstractButton:disabled { color: #808080; }"_s.arg(face.name(), highlight.name()));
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
    if (widget.inherits("QAbstractScrollArea"))
        widget.setStyleSheet(u"QAbstractScrollArea { border: 1px solid #306030; }"_s);
}

} // namespace look
