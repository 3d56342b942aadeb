#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Another process that takes the instance lock (the lock_holder program), for
// what one cadenzo sees of another. It waits to be told to try, and holds what
// it got until it is ended; the destructor ends it.
class OtherInstance {
public:
    // The lock at its usual place (as the environment gives it), or at `lockPath`.
    explicit OtherInstance(const QString& lockPath = {});
    ~OtherInstance();
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    bool started() const { return m_process.state() == QProcess::Running; }
    // Tells it to try the lock now.
    void go();
    // What the try gave: "held", "busy" or "failed: <reason>"; empty when no
    // answer came within `timeoutMs` (it hangs).
    QByteArray answer(int timeoutMs = 30000);
    QByteArray tryLock()
    {
        go();
        return answer();
    }
    // Ends it as a user would close it, or as a crash would.
    bool end();
    bool kill();

private:
    QProcess m_process;
};
