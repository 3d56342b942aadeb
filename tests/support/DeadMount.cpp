#include "support/DeadMount.h"

#include <QDeadlineTimer>
#include <QFile>
#include <sys/mount.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 30000;

} // namespace

DeadMount::DeadMount(const QByteArray& folder)
    : m_folder(folder)
{
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(QStringLiteral(DEAD_MOUNT_SERVER), {QFile::decodeName(folder)});
    const QDeadlineTimer deadline(kWaitMs);
    while (!m_said.contains("mounted\n")) {
        if (!m_server.waitForReadyRead(int(deadline.remainingTime()))) {
            m_said += m_server.readAll();
            m_whyNot = u"cannot mount a FUSE file system here: "_s +
                       QString::fromLocal8Bit(m_said.trimmed());
            stop();
            return;
        }
        m_said += m_server.readAll();
    }
}

DeadMount::~DeadMount()
{
    stop();
}

int DeadMount::heldCalls()
{
    m_server.waitForReadyRead(0);
    m_said += m_server.readAll();
    return int(m_said.count("held "));
}

void DeadMount::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // The server answers what waits with an error and unmounts as it ends.
    m_server.terminate();
    if (m_server.waitForFinished(kWaitMs))
        return;
    // Its end closes the connection, which fails what waits; the mount is ours to take away.
    m_server.kill();
    m_server.waitForFinished(kWaitMs);
    ::umount2(m_folder.constData(), MNT_DETACH);
}
