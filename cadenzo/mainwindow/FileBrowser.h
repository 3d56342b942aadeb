#pragma once

#include "commands/BrowserNavigation.h"
#include "commands/BrowserView.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class DriveList;
class Dialogs;
class QListWidget;
class QListWidgetItem;

// The left half of the main window: the drive list (Drive1), the folder list
// (Dir1) and the list of MP3 files (File1), showing the navigation they drive.
class FileBrowser : public QObject, public BrowserView, private BrowserDisplay {
    Q_OBJECT

public:
    FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1, Dialogs& dialogs,
                QObject* parent = nullptr);

    // Selects a drive without a message and shows its current folder; false,
    // with nothing changed, for the "device unavailable" failure.
    bool selectDrive(char letter) { return m_navigation.selectDrive(letter); }
    // Moves Dir1 to `folder`; File1 follows before this returns. A failure,
    // with both lists left as they were, when the folder cannot be read.
    fileio::Result setFolder(const QByteArray& folder) { return m_navigation.setFolder(folder); }

    QByteArray folder() const { return m_navigation.folder(); }
    char driveLetter() const { return m_navigation.driveLetter(); }
    BrowserNavigation& navigation() { return m_navigation; }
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
    void showFolder() override;
    void showDrive(char letter) override;

    DriveList& m_drive1;
    QListWidget& m_dir1;
    QListWidget& m_file1;
    BrowserNavigation m_navigation;
    QElapsedTimer m_sinceRepaint;
};
