#pragma once

#include <QByteArray>
#include <QList>

struct CommandContext;

// Files and folders dropped on the playlist or named on the command line,
// appended in the order given: an MP3 file as it is named, a folder as every
// MP3 file under it in the drive scan's order and by its rules (its own file
// system, no link to a folder followed, hidden entries left out); anything else
// is passed over, as is a file whose path holds a line break (said once with
// their count). Each appended file is an add of "->" for the document flags.
// Stops at the playlist's limit and says so once; afterwards names, in one
// message, every path and folder that could not be read. A folder's walk runs
// aside while the window waits (the context's walks); when the window closes
// meanwhile, the drop ends there without a word.
void appendPaths(CommandContext& context, const QList<QByteArray>& paths);
