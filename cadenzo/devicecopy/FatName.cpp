/*
 * Makes a name fit for a FAT target in a fixed order of steps. fatSafeName() first swaps forbidden
 * characters, then strips the end, then puts "_" before a device name, and cuts the length last,
 * since the "_" adds a byte. numberedName() goes through the same fitted(), so its number survives
 * the cut. fatNameKey() gives the form in which two names are compared.
 */
#include "devicecopy/FatName.h"

#include <QStringList>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace {

bool forbidden(char32_t c)
{
    return c < 0x20 || c == 0x7f || c == U'"' || c == U'*' || c == U':' || c == U'<' || c == U'>' ||
           c == U'?' || c == U'\\' || c == U'|' || c == U'/' || c == 0xfffd;
}

bool trailingJunk(QChar c)
{
    return c == u'.' || c == u' ';
}

void stripTrailing(QString& name)
{
    while (!name.isEmpty() && trailingJunk(name.back()))
        name.chop(1);
}

// Windows still opens the device for these, whatever the extension.
bool deviceName(const QString& name)
{
    static const QStringList devices = {u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s};
    // Only the part before the first dot counts, so "con.tar.gz" and "con .txt" both give "CON".
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(u"COM"_s) || stem.startsWith(u"LPT"_s)) &&
           stem.back() >= u'1' && stem.back() <= u'9';
}

// The extension kept when a name is cut: a short one after the last dot.
qsizetype extensionStart(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot starts no extension, and the 16 includes the dot; a longer tail is cut as part
    // of the stem.
    return dot > 0 && name.size() - dot <= 16 ? dot : name.size();
}

// `text` cut to `bytes` UTF-8 bytes at most, never inside a character.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    QString cut;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one piece, because half of it has no UTF-8 form.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView piece = QStringView(text).mid(i, width);
        const qsizetype pieceBytes = piece.toUtf8().size();
        if (used + pieceBytes > bytes)
            break;
        cut.append(piece);
        used += pieceBytes;
        i += width;
    }
    return cut;
}

// Stem cut so that stem, `middle` and extension fit in kFatNameBytes.
QByteArray fitted(const QString& name, const QString& middle)
{
    const qsizetype dot = extensionStart(name);
    const QString extension = name.mid(dot);
    // With "song.mp3" and " (2)" the stem may take 255 - 4 - 4 = 247 bytes.
    QString stem = cutToBytes(name.left(dot),
                              kFatNameBytes - extension.toUtf8().size() - middle.toUtf8().size());
    // The cut can end just after a blank or dot, so the stem is stripped again.
    stripTrailing(stem);
    if (stem.isEmpty())
        stem = u"_"_s;
    return (stem + middle + extension).toUtf8();
}

} // namespace

QByteArray fatSafeName(QByteArrayView name)
{
    const QString text = QString::fromUtf8(name);
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        safe.append(forbidden(c) ? QString(u'_') : QString::fromUcs4(&c, 1));
    stripTrailing(safe);
    if (safe.isEmpty())
        safe = u"_"_s;
    if (deviceName(safe))
        safe.prepend(u'_');
    return fitted(safe, {});
}

QByteArray numberedName(const QByteArray& safeName, int n)
{
    return fitted(QString::fromUtf8(safeName), u" (%1)"_s.arg(n));
}

QString fatNameKey(const QByteArray& safeName)
{
    return QString::fromUtf8(safeName).toCaseFolded();
}
