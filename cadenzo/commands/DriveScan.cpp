#include "commands/DriveScan.h"

#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/FullPath.h"
#include "commands/LineBreakPaths.h"
#include "commands/PlaylistLimit.h"
#include "commands/ScanProgress.h"
#include "commands/WalkWait.h"
#include "files/PathConversion.h"
#include "playlist/Playlist.h"
#include "text/NameOrder.h"

#include "drives/BreadthFirstWalk.h"

namespace {

constexpr int kStep = 10;

// The walk's visits: what each folder adds to the list and to the progress bar.
class Scan {
public:
    explicit Scan(ScanProgress& progress)
        : m_progress(progress)
    {
    }

    bool visit(const drives::FolderView& folder);
    bool full() const { return m_full; }
    const LeftOutPaths& leftOut() const { return m_leftOut; }
    QList<QByteArray> takeFound() { return std::move(m_found); }
    QList<QByteArray> takeQueue() { return std::move(m_queue); }

private:
    void step() { m_progress.setValue(m_progress.value() + kStep); }
    bool add(const QByteArray& folder, const std::string& name);
    void queueSubfolders(const drives::FolderView& folder, bool withSteps);

    ScanProgress& m_progress;
    QList<QByteArray> m_found;
    QList<QByteArray> m_queue;
    LeftOutPaths m_leftOut;
    bool m_atRoot = true;
    bool m_full = false;
};

bool Scan::visit(const drives::FolderView& folder)
{
    const QByteArray path = qtBytes(folder.path);
    if (m_atRoot) {
        // The root's files take no step of the bar, its folders one each.
        m_atRoot = false;
        for (const std::string& name : folder.mp3Files)
            if (!add(path, name))
                return false;
        queueSubfolders(folder, true);
        return true;
    }
    // Folders further down queue without a step; each file found takes one.
    queueSubfolders(folder, false);
    for (const std::string& name : folder.mp3Files) {
        step();
        if (!add(path, name))
            return false;
    }
    return true;
}

bool Scan::add(const QByteArray& folder, const std::string& name)
{
    QByteArray path = fullPath(folder, qtBytes(name));
    if (!m_leftOut.admit(path))
        return true;
    if (m_found.size() >= Playlist::kCapacity) {
        m_full = true;
        return false;
    }
    m_found.append(std::move(path));
    m_progress.setFound(int(m_found.size()));
    return true;
}

void Scan::queueSubfolders(const drives::FolderView& folder, bool withSteps)
{
    const QByteArray path = qtBytes(folder.path);
    for (const std::string& name : folder.subfolders) {
        if (withSteps)
            step();
        m_queue.append(fullPath(path, qtBytes(name)));
    }
}

} // namespace

std::optional<QList<QByteArray>> ScanDrive(CommandContext& context)
{
    BrowserView& browser = context.browser;
    ScanProgress& progress = context.progress;
    progress.show();
    Scan scan{progress};
    drives::BreadthFirstOptions options;
    options.order = NameOrder().nameBefore();
    const WalkWait::Result walked = context.walks.walk(
        stdBytes(browser.driveRoot()), options,
        [&scan](const drives::FolderView& folder) { return scan.visit(folder); });
    if (walked.outcome != WalkWait::Outcome::Walked) {
        // The list it would have replaced stays: the drive went after it was
        // chosen, or the window is going.
        progress.hide();
        if (walked.outcome == WalkWait::Outcome::RootUnreadable)
            browser.leaveMissingDrive();
        return std::nullopt;
    }
    // The list is replaced only now, so a drive that has gone loses nothing.
    context.playlist.setEntries(scan.takeFound());
    // The browser ends on the drive's root and the bar full, whatever the steps summed to.
    browser.showDriveRoot();
    if (progress.value() != 100)
        progress.setValue(100);
    progress.hide();
    // Said after the bar is gone, so the scan runs through without a question.
    if (scan.full())
        sayPlaylistFull(context.dialogs);
    scan.leftOut().say(context.dialogs);
    return scan.takeQueue();
}
