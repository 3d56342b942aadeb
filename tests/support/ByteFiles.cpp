/*
 * Passes the raw bytes of a path straight to the POSIX calls, without decoding them to a QString;
 * a file that cannot be opened is passed over silently and reads as empty.
 */
#include "support/ByteFiles.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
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

bool makeFolders(const QByteArray& path)
{
    // The search starts at 1 to skip the root slash: "/a/b/c" makes "/a", then "/a/b", and leaves
    // the last part to the return below.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.first(slash).constData(), 0755);
    struct stat st {};
    return ::mkdir(path.constData(), 0755) == 0 ||
           (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode));
}
