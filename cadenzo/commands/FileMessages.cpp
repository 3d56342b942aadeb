#include "commands/FileMessages.h"

#include "seams/Dialogs.h"
#include "text/ShownText.h"

using namespace Qt::StringLiterals;

void sayWriteFailed(Dialogs& dialogs, const QByteArray& path, const QString& why)
{
    showMessage(dialogs, u"The file \"%1\" could not be written: %2"_s.arg(shownText(path), why),
                MessageIcon::Exclamation);
}

void sayReadFailed(Dialogs& dialogs, const QByteArray& path, const QString& why)
{
    showMessage(dialogs, u"The file \"%1\" could not be read: %2"_s.arg(shownText(path), why),
                MessageIcon::Exclamation);
}
