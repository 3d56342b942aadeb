#pragma once

#include <QByteArray>
#include <QList>

class DocumentCommands;
struct CommandContext;

// Files handed to the program from outside (`cadenzo FILE...`, "Open With").
// The first playlist file among `paths` is loaded as Load loads it; then the
// MP3 files and folders are appended as a drop appends them, in the order
// given. A further playlist file is passed over, as is any other file. A
// relative path is taken from `currentFolder`.
void openNamedFiles(CommandContext& context, DocumentCommands& documents,
                    const QList<QByteArray>& paths, const QByteArray& currentFolder);
