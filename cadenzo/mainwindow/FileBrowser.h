#pragma once

#include "commands/BrowserView.h"
#include "text/NameOrder.h"

#include "drives/BreadthFirstWalk.h"
#include "fileio/Result.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class DriveList;
class Dialogs;
class QListWidget;
class QListWidgetItem;

// The left half of the main window: the drive list (Drive1), the folder list
// (Dir1) and the list of MP3 files (File1). Each drive keeps its current
// folder while the program runs, starting at its root; a folder is read
// afresh each time it is shown.
class FileBrowser : public QObject, public BrowserView {
    Q_OBJECT

public:
    FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1, Dialogs& dialogs,
                QObject* parent = nullptr);

    // Selects a drive without a message and shows its current folder; false,
    // with nothing changed, for the "device unavailable" failure.
    bool selectDrive(char letter);
    // Moves Dir1 to `folder`; File1 follows before this returns. A failure,
    // with both lists left as they were, when the folder cannot be read.
    fileio::Result setFolder(const QByteArray& folder);

    QByteArray folder() const { return m_folder; }
    char driveLetter() const { return m_letter; }
    // The full path of the file in File1's row, or empty.
    QByteArray fileAt(const QListWidgetItem* item) const;

    int fileCount() const override;
    QByteArray filePath(int position) const override;
    void selectFile(int position) override;
    QByteArray driveRoot() const override;
    void showDriveRoot() override;
    void leaveMissingDrive() override;

signals:
    // The user picked a file in File1: a click, or the selection moved to it
    // by the keys or a press-and-drag. Refilling the list picks nothing.
    void filePicked(const QByteArray& path);

private:
    void onFileSelectionChanged();
    void onDriveChosen(int index);
    void onFolderActivated(QListWidgetItem* item);
    void showListing();
    void showDriveInList(char letter);

    DriveList& m_drive1;
    QListWidget& m_dir1;
    QListWidget& m_file1;
    Dialogs& m_dialogs;
    drives::BreadthFirstOptions m_options;
    char m_letter = 0; // the drive the lists show, which Drive1 may already have left
    QByteArray m_folder;
    drives::FolderView m_listing;
    QHash<char, QByteArray> m_driveFolders;
    QElapsedTimer m_sinceRepaint;
};
