#pragma once

#include <QByteArrayView>
#include <QString>

// The longest text, in UTF-16 units, that the window shows of one entry or path.
// A playlist line can be hundreds of megabytes; laying that out freezes or
// crashes the text engine, and nobody reads past a few thousand characters.
inline constexpr qsizetype kShownLength = 4096;

// `bytes` decoded to show them (invalid UTF-8 as U+FFFD). A longer text is cut
// to its first `limit` units, never inside a surrogate pair, and ends in "…".
// Only the start of `bytes` is decoded, so the cost does not grow with the input.
QString shownText(QByteArrayView bytes, qsizetype limit = kShownLength);
