#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// A file system mounted on a folder for one test whose server has stopped
// answering, as a network server gone away while its client still holds the
// root's attributes (the dead_mount_server program): a look at the folder
// itself (stat) answers, with a device of its own, while opening or reading
// it, or looking up any name in it (a file below it), waits until the mount
// is stopped. Stopping fails every call still waiting and leaves no mount and
// no process behind; the destructor stops it. Only root, or a user that
// fusermount3 lets mount, can mount one.
class DeadMount {
public:
    explicit DeadMount(const QByteArray& folder);
    ~DeadMount();
    DeadMount(const DeadMount&) = delete;
    DeadMount& operator=(const DeadMount&) = delete;

    bool mounted() const { return m_whyNot.isEmpty(); }
    // Why it could not be mounted, for QSKIP: no /dev/fuse, mounting not permitted.
    QString whyNot() const { return m_whyNot; }
    // How many calls have come to wait on it so far.
    int heldCalls();
    void stop();

private:
    QByteArray m_folder;
    QProcess m_server;
    QByteArray m_said;
    QString m_whyNot;
};
