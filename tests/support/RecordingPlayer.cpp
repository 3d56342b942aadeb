/*
 * Sets up a player that records its start: the settings name the script, an environment variable
 * gives it the file to write, and the queries read that file back.
 */
#include "support/RecordingPlayer.h"

#include "support/TestEnvironment.h"

#include <QFile>

using namespace Qt::StringLiterals;

RecordingPlayer::RecordingPlayer(TestEnvironment& env)
    : m_record(env.root() + u"/played"_s)
{
    env.writeSettings("[Play]\r\nPlayer=" + script() + "\r\nDrive=c\r\n");
    m_variables.set("CADENZO_TEST_RECORD", QFile::encodeName(m_record));
}

QByteArray RecordingPlayer::script()
{
    return QByteArrayLiteral(TEST_DATA_DIR "/record-player.sh");
}

bool RecordingPlayer::started() const
{
    return QFile::exists(m_record);
}

QList<QByteArray> RecordingPlayer::arguments() const
{
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // "a", zero, "b", zero splits into "a", "b" and an empty piece.
    QList<QByteArray> words = file.readAll().split('\0');
    words.removeLast(); // each argument ends in a zero byte
    return words;
}
