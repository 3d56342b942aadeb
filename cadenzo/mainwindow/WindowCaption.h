#pragma once

#include "commands/WindowTitle.h"

#include <QWidget>

// The commands' title shown as a window's caption.
class WindowCaption : public WindowTitle {
public:
    explicit WindowCaption(QWidget& window)
        : m_window(window)
    {
    }

    QString title() const override { return m_window.windowTitle(); }
    void setTitle(const QString& title) override { m_window.setWindowTitle(title); }

private:
    QWidget& m_window;
};
