#pragma once

class Dialogs;
class Playlist;
class WindowTitle;
struct PendingFile;
struct PlaylistDocument;
struct Settings;

// What every command works on; the window owns these and hands them in.
struct CommandContext {
    Playlist& playlist;
    PlaylistDocument& document;
    PendingFile& pendingFile;
    Settings& settings;
    Dialogs& dialogs;
    WindowTitle& title;
};
