#include "platform/ByteFileDialog.h"

#include "fileio/FileStatus.h"
#include "files/PathConversion.h"
#include "platform/FileDialogListing.h"
#include "seams/PathBytes.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QUtf8StringView>
#include <optional>

namespace {

QString nameOf(const QByteArray& path)
{
    return qtPath(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

ByteFileDialog::ByteFileDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    auto* listing = new FileDialogListing(this);
    setProxyModel(listing);
    connect(this, &QFileDialog::filterSelected, listing, &FileDialogListing::typeChanged);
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
        setDirectory(qtPath(shown));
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
    if (!fileio::isRegularFile(stdBytes(path))) {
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
