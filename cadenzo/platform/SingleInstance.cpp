#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

SingleInstance::SingleInstance(const QString& lockPath)
    : m_path(lockPath)
    , m_lock(lockPath)
{
    // A live owner never lets its lock go stale; a dead one is found by its process id.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    m_heldElsewhere = false;
    m_failure.clear();
    if (m_lock.isLocked())
        return true;
    errno = 0;
    if (m_lock.tryLock(0))
        return true;
    // The lock file's own creation sets errno; a lock held elsewhere is no such failure.
    const int error = errno;
    m_heldElsewhere = m_lock.error() == QLockFile::LockFailedError;
    if (!m_heldElsewhere) {
        m_failure = error != 0 && error != EEXIST
                        ? QString::fromLocal8Bit(std::strerror(error))
                        : QCoreApplication::translate("SingleInstance",
                                                      "The lock file could not be written");
    }
    return false;
}

void SingleInstance::release()
{
    m_lock.unlock();
}

QString SingleInstance::defaultLockPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString dir = runtime.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(runtime);
    return dir + u"/cadenzo.lock"_s;
}
