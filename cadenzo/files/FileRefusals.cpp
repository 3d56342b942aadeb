/*
 * Translates the refusal texts anew at each call, so a translator installed later shows in the
 * next call's texts; toStdString gives them as UTF-8.
 */
#include "files/FileRefusals.h"

#include <QCoreApplication>

fileio::Refusals fileRefusals()
{
    // Designated initializers must keep the order in which fileio::Refusals declares its fields,
    // or this does not compile.
    return {
        .noName =
            QCoreApplication::translate("FileRefusals", "No file name was given").toStdString(),
        .notOrdinary =
            QCoreApplication::translate("FileRefusals", "It is not an ordinary file").toStdString(),
        .readOnlyFile =
            QCoreApplication::translate("FileRefusals", "The file is read-only").toStdString(),
        .readOnlyFolder =
            QCoreApplication::translate("FileRefusals", "The folder is read-only").toStdString(),
        .danglingLink = QCoreApplication::translate("FileRefusals",
                                                    "The link points to a file that does not exist")
                            .toStdString(),
        .link = QCoreApplication::translate("FileRefusals", "It is a symbolic link").toStdString(),
    };
}
