#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// Whether a file of this name is opened as a playlist: its name ends in
// ".m3u", ".m3u8" or ".pls", in any letter case.
bool isPlaylistName(QByteArrayView path);

// `path` from `currentFolder` with its "." parts and doubled "/" left out;
// ".." is kept, as it may lead through a link.
QByteArray absolutePath(const QByteArray& path, const QByteArray& currentFolder);

// The program's current folder as the system names it.
QByteArray currentFolder();
// The folder that holds `file`, named from the root.
QByteArray folderOf(const QByteArray& file);
