#pragma once

#include "platform/Services.h"

#include <QByteArray>
#include <QDialog>

class DriveList;
class QLabel;
class QLineEdit;
class QPushButton;

// The Setup dialog: chooses the player program and the default start drive
// and writes both to the settings file. Its mode is fixed by its load: with
// no settings file it is a first run, whose Cancel ends the program.
class frmsetup : public QDialog {
    Q_OBJECT

public:
    enum class Outcome { Closed, ProgramEnded };

    // Loads the dialog and shows it modally through the dialog seam.
    static Outcome run(Services services, QWidget* owner);

    frmsetup(Services services, QWidget* owner);

    // The load step; false when it ended the program.
    bool load();
    bool settingsFileExisted() const { return m_settingsFileExisted; }
    // True until a player is read from the settings or chosen.
    bool noPlayerChosen() const;
    bool endedProgram() const { return m_endedProgram; }

    void reject() override; // Escape acts as Cancel
    // Centres the dialog on its owner, or on the screen without one.
    void centre();

private:
    void buildControls();
    void selectPlayer();
    void accept() override;
    void cancel();
    void showPlayer(const QByteArray& path, const QString& shown, bool chosen);
    void endProgram(const QString& message);
    void closeEvent(QCloseEvent* event) override;

    Services m_services;
    bool m_settingsFileExisted = false;
    bool m_endedProgram = false;
    QByteArray m_playerPath;
    bool m_noPlayerChosen = true;

    QLineEdit* m_playerBox = nullptr; // Text1
    DriveList* m_driveBox = nullptr;  // Drive1
};
