#include "platform/Look.h"

#include "platform/ButtonStyle.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>

using namespace Qt::StringLiterals;

namespace look {

namespace {

// Whether a font installed for the user has `family` among its names, which is
// where Qt's matching finds a family (errs, if at all, towards yes). Asked of
// fontconfig once a family, as Qt's own font database reads it.
bool installedFamily(const QString& family)
{
    static QHash<QString, bool> known;
    if (const auto found = known.constFind(family); found != known.constEnd())
        return *found;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* names = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, names);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(names);
    FcPatternDestroy(pattern);
    known.insert(family, installed);
    return installed;
}

} // namespace

QFont font(qreal pointSize, const QString& family)
{
    // Fallbacks of about Tahoma's width, so designed captions fit.
    const QStringList families{family, u"DejaVu Sans Condensed"_s, u"Liberation Sans"_s,
                               u"DejaVu Sans"_s};
    // Only the first installed family is named: for a family that no font
    // has, Qt would first ask fontconfig for fallbacks of its own, and for
    // every family after the first it sorts all fonts for fallbacks at once
    // (a good part of the window's first text) where one family alone has
    // them sorted only when a character is missing from it.
    const auto installed = std::find_if(families.cbegin(), families.cend(), installedFamily);
    QFont f;
    f.setFamilies(installed == families.cend() ? families : QStringList{*installed});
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
