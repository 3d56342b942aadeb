#pragma once

#include <QProxyStyle>

// Draws the program's ready-made buttons in their palette's colours: a flat
// face (Button) with white text; under the mouse the text and border light up
// in the highlight colour (Highlight), with the focus the border alone, and
// pressed the face does. One instance serves every button, so no style sheet is parsed.
class ButtonStyle : public QProxyStyle {
    Q_OBJECT

public:
    // The shared instance, owned by the application.
    static ButtonStyle& instance();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    ButtonStyle() = default;
};
