#pragma once

#include "FolderListing.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

class DriveList;
class Dialogs;
class QListWidget;
class QListWidgetItem;

// The left half of the main window: the drive list (Drive1), the folder list
// (Dir1) and the list of MP3 files (File1). Each drive keeps its current
// folder while the program runs, starting at its root.
class FileBrowser : public QObject {
    Q_OBJECT

public:
    FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1, Dialogs& dialogs,
                QObject* parent = nullptr);

    // Selects a drive without a message; false for the "device unavailable" failure.
    bool selectDrive(char letter);
    // Moves Dir1 to `folder`; File1 follows before this returns.
    void setFolder(const QByteArray& folder);

    QByteArray folder() const { return m_folder; }
    QByteArray driveRoot() const;
    const QList<QByteArray>& subfolders() const { return m_listing.subfolders; }
    const QList<QByteArray>& files() const { return m_listing.mp3Files; }

private:
    void onDriveChosen(int index);
    void onFolderActivated(QListWidgetItem* item);
    void showFolder();

    DriveList& m_drive1;
    QListWidget& m_dir1;
    QListWidget& m_file1;
    Dialogs& m_dialogs;
    QByteArray m_folder;
    FolderListing m_listing;
    QHash<char, QByteArray> m_driveFolders;
};
