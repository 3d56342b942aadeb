#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

struct CommandContext;
class PlayerStarter;

// Play and the double-click on a playlist entry: the external player is started
// with the temporary playlist or with the one entry.
class PlaybackCommands {
    Q_DECLARE_TR_FUNCTIONS(PlaybackCommands)

public:
    PlaybackCommands(CommandContext& context, PlayerStarter& starter);

    // The temporary playlist, in the current directory of the moment.
    static QByteArray temporaryPlaylist();

    void play();
    // Starts the player held since startup or the last Play with the current
    // entry (the one double-clicked, or Enter's), as Playlist::current() gives it.
    void playSelected();

private:
    // What the player is handed for the entry at `position`, and for every entry in order.
    QByteArray handedName(int position) const;
    QList<QByteArray> handedNames() const;
    void refreshPlayer();
    void startPlayer(const QByteArray& fileName);

    CommandContext& m_context;
    PlayerStarter& m_starter;
};
