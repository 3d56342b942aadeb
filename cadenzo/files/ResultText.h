#pragma once

#include "fileio/Result.h"

#include <QString>

// The file layer's results as the window shows them; its texts are UTF-8.
inline QString resultText(const fileio::Result& result)
{
    return QString::fromStdString(result.text());
}

// A failure in the program's own words.
inline fileio::Result failureOf(const QString& text)
{
    return fileio::Result::failure(text.toStdString());
}
