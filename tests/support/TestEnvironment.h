#pragma once

#include "support/EnvironmentGuard.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private home for one test: XDG_CONFIG_HOME, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR point into a temporary folder, and the current directory is a fresh folder there.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return m_dir.path(); }
    QString configDir() const;    // the settings directory of cadenzo
    QString settingsFile() const; // its zelt.ini
    QString workDir() const;      // the current directory during the test
    QString cacheDir() const;     // cadenzo's cache folder

    void writeSettings(const QByteArray& bytes) const;
    // A drive of the override table: a link named `letter` to a new folder; returns the folder.
    QString makeDrive(char letter, const QString& program = QStringLiteral("cadenzo")) const;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    EnvironmentGuard m_variables;
};

void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
