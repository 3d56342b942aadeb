/*
 * Merges two sorts of rows under a folder: those QFileSystemModel lists, narrowed by
 * filterAcceptsRow, and after them the names that are not valid UTF-8, read from the folder
 * itself. Rows of the second sort have no source index. Their internal pointer leads to their
 * folder's entry in m_unlisted, by which unlistedOf knows them, so the overrides can answer for
 * them before the base class does. unlistedIn fills an entry at its first use, and typeChanged
 * drops them all.
 */
#include "platform/FileDialogListing.h"

#include "fileio/FileStatus.h"
#include "fileio/Folders.h"
#include "files/PathConversion.h"

#include <QAbstractFileIconProvider>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QUtf8StringView>
#include <algorithm>

std::optional<QString> FileDialogListing::unlistedName(const QModelIndex& index) const
{
    const Unlisted* folder = unlistedOf(index);
    if (!folder)
        return std::nullopt;
    // The added rows begin where the base class's rows end: with 5 listed rows, row 7 is names[2].
    return folder->names.value(index.row() - QSortFilterProxyModel::rowCount(parent(index)));
}

bool FileDialogListing::isUnlisted(const QModelIndex& folder, const QString& name) const
{
    return !name.isEmpty() && unlistedIn(folder).names.contains(name);
}

void FileDialogListing::typeChanged()
{
    emit layoutAboutToBeChanged();
    // The next request for rows finds the names again by the model's name filters, so those must
    // already be the new type's when this is called.
    m_unlisted.clear();
    emit layoutChanged();
}

int FileDialogListing::rowCount(const QModelIndex& parent) const
{
    if (unlistedOf(parent))
        return 0;
    return QSortFilterProxyModel::rowCount(parent) + int(unlistedIn(parent).names.size());
}

QModelIndex FileDialogListing::index(int row, int column, const QModelIndex& parent) const
{
    const int listed = unlistedOf(parent) ? 0 : QSortFilterProxyModel::rowCount(parent);
    if (row < listed)
        return QSortFilterProxyModel::index(row, column, parent);
    const Unlisted& folder = unlistedIn(parent);
    // An added row as parent gets the entry of the empty path, which has no names, so the result
    // is an invalid index.
    if (row - listed >= folder.names.size() || column < 0 || column >= columnCount(parent))
        return {};
    return createIndex(row, column, static_cast<const void*>(&folder));
}

QModelIndex FileDialogListing::parent(const QModelIndex& child) const
{
    if (const Unlisted* folder = unlistedOf(child))
        return mapFromSource(files()->index(folder->path));
    return QSortFilterProxyModel::parent(child);
}

QModelIndex FileDialogListing::sibling(int row, int column, const QModelIndex& idx) const
{
    if (unlistedOf(idx))
        return index(row, column, parent(idx));
    return QSortFilterProxyModel::sibling(row, column, idx);
}

bool FileDialogListing::hasChildren(const QModelIndex& parent) const
{
    return !unlistedOf(parent) && QSortFilterProxyModel::hasChildren(parent);
}

QModelIndex FileDialogListing::mapToSource(const QModelIndex& proxy) const
{
    // The base class would take the internal pointer for one of its own mappings, so an added row
    // must not reach it.
    if (unlistedOf(proxy))
        return {};
    return QSortFilterProxyModel::mapToSource(proxy);
}

QVariant FileDialogListing::data(const QModelIndex& index, int role) const
{
    if (!unlistedOf(index))
        return QSortFilterProxyModel::data(index, role);
    if (index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return unlistedName(index).value_or(QString());
    if (role == Qt::DecorationRole && files()->iconProvider())
        return files()->iconProvider()->icon(QAbstractFileIconProvider::File);
    return {};
}

Qt::ItemFlags FileDialogListing::flags(const QModelIndex& index) const
{
    if (unlistedOf(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return QSortFilterProxyModel::flags(index);
}

bool FileDialogListing::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    const QModelIndex index = files()->index(row, 0, parent);
    if (files()->isDir(index))
        return true;
    if (!(files()->flags(index) & Qt::ItemIsEnabled))
        return false;                         // another type
    return files()->fileInfo(index).isFile(); // no pipes, devices or dangling links
}

QFileSystemModel* FileDialogListing::files() const
{
    return static_cast<QFileSystemModel*>(sourceModel());
}

const FileDialogListing::Unlisted* FileDialogListing::unlistedOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // Compared by address alone: a listed row's pointer belongs to the base class and must not be
    // read as an Unlisted.
    for (const auto& [path, folder] : m_unlisted) {
        if (index.internalPointer() == &folder)
            return &folder;
    }
    return nullptr;
}

const FileDialogListing::Unlisted& FileDialogListing::unlistedIn(const QModelIndex& parent) const
{
    const QString path = parent.isValid() ? files()->filePath(mapToSource(parent)) : QString();
    // An invalid parent and an added row both come out as the empty path, whose entry stays
    // without names. Another folder is read once, and its names then stand until typeChanged.
    auto [it, added] = m_unlisted.try_emplace(path);
    if (added && !path.isEmpty()) {
        it->second.path = path;
        it->second.names = unlistedNames(path);
    }
    return it->second;
}

QStringList FileDialogListing::unlistedNames(const QString& path) const
{
    QList<QRegularExpression> patterns;
    for (const QString& pattern : files()->nameFilters())
        patterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
    const std::string folder = stdBytes(pathBytes(path));
    QStringList names;
    for (const std::string& entry :
         fileio::folderNames(folder).value_or(std::vector<std::string>())) {
        if (QUtf8StringView(entry).isValidUtf8())
            continue; // Qt lists it, or knows why not
        const QString shown = qtPath(entry);
        const bool ofType =
            patterns.isEmpty() ||
            std::any_of(patterns.cbegin(), patterns.cend(), [&shown](const QRegularExpression& re) {
                return re.match(shown).hasMatch();
            });
        // Names that differ only in their invalid bytes can look the same when shown; one row then
        // stands for them. The file check comes last, so only names that passed the other tests
        // cost one.
        if (ofType && !names.contains(shown) && fileio::isRegularFile(folder + '/' + entry))
            names.append(shown);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}
