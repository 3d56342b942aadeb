/*
 * Supplies the shared translated caption and passes message requests to whichever Dialogs the
 * caller gives.
 */
#include "seams/Dialogs.h"

#include <QCoreApplication>

QString applicationTitle()
{
    return QCoreApplication::translate("Dialogs", "Cadenzo");
}

Answer showMessage(Dialogs& dialogs, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    return dialogs.message({text, applicationTitle(), icon, buttons});
}
