#pragma once

#include "devicecopy/CopyChoices.h"
#include "devicecopy/CopyPlan.h"
#include "fileio/Descriptor.h"
#include "fileio/FileCopy.h"
#include "files/PlaylistEntry.h"
#include "text/EntryFiles.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

// What a copy did, for the summary.
struct CopyReport {
    int copied = 0;
    quint64 copiedBytes = 0;
    int unchanged = 0; // already in the target with the same size and time
    QList<LeftOut> notCopied;
    QByteArray listName; // the playlist written, empty when none was
    QString listFailure; // why the playlist was not written
    bool cancelled = false;
};

// What a copy asks of the system; tests bring their own.
struct CopySystem {
    SourceLook look = lookAtSource;
    std::function<std::optional<fileio::FreeSpace>(const std::string& folder)> freeSpace =
        fileio::freeSpaceOf;
    // The songs' titles and lengths from their tags; the tag module's unless set.
    std::function<SongInfo(const QByteArray& path)> tags;
    std::uint64_t chunk = std::uint64_t(8) << 20; // bytes between two progress signals
    // Hears the bytes done after each chunk, on the copy's thread (a test stops it halfway).
    std::function<void(quint64 bytesDone)> chunkDone;
};

// A copy of a list and its songs into a target folder, in two steps on a
// thread of its own, each ending in a signal on the object's own thread:
// the survey (plan, titles, the target looked at, the room on it) and, once
// the caller has answered for the files in the way, the copy. The entries are
// its own copy, so the list may be shown meanwhile.
class DeviceCopy : public QObject {
    Q_OBJECT
public:
    // A file in the way: what stands at a song's name (or the playlist's) differs.
    struct Clash {
        int song = -1; // -1 for the playlist
        QByteArray name;
    };

    DeviceCopy(QList<PlaylistEntry> entries, EntryFiles files, CopyChoices choices,
               CopySystem system = {});
    ~DeviceCopy() override; // cancels and waits for the thread

    void startSurvey();
    // After surveyed(): why the copy cannot start (empty when it can), the
    // files in its way, and the bytes it will write.
    const QString& refusal() const { return m_refusal; }
    const QList<Clash>& clashes() const { return m_clashes; }
    quint64 bytesToCopy() const { return m_bytesToCopy; }
    int songsToCopy() const { return m_songsToCopy; }
    const CopyPlan& plan() const { return m_plan; }
    // For a clash: replace the file in the way, or keep it and write beside it
    // under a free name " (2)". Kept is the default.
    void replaceClash(int clash, bool replace);

    void startCopy();
    // Safe from any thread; the file being copied is removed.
    void cancel() { m_cancel = true; }
    bool isCancelled() const { return m_cancel; }
    const CopyReport& report() const { return m_report; }

signals:
    void surveyed();
    void progressed(int songsDone, quint64 bytesDone);
    void finished();

private:
    enum class Plan { Copy, Unchanged, Clash, Refused };
    struct SongState {
        Plan plan = Plan::Copy;
        bool replace = false;
        QString reason;
    };

    void poll();
    void survey();
    void readTitles(const QByteArray& listThere);
    void copy();
    void copySong(int song, quint64& bytesDone, int& songsDone);
    bool targetFull(int error) const;
    QByteArray freeNameBeside(const QByteArray& name, const fileio::FileFacts* same) const;
    void writeList();
    void run(void (DeviceCopy::*step)(), void (DeviceCopy::*done)());
    QByteArray targetPath(const QByteArray& name) const;

    QList<PlaylistEntry> m_entries;
    EntryFiles m_files;
    CopyChoices m_choices;
    CopySystem m_system;
    CopyPlan m_plan;
    QList<SongInfo> m_songInfo;
    QList<SongState> m_states;
    QList<Clash> m_clashes;
    QList<bool> m_copiedSong;
    bool m_replaceList = false;
    bool m_listClash = false;
    QString m_refusal;
    quint64 m_bytesToCopy = 0;
    int m_songsToCopy = 0;
    CopyReport m_report;
    int m_lastError = 0;
    bool m_wrote = false; // a song or the playlist, to be flushed
    std::atomic<bool> m_cancel = false;
    // What the step's thread has done, for poll() to signal.
    static constexpr int kPollMs = 50;
    QTimer m_poll;
    fileio::UniqueFd m_wake; // an eventfd
    QSocketNotifier* m_woken = nullptr;
    void (DeviceCopy::*m_done)() = nullptr;
    std::atomic<bool> m_stepOver = false;
    std::atomic<int> m_songsDone = 0;
    std::atomic<quint64> m_bytesDone = 0;
    int m_songsShown = 0;
    quint64 m_bytesShown = 0;
    std::thread m_thread;
};
