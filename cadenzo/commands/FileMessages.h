#pragma once

#include <QByteArray>
#include <QString>

class Dialogs;

// The messages of a failed file operation: the file, as its name shows, and the reason.
void sayWriteFailed(Dialogs& dialogs, const QByteArray& path, const QString& why);
void sayReadFailed(Dialogs& dialogs, const QByteArray& path, const QString& why);
