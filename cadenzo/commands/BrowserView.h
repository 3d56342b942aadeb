#pragma once

#include <QByteArray>

// What the commands need of the file browser (Drive1, Dir1, File1); the
// window's browser implements it, tests may hand in their own.
class BrowserView {
public:
    virtual ~BrowserView() = default;

    // File1: how many files it shows, the full path of one, and a visible selection.
    virtual int fileCount() const = 0;
    virtual QByteArray filePath(int position) const = 0;
    virtual void selectFile(int position) = 0;

    // The selected drive's root folder; empty when no drive is selected.
    virtual QByteArray driveRoot() const = 0;
    // Dir1 goes to the drive's root and File1 follows.
    virtual void showDriveRoot() = 0;
    // The selected drive has gone: says so and moves to drive c (else the
    // first drive), as a drive change does.
    virtual void leaveMissingDrive() = 0;
};
