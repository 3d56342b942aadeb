/*
 * Holds the state behind the Setup window and moves it between the settings file and the user.
 * load() fills in the player and the drives to try, selectPlayer() replaces the player, and
 * accept() writes the player and then the drive. A read or write that fails goes through
 * endProgram(), which shows the message before it ends the program and leaves endedProgram() true.
 */
#include "commands/SetupEditing.h"

#include "files/ResultText.h"
#include "files/SettingsFile.h"
#include "seams/ProgramEnd.h"
#include "text/ShownText.h"

using namespace Qt::StringLiterals;

namespace {

QString withReason(const QString& message, const QString& reason)
{
    return message + u"\n\n"_s + reason;
}

} // namespace

SetupEditing::SetupEditing(Dialogs& dialogs, ProgramEnd& end)
    : m_dialogs(dialogs)
    , m_end(end)
{
}

bool SetupEditing::load()
{
    // Remembered for cancel(), which ends the program only when there was no file at load.
    m_settingsFileExisted = false;
    if (!SettingsFileExists())
        return true; // first run: nothing chosen yet
    m_settingsFileExisted = true;

    // Read whole, so an OK without a new choice never stores a shortened path.
    const ProfileRead player = ReadSettingValue("Player", kWholeValueRoom);
    if (!player.result) {
        endProgram(tr("An error occurred Accessing Settings File (Player Information)"));
        return false;
    }
    showPlayer(player.text, shownText(player.text, kWholeText), true);

    const ProfileRead drive = ReadSettingValue("Drive", 2);
    if (!drive.result) {
        endProgram(tr("An error occurred Accessing Settings File (Drive Information)"));
        return false;
    }
    // A drive that is not there now falls back to c.
    m_drivesToTry = drive.text.first(1) + 'c';
    return true;
}

FileDialogRequest SetupEditing::chooserRequest()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.filter =
        tr("Winamp Executable (Winamp.exe)|winamp.exe|Sonique Executable (sonique.exe)|sonique.exe|"
           "Windows Media Player 5 Executable (mplayer2.exe)|mplayer2.exe|"
           "Kjofol Executable (kjofol.exe)|kjofol.exe");
    request.typeIndex = 1;
    return request;
}

// Cancelling also drops a player read or chosen before, so accept() then does nothing until
// another is chosen.
void SetupEditing::selectPlayer()
{
    const FileDialogAnswer answer = m_dialogs.chooseFile(chooserRequest());
    if (answer.accepted)
        showPlayer(answer.path, shownText(answer.path, kWholeText), true);
    else
        showPlayer({}, tr("No Player Selected"), false);
}

bool SetupEditing::accept(char drive)
{
    // Nothing is written and the program goes on, so Setup can stay open for a choice.
    if (m_noPlayerChosen)
        return false;
    if (const fileio::Result written = WriteSettingValue("Player", m_playerPath); !written) {
        endProgram(
            withReason(tr("An error has occurred assigning the Player"), resultText(written)));
        return false;
    }
    // No drive is treated as a failed write, with its own reason, and ends the program in the same
    // way. The player has already been stored by then.
    const fileio::Result written = drive ? WriteSettingValue("Drive", QByteArray(1, drive))
                                         : failureOf(tr("No drive is selected"));
    if (!written) {
        endProgram(
            withReason(tr("An error has occurred assigning the drive"), resultText(written)));
        return false;
    }
    return true;
}

void SetupEditing::cancel()
{
    // With a settings file present, Cancel has nothing to undo here, because only accept() writes.
    if (!m_settingsFileExisted) {
        m_endedProgram = true;
        m_end.endAtOnce();
    }
}

// Sets the three together, so the stored bytes, the text shown and the chosen flag describe the
// same player. The shown text is never written to the settings.
void SetupEditing::showPlayer(const QByteArray& path, const QString& shown, bool chosen)
{
    m_playerPath = path;
    m_shownPlayer = shown;
    m_noPlayerChosen = !chosen;
}

void SetupEditing::endProgram(const QString& message)
{
    showMessage(m_dialogs, message, MessageIcon::Exclamation);
    // Set before the call, so the flag already holds while the program is being ended.
    m_endedProgram = true;
    m_end.endAtOnce();
}
