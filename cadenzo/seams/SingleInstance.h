#pragma once

#include <QCoreApplication>
#include <QString>

// The lock that keeps a second cadenzo of the same user from running: an
// advisory lock on cadenzo.lock in $XDG_RUNTIME_DIR, or without it in a folder
// of the user's own in the temporary folder. The kernel lets the lock go when
// the holder ends, so a leftover file of any content is simply taken over.
class SingleInstance {
    Q_DECLARE_TR_FUNCTIONS(SingleInstance)

public:
    // The lock at its usual place.
    SingleInstance();
    // The lock at `lockPath`, whose folder is taken as it is.
    explicit SingleInstance(const QString& lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock.
    bool acquire();
    void release();
    // After a failed acquire: whether another instance holds the lock, or the
    // lock could not be made at all (then failure() says why).
    bool heldElsewhere() const { return m_heldElsewhere; }
    QString failure() const { return m_failure; }
    QString lockPath() const { return m_path; }

    static QString defaultLockPath();
    // The user's own folder that holds the lock when there is no runtime folder;
    // empty when there is one.
    static QString privateFolder();

private:
    // The checked folder as an open descriptor; -1 after a failure.
    int openPrivateFolder(const QByteArray& folder);
    bool lockIn(int folder, const QByteArray& name);
    void fail(const QString& why);

    QString m_path;
    bool m_inPrivateFolder = false;
    int m_fd = -1;
    bool m_heldElsewhere = false;
    QString m_failure;
};
