// A process that looks for missing files as cadenzo does, for the tests of
// its end: `missing_files_process HELPER ENTRY...` (an empty HELPER: looker
// threads). It says "marked <count>" each time the number of entries marked
// missing changes, and ends, as cadenzo ends with its window, when its
// standard input ends.
#include "playlist/MissingFileCheck.h"
#include "playlist/Playlist.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString helper = QFile::decodeName(argv[1]);
    Playlist playlist;
    auto check = helper.isEmpty() ? std::make_unique<MissingFileCheck>(
                                        playlist, std::make_shared<filelook::SystemProbe>())
                                  : std::make_unique<MissingFileCheck>(playlist, helper);
    int said = -1;
    QObject::connect(&playlist, &Playlist::dataChanged, [&] {
        int marked = 0;
        for (int row = 0; row < playlist.count(); ++row)
            marked += playlist.isMissing(row);
        if (marked != std::exchange(said, marked)) {
            std::printf("marked %d\n", marked);
            std::fflush(stdout);
        }
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            QCoreApplication::quit();
    });
    QList<QByteArray> entries;
    for (int i = 2; i < argc; ++i)
        entries.append(QByteArray(argv[i]));
    playlist.setEntries(entries);
    const int status = QCoreApplication::exec();
    check.reset();
    return status;
}
