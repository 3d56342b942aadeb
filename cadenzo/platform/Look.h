#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;
class QWidget;

// The look shared by the windows: dark green ready-made buttons with white
// text, white-on-black lists, Tahoma where it is installed.
namespace look {

inline const QColor kButtonFace{0, 64, 0};
inline const QColor kBrightGreen{0, 255, 0};
inline const QColor kGreen{0, 128, 0};
inline const QColor kDefaultHighlight{0, 192, 0};
inline const QColor kFrameLine{0x30, 0x60, 0x30};
// Text that is there but stands back (a missing file's entry): 7.4 : 1 on black.
inline const QColor kGreyText{0x99, 0x99, 0x99};

QFont font(qreal pointSize, const QString& family = QStringLiteral("Tahoma"));
// A ready-made button: its face, and the colour it lights up in under the mouse.
void styleButton(QAbstractButton& button, const QColor& highlight = kDefaultHighlight,
                 const QColor& face = kButtonFace);
void styleWhiteOnBlack(QWidget& widget);
// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
qreal contrast(const QColor& one, const QColor& other);
// `preferred` when it is readable on `background` (4.5 : 1), else black or white.
QColor readableOn(const QColor& background, const QColor& preferred);

} // namespace look
