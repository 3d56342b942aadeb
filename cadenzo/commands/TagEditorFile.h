#pragma once

#include <QByteArray>
#include <optional>

class Dialogs;
class Playlist;

// The file the tag editor opens for the current entry: empty when none is
// selected or the entry names no file here. A URL is no file: the user is told
// that the editor edits files only, and nullopt says not to open it.
std::optional<QByteArray> tagEditorFile(const Playlist& playlist, Dialogs& dialogs);
