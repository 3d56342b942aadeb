/*
 * Turns the text of a playlist entry into what it stands for, in two stages. The first reads the
 * text alone: target() has entryForm() sort the entry by its first characters and hands it to the
 * reader for that form; a file URI that holds a Windows path goes on from there to the drive
 * reader. The second asks the disk: found() and isMissing() run a file test on the result and
 * settle whether a name with backslashes was meant literally or with slashes.
 */
#include "text/EntryFiles.h"

#include "drives/DriveTable.h"
#include "fileio/FileStatus.h"
#include "fileio/Paths.h"
#include "files/PathConversion.h"

#include <QString>
#include <QSysInfo>

namespace {

// Plain ASCII ranges, so no locale plays a part and no byte of a multibyte UTF-8 character counts
// as a letter.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The scheme of a URL: a letter, then letters, digits, "+", "-" or ".".
bool isScheme(QByteArrayView text)
{
    if (text.isEmpty() || !isLetter(text.front()))
        return false;
    for (char c : text) {
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

// "X:\" or "X:/", or "X:" at the end: a drive letter and its root.
bool startsWithDrive(QByteArrayView text)
{
    // The third character is read only when there is one. "C:song.mp3" fails here, as its third
    // character is no separator.
    return text.size() >= 2 && isLetter(text[0]) && text[1] == ':' &&
           (text.size() == 2 || text[2] == '\\' || text[2] == '/');
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %HH gives its byte, whatever it is; a "%" without two hex digits stays as it is.
QByteArray percentDecoded(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. "%C3" gives 12 * 16 + 3 = 195; in "%4g" the second
        // digit fails, so "%" is copied and "4g" follows as ordinary text. Decoded bytes are not
        // looked at again: "%2541" becomes "%41".
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            bytes.append(char(high * 16 + low));
            i += 2;
        } else {
            bytes.append(text[i]);
        }
    }
    return bytes;
}

bool isThisMachine(QByteArrayView host)
{
    const QString name = QString::fromLatin1(host);
    return host.isEmpty() || name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           name.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

QByteArray joined(QByteArrayView folder, QByteArrayView name)
{
    std::string path;
    fileio::appendPath(path, {folder.data(), size_t(folder.size())},
                       {name.data(), size_t(name.size())});
    return qtBytes(path);
}

// Windows separators, and the root's separators before the name left out.
QByteArray slashed(QByteArrayView text)
{
    // "\Music\a.mp3" becomes "Music/a.mp3", and a lone "\" becomes empty.
    QByteArray path = text.toByteArray().replace('\\', '/');
    qsizetype lead = 0;
    while (lead < path.size() && path[lead] == '/')
        ++lead;
    return path.mid(lead);
}

} // namespace

EntryForm entryForm(QByteArrayView entry)
{
    if (entry.isEmpty())
        return EntryForm::Empty;
    if (entry.front() == '/')
        return EntryForm::Absolute;
    if (startsWithDrive(entry) && entry.size() > 2)
        return EntryForm::DrivePath;
    const qsizetype colon = entry.indexOf(':');
    if (colon > 0 && isScheme(entry.first(colon))) {
        const QByteArrayView rest = entry.sliced(colon + 1);
        const bool file = entry.first(colon).compare("file", Qt::CaseInsensitive) == 0;
        // "file:" followed by anything but a slash is no URI here: "file:a.mp3" stays a relative
        // name, as does "a:b", whose colon is not followed by "//".
        if (file && rest.startsWith('/'))
            return EntryForm::FileUri;
        if (rest.startsWith("//"))
            return EntryForm::Url;
    }
    return EntryForm::Relative;
}

EntryTarget EntryTarget::found(const FileTest& isFile) const
{
    // The literal name wins when both files exist. The file test runs only for an entry that has
    // an alternative, so the others cost no disk access.
    if (kind != Kind::File || alternative.isEmpty() || isFile(path) || !isFile(alternative))
        return *this;
    return {Kind::File, alternative, {}};
}

bool EntryTarget::isMissing(const FileTest& isFile) const
{
    switch (kind) {
    case Kind::Stream:
        return false;
    case Kind::Nothing:
        return true;
    case Kind::File:
        break;
    }
    // The same order as in found(): whenever this is false for a file, found() with the same test
    // gives a name that passed it.
    return !isFile(path) && (alternative.isEmpty() || !isFile(alternative));
}

bool EntryTarget::regularFile(const QByteArray& file)
{
    return fileio::isRegularFile(stdBytes(file));
}

EntryFiles::EntryFiles(QByteArray folder, std::shared_ptr<const drives::DriveTable> drives)
    : m_folder(std::move(folder))
    , m_drives(std::move(drives))
{
}

EntryTarget EntryFiles::target(const QByteArray& entry) const
{
    switch (entryForm(entry)) {
    case EntryForm::Empty:
        return {EntryTarget::Kind::Nothing, {}, {}};
    case EntryForm::Url:
        return {EntryTarget::Kind::Stream, entry, {}};
    case EntryForm::Absolute:
        return {EntryTarget::Kind::File, entry, {}};
    case EntryForm::DrivePath:
        return fromDrive(entry[0], QByteArrayView(entry).sliced(2), entry);
    case EntryForm::FileUri:
        return fromFileUri(entry);
    case EntryForm::Relative:
        break;
    }
    return fromFolder(entry);
}

EntryTarget EntryFiles::fromDrive(char letter, QByteArrayView below, const QByteArray& entry) const
{
    // Without a table, or with a letter it does not hold, the entry names nothing and is kept as
    // read.
    const drives::Drive* drive = m_drives ? m_drives->find(letter) : nullptr;
    if (!drive)
        return {EntryTarget::Kind::Nothing, entry, {}};
    const QByteArray name = slashed(below);
    const QByteArrayView root(drive->root.data(), qsizetype(drive->root.size()));
    // For "X:\" no name is left, and the target is the drive's root itself.
    return {EntryTarget::Kind::File, name.isEmpty() ? root.toByteArray() : joined(root, name), {}};
}

// file://host/path or file:/path; the rest of the text is the path, "?" and
// "#" included, as players that write these URIs leave such names unencoded.
EntryTarget EntryFiles::fromFileUri(const QByteArray& entry) const
{
    // entryForm() has made sure that a slash follows the first colon, so the path is never empty
    // and its decoded form starts with "/".
    QByteArrayView path = QByteArrayView(entry).sliced(entry.indexOf(':') + 1);
    if (path.startsWith("//")) {
        path = path.sliced(2);
        const qsizetype slash = path.indexOf('/');
        const QByteArrayView host = slash < 0 ? path : path.first(slash);
        if (slash < 0 || !isThisMachine(host))
            return {EntryTarget::Kind::Nothing, entry, {}};
        path = path.sliced(slash);
    }
    // Decoded only after the host is split off, so an encoded slash cannot end the host early. The
    // checks below see the decoded bytes: "%00" is caught, and "/C%3A/Music" counts as a drive
    // path.
    const QByteArray decoded = percentDecoded(path);
    // A NUL byte would cut the name short wherever it is handed on.
    if (decoded.contains('\0'))
        return {EntryTarget::Kind::Nothing, entry, {}};
    // file:///C:/Music/a.mp3
    if (startsWithDrive(QByteArrayView(decoded).sliced(1)))
        return fromDrive(decoded[1], QByteArrayView(decoded).sliced(3), entry);
    return {EntryTarget::Kind::File, decoded, {}};
}

EntryTarget EntryFiles::fromFolder(const QByteArray& entry) const
{
    const auto inFolder = [this](const QByteArray& name) {
        return m_folder.isEmpty() ? name : joined(m_folder, name);
    };
    EntryTarget target{EntryTarget::Kind::File, inFolder(entry), {}};
    // Both readings are kept, as the text alone cannot tell them apart: with the folder "/m",
    // "a\b.mp3" gives "/m/a\b.mp3" and the alternative "/m/a/b.mp3".
    if (entry.contains('\\'))
        target.alternative = inFolder(slashed(entry));
    return target;
}
