#pragma once

#include "filelook/FileProbe.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class FileLookout;
class Playlist;

// Finds the playlist's entries whose file is missing (nothing there, or no
// regular file) away from the event loop, so that a slow or vanished network
// drive never freezes the window, nor holds the marks of other files, nor the
// program's end. Files are looked at when they come into the list; checkAll
// looks again at what may have changed since (see FileLookout). The result is
// keyed by file, so rows that move or go in the meantime do not take another
// entry's mark.
class MissingFileCheck : public QObject {
    Q_OBJECT

public:
    using Probe = filelook::Probe;
    // How long the end waits for a looker thread (never a looker process)
    // that is stuck in the file system before it leaves it behind.
    static constexpr std::chrono::milliseconds kEndWait{1000};
    // Marks reach the playlist at most this often, so that a long first look
    // repaints the list a few times, not once per folder.
    static constexpr std::chrono::milliseconds kMarksEvery{50};

    // Looks in processes of the helper program (defaultHelper()); on
    // threads when none is there.
    explicit MissingFileCheck(Playlist& playlist, QObject* parent = nullptr);
    // Looks in processes of the program `helper`.
    MissingFileCheck(Playlist& playlist, const QString& helper, QObject* parent = nullptr);
    // Looks on threads of this process, with `probe`.
    MissingFileCheck(Playlist& playlist, std::shared_ptr<Probe> probe, QObject* parent = nullptr);
    ~MissingFileCheck() override;

    // Files may have come or gone meanwhile: looks again at every file that
    // may have changed since its last look.
    void checkAll();
    // Something asked for is not yet looked at.
    bool isBusy() const;

    // cadenzo-look beside the running program (the build tree), else where it is installed.
    static QString defaultHelper();
    // The same for a program in `programFolder`; empty where there is none.
    static QString helperFor(const QString& programFolder);

signals:
    // Everything asked for so far has been looked at and its result has
    // reached the playlist.
    void checked();

private:
    MissingFileCheck(Playlist& playlist, const QString& helper, std::shared_ptr<Probe> probe,
                     QObject* parent);
    void askSoon();
    void ask();
    void findingsWaiting();
    void takeFindings();

    Playlist& m_playlist;
    const QString m_helper;
    std::shared_ptr<Probe> m_probe; // handed to the lookout
    std::unique_ptr<FileLookout> m_lookout;
    bool m_askDue = false;
    bool m_again = false;
    quint64 m_asked = 0;
    quint64 m_caughtUp = 0;
    QTimer m_marksPause;
    bool m_findingsWaiting = false;
};
