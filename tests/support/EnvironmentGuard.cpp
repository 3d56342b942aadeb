/*
 * Notes each variable's value before its first change and writes the noted values back on
 * destruction, so set and unset must call save first.
 */
#include "support/EnvironmentGuard.h"

#include <QtGlobal>

EnvironmentGuard::~EnvironmentGuard()
{
    for (const Saved& saved : std::as_const(m_saved)) {
        if (saved.value)
            qputenv(saved.name.constData(), *saved.value);
        else
            qunsetenv(saved.name.constData());
    }
}

void EnvironmentGuard::set(const char* name, const QByteArray& value)
{
    save(name);
    qputenv(name, value);
}

void EnvironmentGuard::unset(const char* name)
{
    save(name);
    qunsetenv(name);
}

void EnvironmentGuard::setOrUnset(const char* name, const QByteArray& value)
{
    if (value.isNull())
        unset(name);
    else
        set(name, value);
}

void EnvironmentGuard::save(const char* name)
{
    // Only the first value counts: after set("A", "1") and set("A", "2") the entry still holds
    // what A was before both.
    for (const Saved& saved : std::as_const(m_saved)) {
        if (saved.name == name)
            return;
    }
    Saved saved{name, std::nullopt};
    if (qEnvironmentVariableIsSet(name))
        saved.value = qgetenv(name);
    m_saved.append(saved);
}
