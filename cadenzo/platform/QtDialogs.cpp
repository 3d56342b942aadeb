#include "QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct FileType {
    QString description;
    QString pattern;
};

QList<FileType> fileTypes(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QList<FileType> types;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        types.append({parts[i], parts[i + 1]});
    return types;
}

} // namespace

Answer QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(toQtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (request.buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

FileDialogAnswer QtDialogs::chooseFile(const FileDialogRequest& request)
{
    const QList<FileType> types = fileTypes(request.filter);
    QStringList qtFilters;
    for (const FileType& type : types)
        qtFilters.append(type.description + u" ("_s + type.pattern + u')');

    // Qt's own dialog, so the type list can show our descriptions unchanged.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AnyFile
                                                                     : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters);
    auto* typeBox = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    if (typeBox) {
        for (int i = 0; i < types.size() && i < typeBox->count(); ++i)
            typeBox->setItemText(i, types[i].description);
    }
    if (request.typeIndex >= 1 && request.typeIndex <= qtFilters.size())
        dialog.selectNameFilter(qtFilters[request.typeIndex - 1]);
    dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.path = QFile::encodeName(chosen);
    answer.fileTitle = QFileInfo(chosen).fileName();
    answer.typeIndex = typeBox ? typeBox->currentIndex() + 1
                               : int(qtFilters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

int QtDialogs::execModal(QDialog& dialog)
{
    return dialog.exec();
}
