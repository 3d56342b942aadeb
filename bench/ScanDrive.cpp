// Runs the drive scan of the main window (ScanDrive, its playlist and its
// progress bar, offscreen) over a tree and says how long it took and what it
// found; bench/scan-vs-find.sh times it against find.
//   scan-drive ROOT [LIST]   (LIST: the playlist written one path a line)
#include "commands/DriveScan.h"
#include "mainwindow/ScanProgressBar.h"
#include "support/CommandWorld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: scan-drive ROOT [LIST]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QProgressBar bar;
    bar.show();
    if (!QTest::qWaitForWindowExposed(&bar))
        qWarning("the progress bar was never exposed");
    ScanProgressBar progress(bar);
    // The browser as the scan sees it: the drive's root and nothing to move.
    CommandWorld world;
    world.browser.root = argv[1];
    CommandContext context = world.contextWith(world.browser, progress);

    QElapsedTimer timer;
    timer.start();
    const QList<QByteArray> queue = ScanDrive(context).value_or(QList<QByteArray>{});
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    if (argc > 2) {
        QFile list(QString::fromLocal8Bit(argv[2]));
        if (list.open(QIODevice::WriteOnly))
            for (const QByteArray& entry : world.playlist.entries())
                list.write(entry + '\n');
    }
    std::printf("%.3f s, %d MP3 files, %lld folders queued\n", seconds, world.playlist.count(),
                static_cast<long long>(queue.size()));
    return 0;
}
