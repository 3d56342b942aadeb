/*
 * Gives a test its own folders by pointing the XDG variables into a temporary folder and making a
 * work folder there current. The paths are all derived from that root, so the settings, cache and
 * drives a test makes go away with it. The destructor finishes posted work, leaves the folder and
 * removes it; the guard member puts the variables back after that.
 */
#include "support/TestEnvironment.h"

#include "support/ByteFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

using namespace Qt::StringLiterals;

TestEnvironment::TestEnvironment()
    : m_oldCwd(QDir::currentPath())
{
    // The base folders are made here, but not the "cadenzo" folders in them, so a test can also
    // begin without any settings.
    QDir(root()).mkpath(u"config"_s);
    QDir(root()).mkpath(u"runtime"_s);
    QDir(root()).mkpath(u"cache"_s);
    QDir(root()).mkpath(u"work"_s);
    m_variables.set("XDG_CONFIG_HOME", QFile::encodeName(root() + u"/config"_s));
    m_variables.set("XDG_RUNTIME_DIR", QFile::encodeName(root() + u"/runtime"_s));
    m_variables.set("XDG_CACHE_HOME", QFile::encodeName(root() + u"/cache"_s));
    QDir::setCurrent(workDir());
}

TestEnvironment::~TestEnvironment()
{
    // Work posted for later (a picture kept in the cache folder) lands here,
    // not in a folder made again after this one is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Left before it is removed, or the process would stay in a folder that no longer exists.
    QDir::setCurrent(m_oldCwd);
    // Qt cannot remove names that are not valid UTF-8.
    removeTree(QFile::encodeName(root()));
}

QString TestEnvironment::configDir() const
{
    return root() + u"/config/cadenzo"_s;
}

QString TestEnvironment::settingsFile() const
{
    return configDir() + u"/zelt.ini"_s;
}

QString TestEnvironment::cacheDir() const
{
    return root() + u"/cache/cadenzo"_s;
}

QString TestEnvironment::workDir() const
{
    return root() + u"/work"_s;
}

void TestEnvironment::writeSettings(const QByteArray& bytes) const
{
    // The folder may not be there yet, and opening a file does not make it.
    QDir().mkpath(configDir());
    writeFile(settingsFile(), bytes);
}

QString TestEnvironment::makeDrive(char letter, const QString& program) const
{
    const QString target = root() + u"/drive-"_s + QChar::fromLatin1(letter);
    const QString links = root() + u"/config/"_s + program + u"/drives"_s;
    QDir().mkpath(target);
    QDir().mkpath(links);
    // For 'c' and the default program, config/cadenzo/drives/c becomes a link to drive-c below the
    // root.
    QFile::link(target, links + u'/' + QChar::fromLatin1(letter));
    return target;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
