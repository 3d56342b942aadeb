#include "platform/ByteFileDialog.h"

#include "seams/PathBytes.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QUtf8StringView>
#include <algorithm>
#include <dirent.h>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

bool isOrdinaryFile(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString nameOf(const QByteArray& path)
{
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

// What the dialog lists. Qt's model keeps every file, those of another type
// too, so that a name typed of either type is one it knows (and Open stays
// enabled); this proxy shows folders and the files of the chosen type only.
// Qt's own listing skips every name that is not valid UTF-8; this proxy adds
// those of ordinary files of the type after Qt's rows, shown with U+FFFD.
class Listing : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The name shown for `index` when it is one Qt did not list.
    std::optional<QString> unlistedName(const QModelIndex& index) const
    {
        const Unlisted* folder = unlistedOf(index);
        if (!folder)
            return std::nullopt;
        return folder->names.value(index.row() - QSortFilterProxyModel::rowCount(parent(index)));
    }

    bool isUnlisted(const QModelIndex& folder, const QString& name) const
    {
        return !name.isEmpty() && unlistedIn(folder).names.contains(name);
    }

    // The unlisted names are of the type chosen: found again for the new one.
    void typeChanged()
    {
        emit layoutAboutToBeChanged();
        m_unlisted.clear();
        emit layoutChanged();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (unlistedOf(parent))
            return 0;
        return QSortFilterProxyModel::rowCount(parent) + int(unlistedIn(parent).names.size());
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const int listed = unlistedOf(parent) ? 0 : QSortFilterProxyModel::rowCount(parent);
        if (row < listed)
            return QSortFilterProxyModel::index(row, column, parent);
        const Unlisted& folder = unlistedIn(parent);
        if (row - listed >= folder.names.size() || column < 0 || column >= columnCount(parent))
            return {};
        return createIndex(row, column, static_cast<const void*>(&folder));
    }

    QModelIndex parent(const QModelIndex& child) const override
    {
        if (const Unlisted* folder = unlistedOf(child))
            return mapFromSource(files()->index(folder->path));
        return QSortFilterProxyModel::parent(child);
    }

    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override
    {
        if (unlistedOf(idx))
            return index(row, column, parent(idx));
        return QSortFilterProxyModel::sibling(row, column, idx);
    }

    bool hasChildren(const QModelIndex& parent = {}) const override
    {
        return !unlistedOf(parent) && QSortFilterProxyModel::hasChildren(parent);
    }

    QModelIndex mapToSource(const QModelIndex& proxy) const override
    {
        if (unlistedOf(proxy))
            return {};
        return QSortFilterProxyModel::mapToSource(proxy);
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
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

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (unlistedOf(index))
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        return QSortFilterProxyModel::flags(index);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = files()->index(row, 0, parent);
        if (files()->isDir(index))
            return true;
        if (!(files()->flags(index) & Qt::ItemIsEnabled))
            return false;                         // another type
        return files()->fileInfo(index).isFile(); // no pipes, devices or dangling links
    }

private:
    struct Unlisted {
        QString path;
        QStringList names;
    };

    QFileSystemModel* files() const { return static_cast<QFileSystemModel*>(sourceModel()); }

    const Unlisted* unlistedOf(const QModelIndex& index) const
    {
        if (!index.isValid() || index.model() != this)
            return nullptr;
        for (const auto& [path, folder] : m_unlisted) {
            if (index.internalPointer() == &folder)
                return &folder;
        }
        return nullptr;
    }

    const Unlisted& unlistedIn(const QModelIndex& parent) const
    {
        const QString path = parent.isValid() ? files()->filePath(mapToSource(parent)) : QString();
        auto [it, added] = m_unlisted.try_emplace(path);
        if (added && !path.isEmpty()) {
            it->second.path = path;
            it->second.names = unlistedNames(path);
        }
        return it->second;
    }

    QStringList unlistedNames(const QString& path) const
    {
        QList<QRegularExpression> patterns;
        for (const QString& pattern : files()->nameFilters())
            patterns.append(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
        const QByteArray folder = QFile::encodeName(path);
        QStringList names;
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            return names;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray bytes(entry->d_name);
            if (QUtf8StringView(bytes).isValidUtf8())
                continue; // Qt lists it, or knows why not
            const QString shown = QFile::decodeName(bytes);
            const bool ofType =
                patterns.isEmpty() || std::any_of(patterns.cbegin(), patterns.cend(),
                                                  [&shown](const QRegularExpression& re) {
                                                      return re.match(shown).hasMatch();
                                                  });
            if (ofType && !names.contains(shown) && isOrdinaryFile(folder + '/' + bytes))
                names.append(shown);
        }
        ::closedir(dir);
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    mutable std::map<QString, Unlisted> m_unlisted; // its entries never move
};

} // namespace

ByteFileDialog::ByteFileDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    auto* listing = new Listing(this);
    setProxyModel(listing);
    connect(this, &QFileDialog::filterSelected, listing, &Listing::typeChanged);
    // Qt takes a picked name from its own model and finds none for the rows it
    // did not list: the name is taken here, and the button kept usable for it,
    // after Qt's own handlers of the same signals.
    auto* view = findChild<QListView*>(QStringLiteral("listView"));
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!view || !edit || !buttons || !view->selectionModel())
        return;
    m_unlistedChoice = [this, listing, view, edit] {
        const QString name = edit->text();
        return listing->isUnlisted(view->rootIndex(), name) ? directory().absoluteFilePath(name)
                                                            : QString();
    };
    const auto keepUsable = [listing, view, edit, buttons] {
        if (!listing->isUnlisted(view->rootIndex(), edit->text()))
            return;
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setEnabled(true);
        }
    };
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [listing, view, edit, keepUsable] {
                const QModelIndexList picked = view->selectionModel()->selectedRows();
                if (picked.size() != 1)
                    return;
                if (const std::optional<QString> name = listing->unlistedName(picked.first()))
                    edit->setText(*name);
                keepUsable();
            });
    connect(edit, &QLineEdit::textChanged, this, keepUsable);
}

void ByteFileDialog::showEvent(QShowEvent* event)
{
    // Here, as the dialog's own settings made earlier reset it.
    if (auto* files = findChild<QFileSystemModel*>())
        files->setNameFilterDisables(true);
    QFileDialog::showEvent(event);
}

void ByteFileDialog::startIn(const QByteArray& folder)
{
    QByteArray shown = folder;
    while (!shown.isEmpty() && !QUtf8StringView(shown).isValidUtf8()) {
        const qsizetype slash = shown.lastIndexOf('/');
        shown = slash > 0 ? shown.first(slash) : QByteArray(slash == 0 ? "/" : "");
    }
    if (!shown.isEmpty())
        setDirectory(QFile::decodeName(shown));
}

QByteArray ByteFileDialog::chosenPath() const
{
    const QStringList files = chosenFiles();
    return files.isEmpty() ? QByteArray() : recoverPathBytes(files.constFirst());
}

void ByteFileDialog::accept()
{
    const QStringList files = chosenFiles();
    // Where Qt sees the file, it decides, and asks, itself.
    if (files.size() != 1 || QFileInfo::exists(files.constFirst())) {
        QFileDialog::accept();
        return;
    }
    const RecoveredPath recovered = recoverShownPath(files.constFirst());
    // Names shown alike name no one file: taken as shown, for the caller to refuse.
    if (recovered.ambiguous()) {
        QDialog::accept();
        return;
    }
    const QByteArray& path = recovered.path;
    if (!isOrdinaryFile(path)) {
        QFileDialog::accept();
        return;
    }
    if (acceptMode() == AcceptSave && !askToReplace(path))
        return;
    QDialog::accept();
}

QStringList ByteFileDialog::chosenFiles() const
{
    // Qt finds no file in its model for a row it did not list.
    if (m_unlistedChoice) {
        if (const QString unlisted = m_unlistedChoice(); !unlisted.isEmpty())
            return {unlisted};
    }
    return selectedFiles();
}

bool ByteFileDialog::askToReplace(const QByteArray& path)
{
    // The question Qt asks for a file it can see.
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?");
    return QMessageBox::warning(this, windowTitle(), question.arg(nameOf(path)),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}
