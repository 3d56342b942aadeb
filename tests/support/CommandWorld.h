#pragma once

#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/PendingFile.h"
#include "commands/ScanProgress.h"
#include "commands/Settings.h"
#include "commands/WalkWait.h"
#include "commands/WindowTitle.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QList>
#include <QString>

// File1 and the drive as the commands see them: a list of full paths and a
// root, with what the commands did to them written down.
class BrowserDouble : public BrowserView {
public:
    QList<QByteArray> files;
    QByteArray root = "/";
    QList<int> picksShown;    // each showPicked, in order
    int rootShown = 0;        // showDriveRoot calls
    int missingDriveLeft = 0; // leaveMissingDrive calls
    QList<char> startDrives;  // each showStartDrive, in order

    int fileCount() const override { return int(files.size()); }
    QByteArray filePath(int position) const override { return files.value(position); }
    void showPicked(int position) override { picksShown.append(position); }
    QByteArray driveRoot() const override { return root; }
    void showDriveRoot() override { ++rootShown; }
    void leaveMissingDrive() override { ++missingDriveLeft; }
    void showStartDrive(char letter) override { startDrives.append(letter); }
};

// The scan's progress bar without a bar: its state and every value set.
class ProgressDouble : public ScanProgress {
public:
    bool visible = false;
    int current = 0;
    int found = 0;
    QList<int> values;

    void show() override
    {
        visible = true;
        current = 0;
    }
    int value() const override { return current; }
    void setValue(int value) override
    {
        current = value;
        values.append(value);
    }
    void setFound(int files) override { found = files; }
    void hide() override { visible = false; }
};

class TitleDouble : public WindowTitle {
public:
    QString text;

    QString title() const override { return text; }
    void setTitle(const QString& title) override { text = title; }
};

// Everything a command works on, with doubles for the window's parts: the
// world the command tests and benchmarks run commands in.
struct CommandWorld {
    Playlist playlist;
    PlaylistDocument document;
    PendingFile pending;
    Settings settings;
    ScriptedDialogs dialogs;
    BrowserDouble browser;
    ProgressDouble progress;
    TitleDouble title;
    WalkWait walks;
    CommandContext context{playlist, document, pending,  settings, dialogs,
                           title,    browser,  progress, walks};

    // The same world with a real browser or progress bar in place of its double.
    CommandContext contextWith(BrowserView& realBrowser)
    {
        return contextWith(realBrowser, progress);
    }
    CommandContext contextWith(BrowserView& realBrowser, ScanProgress& realProgress)
    {
        return {playlist, document,    pending,      settings, dialogs,
                title,    realBrowser, realProgress, walks};
    }
};
