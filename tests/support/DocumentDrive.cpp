/*
 * Writes the songs and playlists when constructed and afterwards only hands out their paths as
 * bytes; verifyMessages separately checks the message boxes a test has collected.
 */
#include "support/DocumentDrive.h"

#include "files/PlaylistFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

DocumentDrive::DocumentDrive(TestEnvironment& env)
    : m_c(env.makeDrive('c'))
    , m_work(QFile::encodeName(env.workDir()))
    , m_loaded{"/m/one.mp3", "/m/two.mp3"}
{
    QDir().mkpath(m_c + u"/Music"_s);
    writeFile(m_c + u"/root.mp3"_s, "x");
    writeFile(m_c + u"/Music/x.mp3"_s, "x");
    if (!WriteM3u(loadedFile(), m_loaded) || !WritePls(work("list.pls"), m_loaded))
        qWarning("cannot write the playlist fixtures");
}

QByteArray DocumentDrive::work(const char* name) const
{
    return m_work + '/' + name;
}

QByteArray DocumentDrive::rootSong() const
{
    return QFile::encodeName(m_c + u"/root.mp3"_s);
}

Entries DocumentDrive::scannedEntries() const
{
    // The file in the root comes before the one in its folder, and comparing Entries depends on
    // that order.
    return {rootSong(), QFile::encodeName(m_c + u"/Music/x.mp3"_s)};
}

void verifyMessages(const QList<MessageRequest>& shown, const QStringList& expected)
{
    using namespace documentTexts;
    QStringList texts;
    for (const MessageRequest& message : shown) {
        texts.append(message.text);
        QCOMPARE(message.caption, u"Cadenzo"_s);
        // A text outside both groups has only its caption checked here, but still has to match
        // `expected` below.
        if (message.text == kNothingToSave || message.text == kAlreadyEmpty) {
            QCOMPARE(message.icon, message.text == kNothingToSave ? MessageIcon::Exclamation
                                                                  : MessageIcon::Information);
            QCOMPARE(message.buttons, MessageButtons::Ok);
        } else if (message.text == kSaveBeforeDiscarding || message.text == kSaveBeforeReplacing ||
                   message.text == kSaveEmptiedList) {
            QCOMPARE(message.icon, MessageIcon::None);
            QCOMPARE(message.buttons, MessageButtons::YesNoCancel);
        }
    }
    // Comparing the whole lists also catches a missing, extra or reordered message.
    QCOMPARE(texts, expected);
}
