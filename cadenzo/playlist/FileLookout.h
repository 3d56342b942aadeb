#pragma once

#include "filelook/FileProbe.h"
#include "text/EntryFiles.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The look for missing files behind MissingFileCheck, on a thread of its own.
// It keeps what each file of the playlist was found to be, folder by folder,
// with the folder's stamp from that look, and hands each folder that needs a
// look to a looker. Lookers are processes (or, with a given probe, threads);
// one that is stuck holds only its folder: another looker takes the next.
class FileLookout {
public:
    // Lookers at work at a time, besides those that seem stuck.
    static constexpr int kLookers = 4;
    // A look that takes longer seems stuck: it no longer counts among kLookers.
    static constexpr std::chrono::milliseconds kStuckAfter{200};
    // Looks under way on one file system where one seems stuck: its other
    // folders wait for one of them.
    static constexpr int kStuckPerFileSystem = 4;

    // What has changed for the window since it last took, as
    // Playlist::setMissing takes it: `changed` files, marked missing when in
    // `missing`, else marked no more. `caughtUp`: the last request after
    // which nothing was left to look at.
    struct Findings {
        QList<QByteArray> changed;
        QSet<QByteArray> missing;
        quint64 caughtUp = 0;
    };

    // Looker processes of the program `helper`; threads with `probe` when
    // it is given, or when no helper process can be started.
    FileLookout(QString helper, std::shared_ptr<filelook::Probe> probe,
                std::function<void()> findingsWaiting);
    // Never waits for a stuck look: a looker process is left to end alone;
    // a looker thread is given until `threadsUntil`.
    ~FileLookout();
    void finish(std::chrono::steady_clock::time_point threadsUntil);
    FileLookout(const FileLookout&) = delete;
    FileLookout& operator=(const FileLookout&) = delete;

    // The playlist now (request number `request`), its entries read as `files`
    // says: new files are looked at; `again`: the files that may have changed
    // since their last look too. Streams are never looked at.
    void look(QList<QByteArray> entries, EntryFiles files, bool again, quint64 request);
    Findings take();
    // Taken by the call that `findingsWaiting` posts, first thing: Qt's
    // event queue orders the post before the call, but ThreadSanitizer
    // cannot see inside Qt; the lock, under which the post was made, shows it.
    void handOver();

private:
    class Engine;
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Engine> m_engine;
    std::thread m_thread;
};
