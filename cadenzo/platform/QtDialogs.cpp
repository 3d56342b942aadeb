/*
 * Answers the program's requests for messages and file names with Qt's dialogs, translating each
 * request into Qt's terms and the result back. For a file, the filter string is split into types,
 * the dialog is set up from them, and its type box is then relabelled with the bare descriptions.
 * From there on the box's position, not its text, tells which type is chosen, both for the default
 * extension and for the answer.
 */
#include "platform/QtDialogs.h"

#include "platform/ByteFileDialog.h"
#include "text/ShownText.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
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
    // Parts are taken in pairs: "Playlists|*.m3u|Text|*.txt" gives two types. A last description
    // without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        types.append({parts[i], parts[i + 1]});
    return types;
}

// "*.m3u" gives "m3u": what a name typed without an extension gets.
QString extensionOf(const QString& pattern)
{
    // The last dot counts, so "*.tar.gz" gives "gz"; a pattern without a dot gives an empty
    // extension.
    const qsizetype dot = pattern.lastIndexOf(u'.');
    return dot < 0 ? QString() : pattern.mid(dot + 1);
}

// The save dialog gives a name typed without an extension that of the chosen
// type. The type box shows our descriptions, so its position tells the type.
void followTypeWithExtension(QFileDialog& dialog, QComboBox& typeBox, const QList<FileType>& types)
{
    // The types are copied into the lambda because it stays connected after this function has
    // returned. A box with nothing selected reports -1, which leaves the extension as it was.
    const auto useType = [&dialog, types](int i) {
        if (i >= 0 && i < types.size())
            dialog.setDefaultSuffix(extensionOf(types[i].pattern));
    };
    // The signal tells only of later changes, so the type selected at the start is applied by
    // hand.
    useType(typeBox.currentIndex());
    QObject::connect(&typeBox, &QComboBox::currentIndexChanged, &dialog, useType);
}

// The choice of paths on a row of its own below the type, next in the tab order.
QComboBox* addPathsChoice(QFileDialog& dialog, QComboBox* typeBox, PlaylistPaths paths)
{
    // Relies on Qt's own dialog laying out its widgets in a grid; with another layout no box is
    // added, and the caller gets null.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return nullptr;
    auto* label = new QLabel(QCoreApplication::translate("QtDialogs", "&Paths:"), &dialog);
    auto* box = new QComboBox(&dialog);
    box->setObjectName(u"pathsCombo"_s);
    box->setAccessibleName(QCoreApplication::translate("QtDialogs", "Paths"));
    box->addItem(QCoreApplication::translate("QtDialogs", "Full paths"));
    box->addItem(QCoreApplication::translate("QtDialogs", "Paths relative to the playlist"));
    // The order of the two entries above is fixed by this line and by chosenPaths: 0 is full, 1 is
    // relative.
    box->setCurrentIndex(paths == PlaylistPaths::Relative ? 1 : 0);
    label->setBuddy(box);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    if (typeBox)
        QWidget::setTabOrder(typeBox, box);
    return box;
}

PlaylistPaths chosenPaths(const QComboBox& box)
{
    return box.currentIndex() == 1 ? PlaylistPaths::Relative : PlaylistPaths::Full;
}

} // namespace

Answer QtDialogs::message(const MessageRequest& request)
{
    QMessageBox box(toQtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (request.buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        // With a single button, closing the box in another way means the same, so the result of
        // exec is not looked at.
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and closing the window count as Cancel, never as No.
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
    ByteFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AnyFile
                                                                     : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters);
    // Selected by Qt's own text for it (blanks simplified), so before the box
    // shows our descriptions.
    const QStringList qtNames = dialog.nameFilters();
    // The request counts types from 1: typeIndex 2 selects qtNames[1]. A number outside the list,
    // such as 0, leaves the dialog's own selection.
    if (request.typeIndex >= 1 && request.typeIndex <= qtNames.size())
        dialog.selectNameFilter(qtNames[request.typeIndex - 1]);
    auto* typeBox = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    if (typeBox) {
        for (int i = 0; i < types.size() && i < typeBox->count(); ++i)
            typeBox->setItemText(i, types[i].description);
    }
    // Asking before a file is replaced is the dialog's own (no DontConfirmOverwrite).
    if (request.mode == FileDialogRequest::Mode::Save && typeBox)
        followTypeWithExtension(dialog, *typeBox, types);
    // Null when the request has no choice of paths or the box could not be added; the answer's
    // paths are then left unset below.
    QComboBox* pathsBox = request.paths ? addPathsChoice(dialog, typeBox, *request.paths) : nullptr;
    dialog.startIn(request.folder);
    dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return {};
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.path = dialog.chosenPath();
    // For "/music/a.m3u" the title is "a.m3u". Without a slash lastIndexOf gives -1, so the title
    // starts at 0 and is the whole path.
    answer.fileTitle = shownText(answer.path.mid(answer.path.lastIndexOf('/') + 1), kWholeText);
    // Counted from 1 again, like the request; with no type selected, -1 becomes 0.
    answer.typeIndex = typeBox ? typeBox->currentIndex() + 1
                               : int(qtNames.indexOf(dialog.selectedNameFilter())) + 1;
    if (pathsBox)
        answer.paths = chosenPaths(*pathsBox);
    return answer;
}

int QtDialogs::execModal(QDialog& dialog)
{
    return dialog.exec();
}
