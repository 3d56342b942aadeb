#pragma once

#include <QByteArray>

class BrowserView;
struct CommandContext;

// Picking files in the browser and moving them into and out of the playlist.
namespace EditCommands {

// Click of File1: the clicked file (its full path) waits for "->".
void pickFile(CommandContext& context, const QByteArray& path);
// "->": appends the pending file. A path holding a line break is said and not added,
// here and by the others, as no playlist can store it.
void addPendingFile(CommandContext& context);
// Double-click of File1: the same, said differently when nothing waits.
void addDoubleClickedFile(CommandContext& context);
// "->>": every file of File1, each selected in turn; the last stays pending.
void addAllFiles(CommandContext& context, BrowserView& browser);
// "<-": removes the selected entry.
void removeSelectedEntry(CommandContext& context);

} // namespace EditCommands
