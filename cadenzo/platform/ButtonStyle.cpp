/*
 * Paints push buttons whole from the option's palette and state, and leaves other control elements
 * to the base style. The state is first reduced to pressed, hovered and lit, which then choose the
 * face, border and text colours.
 */
#include "platform/ButtonStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

ButtonStyle& ButtonStyle::instance()
{
    static ButtonStyle* style = [] {
        auto* created = new ButtonStyle;
        // The application deletes the style as its child, so the first call must come after qApp
        // exists.
        created->setParent(qApp);
        return created;
    }();
    return *style;
}

void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QColor highlight = option->palette.color(QPalette::Highlight);
    const bool enabled = option->state & State_Enabled;
    // A disabled button ignores mouse, focus and checked state alike; a checked one looks pressed.
    const bool pressed = enabled && (option->state & (State_Sunken | State_On));
    const bool hovered = enabled && (option->state & State_MouseOver);
    // The focus shows in the border only: a focused button keeps its text colour.
    const bool lit = hovered || (enabled && (option->state & State_HasFocus));
    const QColor face = pressed ? highlight : option->palette.color(QPalette::Button);
    QColor text = Qt::white;
    if (!enabled)
        text = QColor(0x80, 0x80, 0x80);
    else if (pressed)
        text = Qt::black;
    else if (hovered)
        text = highlight;

    painter->save();
    painter->fillRect(option->rect, face);
    painter->setPen(lit || pressed ? highlight : face);
    // The outline falls one pixel beyond the given width and height, so a 100 x 30 button is
    // outlined with 99 x 29.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->setPen(text);
    painter->drawText(option->rect, Qt::AlignCenter | Qt::TextShowMnemonic, button->text);
    painter->restore();
}
