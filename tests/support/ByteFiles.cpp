#include "support/ByteFiles.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

void touchFile(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, content.constData(), size_t(content.size())) != content.size())
        qWarning("short write to %s", path.constData());
    ::close(fd);
}

QByteArray readFileBytes(const QByteArray& path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

void removeTree(const QByteArray& path)
{
    const auto removeOne = [](const char* entry, const struct stat*, int, FTW*) {
        std::remove(entry);
        return 0;
    };
    ::nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}
