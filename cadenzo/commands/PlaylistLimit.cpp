/*
 * Shows the warning for a full playlist, naming its translation context because a free function
 * has no tr().
 */
#include "commands/PlaylistLimit.h"

#include "seams/Dialogs.h"

#include <QCoreApplication>

void sayPlaylistFull(Dialogs& dialogs)
{
    showMessage(
        dialogs,
        QCoreApplication::translate("PlaylistLimit", "The playlist is full (32,767 entries)"),
        MessageIcon::Exclamation);
}
