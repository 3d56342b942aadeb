#include "support/ChildProcesses.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned kForkNoExec = 0x40; // PF_FORKNOEXEC in the kernel's process flags

// A child forked and not yet running its program still bears this process's
// name. The look's helper is spawned from a worker thread at any moment, so a
// test that leaves out the helper leaves out such a child too; a player is
// spawned on the window's thread, whose posix_spawn returns only once the
// program runs, so a test never sees one in that state.
bool forkedNotYetStarted(const QList<QByteArray>& fieldsAfterName)
{
    // state ppid pgrp session tty_nr tpgid flags ...
    return fieldsAfterName.size() > 6 && (fieldsAfterName[6].toUInt() & kForkNoExec);
}

} // namespace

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
            (QByteArrayView(line).sliced(nameStart, nameEnd - nameStart) == except ||
             forkedNotYetStarted(fields)))
            continue;
        children.append(pid.toInt());
    }
    return children;
}
