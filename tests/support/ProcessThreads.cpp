#include "support/ProcessThreads.h"

#include <QDir>
#include <QFile>

int threadsOfThisProcess()
{
    // Qt's pool threads (which scale the artwork when the window paints) stay
    // a while after their work, so their number tells when the window last
    // painted, nothing about the threads a test counts.
    int threads = 0;
    const QString tasks = QStringLiteral("/proc/self/task/");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + QStringLiteral("/comm"));
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "Thread (pooled)")
            ++threads;
    }
    return threads;
}
