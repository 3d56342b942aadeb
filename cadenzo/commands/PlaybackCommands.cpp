#include "commands/PlaybackCommands.h"

#include "commands/CommandContext.h"
#include "commands/FileMessages.h"
#include "commands/LineBreakPaths.h"
#include "commands/Settings.h"
#include "files/ResultText.h"
#include "files/SettingsFile.h"
#include "playlist/Playlist.h"
#include "seams/Dialogs.h"
#include "seams/PlayerStarter.h"
#include "text/PlayerCommand.h"
#include "text/ShownText.h"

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
    // What the entries name may hold a line break their text does not: a
    // decoded file:// URI, a relative entry of a folder so named.
    const QList<QByteArray> names = handedNames();
    if (!mayWritePlaylist(m_context.dialogs, names))
        return;
    const fileio::Result written = WriteM3u(
        temporaryPlaylist(), m_context.playlist.contentsWith(names), fileio::AtName::ReplaceAny);
    if (!written) {
        sayWriteFailed(m_context.dialogs, temporaryPlaylist(), resultText(written));
        return;
    }
    refreshPlayer();
    startPlayer(temporaryPlaylist());
}

void PlaybackCommands::playSelected()
{
    const int current = m_context.playlist.selection().current();
    // With nothing selected the player is handed an empty name, as a user would type it.
    startPlayer(current >= 0 ? handedName(current) : QByteArray());
}

// A URL as it is, the file an entry names, or the entry as read when it names none.
QByteArray PlaybackCommands::handedName(int position) const
{
    return m_context.playlist.target(position).found().path;
}

QList<QByteArray> PlaybackCommands::handedNames() const
{
    QList<QByteArray> names;
    names.reserve(m_context.playlist.count());
    for (int position = 0; position < m_context.playlist.count(); ++position)
        names.append(handedName(position));
    return names;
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
                        .arg(shownText(playerText.trimmed(), kWholeText), resultText(started)),
                    MessageIcon::Exclamation);
    }
}
