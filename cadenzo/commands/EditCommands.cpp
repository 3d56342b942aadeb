#include "commands/EditCommands.h"

#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/LineBreakPaths.h"
#include "commands/PendingFile.h"
#include "commands/Playlist.h"
#include "commands/PlaylistDocument.h"
#include "commands/PlaylistLimit.h"
#include "seams/Dialogs.h"

using namespace Qt::StringLiterals;

namespace EditCommands {
namespace {

void addPending(CommandContext& context, const QString& nothingPending)
{
    if (context.pendingFile.path.isEmpty()) {
        showMessage(context.dialogs, nothingPending, MessageIcon::Critical);
        return;
    }
    LeftOutPaths leftOut;
    if (!leftOut.admit(context.pendingFile.path)) {
        leftOut.say(context.dialogs);
        return;
    }
    if (!context.playlist.append(context.pendingFile.path)) {
        sayPlaylistFull(context.dialogs);
        return;
    }
    context.pendingFile.path.clear();
    if (context.document.loadedFromFile)
        context.document.modifiedSinceLoad = true;
}

} // namespace

void pickFile(CommandContext& context, const QByteArray& path)
{
    context.pendingFile.path = path;
}

void addPendingFile(CommandContext& context)
{
    addPending(context, u"No Song Selected"_s);
}

void addDoubleClickedFile(CommandContext& context)
{
    addPending(context, u"No File Selected"_s);
}

void addAllFiles(CommandContext& context, BrowserView& browser)
{
    LeftOutPaths leftOut;
    bool full = false;
    const int count = browser.fileCount();
    for (int position = 0; position < count && !full; ++position) {
        browser.selectFile(position);
        context.pendingFile.path = browser.filePath(position);
        if (leftOut.admit(context.pendingFile.path))
            full = !context.playlist.append(context.pendingFile.path);
    }
    if (full)
        sayPlaylistFull(context.dialogs);
    leftOut.say(context.dialogs);
}

void removeSelectedEntry(CommandContext& context)
{
    const int selected = context.playlist.selected();
    if (selected < 0) {
        showMessage(context.dialogs, u"No Songs Selected or List is Empty"_s,
                    MessageIcon::Critical);
        return;
    }
    context.playlist.removeAt(selected);
    if (context.document.loadedFromFile)
        context.document.modifiedSinceLoad = true;
}

} // namespace EditCommands
