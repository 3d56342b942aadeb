#include "AtomicWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

bool isReadOnlyFile(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

FileResult writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    if (path.isEmpty())
        return FileResult::failure(QCoreApplication::translate("AtomicWrite", "No file name"));
    if (isReadOnlyFile(path))
        return FileResult::failure(QCoreApplication::translate("AtomicWrite", "The file is read-only"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return FileResult::failure(why);
    }
    if (!file.commit())
        return FileResult::failure(file.errorString());
    return FileResult::success();
}
