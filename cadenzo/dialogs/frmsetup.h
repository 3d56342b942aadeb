#pragma once

#include "commands/SetupEditing.h"
#include "platform/Services.h"

#include <QByteArray>
#include <QDialog>

class DriveList;
class QLabel;
class QLineEdit;
class QPushButton;

// The Setup dialog: shows what its `SetupEditing` reads and chooses, and hands
// it the presses of Select, OK and Cancel and the drive selected. Its mode is
// fixed by its load: with no settings file it is a first run, whose Cancel
// ends the program.
class frmsetup : public QDialog {
    Q_OBJECT

public:
    enum class Outcome { Closed, ProgramEnded };

    // Loads the dialog and shows it modally through the dialog seam.
    static Outcome run(Services services, QWidget* owner);

    frmsetup(Services services, QWidget* owner);

    // The load step; false when it ended the program.
    bool load();
    bool settingsFileExisted() const { return m_editing.settingsFileExisted(); }
    // True until a player is read from the settings or chosen.
    bool noPlayerChosen() const { return m_editing.noPlayerChosen(); }
    bool endedProgram() const { return m_editing.endedProgram(); }

    void reject() override; // Escape acts as Cancel
    // Centres the dialog on its owner, or on the screen without one.
    void centre();

private:
    void buildControls();
    void selectPlayer();
    void accept() override;
    void cancel();
    void showEditing();
    void closeEvent(QCloseEvent* event) override;

    SetupEditing m_editing;

    QLineEdit* m_playerBox = nullptr; // Text1
    DriveList* m_driveBox = nullptr;  // Drive1
};
