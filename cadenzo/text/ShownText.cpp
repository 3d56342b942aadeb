#include "text/ShownText.h"

#include <algorithm>

namespace {

QString cut(QString text, qsizetype limit)
{
    qsizetype keep = std::min(text.size(), limit);
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    text.truncate(keep);
    text.append(QChar(0x2026));
    return text;
}

QByteArray escaped(QByteArrayView bytes)
{
    QByteArray text = bytes.toByteArray();
    text.replace('\r', "\\r").replace('\n', "\\n");
    return text;
}

} // namespace

QString shownText(QByteArrayView bytes, qsizetype limit, LineBreaks lineBreaks)
{
    // One UTF-16 unit takes at most 4 bytes (an invalid sequence gives one
    // U+FFFD), and the last sequence of the slice may be broken by the cut: this
    // slice yields more than `limit` units whenever the whole would. A byte
    // gives at most one unit, or two escaped, so a short input needs no slice.
    const bool whole = limit / 2 >= bytes.size();
    const qsizetype slice = whole ? bytes.size() : 4 * (limit + 1) + 4;
    const QByteArrayView start = bytes.first(std::min(bytes.size(), slice));
    const QString text = lineBreaks == LineBreaks::Escaped ? QString::fromUtf8(escaped(start))
                                                           : QString::fromUtf8(start);
    if (text.size() <= limit && bytes.size() <= slice)
        return text;
    return cut(text, limit);
}
