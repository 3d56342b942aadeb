#pragma once

#include "drives/BreadthFirstWalk.h"
#include "drives/DriveTable.h"
#include "fileio/Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QList>

class Dialogs;

// What the browser's lists show of the navigation; the window's file browser
// implements it.
class BrowserDisplay {
public:
    virtual ~BrowserDisplay() = default;
    // The folder changed: Dir1 and File1 are to show the new listing.
    virtual void showFolder() = 0;
    // Drive1 is to show `letter` (0: no drive, as none of the table can be opened).
    virtual void showDrive(char letter) = 0;
};

// Drive change, folder opening and the folder each drive keeps while the
// program runs (starting at its root). A folder is read afresh each time it
// is shown.
class BrowserNavigation {
    Q_DECLARE_TR_FUNCTIONS(BrowserNavigation)

public:
    BrowserNavigation(const drives::DriveTable& table, Dialogs& dialogs, BrowserDisplay& display);

    // Selects a drive without a message and shows its current folder; false,
    // with nothing changed, for the "device unavailable" failure.
    bool selectDrive(char letter);
    // Selects drive c without a message, else the first drive of the table
    // that can be opened; false, with nothing changed, when none can.
    bool selectFallbackDrive();
    // Moves to `folder`; false, with the listing left as it was, when the
    // folder cannot be read or no drive is selected.
    fileio::Result setFolder(const QByteArray& folder);

    // The user chose a drive in Drive1: one that has gone is said and left for drive c,
    // else the first drive.
    void chooseDrive(char letter);
    // The user opened a folder in Dir1: one that cannot be read is said, with the reason.
    void openFolder(const QByteArray& folder);
    // The selected drive has gone: says so and moves to drive c, else the first drive.
    void leaveMissingDrive();

    char driveLetter() const { return m_letter; }
    QByteArray folder() const { return m_folder; }
    // The selected drive's root folder; empty while no drive is selected, so
    // nothing is read or walked in place of a drive.
    QByteArray driveRoot() const;
    // The folders from the drive's root down to the current one, both included.
    QList<QByteArray> pathDown() const;
    const drives::FolderView& listing() const { return m_listing; }
    int fileCount() const;
    // The full path of the listing's file at `position`, or empty.
    QByteArray filePath(int position) const;

private:
    const drives::DriveTable& m_table;
    Dialogs& m_dialogs;
    BrowserDisplay& m_display;
    drives::BreadthFirstOptions m_options;
    char m_letter = 0; // the drive the lists show, which Drive1 may already have left
    QByteArray m_folder;
    drives::FolderView m_listing;
    QHash<char, QByteArray> m_driveFolders;
};
