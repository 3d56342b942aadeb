#include "files/FileRefusals.h"

#include <QCoreApplication>

namespace {

std::string tr(const char* text)
{
    return QCoreApplication::translate("FileRefusals", text).toStdString();
}

} // namespace

fileio::Refusals fileRefusals()
{
    return {
        .noName = tr("No file name was given"),
        .notOrdinary = tr("It is not an ordinary file"),
        .readOnlyFile = tr("The file is read-only"),
        .readOnlyFolder = tr("The folder is read-only"),
        .danglingLink = tr("The link points to a file that does not exist"),
        .link = tr("It is a symbolic link"),
    };
}
