#pragma once

#include "text/EntryFiles.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class Playlist;

// Finds the playlist's entries whose file is missing (nothing there, or no
// regular file) away from the event loop, so that a slow or vanished network
// drive never freezes the window. Added entries are checked when they come,
// every entry when the list is loaded or replaced and when checkAll asks.
// One check runs at a time; whatever is asked meanwhile runs as one more
// check after it. The result is keyed by file, so rows that move or go in the
// meantime do not take another entry's mark.
class MissingFileCheck : public QObject {
    Q_OBJECT

public:
    // Whether `file` is a regular file, links followed; runs on the worker.
    using Probe = std::function<bool(const QByteArray& file)>;
    // How long the end waits for a check that is stuck in the file system
    // before it leaves the worker behind.
    static constexpr std::chrono::milliseconds kEndWait{1000};

    explicit MissingFileCheck(Playlist& playlist, QObject* parent = nullptr);
    MissingFileCheck(Playlist& playlist, Probe probe, QObject* parent = nullptr);
    ~MissingFileCheck() override;

    // Checks every entry again: files may have come or gone meanwhile.
    void checkAll();
    // A check is running or about to start.
    bool isBusy() const;

    static bool isRegularFile(const QByteArray& file);

signals:
    // A check's result has reached the playlist.
    void checked();

private:
    struct Run;

    void checkRows(int first, int last);
    void startSoon();
    void startNext();
    void finish(const QList<QByteArray>& files, const QSet<QByteArray>& missing, bool whole);
    static void work(std::shared_ptr<Run> run, Probe probe, QList<QByteArray> entries,
                     EntryFiles entryFiles, bool whole);

    Playlist& m_playlist;
    Probe m_probe;
    std::shared_ptr<Run> m_run; // the check running, shared with its worker
    std::thread m_worker;
    bool m_startDue = false;
    bool m_allDue = false;
    QList<QByteArray> m_dueEntries;
};
