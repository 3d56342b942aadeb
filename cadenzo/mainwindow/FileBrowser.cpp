#include "mainwindow/FileBrowser.h"

#include "commands/BrowserRows.h"
#include "mainwindow/FolderIcons.h"
#include "mainwindow/FolderListDelegate.h"
#include "platform/DriveList.h"

#include <QListWidget>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// The root, each folder on the way down and the current one are open; the folders below it closed.
QListWidgetItem* folderItem(const QString& text, int depth, bool open, const QWidget& list)
{
    auto* item = new QListWidgetItem(text);
    item->setData(FolderListDelegate::kDepthRole, depth);
    item->setIcon(folderIcon(list, open));
    return item;
}

} // namespace

FileBrowser::FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1, QObject* parent)
    : QObject(parent)
    , m_drive1(drive1)
    , m_dir1(dir1)
    , m_file1(file1)
{
    connect(&m_drive1, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(m_drive1.itemData(index).toChar().toLatin1()); });
    m_dir1.setItemDelegate(new FolderListDelegate(&m_dir1));
    connect(&m_dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit folderOpened(m_dir1.row(item)); });
    // A click on the row already selected changes no selection, yet picks it again.
    connect(&m_file1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit filePicked(m_file1.row(item)); });
    connect(&m_file1, &QListWidget::itemSelectionChanged, this,
            &FileBrowser::onFileSelectionChanged);
    connect(&m_file1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit fileActivated(item ? m_file1.row(item) : -1); });
}

void FileBrowser::onFileSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_file1.selectedItems();
    if (!selected.isEmpty())
        emit filePicked(m_file1.row(selected.constFirst()));
}

void FileBrowser::showDriveLetter(char letter)
{
    const QSignalBlocker quiet(&m_drive1);
    // No drive: the box shows none, as the lists show no folder.
    m_drive1.setCurrentIndex(letter ? m_drive1.findData(QChar::fromLatin1(letter)) : -1);
}

void FileBrowser::showRows(const BrowserRows& rows)
{
    m_dir1.clear();
    for (int row = 0; row < rows.folders.size(); ++row) {
        const bool open = row < rows.openFolders;
        m_dir1.addItem(folderItem(rows.folders[row], open ? row : rows.openFolders, open, m_dir1));
    }
    m_dir1.setCurrentRow(rows.openFolders - 1);

    const QSignalBlocker quiet(&m_file1);
    m_file1.clear();
    m_file1.addItems(rows.files);
}

void FileBrowser::showFileRow(int row)
{
    // The pick itself is the command's; the list only shows it.
    const QSignalBlocker quiet(&m_file1);
    m_file1.setCurrentRow(row);
}
