#include "ByteFileDialog.h"

#include "PathBytes.h"

#include <QFileSystemModel>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QUtf8StringView>
#include <sys/stat.h>

namespace {

bool isOrdinaryFile(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

QString nameOf(const QByteArray& path)
{
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

// What the dialog lists. Qt's model keeps every file, those of another type
// too, so that a name typed of either type is one it knows (and Open stays
// enabled); this proxy shows folders and the files of the chosen type only.
// Qt takes a name that is not valid UTF-8 for a system file, as it finds no
// file by the name shown: listed here when its bytes name an ordinary file.
class Listing : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        auto* files = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index))
            return true;
        if (!(files->flags(index) & Qt::ItemIsEnabled))
            return false; // another type
        const QString path = files->filePath(index);
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            return info.isFile(); // no pipes, devices or dangling links
        const RecoveredPath recovered = recoverShownPath(path);
        // Names shown alike are listed, to be refused with a reason when chosen.
        return recovered.ambiguous() || isOrdinaryFile(recovered.path);
    }
};

} // namespace

ByteFileDialog::ByteFileDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new Listing(this));
}

void ByteFileDialog::showEvent(QShowEvent* event)
{
    // Here, as the dialog's own settings made earlier reset them.
    setFilter(filter() | QDir::System);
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
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QByteArray() : recoverPathBytes(files.constFirst());
}

void ByteFileDialog::accept()
{
    const QStringList files = selectedFiles();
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

bool ByteFileDialog::askToReplace(const QByteArray& path)
{
    // The question Qt asks for a file it can see.
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?");
    return QMessageBox::warning(this, windowTitle(), question.arg(nameOf(path)),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}
