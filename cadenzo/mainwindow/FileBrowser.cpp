#include "FileBrowser.h"

#include "Dialogs.h"
#include "DriveList.h"

#include <QListWidget>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPathRole = Qt::UserRole;

QByteArray parentFolder(const QByteArray& folder, const QByteArray& root)
{
    if (folder.size() <= root.size())
        return root;
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.first(slash);
}

QByteArray childFolder(const QByteArray& folder, const QByteArray& name)
{
    return folder + (folder.endsWith('/') ? "" : "/") + name;
}

QListWidgetItem* folderItem(const QString& text, const QByteArray& path, int depth)
{
    auto* item = new QListWidgetItem(QString(depth * 2, u' ') + text);
    item->setData(kPathRole, path);
    return item;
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
    connect(&m_drive1, &QComboBox::activated, this, &FileBrowser::onDriveChosen);
    connect(&m_dir1, &QListWidget::itemActivated, this, &FileBrowser::onFolderActivated);
}

QByteArray FileBrowser::driveRoot() const
{
    const auto drive = m_drive1.currentDrive();
    return drive ? QByteArray::fromStdString(drive->root) : QByteArray("/");
}

bool FileBrowser::selectDrive(char letter)
{
    const char before = m_drive1.currentLetter();
    {
        const QSignalBlocker quiet(&m_drive1);
        if (!m_drive1.selectDrive(letter))
            return false;
    }
    if (before)
        m_driveFolders.insert(before, m_folder);
    setFolder(m_driveFolders.value(m_drive1.currentLetter(), driveRoot()));
    return true;
}

void FileBrowser::setFolder(const QByteArray& folder)
{
    m_folder = folder;
    m_listing = FolderListing::read(folder);
    showFolder();
}

void FileBrowser::onDriveChosen(int index)
{
    const char letter = m_drive1.itemData(index).toChar().toLatin1();
    if (selectDrive(letter))
        return;
    showMessage(m_dialogs, u"Device not Available"_s, MessageIcon::Information);
    selectDrive('c');
}

void FileBrowser::onFolderActivated(QListWidgetItem* item)
{
    setFolder(item->data(kPathRole).toByteArray());
}

void FileBrowser::showFolder()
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
        m_dir1.addItem(folderItem(QString::fromUtf8(name), path, depth));
    }
    m_dir1.setCurrentRow(int(chain.size()) - 1);
    for (const QByteArray& name : m_listing.subfolders)
        m_dir1.addItem(
            folderItem(QString::fromUtf8(name), childFolder(m_folder, name), int(chain.size())));

    m_file1.clear();
    for (const QByteArray& name : m_listing.mp3Files)
        m_file1.addItem(QString::fromUtf8(name));
}
