#pragma once

#include <QByteArray>

// What the commands need of the file browser (Drive1, Dir1, File1): the
// window's context hands in BrowserNavigation, tests may hand in their own.
class BrowserView {
public:
    virtual ~BrowserView() = default;

    // The files of the current folder: how many, and the full path of one.
    virtual int fileCount() const = 0;
    virtual QByteArray filePath(int position) const = 0;
    // File1 is to show the file at `position` picked, as a click would, yet without picking it.
    virtual void showPicked(int position) = 0;

    // The selected drive's root folder; empty when no drive is selected.
    virtual QByteArray driveRoot() const = 0;
    // Dir1 goes to the drive's root and File1 follows.
    virtual void showDriveRoot() = 0;
    // The selected drive has gone: says so and moves to drive c (else the
    // first drive), as a drive change does.
    virtual void leaveMissingDrive() = 0;
    // The program starts on drive `letter`, else c, else the first drive that
    // can be opened, at its root.
    virtual void showStartDrive(char letter) = 0;
};
