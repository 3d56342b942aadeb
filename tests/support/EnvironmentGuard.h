#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Changes environment variables for one test and puts them back when it goes,
// unset if they were unset, so a test that fails half way leaks nothing into
// the tests after it.
class EnvironmentGuard {
public:
    EnvironmentGuard() = default;
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void set(const char* name, const QByteArray& value);
    void unset(const char* name);
    // Unsets the variable for a null value, so a table row can ask for either.
    void setOrUnset(const char* name, const QByteArray& value);

private:
    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value; // nullopt: it was unset
    };
    void save(const char* name);

    QList<Saved> m_saved;
};
