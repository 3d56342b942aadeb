#include "mainwindow/FileBrowser.h"

#include "commands/FullPath.h"
#include "commands/LineBreakPaths.h"
#include "files/ResultText.h"
#include "mainwindow/FolderListDelegate.h"
#include "platform/DriveList.h"
#include "seams/Dialogs.h"

#include <QIcon>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr qint64 kRepaintEveryMs = 50;

QByteArray parentFolder(const QByteArray& folder, const QByteArray& root)
{
    if (folder.size() <= root.size())
        return root;
    const qsizetype slash = folder.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray("/") : folder.first(slash);
    return parent.size() < root.size() ? root : parent;
}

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

QByteArray bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

} // namespace

FileBrowser::FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1, Dialogs& dialogs,
                         QObject* parent)
    : QObject(parent)
    , m_drive1(drive1)
    , m_dir1(dir1)
    , m_file1(file1)
    , m_dialogs(dialogs)
{
    m_options.order = NameOrder().nameBefore();
    connect(&m_drive1, &QComboBox::activated, this, &FileBrowser::onDriveChosen);
    m_dir1.setItemDelegate(new FolderListDelegate(&m_dir1));
    connect(&m_dir1, &QListWidget::itemActivated, this, &FileBrowser::onFolderActivated);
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
    const drives::Drive* drive = m_drive1.table().find(m_letter);
    return drive ? bytes(drive->root) : QByteArray("/");
}

void FileBrowser::showDriveRoot()
{
    setFolder(driveRoot());
}

bool FileBrowser::selectDrive(char letter)
{
    const auto drive = m_drive1.table().open(letter);
    if (!drive) {
        showDriveInList(m_letter);
        return false;
    }
    const char before = m_letter;
    m_letter = drive->letter;
    const QByteArray remembered = m_driveFolders.value(m_letter);
    // A remembered folder that went away leaves the drive at its root.
    if ((remembered.isEmpty() || !setFolder(remembered)) && !setFolder(driveRoot())) {
        m_letter = before;
        showDriveInList(m_letter);
        return false;
    }
    showDriveInList(m_letter);
    return true;
}

void FileBrowser::showDriveInList(char letter)
{
    const QSignalBlocker quiet(&m_drive1);
    if (letter)
        m_drive1.setCurrentIndex(m_drive1.findData(QChar::fromLatin1(letter)));
}

fileio::Result FileBrowser::setFolder(const QByteArray& folder)
{
    drives::FolderView listing;
    if (!drives::readFolder(folder.toStdString(), m_options, listing, true))
        return fileio::Result::fromError(errno);
    m_listing = std::move(listing);
    m_folder = folder;
    m_driveFolders.insert(m_letter, m_folder);
    showListing();
    return fileio::Result::success();
}

void FileBrowser::onDriveChosen(int index)
{
    const char letter = m_drive1.itemData(index).toChar().toLatin1();
    if (letter == m_letter || selectDrive(letter))
        return;
    leaveMissingDrive();
}

void FileBrowser::leaveMissingDrive()
{
    showMessage(m_dialogs, u"Device not Available"_s, MessageIcon::Information);
    selectDrive('c');
}

void FileBrowser::onFolderActivated(QListWidgetItem* item)
{
    const QByteArray folder = item->data(kPathRole).toByteArray();
    const fileio::Result opened = setFolder(folder);
    if (opened)
        return;
    showMessage(m_dialogs,
                u"The folder \"%1\" cannot be opened: %2"_s.arg(QString::fromUtf8(folder),
                                                                resultText(opened)),
                MessageIcon::Exclamation);
}

void FileBrowser::showListing()
{
    // Dir1 shows the way down from the drive's root, then the folders below the current one.
    const QByteArray root = driveRoot();
    QList<QByteArray> chain{m_folder};
    while (chain.constFirst().size() > root.size())
        chain.prepend(parentFolder(chain.constFirst(), root));

    m_dir1.clear();
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QByteArray& path = chain[depth];
        const QByteArray name = depth == 0 ? path : path.mid(path.lastIndexOf('/') + 1);
        m_dir1.addItem(folderItem(pathWithEscapes(name), path, depth, true, m_dir1));
    }
    m_dir1.setCurrentRow(int(chain.size()) - 1);
    for (const std::string& name : m_listing.subfolders)
        m_dir1.addItem(folderItem(pathWithEscapes(bytes(name)), fullPath(m_folder, bytes(name)),
                                  int(chain.size()), false, m_dir1));

    const QSignalBlocker quiet(&m_file1);
    m_file1.clear();
    // A name with a line break is shown on its one line: it can be picked, though not added.
    for (const std::string& name : m_listing.mp3Files)
        m_file1.addItem(pathWithEscapes(bytes(name)));
}

QByteArray FileBrowser::fileAt(const QListWidgetItem* item) const
{
    return item ? filePath(m_file1.row(item)) : QByteArray();
}

int FileBrowser::fileCount() const
{
    return int(m_listing.mp3Files.size());
}

QByteArray FileBrowser::filePath(int position) const
{
    if (position < 0 || position >= fileCount())
        return {};
    return fullPath(m_folder, bytes(m_listing.mp3Files[size_t(position)]));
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
