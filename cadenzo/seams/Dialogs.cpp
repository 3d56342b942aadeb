#include "seams/Dialogs.h"

using namespace Qt::StringLiterals;

QString applicationTitle()
{
    return u"Cadenzo"_s;
}

Answer showMessage(Dialogs& dialogs, const QString& text, MessageIcon icon, MessageButtons buttons)
{
    return dialogs.message({text, applicationTitle(), icon, buttons});
}
