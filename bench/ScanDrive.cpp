// Runs the drive scan of the main window (ScanDrive, its playlist and its
// progress bar, offscreen) over a tree and says how long it took and what it
// found; bench/scan-vs-find.sh times it against find.
//   scan-drive ROOT [LIST]   (LIST: the playlist written one path a line)
#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/DriveScan.h"
#include "commands/PendingFile.h"
#include "commands/Playlist.h"
#include "commands/PlaylistDocument.h"
#include "commands/Settings.h"
#include "commands/WindowTitle.h"
#include "mainwindow/ScanProgressBar.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <cstdio>

namespace {

class Title : public WindowTitle {
public:
    QString title() const override { return {}; }
    void setTitle(const QString&) override {}
};

// The browser as the scan sees it: the drive's root and nothing to move.
class RootOnly : public BrowserView {
public:
    explicit RootOnly(QByteArray root)
        : m_root(std::move(root))
    {
    }
    int fileCount() const override { return 0; }
    QByteArray filePath(int) const override { return {}; }
    void selectFile(int) override {}
    QByteArray driveRoot() const override { return m_root; }
    void showDriveRoot() override {}
    void leaveMissingDrive() override {}

private:
    QByteArray m_root;
};

} // namespace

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
    Playlist playlist;
    PlaylistDocument document;
    PendingFile pending;
    Settings settings;
    ScriptedDialogs dialogs;
    Title title;
    CommandContext context{playlist, document, pending, settings, dialogs, title};
    RootOnly browser(argv[1]);

    QElapsedTimer timer;
    timer.start();
    const QList<QByteArray> queue =
        scanDrive(context, browser, progress).value_or(QList<QByteArray>{});
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    if (argc > 2) {
        QFile list(QString::fromLocal8Bit(argv[2]));
        if (list.open(QIODevice::WriteOnly))
            for (const QByteArray& entry : playlist.entries())
                list.write(entry + '\n');
    }
    std::printf("%.3f s, %d MP3 files, %lld folders queued\n", seconds, playlist.count(),
                static_cast<long long>(queue.size()));
    return 0;
}
