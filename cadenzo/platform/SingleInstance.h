#pragma once

#include <QLockFile>
#include <QString>

// The lock that keeps a second cadenzo from running: cadenzo.lock in
// $XDG_RUNTIME_DIR, or the temporary folder. A crashed instance's lock is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockPath = defaultLockPath());

    // True when this process now holds the lock.
    bool acquire();
    void release();

    static QString defaultLockPath();

private:
    QLockFile m_lock;
};
