#include "text/ShownText.h"

#include <algorithm>

QString shownText(QByteArrayView bytes, qsizetype limit)
{
    // One UTF-16 unit takes at most 4 bytes (an invalid sequence gives one
    // U+FFFD), and the last sequence of the slice may be broken by the cut: this
    // slice yields more than `limit` units whenever the whole would.
    const qsizetype slice = 4 * (limit + 1) + 4;
    QString text = QString::fromUtf8(bytes.first(std::min(bytes.size(), slice)));
    if (text.size() <= limit && bytes.size() <= slice)
        return text;
    qsizetype keep = std::min(text.size(), limit);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    text.truncate(keep);
    text.append(QChar(0x2026));
    return text;
}
