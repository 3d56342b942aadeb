#include "mainwindow/FileBrowser.h"

#include "commands/FullPath.h"
#include "commands/LineBreakPaths.h"
#include "files/PathConversion.h"
#include "files/ResultText.h"
#include "mainwindow/FolderListDelegate.h"
#include "platform/DriveList.h"
#include "seams/Dialogs.h"
#include "text/ShownText.h"

#include <QIcon>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr qint64 kRepaintEveryMs = 50;

// The root, each folder on the way down and the current one are open; the folders below it closed.
QListWidgetItem* folderItem(const QString& text, const QByteArray& path, int depth, bool open,
                            const QWidget& list)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kPathRole, path);
    item->setData(FolderListDelegate::kDepthRole, depth);
    const QStyle* style = list.style();
    item->setIcon(
        open ? QIcon::fromTheme(u"folder-open"_s,
                                style->standardIcon(QStyle::SP_DirOpenIcon, nullptr, &list))
             : QIcon::fromTheme(u"folder"_s,
                                style->standardIcon(QStyle::SP_DirClosedIcon, nullptr, &list)));
    return item;
}

} // namespace

FileBrowser::FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1, Dialogs& dialogs,
                         QObject* parent)
    : QObject(parent)
    , m_drive1(drive1)
    , m_dir1(dir1)
    , m_file1(file1)
    , m_navigation(drive1.table(), dialogs, *this)
{
    connect(&m_drive1, &QComboBox::activated, this, [this](int index) {
        m_navigation.chooseDrive(m_drive1.itemData(index).toChar().toLatin1());
    });
    m_dir1.setItemDelegate(new FolderListDelegate(&m_dir1));
    connect(&m_dir1, &QListWidget::itemActivated, this, [this](const QListWidgetItem* item) {
        m_navigation.openFolder(item->data(kPathRole).toByteArray());
    });
    // A click on the row already selected changes no selection, yet picks it again.
    connect(&m_file1, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { emit filePicked(fileAt(item)); });
    connect(&m_file1, &QListWidget::itemSelectionChanged, this,
            &FileBrowser::onFileSelectionChanged);
}

void FileBrowser::onFileSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_file1.selectedItems();
    if (!selected.isEmpty())
        emit filePicked(fileAt(selected.constFirst()));
}

QByteArray FileBrowser::driveRoot() const
{
    return m_navigation.driveRoot();
}

void FileBrowser::showDriveRoot()
{
    // A root that cannot be read now has gone since it was chosen, as a drive change finds.
    if (!m_navigation.setFolder(m_navigation.driveRoot()))
        m_navigation.leaveMissingDrive();
}

void FileBrowser::leaveMissingDrive()
{
    m_navigation.leaveMissingDrive();
}

void FileBrowser::showDrive(char letter)
{
    const QSignalBlocker quiet(&m_drive1);
    // No drive: the box shows none, as the lists show no folder.
    m_drive1.setCurrentIndex(letter ? m_drive1.findData(QChar::fromLatin1(letter)) : -1);
}

void FileBrowser::showFolder()
{
    // Dir1 shows the way down from the drive's root, then the folders below the current one.
    const QList<QByteArray> chain = m_navigation.pathDown();
    const QByteArray folder = m_navigation.folder();

    m_dir1.clear();
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QByteArray& path = chain[depth];
        const QByteArray name = depth == 0 ? path : path.mid(path.lastIndexOf('/') + 1);
        m_dir1.addItem(folderItem(shownText(name, kWholeText, LineBreaks::Escaped), path, depth,
                                  true, m_dir1));
    }
    m_dir1.setCurrentRow(int(chain.size()) - 1);
    for (const std::string& name : m_navigation.listing().subfolders)
        m_dir1.addItem(folderItem(shownText(qtBytes(name), kWholeText, LineBreaks::Escaped),
                                  fullPath(folder, qtBytes(name)), int(chain.size()), false,
                                  m_dir1));

    const QSignalBlocker quiet(&m_file1);
    m_file1.clear();
    // A name with a line break is shown on its one line: it can be picked, though not added.
    for (const std::string& name : m_navigation.listing().mp3Files)
        m_file1.addItem(shownText(qtBytes(name), kWholeText, LineBreaks::Escaped));
}

QByteArray FileBrowser::fileAt(const QListWidgetItem* item) const
{
    return item ? filePath(m_file1.row(item)) : QByteArray();
}

int FileBrowser::fileCount() const
{
    return m_navigation.fileCount();
}

QByteArray FileBrowser::filePath(int position) const
{
    return m_navigation.filePath(position);
}

void FileBrowser::selectFile(int position)
{
    {
        // "->>" sets the pending file itself.
        const QSignalBlocker quiet(&m_file1);
        m_file1.setCurrentRow(position);
    }
    // "->>" walks the selection down the list; let it be seen in a long folder.
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.hasExpired(kRepaintEveryMs)) {
        m_file1.repaint();
        m_sinceRepaint.start();
    }
}
