/*
 * Turns the playlist's current entry into the path the tag editor opens, or, for a stream, into a
 * message and no path.
 */
#include "commands/TagEditorFile.h"

#include "playlist/Playlist.h"
#include "seams/Dialogs.h"
#include "text/ShownText.h"

#include <QCoreApplication>

std::optional<QByteArray> tagEditorFile(const Playlist& playlist, Dialogs& dialogs)
{
    const int current = playlist.selection().current();
    // An empty path, unlike nullopt, still opens the editor, in its "no entry" state.
    if (current < 0)
        return QByteArray();
    const EntryTarget target = playlist.target(current).found();
    switch (target.kind) {
    case EntryTarget::Kind::File:
        return target.path;
    case EntryTarget::Kind::Nothing:
        return QByteArray();
    case EntryTarget::Kind::Stream:
        break;
    }
    // Only a stream gets here; the other kinds return inside the switch.
    showMessage(dialogs,
                QCoreApplication::translate("TagEditorFile",
                                            "The ID3 tag editor edits files only. \"%1\" is a "
                                            "stream, not a file.")
                    .arg(shownText(target.path)),
                MessageIcon::Information);
    return std::nullopt;
}
