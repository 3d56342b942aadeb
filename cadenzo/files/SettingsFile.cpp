#include "SettingsFile.h"

#include "ProfileText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

QString settingsDirectory()
{
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    const QString base = xdg.isEmpty() ? QDir::homePath() + u"/.config"_s : QFile::decodeName(xdg);
    return base + u"/cadenzo"_s;
}

QString resolveProfileName(const QString& name)
{
    if (name.contains(u'/'))
        return name;
    return settingsDirectory() + u'/' + name;
}

ProfileRead ReadProfileString(QByteArrayView section, QByteArrayView key,
                              QByteArrayView defaultText, int room, const QString& fileName)
{
    QByteArray value = defaultText.toByteArray();
    QFile file(resolveProfileName(fileName));
    if (file.open(QIODevice::ReadOnly)) {
        if (auto found = ProfileText(file.readAll()).value(section, key))
            value = std::move(*found);
    }
    ProfileRead read;
    read.text = cutToRoom(value, room);
    read.count = characterCount(read.text);
    return read;
}

FileResult WriteProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView value,
                              const QString& fileName)
{
    const QString path = resolveProfileName(fileName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return FileResult::failure(u"Cannot create the folder %1"_s.arg(QFileInfo(path).absolutePath()));
    QFile file(path);
    QByteArray old;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return FileResult::failure(file.errorString());
        old = file.readAll();
        file.close();
    }
    ProfileText profile(std::move(old));
    profile.setValue(section, key, value);
    return writeFileAtomically(path, profile.bytes());
}

bool SettingsFileExists()
{
    const QByteArray path = QFile::encodeName(resolveProfileName(QString::fromLatin1(kSettingsFileName)));
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

ProfileRead ReadSettingValue(QByteArrayView key, int room)
{
    return ReadProfileString("Play", key, kSettingsFileName, room,
                             QString::fromLatin1(kSettingsFileName));
}

FileResult WriteSettingValue(QByteArrayView key, QByteArrayView value)
{
    return WriteProfileString("Play", key, value, QString::fromLatin1(kSettingsFileName));
}
