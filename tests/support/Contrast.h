#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

// The contrast of text against its background as readers need it: the ratio
// of the two colours' relative luminances, 1 to 21; 4.5 is the least for text.
namespace contrast {

inline double luminance(const QColor& colour)
{
    auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

inline double ratio(const QColor& one, const QColor& other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The text and base colours a line edit is drawn in, in its present state.
inline double ofPalette(const QWidget& box)
{
    const QPalette::ColorGroup group = box.isEnabled() ? QPalette::Active : QPalette::Disabled;
    return ratio(box.palette().color(group, QPalette::Text),
                 box.palette().color(group, QPalette::Base));
}

// Renders `widget` and measures its most contrasting pixel against the colour
// that covers most of it, the background; text that is drawn at all reaches
// its full colour in the middle of its strokes. A frame is left out.
inline double ofPixels(QWidget& widget)
{
    constexpr int kFrame = 4;
    const QImage painted =
        widget.grab(widget.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame)).toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x)
            ++counts[painted.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, ratio(QColor(it.key()), QColor(background)));
    return best;
}

} // namespace contrast
