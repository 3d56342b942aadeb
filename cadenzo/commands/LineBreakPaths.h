#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QString>

class Dialogs;

// Every playlist line is one entry, so a path holding CR or LF cannot be stored
// in either format: it would read back as two entries.
bool holdsLineBreak(QByteArrayView path);

// The files one user action left out for their line breaks, said once when it ends.
class LeftOutPaths {
    Q_DECLARE_TR_FUNCTIONS(LeftOutPaths)

public:
    // True when `path` can be stored; otherwise it is counted as left out.
    bool admit(const QByteArray& path);
    bool isEmpty() const { return m_count == 0; }
    // How many were left out, and the first of them; nothing when none was.
    void say(Dialogs& dialogs) const;

private:
    qsizetype m_count = 0;
    QByteArray m_first;
};

// Before a playlist is written (Save, the write-back, Play): true when every
// entry can be stored; otherwise says which cannot, and nothing may be written.
bool mayWritePlaylist(Dialogs& dialogs, const QList<QByteArray>& entries);
