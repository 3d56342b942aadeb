/*
 * Tells the user that a file could not be written or read.
 */
#include "commands/FileMessages.h"

#include "seams/Dialogs.h"
#include "text/ShownText.h"

#include <QCoreApplication>

void sayWriteFailed(Dialogs& dialogs, const QByteArray& path, const QString& why)
{
    // Both texts go into one arg() call, so a "%2" in the file's name is not filled with the
    // reason.
    showMessage(
        dialogs,
        QCoreApplication::translate("FileMessages", "The file \"%1\" could not be written: %2")
            .arg(shownText(path), why),
        MessageIcon::Exclamation);
}

void sayReadFailed(Dialogs& dialogs, const QByteArray& path, const QString& why)
{
    showMessage(dialogs,
                QCoreApplication::translate("FileMessages", "The file \"%1\" could not be read: %2")
                    .arg(shownText(path), why),
                MessageIcon::Exclamation);
}
