#pragma once

#include <QRect>
#include <QString>
#include <QtMath>

// Places and sizes are designed in twips, at 15 twips per device-independent
// pixel; Qt scales them on high-density screens.
inline int fromTwips(int twips)
{
    return qRound(twips / 15.0);
}

inline QRect twipRect(int left, int top, int width, int height)
{
    return {fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height)};
}

// Names a control after its designed name and puts it at its designed place.
template <typename W> W* placed(W* widget, const char* name, const QRect& place)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}
