#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable, or unsets it for a null value, until the end
// of the scope, also when an assertion leaves the test early.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        set(value.isNull(), value);
    }
    ~EnvironmentValue() { set(!m_wasSet, m_old); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    void set(bool unset, const QByteArray& value) const
    {
        if (unset)
            qunsetenv(m_name);
        else
            qputenv(m_name, value);
    }

    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};
