#include "commands/PlaybackCommands.h"

#include "commands/CommandContext.h"
#include "commands/FileMessages.h"
#include "commands/LineBreakPaths.h"
#include "commands/Playlist.h"
#include "commands/Settings.h"
#include "files/ResultText.h"
#include "files/SettingsFile.h"
#include "seams/Dialogs.h"
#include "seams/PlayerStarter.h"
#include "text/PlayerCommand.h"

PlaybackCommands::PlaybackCommands(CommandContext& context, PlayerStarter& starter)
    : m_context(context)
    , m_starter(starter)
{
}

QByteArray PlaybackCommands::temporaryPlaylist()
{
    return QByteArrayLiteral("templist.m3u");
}

void PlaybackCommands::play()
{
    if (m_context.playlist.isEmpty()) {
        showMessage(m_context.dialogs, tr("No Songs Selected to Play"), MessageIcon::Exclamation);
        return;
    }
    if (!mayWritePlaylist(m_context.dialogs, m_context.playlist.entries()))
        return;
    const fileio::Result written = WriteM3u(temporaryPlaylist(), m_context.playlist.fileContents(),
                                            fileio::AtName::ReplaceAny);
    if (!written) {
        sayWriteFailed(m_context.dialogs, temporaryPlaylist(), resultText(written));
        return;
    }
    refreshPlayer();
    startPlayer(temporaryPlaylist());
}

void PlaybackCommands::playSelected()
{
    const int current = m_context.playlist.current();
    // With nothing selected the player is handed an empty name, as a user would type it.
    startPlayer(current >= 0 ? m_context.playlist.filePath(current) : QByteArray());
}

// The player is read again on every Play, so a new one from Setup takes effect here.
void PlaybackCommands::refreshPlayer()
{
    const ProfileRead read = ReadSettingValue("Player", 100);
    if (read.result)
        m_context.settings.playerPath = read.text;
    else
        showMessage(m_context.dialogs, tr("An error has occurred"), MessageIcon::Exclamation);
}

void PlaybackCommands::startPlayer(const QByteArray& fileName)
{
    const QByteArray& playerText = m_context.settings.playerPath;
    const std::optional<PlayerCommand> command = playerCommand(playerText, fileName);
    const fileio::Result started = command ? m_starter.start(command->program, command->arguments)
                                           : failureOf(tr("No program is named"));
    if (!started) {
        showMessage(m_context.dialogs,
                    tr("The player \"%1\" could not be started: %2")
                        .arg(QString::fromUtf8(playerText.trimmed()), resultText(started)),
                    MessageIcon::Exclamation);
    }
}
