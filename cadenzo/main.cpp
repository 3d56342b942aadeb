/*
 * Builds the objects the window refers to before the window itself, so that they are destroyed
 * after it, then runs the event loop.
 */
#include "mainwindow/frmCadenzo.h"
#include "platform/QtDialogs.h"
#include "seams/ProgramEnd.h"
#include "seams/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cadenzo"));
    QApplication::setDesktopFileName(QStringLiteral("cadenzo"));

    SingleInstance instance;
    ProcessEnd end([&instance] { instance.release(); });
    QtDialogs dialogs;
    frmCadenzo window({dialogs, end}, instance);
    // A load that returns false ends the program with status 0, before the window is shown or the
    // file arguments are looked at.
    if (!window.load())
        return 0;
    window.showCentred();
    // Qt has taken out its own options; the rest are files, as their bytes.
    QList<QByteArray> files;
    for (int i = 1; i < argc; ++i)
        files.append(QByteArray(argv[i]));
    if (!files.isEmpty())
        window.openFiles(files);
    return app.exec();
}
