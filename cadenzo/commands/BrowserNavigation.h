#pragma once

#include "commands/BrowserRows.h"
#include "commands/BrowserView.h"
#include "drives/BreadthFirstWalk.h"
#include "drives/DriveTable.h"
#include "fileio/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

class Dialogs;

// The file browser's state: the drive, the folder and its listing, and the
// folder each drive keeps while the program runs (starting at its root). A
// folder is read afresh each time it is shown. What the lists are to show
// goes out as signals; what the user did comes in as rows.
class BrowserNavigation : public QObject, public BrowserView {
    Q_OBJECT

public:
    BrowserNavigation(const drives::DriveTable& table, Dialogs& dialogs, QObject* parent = nullptr);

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
    // The user opened a folder: one that cannot be read is said, with the reason.
    void openFolder(const QByteArray& folder);
    // The user opened Dir1's row `row` of the rows last shown.
    void openFolderRow(int row);

    char driveLetter() const { return m_letter; }
    QByteArray folder() const { return m_folder; }
    // The folders from the drive's root down to the current one, both included.
    QList<QByteArray> pathDown() const;
    const drives::FolderView& listing() const { return m_listing; }
    // Dir1's and File1's rows for the current folder.
    BrowserRows rows() const;

    // What the commands ask of the browser.
    int fileCount() const override;
    // The full path of the listing's file at `position`, or empty.
    QByteArray filePath(int position) const override;
    void showPicked(int position) override;
    // The selected drive's root folder; empty while no drive is selected, so
    // nothing is read or walked in place of a drive.
    QByteArray driveRoot() const override;
    void showDriveRoot() override;
    // The selected drive has gone: says so and moves to drive c, else the first drive.
    void leaveMissingDrive() override;
    void showStartDrive(char letter) override;

signals:
    // Dir1 and File1 are to show a folder read afresh.
    void folderListed(const BrowserRows& rows);
    // Drive1 is to show `letter` (0: no drive, as none of the table can be opened).
    void driveShown(char letter);
    // File1 is to show its row `position` picked.
    void pickShown(int position);

private:
    const drives::DriveTable& m_table;
    Dialogs& m_dialogs;
    drives::BreadthFirstOptions m_options;
    char m_letter = 0; // the drive the lists show, which Drive1 may already have left
    QByteArray m_folder;
    drives::FolderView m_listing;
    QHash<char, QByteArray> m_driveFolders;
};
