/*
 * Sorts each given path by what the file system says it is: a folder is walked, an MP3 file goes
 * straight to the playlist, and both end in the same append step. One Appender serves one call and
 * gathers what went wrong on the way instead of interrupting. Its finish step comes last, also
 * after an early stop, because it marks the document changed and shows the gathered messages.
 */
#include "commands/AppendPaths.h"

#include "commands/CommandContext.h"
#include "commands/FullPath.h"
#include "commands/LineBreakPaths.h"
#include "commands/PlaylistLimit.h"
#include "commands/WalkWait.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "seams/Dialogs.h"
#include "text/NameOrder.h"
#include "text/ShownText.h"

#include "drives/BreadthFirstWalk.h"
#include "fileio/FileStatus.h"
#include "fileio/Result.h"
#include "files/PathConversion.h"
#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool isMp3(const QByteArray& path)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole path.
    const QByteArrayView name = QByteArrayView(path).sliced(path.lastIndexOf('/') + 1);
    return drives::isMp3Name(stdView(name));
}

class Appender {
public:
    explicit Appender(CommandContext& context);

    // False once the playlist is full or the window is going.
    bool appendPath(const QByteArray& path);
    void finish();

private:
    bool appendFolder(const QByteArray& folder);
    bool append(const QByteArray& entry);
    void unreadable(const QByteArray& path, int error);

    CommandContext& m_context;
    NameOrder m_order;
    drives::BreadthFirstOptions m_options;
    QStringList m_unreadable;
    LeftOutPaths m_leftOut;
    bool m_appended = false;
    bool m_full = false;
    bool m_abandoned = false;
};

Appender::Appender(CommandContext& context)
    : m_context(context)
{
    m_options.order = m_order.nameBefore();
    // The callback holds this, so an Appender must stay where it was built: a copy would report
    // into the first one.
    m_options.onUnreadable = [this](const std::string& path, int error) {
        unreadable(qtBytes(path), error);
    };
}

// A link given by name is followed, to a folder as well: it was chosen, not met on the way.
bool Appender::appendPath(const QByteArray& path)
{
    const fileio::FileKindAt found = fileio::fileKindAt(stdBytes(path));
    if (!found.kind) {
        unreadable(path, found.error);
        // True means go on: one unreadable path does not keep the later ones from being added.
        return true;
    }
    if (found.kind == fileio::FileKind::Folder)
        return appendFolder(path);
    if (found.kind == fileio::FileKind::Regular && isMp3(path))
        return append(path);
    return true;
}

bool Appender::appendFolder(const QByteArray& folder)
{
    const WalkWait::Result walked =
        m_context.walks.walk(stdBytes(folder), m_options, [this](const drives::FolderView& view) {
            const QByteArray path = qtBytes(view.path);
            // A false from append ends the walk from inside the callback, so a full playlist does
            // not cost a walk through the rest of the tree.
            for (const std::string& name : view.mp3Files)
                if (!append(fullPath(path, qtBytes(name))))
                    return false;
            return true;
        });
    // The chosen folder's own failure comes back in the walk's result and is added here to the
    // same list that the callback fills.
    if (walked.outcome == WalkWait::Outcome::RootUnreadable)
        unreadable(folder, walked.rootError);
    // Plain assignment is enough: once this is true the function returns false and appendPaths
    // stops, so no later folder can reset it.
    m_abandoned = walked.outcome == WalkWait::Outcome::Abandoned;
    return !m_full && !m_abandoned;
}

bool Appender::append(const QByteArray& entry)
{
    // A path that is not admitted is skipped, yet the answer is true, so the files after it are
    // still tried.
    if (!m_leftOut.admit(entry))
        return true;
    if (!m_context.playlist.append(entry)) {
        m_full = true;
        return false;
    }
    m_appended = true;
    return true;
}

void Appender::unreadable(const QByteArray& path, int error)
{
    m_unreadable.append(
        u"\"%1\": %2"_s.arg(shownText(path), QString::fromStdString(fileio::errorText(error))));
}

void Appender::finish()
{
    // This comes before the abandoned check: entries added before the window began to close are in
    // the playlist and must count as a change.
    if (m_appended)
        m_context.document.markChanged(m_context.playlist);
    // The window is going: nothing more to say.
    if (m_abandoned)
        return;
    if (m_full)
        sayPlaylistFull(m_context.dialogs);
    m_leftOut.say(m_context.dialogs);
    if (!m_unreadable.isEmpty())
        showMessage(m_context.dialogs,
                    QCoreApplication::translate(
                        "AppendPaths", "These could not be read, so nothing in them was added:\n") +
                        m_unreadable.join(u'\n'),
                    MessageIcon::Exclamation);
}

} // namespace

void appendPaths(CommandContext& context, const QList<QByteArray>& paths)
{
    Appender appender(context);
    for (const QByteArray& path : paths)
        if (!appender.appendPath(path))
            break;
    appender.finish();
}
