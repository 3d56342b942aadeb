#include "commands/BrowserNavigation.h"

#include "commands/FullPath.h"
#include "files/PathConversion.h"
#include "files/ResultText.h"
#include "seams/Dialogs.h"
#include "text/NameOrder.h"
#include "text/ShownText.h"

#include <algorithm>
#include <cerrno>

namespace {

QByteArray parentFolder(const QByteArray& folder, const QByteArray& root)
{
    if (folder.size() <= root.size())
        return root;
    const qsizetype slash = folder.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray("/") : folder.first(slash);
    return parent.size() < root.size() ? root : parent;
}

} // namespace

BrowserNavigation::BrowserNavigation(const drives::DriveTable& table, Dialogs& dialogs,
                                     QObject* parent)
    : QObject(parent)
    , m_table(table)
    , m_dialogs(dialogs)
{
    m_options.order = NameOrder().nameBefore();
}

QByteArray BrowserNavigation::driveRoot() const
{
    const drives::Drive* drive = m_table.find(m_letter);
    return drive ? qtBytes(drive->root) : QByteArray();
}

bool BrowserNavigation::selectDrive(char letter)
{
    const auto drive = m_table.open(letter);
    if (!drive) {
        emit driveShown(m_letter);
        return false;
    }
    const char before = m_letter;
    m_letter = drive->letter;
    const QByteArray remembered = m_driveFolders.value(m_letter);
    // A remembered folder that went away leaves the drive at its root.
    if ((remembered.isEmpty() || !setFolder(remembered)) && !setFolder(driveRoot())) {
        m_letter = before;
        emit driveShown(m_letter);
        return false;
    }
    emit driveShown(m_letter);
    return true;
}

bool BrowserNavigation::selectFallbackDrive()
{
    if (selectDrive('c'))
        return true;
    return std::ranges::any_of(
        m_table.drives(), [this](const drives::Drive& drive) { return selectDrive(drive.letter); });
}

fileio::Result BrowserNavigation::setFolder(const QByteArray& folder)
{
    // The lists show only a folder of the drive that Drive1 shows.
    if (!m_letter)
        return fileio::Result::fromError(ENODEV);
    drives::FolderView listing;
    if (!drives::readFolder(stdBytes(folder), m_options, listing, true))
        return fileio::Result::fromError(errno);
    m_listing = std::move(listing);
    m_folder = folder;
    m_driveFolders.insert(m_letter, m_folder);
    emit folderListed(rows());
    return fileio::Result::success();
}

void BrowserNavigation::chooseDrive(char letter)
{
    if (letter == m_letter || selectDrive(letter))
        return;
    leaveMissingDrive();
}

void BrowserNavigation::leaveMissingDrive()
{
    showMessage(m_dialogs, tr("Device not Available"), MessageIcon::Information);
    selectFallbackDrive();
}

void BrowserNavigation::openFolderRow(int row)
{
    const QList<QByteArray> chain = pathDown();
    if (row >= 0 && row < chain.size())
        openFolder(chain[row]);
    else if (row >= chain.size() && size_t(row - chain.size()) < m_listing.subfolders.size())
        openFolder(fullPath(m_folder, qtBytes(m_listing.subfolders[size_t(row - chain.size())])));
}

void BrowserNavigation::openFolder(const QByteArray& folder)
{
    const fileio::Result opened = setFolder(folder);
    if (opened)
        return;
    showMessage(m_dialogs,
                tr("The folder \"%1\" cannot be opened: %2")
                    .arg(shownText(folder, kWholeText), resultText(opened)),
                MessageIcon::Exclamation);
}

QList<QByteArray> BrowserNavigation::pathDown() const
{
    const QByteArray root = driveRoot();
    QList<QByteArray> chain{m_folder};
    while (chain.constFirst().size() > root.size())
        chain.prepend(parentFolder(chain.constFirst(), root));
    return chain;
}

int BrowserNavigation::fileCount() const
{
    return int(m_listing.mp3Files.size());
}

QByteArray BrowserNavigation::filePath(int position) const
{
    if (position < 0 || position >= fileCount())
        return {};
    return fullPath(m_folder, qtBytes(m_listing.mp3Files[size_t(position)]));
}

BrowserRows BrowserNavigation::rows() const
{
    // A name with a line break is shown on its one line: a file so named can be picked, though
    // not added.
    const auto shown = [](const QByteArray& name) {
        return shownText(name, kWholeText, LineBreaks::Escaped);
    };
    BrowserRows rows;
    const QList<QByteArray> chain = pathDown();
    for (qsizetype depth = 0; depth < chain.size(); ++depth) {
        const QByteArray& path = chain[depth];
        rows.folders.append(shown(depth == 0 ? path : path.mid(path.lastIndexOf('/') + 1)));
    }
    rows.openFolders = int(chain.size());
    for (const std::string& name : m_listing.subfolders)
        rows.folders.append(shown(qtBytes(name)));
    for (const std::string& name : m_listing.mp3Files)
        rows.files.append(shown(qtBytes(name)));
    return rows;
}

void BrowserNavigation::showPicked(int position)
{
    emit pickShown(position);
}

void BrowserNavigation::showDriveRoot()
{
    // A root that cannot be read now has gone since it was chosen, as a drive change finds.
    if (!setFolder(driveRoot()))
        leaveMissingDrive();
}

// The drive of the settings, else c, else the first drive, shown at its root.
void BrowserNavigation::showStartDrive(char letter)
{
    if (!selectDrive(letter) && !selectFallbackDrive())
        return;
    // The lists already show a folder of this drive that could be read:
    // where the root cannot be read, staying there is all a failure could do.
    if (m_folder != driveRoot())
        static_cast<void>(setFolder(driveRoot()));
}
