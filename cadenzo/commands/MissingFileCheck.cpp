#include "commands/MissingFileCheck.h"

#include "commands/Playlist.h"
#include "fileio/FileStatus.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace {

// Qt's event queue already orders a worker's result before its use, but
// ThreadSanitizer cannot see inside Qt: taking this lock on both sides shows it.
std::mutex handOver;

} // namespace

// What the window and a worker share. The worker keeps its own share, so it
// can outlive the checker when the end cannot wait for it.
struct MissingFileCheck::Run {
    explicit Run(MissingFileCheck* checker)
        : receiver(checker)
    {
    }

    std::mutex mutex;
    std::condition_variable ended;
    MissingFileCheck* receiver; // under `mutex`; null once the checker is going
    bool done = false;          // under `mutex`
    std::atomic<bool> abandoned{false};
};

MissingFileCheck::MissingFileCheck(Playlist& playlist, QObject* parent)
    : MissingFileCheck(playlist, &MissingFileCheck::isRegularFile, parent)
{
}

MissingFileCheck::MissingFileCheck(Playlist& playlist, Probe probe, QObject* parent)
    : QObject(parent)
    , m_playlist(playlist)
    , m_probe(std::move(probe))
{
    connect(&playlist, &Playlist::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { checkRows(first, last); });
    connect(&playlist, &Playlist::modelReset, this, &MissingFileCheck::checkAll);
}

// A stat on a dead network mount can block for minutes: the end waits a
// moment, then leaves the worker to finish alone, writing to nothing but its
// own share of the run.
MissingFileCheck::~MissingFileCheck()
{
    if (!m_worker.joinable())
        return;
    std::unique_lock lock(m_run->mutex);
    m_run->receiver = nullptr;
    m_run->abandoned = true;
    const bool ended = m_run->ended.wait_for(lock, kEndWait, [this] { return m_run->done; });
    lock.unlock();
    if (ended)
        m_worker.join();
    else
        m_worker.detach();
}

bool MissingFileCheck::isRegularFile(const QByteArray& file)
{
    return fileio::isRegularFile(file.toStdString());
}

void MissingFileCheck::checkAll()
{
    m_allDue = true;
    m_dueEntries.clear();
    startSoon();
}

bool MissingFileCheck::isBusy() const
{
    return m_startDue || m_worker.joinable();
}

void MissingFileCheck::checkRows(int first, int last)
{
    if (!m_allDue) {
        for (int position = first; position <= last; ++position)
            m_dueEntries.append(m_playlist.entry(position));
    }
    startSoon();
}

// Later, so that the entries one command adds go to the worker together.
void MissingFileCheck::startSoon()
{
    if (m_startDue || m_worker.joinable())
        return;
    m_startDue = true;
    QMetaObject::invokeMethod(this, &MissingFileCheck::startNext, Qt::QueuedConnection);
}

void MissingFileCheck::startNext()
{
    m_startDue = false;
    if (m_worker.joinable())
        return;
    const bool whole = std::exchange(m_allDue, false);
    // Copies that share the playlist's bytes; the worker makes files of them,
    // which for a list of relative entries is work of its own.
    QList<QByteArray> entries = whole ? m_playlist.entries() : std::exchange(m_dueEntries, {});
    m_dueEntries.clear();
    if (entries.isEmpty() && !whole)
        return;
    m_run = std::make_shared<Run>(this);
    m_worker = std::thread(&MissingFileCheck::work, m_run, m_probe, std::move(entries),
                           m_playlist.entryFiles(), whole);
}

void MissingFileCheck::work(std::shared_ptr<Run> run, Probe probe, QList<QByteArray> entries,
                            EntryFiles entryFiles, bool whole)
{
    QSet<QByteArray> missing;
    // A whole check says all there is; only a part needs to say what it looked at.
    QList<QByteArray> files;
    for (const QByteArray& entry : std::as_const(entries)) {
        if (run->abandoned)
            break;
        const EntryTarget target = entryFiles.target(entry);
        if (!whole)
            files.append(target.path);
        if (target.isMissing(probe))
            missing.insert(target.path);
    }
    const std::lock_guard lock(run->mutex);
    if (MissingFileCheck* checker = run->receiver) {
        // Queued to the checker's thread; a checker deleted first takes the call with it.
        const std::lock_guard shown(handOver);
        QMetaObject::invokeMethod(
            checker,
            [checker, files = std::move(files), missing = std::move(missing), whole] {
                {
                    const std::lock_guard seen(handOver);
                } // before what it holds is read
                checker->finish(files, missing, whole);
            },
            Qt::QueuedConnection);
    }
    run->done = true;
    run->ended.notify_all();
}

void MissingFileCheck::finish(const QList<QByteArray>& files, const QSet<QByteArray>& missing,
                              bool whole)
{
    m_worker.join(); // it has handed its result over and is ending
    m_run.reset();
    m_playlist.setMissing(files, missing, whole);
    emit checked();
    if (m_allDue || !m_dueEntries.isEmpty())
        startNext();
}
