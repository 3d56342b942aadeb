#pragma once

#include <QObject>

class DriveList;
class QListWidget;
struct BrowserRows;

// The left half of the main window: the drive list (Drive1), the folder list
// (Dir1) and the list of MP3 files (File1). They show what they are told and
// report what the user did, by row; the window ties both to BrowserNavigation.
class FileBrowser : public QObject {
    Q_OBJECT

public:
    FileBrowser(DriveList& drive1, QListWidget& dir1, QListWidget& file1,
                QObject* parent = nullptr);

    // Dir1 shows the way down, open, and the folders below, closed; File1 the files.
    void showRows(const BrowserRows& rows);
    // Drive1 shows `letter`'s drive; 0 shows none.
    void showDriveLetter(char letter);
    // File1 shows its row `row` current and selected, and picks nothing.
    void showFileRow(int row);

signals:
    // The user chose a drive in Drive1.
    void driveChosen(char letter);
    // The user opened Dir1's row `row`: a double-click, or Enter.
    void folderOpened(int row);
    // The user picked File1's row `row`: a click, or the selection moved to it
    // by the keys or a press-and-drag. Refilling the list picks nothing.
    void filePicked(int row);
    // A double-click, or Enter, on File1's row `row` (-1: none).
    void fileActivated(int row);

private:
    void onFileSelectionChanged();

    DriveList& m_drive1;
    QListWidget& m_dir1;
    QListWidget& m_file1;
};
