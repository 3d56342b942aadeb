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

} // namespace

ReadAhead::ReadAhead(Work work, unsigned threads, std::size_t window)
    : m_work(std::move(work))
    , m_window(threads < 2 ? 0 : std::min(window, descriptorsToSpare() / 4))
{
    if (m_window == 0)
        return;
    m_threads.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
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
    for (auto& [path, slot] : m_slots)
        closeHandedOver(slot.result);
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

std::size_t ReadAhead::room()
{
    const std::lock_guard lock(m_mutex);
    const std::size_t free = running() ? m_window - m_slots.size() : 0;
    // Asked for in batches, so that a sleeping thread wakes once for several.
    return free >= std::max<std::size_t>(1, m_window / 4) ? free : 0;
}

void ReadAhead::ask(std::vector<Request>& requests)
{
    bool added = false;
    {
        const std::lock_guard lock(m_mutex);
        for (Request& request : requests) {
            if (!running() || request.path.size() >= PATH_MAX)
                continue;
            const auto [slot, isNew] = m_slots.try_emplace(request.path);
            if (!isNew)
                continue;
            slot->second.place = request.place;
            m_queue.emplace(std::move(request.place), std::move(request.path));
            added = true;
        }
    }
    requests.clear();
    if (added)
        m_asked.notify_all();
}

std::optional<FolderReadAhead> ReadAhead::take(const std::string& path)
{
    std::unique_lock lock(m_mutex);
    const auto found = m_slots.find(path);
    if (found == m_slots.end())
        return std::nullopt;
    Slot& slot = found->second;
    if (slot.state == State::Asked) {
        // Read at once by the walk rather than waited for.
        m_queue.erase(slot.place);
        m_slots.erase(found);
        return std::nullopt;
    }
    m_read.wait(lock, [&slot] { return slot.state == State::Read; });
    std::optional<FolderReadAhead> result;
    if (!slot.leftToTheWalk)
        result = std::move(slot.result);
    m_slots.erase(path);
    return result;
}

void ReadAhead::forget(const std::string& path)
{
    if (auto folder = take(path))
        closeHandedOver(*folder);
}

void ReadAhead::serve()
{
    FolderReader reader;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_asked.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const auto first = m_queue.begin();
        const std::string path = std::move(first->second);
        m_queue.erase(first);
        // The walk removes only a slot not yet started or one read, so this one stays.
        Slot& slot = m_slots.at(path);
        slot.state = State::Reading;
        lock.unlock();
        FolderReadAhead result;
        readOne(path, reader, result);
        lock.lock();
        slot.leftToTheWalk = failedForWantOfDescriptors(result);
        slot.result = std::move(result);
        slot.state = State::Read;
        m_read.notify_all();
    }
}

void ReadAhead::readOne(const std::string& path, FolderReader& reader, FolderReadAhead& out) const
{
    out.folder = FolderReader::openSubfolder(AT_FDCWD, path.c_str(), m_work.device);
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
