#include "support/ChildProcesses.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

using namespace Qt::StringLiterals;

QList<int> childProcesses(QByteArrayView except)
{
    QList<int> children;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile stat(u"/proc/"_s + pid + u"/stat"_s);
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (name) state ppid ...; the name may hold blanks, so read after the last ')'.
        const qsizetype nameEnd = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        if (fields.size() < 2 || fields[1] != self)
            continue;
        const qsizetype nameStart = line.indexOf('(') + 1;
        if (!except.isEmpty() &&
            QByteArrayView(line).sliced(nameStart, nameEnd - nameStart) == except)
            continue;
        children.append(pid.toInt());
    }
    return children;
}
