#pragma once

#include <QString>

// The window's caption as the commands see it; the window implements it.
class WindowTitle {
public:
    virtual ~WindowTitle() = default;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
};

// The window title for a document: "Cadenzo - [Untitled]" or "Cadenzo - [name.m3u]".
inline QString documentTitle(const QString& fileTitle)
{
    return QStringLiteral("Cadenzo - [") + fileTitle + QLatin1Char(']');
}
inline QString untitledTitle()
{
    return documentTitle(QStringLiteral("Untitled"));
}
