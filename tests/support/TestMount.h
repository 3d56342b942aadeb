#pragma once

#include <QByteArray>

#include <sys/mount.h>

// A mount made for one test and undone by its end; only root may make one.
class TestMount {
public:
    TestMount(const QByteArray& source, const QByteArray& target, const char* type,
              unsigned long flags)
        : m_target(target)
        , m_mounted(::mount(source.constData(), target.constData(), type, flags, nullptr) == 0)
    {
    }
    ~TestMount()
    {
        if (m_mounted)
            ::umount2(m_target.constData(), MNT_DETACH);
    }
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_target;
    bool m_mounted;
};
