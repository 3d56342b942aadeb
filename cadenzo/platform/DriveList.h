#pragma once

#include "drives/DriveTable.h"

#include <QComboBox>

// A drive list box: one entry a drive, shown as "d: [/srv/music]", starting
// on the drive that holds the current directory. Its pop-up list wears the
// box's own colours.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(drives::DriveTable table, QWidget* parent = nullptr);

    // Selects the drive of `letter` (either case). False, with the selection
    // left as it was, when the letter names no drive or its tree cannot be
    // opened: the "device unavailable" failure.
    bool selectDrive(char letter);
    // The selected drive's letter, or 0 when the table is empty.
    char currentLetter() const;
    const drives::DriveTable& table() const { return m_table; }

    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void makePopup();
    void colourPopup();

    drives::DriveTable m_table;
    bool m_popupMade = false;
};

// The drive table of cadenzo: its override folder, else the mounted file systems.
drives::DriveTable cadenzoDriveTable();
