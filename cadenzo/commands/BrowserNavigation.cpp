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
                                     BrowserDisplay& display)
    : m_table(table)
    , m_dialogs(dialogs)
    , m_display(display)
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
        m_display.showDrive(m_letter);
        return false;
    }
    const char before = m_letter;
    m_letter = drive->letter;
    const QByteArray remembered = m_driveFolders.value(m_letter);
    // A remembered folder that went away leaves the drive at its root.
    if ((remembered.isEmpty() || !setFolder(remembered)) && !setFolder(driveRoot())) {
        m_letter = before;
        m_display.showDrive(m_letter);
        return false;
    }
    m_display.showDrive(m_letter);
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
    m_display.showFolder();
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
