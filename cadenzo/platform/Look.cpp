#include "platform/Look.h"

#include "platform/ButtonStyle.h"

#include <QAbstractButton>
#include <QFrame>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

namespace {

qreal luminance(const QColor& colour)
{
    auto channel = [](float value) {
        return value <= 0.04045f ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

qreal contrast(const QColor& one, const QColor& other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& preferred)
{
    constexpr qreal kReadable = 4.5;
    if (contrast(preferred, background) >= kReadable)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(black, background) >= contrast(white, background) ? black : white;
}

} // namespace look
