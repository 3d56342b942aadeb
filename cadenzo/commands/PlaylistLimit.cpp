#include "commands/PlaylistLimit.h"

#include "seams/Dialogs.h"

using namespace Qt::StringLiterals;

void sayPlaylistFull(Dialogs& dialogs)
{
    showMessage(dialogs, u"The playlist is full (32,767 entries)"_s, MessageIcon::Exclamation);
}
