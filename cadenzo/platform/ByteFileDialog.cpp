#include "ByteFileDialog.h"

#include "PathBytes.h"

#include <QMessageBox>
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

} // namespace

ByteFileDialog::ByteFileDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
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
