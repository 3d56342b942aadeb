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
    // After a failed acquire: whether another instance holds the lock, or the
    // lock could not be made at all (then failure() says why).
    bool heldElsewhere() const { return m_heldElsewhere; }
    QString failure() const { return m_failure; }
    QString lockPath() const { return m_path; }

    static QString defaultLockPath();

private:
    QString m_path;
    QLockFile m_lock;
    bool m_heldElsewhere = false;
    QString m_failure;
};
