#pragma once

#include "seams/Dialogs.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

using Entries = QList<QByteArray>;

// Drive c of a test environment holding two MP3 files, with an M3U and a PLS
// playlist of two entries in the current folder: what the document commands
// work on, whether a test drives them directly or through the window.
class DocumentDrive {
public:
    explicit DocumentDrive(TestEnvironment& env);

    QString driveC() const { return m_c; }
    QByteArray work(const char* name) const; // a path in the current directory
    Entries loadedEntries() const { return m_loaded; }
    QByteArray loadedFile() const { return work("list.m3u"); }
    QByteArray rootSong() const;
    // Everything the scan of drive c finds, in its order.
    Entries scannedEntries() const;

private:
    QString m_c;
    QByteArray m_work;
    Entries m_loaded;
};

// What the document commands say and ask.
namespace documentTexts {
inline const QString kNothingToSave = QStringLiteral("No Songs Selected to Save");
inline const QString kAlreadyEmpty = QStringLiteral("List is Already Empty");
inline const QString kSaveBeforeDiscarding =
    QStringLiteral("There are Selected songs in the List, Do You want to Save it ?");
inline const QString kSaveBeforeReplacing =
    QStringLiteral("There are songs selected in the list, Do you want to save the list ?");
inline const QString kSaveEmptiedList =
    QStringLiteral("PlayList is Already Loaded, Do you want to save the list ?");
inline const QString kUntitled = QStringLiteral("Cadenzo - [Untitled]");
inline const QString kLoadedTitle = QStringLiteral("Cadenzo - [list.m3u]");
} // namespace documentTexts

// The texts shown, each message with the icon and buttons it is asked with.
void verifyMessages(const QList<MessageRequest>& shown, const QStringList& expected);
