#pragma once

class BrowserView;
class Dialogs;
class Playlist;
class ScanProgress;
class WalkWait;
class WindowTitle;
struct PendingFile;
struct PlaylistDocument;
struct Settings;

// What every command works on; the window owns these and hands them in, so a
// command reaches the screen only through these interfaces and never calls
// back into the window.
struct CommandContext {
    Playlist& playlist;
    PlaylistDocument& document;
    PendingFile& pendingFile;
    Settings& settings;
    Dialogs& dialogs;
    WindowTitle& title;
    BrowserView& browser;
    ScanProgress& progress;
    WalkWait& walks;
};
