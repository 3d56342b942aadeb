#include "drives/ReadAhead.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace drives {
namespace {

constexpr unsigned kMostThreads = 8;

void closeAll(std::vector<int>& fds)
{
    for (const int fd : fds)
        ::close(fd);
    fds.clear();
}

void closeHandedOver(FolderReadAhead& folder)
{
    if (folder.folder.fd >= 0)
        ::close(folder.folder.fd);
    folder.folder.fd = -1;
}

// A failure of the reading thread's own, not of the folder: the walk's own
// read may well succeed, and what it says is what counts.
bool failedForWantOfDescriptors(const FolderReadAhead& folder)
{
    return folder.folder.status == FolderReader::Subfolder::Status::Unreadable &&
           ReadAhead::outOfDescriptors(folder.folder.error);
}

std::size_t descriptorsToSpare()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    std::size_t open = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (::readdir(fds))
            ++open;
        ::closedir(fds);
    } else {
        open = std::size_t(limit.rlim_cur / 2);
    }
    return open < limit.rlim_cur ? std::size_t(limit.rlim_cur) - open : 0;
}

constexpr std::uint32_t stateOf(std::uint32_t word)
{
    return word & 3u;
}

constexpr std::uint32_t withState(std::uint32_t word, std::uint32_t state)
{
    return (word & ~3u) | state;
}

} // namespace

ReadAhead::ReadAhead(Work work, unsigned threads, std::size_t window)
    : m_work(std::move(work))
    , m_window(threads < 2 ? 0 : std::min(window, descriptorsToSpare() / 4))
    , m_threadCount(m_window == 0 ? 0 : threads - 1)
{
    if (m_window == 0)
        return;
    m_slots = std::make_unique<Slot[]>(m_window);
    m_freeSlots.reserve(m_window);
    for (std::size_t i = m_window; i-- > 0;)
        m_freeSlots.push_back(std::uint32_t(i));
    m_byPath.reserve(m_window);
    m_walkReader = std::make_unique<FolderReader>(m_work.endMarked);
    m_threads.reserve(m_threadCount);
    for (std::size_t i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back([this] { serve(); });
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_asked.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    closeAll(m_closeLater);
    closeAll(m_toClose);
    for (std::size_t i = 0; i < m_window; ++i) {
        if (stateOf(m_slots[i].word.load(std::memory_order_acquire)) == Read)
            closeHandedOver(m_slots[i].result);
    }
}

unsigned ReadAhead::threadsFor(unsigned asked)
{
#ifdef CADENZO_BENCH
    // The benchmarks compare thread counts on one build.
    if (const char* forced = std::getenv("CADENZO_BENCH_READ_THREADS"); asked == 0 && forced)
        asked = unsigned(std::strtoul(forced, nullptr, 10));
#endif
    // Each thread keeps folders open while they wait to be walked: the limit
    // keeps those well below the usual 1,024 descriptors of a process.
    if (asked > 0)
        return std::min(asked, kMostThreads);
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
}

bool ReadAhead::outOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM;
}

std::size_t ReadAhead::room() const
{
    const std::size_t free = m_freeSlots.size();
    // Asked for in batches, so that a sleeping thread wakes once for several.
    return running() && free >= std::max<std::size_t>(1, m_window / 4) ? free : 0;
}

void ReadAhead::ask(std::vector<Request>& requests)
{
    for (Request& request : requests) {
        if (request.parentFd < 0)
            request.below = 0;
        if (!running() || m_freeSlots.empty() || request.path.size() - request.below >= PATH_MAX ||
            m_byPath.contains(request.path))
            continue;
        const std::uint32_t index = m_freeSlots.back();
        m_freeSlots.pop_back();
        Slot& slot = m_slots[index];
        slot.path = std::move(request.path);
        slot.parentFd = request.parentFd;
        slot.below = request.below;
        slot.look = request.look;
        slot.leftToTheWalk = false;
        const std::uint32_t word = (++m_requests << 2) | Asked;
        // Published to the threads by the lock below.
        slot.word.store(word, std::memory_order_relaxed);
        m_byPath.emplace(slot.path, index);
        m_toQueue.emplace_back(std::move(request.place), Queued{index, word});
    }
    requests.clear();
    if (m_toQueue.empty())
        return;
    const std::size_t added = m_toQueue.size();
    std::size_t sleeping = 0;
    {
        const std::lock_guard lock(m_mutex);
        for (auto& [place, queued] : m_toQueue)
            m_queue.emplace(std::move(place), queued);
        m_toClose.insert(m_toClose.end(), m_closeLater.begin(), m_closeLater.end());
        sleeping = m_sleeping;
    }
    m_toQueue.clear();
    m_closeLater.clear();
    if (sleeping == 0)
        return;
    if (added == 1 || sleeping == 1)
        m_asked.notify_one();
    else
        m_asked.notify_all();
}

FolderReadAhead* ReadAhead::take(std::string_view path)
{
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end())
        return nullptr;
    Slot& slot = m_slots[found->second];
    FolderReadAhead* taken = nullptr;
    if (readAlready(found->second) && !slot.leftToTheWalk) {
        std::swap(m_taken, slot.result);
        taken = &m_taken;
    }
    // What the walk had before: its descriptor is the walk's, its entries are for reuse.
    slot.result.folder = {};
    release(found);
    return taken;
}

void ReadAhead::forget(std::string_view path)
{
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end())
        return;
    if (readAlready(found->second))
        closeHandedOver(m_slots[found->second].result);
    release(found);
}

void ReadAhead::closeLater(int fd)
{
    if (fd < 0)
        return;
    if (!running()) {
        ::close(fd);
        return;
    }
    m_closeLater.push_back(fd);
    // Passed on with the next batch asked for, or now where many wait.
    if (m_closeLater.size() < std::max<std::size_t>(1, m_window / 4))
        return;
    {
        const std::lock_guard lock(m_mutex);
        // Threads that sleep close none: the walk then closes them itself,
        // so that the descriptors held stay bounded.
        if (m_toClose.size() < m_window) {
            m_toClose.insert(m_toClose.end(), m_closeLater.begin(), m_closeLater.end());
            m_closeLater.clear();
        }
    }
    closeAll(m_closeLater);
}

// Whether a thread read the folder, waited for if it is reading it now; else
// the walk has it back.
bool ReadAhead::readAlready(std::uint32_t index)
{
    Slot& slot = m_slots[index];
    std::uint32_t word = slot.word.load(std::memory_order_acquire);
    if (stateOf(word) == Asked &&
        slot.word.compare_exchange_strong(word, withState(word, Free), std::memory_order_acq_rel))
        return false;
    if (stateOf(word) != Read)
        waitForRead(index);
    return true;
}

void ReadAhead::release(std::unordered_map<std::string_view, std::uint32_t>::iterator found)
{
    const std::uint32_t index = found->second;
    Slot& slot = m_slots[index];
    slot.word.store(withState(slot.word.load(std::memory_order_relaxed), Free),
                    std::memory_order_relaxed);
    m_byPath.erase(found);
    m_freeSlots.push_back(index);
}

void ReadAhead::waitForRead(std::uint32_t index)
{
    const Slot& slot = m_slots[index];
    // While a thread reads this one, the walk reads others rather than sleep.
    while (stateOf(slot.word.load(std::memory_order_acquire)) != Read && readLastAsked()) {
    }
    m_awaited.store(index, std::memory_order_seq_cst);
    {
        std::unique_lock lock(m_waitMutex);
        m_read.wait(lock,
                    [&slot] { return stateOf(slot.word.load(std::memory_order_seq_cst)) == Read; });
    }
    m_awaited.store(-1, std::memory_order_relaxed);
}

// The folder asked for last, which the threads come to last; false when none is left.
bool ReadAhead::readLastAsked()
{
    Slot* last = nullptr;
    std::uint32_t lastWord = 0;
    for (std::size_t i = 0; i < m_window; ++i) {
        const std::uint32_t word = m_slots[i].word.load(std::memory_order_relaxed);
        if (stateOf(word) == Asked && (!last || word > lastWord)) {
            last = &m_slots[i];
            lastWord = word;
        }
    }
    if (!last || !last->word.compare_exchange_strong(lastWord, withState(lastWord, Reading),
                                                     std::memory_order_acq_rel))
        return last != nullptr;
    readOne(*last, *m_walkReader, last->result);
    last->leftToTheWalk = failedForWantOfDescriptors(last->result);
    last->word.store(withState(lastWord, Read), std::memory_order_relaxed);
    return true;
}

void ReadAhead::serve()
{
    FolderReader reader(m_work.endMarked);
    std::vector<Queued> batch;
    std::vector<int> closing;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            ++m_sleeping;
            m_asked.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            --m_sleeping;
            if (m_stopping)
                return;
            // A fair share of what is asked, first in the walk's order first.
            std::size_t share = std::max<std::size_t>(1, m_queue.size() / m_threadCount);
            for (auto first = m_queue.begin(); share-- > 0 && first != m_queue.end();) {
                batch.push_back(first->second);
                first = m_queue.erase(first);
            }
            closing.swap(m_toClose);
        }
        closeAll(closing);
        for (const Queued& queued : batch) {
            if (m_stopping.load(std::memory_order_relaxed))
                return;
            Slot& slot = m_slots[queued.slot];
            std::uint32_t word = queued.word;
            // Skipped when the walk got there first: it took the folder or asked for another.
            if (!slot.word.compare_exchange_strong(word, withState(word, Reading),
                                                   std::memory_order_acq_rel))
                continue;
            readOne(slot, reader, slot.result);
            slot.leftToTheWalk = failedForWantOfDescriptors(slot.result);
            slot.word.store(withState(word, Read), std::memory_order_seq_cst);
            if (m_awaited.load(std::memory_order_seq_cst) == std::int64_t(queued.slot)) {
                const std::lock_guard lock(m_waitMutex);
                m_read.notify_one();
            }
        }
        batch.clear();
    }
}

void ReadAhead::readOne(const Slot& slot, FolderReader& reader, FolderReadAhead& out) const
{
    out.read = false;
    out.readError = 0;
    out.entries.clear();
    // Mounted there since it was asked for, it is looked at all the same.
    const bool look = slot.look || (m_work.boundary && m_work.boundary->mayLeave(slot.path));
    out.folder = FolderReader::openSubfolder(slot.parentFd < 0 ? AT_FDCWD : slot.parentFd,
                                             slot.path.c_str() + slot.below, m_work.device, look);
    if (out.folder.status != FolderReader::Subfolder::Status::Open)
        return;
    out.read = reader.read(out.folder.fd, m_work.rules, out.entries);
    out.readError = out.read ? 0 : errno;
    if (m_work.sort)
        out.entries.sort(m_work.order);
    if (!m_work.keepOpen)
        closeHandedOver(out);
}

} // namespace drives
