#include "commands/EntryRebase.h"

#include "commands/FullPath.h"
#include "drives/DriveTable.h"
#include "fileio/FileStatus.h"
#include "files/PathConversion.h"

#include <optional>

namespace {

QByteArray fromRoot(const QList<QByteArray>& parts)
{
    QByteArray path;
    for (const QByteArray& part : parts)
        path += '/' + part;
    return path.isEmpty() ? QByteArray("/") : path;
}

QByteArray cleaned(const QByteArray& path)
{
    return fromRoot(pathParts(path));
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
    const QList<QByteArray> fromParts = pathParts(from);
    const QList<QByteArray> toParts = pathParts(to);
    qsizetype common = 0;
    while (common < fromParts.size() && common < toParts.size() &&
           fromParts[common] == toParts[common])
        ++common;
    QList<QByteArray> steps(fromParts.size() - common, "..");
    steps += toParts.mid(common);
    return steps.join('/');
}

bool hasParentStep(const QByteArray& path)
{
    return path.split('/').contains("..");
}

QByteArray folderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    return slash > 0 ? file.first(slash) : QByteArray("/");
}

// A relative name as the file holds it. One that would read as something else
// there gets "./" before it: "#..." is a comment in M3U, and a folder named
// "c:" or "file:" would make a Windows path or a URI of it.
QByteArray readable(const QByteArray& relative)
{
    if (relative.isEmpty())
        return "./";
    if (relative.startsWith('#') || entryForm(relative) != EntryForm::Relative)
        return "./" + relative;
    return relative;
}

bool onAnotherDrive(const drives::DriveTable* drives, const QByteArray& folder,
                    const QByteArray& from)
{
    return drives && drives->driveHolding(stdBytes(folder)) != drives->driveHolding(stdBytes(from));
}

} // namespace

EntryRebase::EntryRebase(EntryFiles files, const QByteArray& folder, PlaylistPaths paths)
    : m_files(std::move(files))
    , m_target(folder)
    , m_relative(paths == PlaylistPaths::Relative)
{
    const QByteArray& origin = m_files.folder();
    if (!origin.isEmpty() && cleaned(origin) != cleaned(folder)) {
        const std::optional<fileio::FileId> originId = idAt(origin);
        m_moved = !originId || originId != idAt(folder);
    }
    if (m_moved || m_relative)
        m_targetClean = spelled(folder);
    if (m_relative)
        m_targetReal = realFolder(folder).value_or(m_targetClean);
}

QByteArray EntryRebase::rebased(const QByteArray& entry)
{
    switch (entryForm(entry)) {
    case EntryForm::Relative:
        return m_moved ? moved(entry) : entry;
    case EntryForm::Absolute:
    case EntryForm::FileUri:
    case EntryForm::DrivePath:
        return m_relative ? madeRelative(entry) : entry;
    case EntryForm::Empty:
    case EntryForm::Url:
        break;
    }
    return entry;
}

QByteArray EntryRebase::moved(const QByteArray& entry)
{
    const QByteArray file = m_files.target(entry).found().path;
    const QByteArray folder = folderOf(file);
    const QByteArray name = file.sliced(file.lastIndexOf('/') + 1);
    auto place = m_places.constFind(folder);
    if (place == m_places.cend())
        place = m_places.insert(folder, placeOf(folder));
    const QByteArray written = place->isEmpty() ? name : fullPath(*place, name);
    // An entry naming a folder, "sub/", saved into that folder, is "./".
    return place->startsWith('/') ? written : readable(written);
}

QByteArray EntryRebase::madeRelative(const QByteArray& entry)
{
    const EntryTarget target = m_files.target(entry);
    const QByteArray& file = target.path;
    // A stream, a drive or host not here, a folder ("/music/").
    if (target.kind != EntryTarget::Kind::File || !file.startsWith('/') || file.endsWith('/'))
        return entry;
    const QByteArray folder = folderOf(file);
    auto place = m_relativePlaces.constFind(folder);
    if (place == m_relativePlaces.cend())
        place = m_relativePlaces.insert(folder, relativePlaceOf(folder));
    if (place->startsWith('/'))
        return entry;
    const QByteArray name = file.sliced(file.lastIndexOf('/') + 1);
    return readable(place->isEmpty() ? name : fullPath(*place, name));
}

// The real name of the new file's folder holds no link, so ".." from it leads
// where its text says, and the names below lead on as they do from the root:
// the folder itself needs no look, which on a server gone away would never
// return. A ".." in the folder's own name may follow a link: that one is looked at.
QByteArray EntryRebase::relativePlaceOf(const QByteArray& folder)
{
    if (hasParentStep(folder))
        return placeOf(folder);
    const QByteArray clean = cleaned(folder);
    if (onAnotherDrive(m_files.drives(), clean, m_targetClean))
        return clean;
    return relativePath(m_targetReal, clean);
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
    return onAnotherDrive(m_files.drives(), folder, from) ? folder : relativePath(from, folder);
}

QList<QByteArray> rebasedEntries(const QList<QByteArray>& entries, const EntryFiles& files,
                                 const QByteArray& folder, PlaylistPaths paths)
{
    EntryRebase rebase(files, folder, paths);
    QList<QByteArray> written;
    written.reserve(entries.size());
    for (const QByteArray& entry : entries)
        written.append(rebase.rebased(entry));
    return written;
}

PlaylistPaths pathsOf(const QList<QByteArray>& entries, const EntryFiles& files)
{
    bool relative = false;
    for (const QByteArray& entry : entries) {
        switch (entryForm(entry)) {
        case EntryForm::Relative:
            relative = true;
            break;
        case EntryForm::Absolute:
        case EntryForm::FileUri:
        case EntryForm::DrivePath: {
            const EntryTarget target = files.target(entry);
            if (target.kind == EntryTarget::Kind::File &&
                !onAnotherDrive(files.drives(), cleaned(folderOf(target.path)),
                                cleaned(files.folder())))
                return PlaylistPaths::Full;
            break;
        }
        case EntryForm::Empty:
        case EntryForm::Url:
            break;
        }
    }
    return relative ? PlaylistPaths::Relative : PlaylistPaths::Full;
}
