#include "commands/EntryRebase.h"

#include "commands/FullPath.h"
#include "drives/DriveTable.h"
#include "fileio/FileStatus.h"
#include "files/PathConversion.h"

#include <optional>

namespace {

// The folders of an absolute path, "." and ".." resolved by the text alone.
QList<QByteArray> partsOf(const QByteArray& path)
{
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else {
            parts.append(part);
        }
    }
    return parts;
}

QByteArray fromRoot(const QList<QByteArray>& parts)
{
    QByteArray path;
    for (const QByteArray& part : parts)
        path += '/' + part;
    return path.isEmpty() ? QByteArray("/") : path;
}

QByteArray cleaned(const QByteArray& path)
{
    return fromRoot(partsOf(path));
}

std::optional<fileio::FileId> idAt(const QByteArray& path)
{
    return fileio::fileIdAt(stdBytes(path));
}

std::optional<QByteArray> realFolder(const QByteArray& path)
{
    const std::optional<std::string> real = fileio::realPath(stdBytes(path));
    return real ? std::optional(qtBytes(*real)) : std::nullopt;
}

// `path` as written, unless its "." and ".." read by the text lead elsewhere
// than the system takes them (a ".." after a link): then its real name.
QByteArray spelled(const QByteArray& path)
{
    const QByteArray clean = cleaned(path);
    const std::optional<fileio::FileId> id = idAt(path);
    if (!id || idAt(clean) == id)
        return clean;
    return realFolder(path).value_or(clean);
}

// From the folder `from` to the folder `to`, both clean and from the root.
QByteArray relativePath(const QByteArray& from, const QByteArray& to)
{
    const QList<QByteArray> fromParts = partsOf(from);
    const QList<QByteArray> toParts = partsOf(to);
    qsizetype common = 0;
    while (common < fromParts.size() && common < toParts.size() &&
           fromParts[common] == toParts[common])
        ++common;
    QList<QByteArray> steps(fromParts.size() - common, "..");
    steps += toParts.mid(common);
    return steps.join('/');
}

} // namespace

EntryRebase::EntryRebase(EntryFiles files, const QByteArray& folder)
    : m_files(std::move(files))
    , m_target(folder)
{
    const QByteArray& origin = m_files.folder();
    if (origin.isEmpty() || cleaned(origin) == cleaned(folder))
        return;
    const std::optional<fileio::FileId> originId = idAt(origin);
    m_moved = !originId || originId != idAt(folder);
    if (m_moved)
        m_targetClean = spelled(folder);
}

QByteArray EntryRebase::rebased(const QByteArray& entry)
{
    if (!m_moved || entryForm(entry) != EntryForm::Relative)
        return entry;
    const QByteArray file = m_files.target(entry).found().path;
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? file.first(slash) : QByteArray("/");
    const QByteArray name = file.sliced(slash + 1);
    auto place = m_places.constFind(folder);
    if (place == m_places.cend())
        place = m_places.insert(folder, placeOf(folder));
    const QByteArray written = place->isEmpty() ? name : fullPath(*place, name);
    // An entry naming a folder, "sub/", saved into that folder.
    return written.isEmpty() ? QByteArray("./") : written;
}

// The text gives the place first; the folders' identities say whether it leads
// there, as a link on the way up from either folder makes it lead elsewhere.
QByteArray EntryRebase::placeOf(const QByteArray& folder)
{
    const std::optional<fileio::FileId> id = idAt(folder);
    if (!id) // gone: the text is all there is to go by
        return placed(cleaned(folder), m_targetClean);
    const QByteArray place = placed(spelled(folder), m_targetClean);
    if (place.startsWith('/') || idAt(place.isEmpty() ? m_target : fullPath(m_target, place)) == id)
        return place;
    const std::optional<QByteArray> real = realFolder(folder);
    const std::optional<QByteArray> realTarget = realFolder(m_target);
    if (!real || !realTarget)
        return spelled(folder);
    return placed(*real, *realTarget);
}

// Relative to `from` on the same drive, else from the root.
QByteArray EntryRebase::placed(const QByteArray& folder, const QByteArray& from) const
{
    if (const drives::DriveTable* drives = m_files.drives()) {
        if (drives->driveHolding(stdBytes(folder)) != drives->driveHolding(stdBytes(from)))
            return folder;
    }
    return relativePath(from, folder);
}

QList<QByteArray> rebasedEntries(const QList<QByteArray>& entries, const EntryFiles& files,
                                 const QByteArray& folder)
{
    EntryRebase rebase(files, folder);
    QList<QByteArray> written;
    written.reserve(entries.size());
    for (const QByteArray& entry : entries)
        written.append(rebase.rebased(entry));
    return written;
}
