#pragma once

#include <QByteArrayView>
#include <QString>

#include <limits>

// The longest text, in UTF-16 units, that the window shows of one entry or path.
// A playlist line can be hundreds of megabytes; laying that out freezes or
// crashes the text engine, and nobody reads past a few thousand characters.
inline constexpr qsizetype kShownLength = 4096;
// No cut: for a text known to be short (a name of a folder's listing) or
// shown whole on purpose.
inline constexpr qsizetype kWholeText = std::numeric_limits<qsizetype>::max();

// Whether CR and LF are shown as they are, or as \r and \n so that a path
// stays on its one line (a list's row, a line of a message).
enum class LineBreaks { Kept, Escaped };

// The one way a path or other bytes become text to show: decoded (invalid
// UTF-8 as U+FFFD), line breaks as asked; a text longer than `limit` is cut to
// its first `limit` units, never inside a surrogate pair, and ends in "…".
// Only the start of `bytes` is decoded, so the cost does not grow with the input.
QString shownText(QByteArrayView bytes, qsizetype limit = kShownLength,
                  LineBreaks lineBreaks = LineBreaks::Kept);
