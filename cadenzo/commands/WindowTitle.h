#pragma once

#include <QString>

// The window's caption as the commands see it; the window implements it.
class WindowTitle {
public:
    virtual ~WindowTitle() = default;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
};
