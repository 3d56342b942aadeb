#include "SingleInstance.h"

#include <QDir>

using namespace Qt::StringLiterals;

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lock(lockPath)
{
    // A live owner never lets its lock go stale; a dead one is found by its process id.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    return m_lock.isLocked() || m_lock.tryLock(0);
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
