/*
 * Drives the lock holder program through its pipes: go() makes it try the lock, answer() reads the
 * line it prints, and end() or kill() makes it let go.
 */
#include "support/OtherInstance.h"

#include <QDeadlineTimer>
#include <QStringList>

OtherInstance::OtherInstance(const QString& lockPath)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(LOCK_HOLDER),
                    lockPath.isEmpty() ? QStringList() : QStringList{lockPath});
    m_process.waitForStarted(30000);
}

OtherInstance::~OtherInstance()
{
    if (!end())
        kill();
}

void OtherInstance::go()
{
    m_process.write("go\n");
    m_process.waitForBytesWritten(30000);
}

QByteArray OtherInstance::answer(int timeoutMs)
{
    // One deadline covers all the waits, as a line may arrive in several pieces.
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return m_process.readLine().trimmed();
}

bool OtherInstance::end()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    // The holder keeps its lock until its input ends, so closing the channel lets it exit by
    // itself.
    m_process.closeWriteChannel();
    return m_process.waitForFinished(30000);
}

bool OtherInstance::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.kill();
    return m_process.waitForFinished(30000);
}
