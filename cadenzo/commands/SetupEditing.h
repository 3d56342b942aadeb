#pragma once

#include "seams/Dialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class ProgramEnd;

// What Setup does, apart from its window: reads the player and the default
// start drive from the settings file, lets the user choose a player through
// the file dialog, and writes both on OK. With no settings file it is a first
// run, whose Cancel ends the program; a settings file it cannot read or write
// ends it with a message.
class SetupEditing {
    Q_DECLARE_TR_FUNCTIONS(SetupEditing)

public:
    SetupEditing(Dialogs& dialogs, ProgramEnd& end);

    // The load step; false when it ended the program.
    bool load();
    bool settingsFileExisted() const { return m_settingsFileExisted; }
    bool endedProgram() const { return m_endedProgram; }

    // True until a player is read from the settings or chosen.
    bool noPlayerChosen() const { return m_noPlayerChosen; }
    // The player box's text.
    const QString& shownPlayer() const { return m_shownPlayer; }
    // The drives to select, the first that opens: the one read, then "c".
    // Empty on a first run, which keeps the list's own choice.
    const QByteArray& drivesToTry() const { return m_drivesToTry; }

    // The player chooser's request.
    static FileDialogRequest chooserRequest();
    // Asks for a player; a cancelled choice leaves none chosen.
    void selectPlayer();
    // OK with `drive` selected (0: none). True when both settings were
    // written and Setup closes; false when no player is chosen (nothing
    // happens) or a write failed (the program was ended).
    bool accept(char drive);
    // Cancel: ends the program on a first run.
    void cancel();

private:
    void showPlayer(const QByteArray& path, const QString& shown, bool chosen);
    void endProgram(const QString& message);

    Dialogs& m_dialogs;
    ProgramEnd& m_end;
    bool m_settingsFileExisted = false;
    bool m_endedProgram = false;
    QByteArray m_playerPath;
    QString m_shownPlayer;
    bool m_noPlayerChosen = true;
    QByteArray m_drivesToTry;
};
