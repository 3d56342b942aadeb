#include "drives/BreadthFirstWalker.h"

#include "drives/FileSystemKind.h"
#include "fileio/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <utility>

namespace drives {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// A folder to visit that was opened and read ahead, so has no descriptor of its own.
constexpr int kReadAhead = -2;

// Folders read ahead and not yet visited, for each reading thread.
constexpr std::size_t kAheadPerThread = 32;

} // namespace

BreadthFirstWalker::BreadthFirstWalker(const BreadthFirstOptions& options,
                                       const std::function<bool(const FolderView&)>& visit)
    : m_options(options)
    , m_visit(visit)
    , m_rules(ReadRules::forBrowser(false))
    , m_parent(kNone)
    , m_parentFd(AT_FDCWD)
    , m_last(kNone)
{
}

BreadthFirstWalker::~BreadthFirstWalker()
{
    // Its threads may be opening folders below the root's descriptor.
    m_ahead.reset();
    closeFd(m_rootFd);
    closeFd(m_lastFd);
    closeParent();
}

bool BreadthFirstWalker::run(const std::string& root)
{
    fileio::FileId id;
    const int fd = FolderReader::open(AT_FDCWD, root.c_str(), true, id);
    if (fd < 0)
        return false;
    m_device = id.device;
    const bool endMarked = FileSystemKind::of(fd).marksFolderEnd;
    m_reader.setEndMarked(endMarked);
    m_paths = root;
    m_queue.push_back({0, root.size(), 0, kNone, id});
    // The threads open below the root: a shorter way than the whole path.
    m_rootFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    m_belowRoot = root.size() + (root.back() == '/' ? 0 : 1);
    if (!visitOpen(0, fd, nullptr))
        return true;
    const unsigned threads = ReadAhead::threadsFor(m_options.readThreads);
    m_ahead = std::make_unique<ReadAhead>(
        ReadAhead::Work{m_rules, m_device, false, false, {}, nullptr, endMarked}, threads,
        kAheadPerThread * threads);
    for (std::size_t next = 1; next < m_queue.size(); ++next) {
        askAhead();
        FolderReadAhead* ahead = m_ahead->take(pathOf(next));
        const int child = openQueued(next, ahead);
        if (child != -1 && !visitOpen(next, child, ahead))
            break;
    }
    m_ahead.reset();
    return true;
}

// The queue's next folders, in its order, as far as the window takes them.
void BreadthFirstWalker::askAhead()
{
    for (std::size_t room = m_ahead->room(); room > 0 && m_asked < m_queue.size(); --room) {
        m_requests.push_back(
            {std::string(pathOf(m_asked)), {std::uint32_t(m_asked)}, m_rootFd, m_belowRoot});
        ++m_asked;
    }
    if (!m_requests.empty())
        m_ahead->ask(m_requests);
}

std::string_view BreadthFirstWalker::pathOf(std::size_t index) const
{
    const Queued& q = m_queue[index];
    return std::string_view(m_paths).substr(q.pathOffset, q.pathLength);
}

void BreadthFirstWalker::report(std::string_view path, int error) const
{
    if (m_options.onUnreadable)
        m_options.onUnreadable(std::string(path), error);
}

// -1 when the folder is not to be visited (said so where it is a failure);
// kReadAhead when it is to be visited as read ahead.
int BreadthFirstWalker::openQueued(std::size_t index, const FolderReadAhead* ahead)
{
    Queued& q = m_queue[index];
    const std::string path(pathOf(index));
    FolderReader::Subfolder sub;
    if (ahead) {
        sub = ahead->folder;
    } else {
        sub = openBelowParent(index, path);
        while (sub.status == FolderReader::Subfolder::Status::Unreadable &&
               spareDescriptors(sub.error))
            sub = openBelowParent(index, path);
    }
    q.id = sub.id;
    if (sub.status == FolderReader::Subfolder::Status::Unreadable)
        report(path, sub.error);
    if (sub.status != FolderReader::Subfolder::Status::Open)
        return -1;
    if (leadsBackUp(index)) {
        report(path, ELOOP);
        if (sub.fd >= 0)
            ::close(sub.fd);
        return -1;
    }
    return ahead ? kReadAhead : sub.fd;
}

FolderReader::Subfolder BreadthFirstWalker::openBelowParent(std::size_t index,
                                                            const std::string& path)
{
    const int parentFd = parentFor(m_queue[index].parent);
    const char* name =
        parentFd == AT_FDCWD ? path.c_str() : path.c_str() + m_queue[index].nameOffset;
    return FolderReader::openSubfolder(parentFd, name, m_device);
}

// Where the walk's own open failed for want of descriptors, the read-ahead
// stops and gives back those its threads hold, and the root's they opened
// below; failing that, the folder visited last closes. true when any were
// given back, so no folder is passed over for want of a descriptor.
bool BreadthFirstWalker::spareDescriptors(int error)
{
    if (!ReadAhead::outOfDescriptors(error))
        return false;
    if (m_ahead && m_ahead->running()) {
        m_ahead = std::make_unique<ReadAhead>(ReadAhead::Work{}, 0, 0);
        closeFd(m_rootFd);
        return true;
    }
    if (m_lastFd < 0)
        return false;
    closeFd(m_lastFd);
    m_last = kNone;
    return true;
}

// A bind mount can show a folder again below itself on the same file system.
bool BreadthFirstWalker::leadsBackUp(std::size_t index) const
{
    const fileio::FileId& id = m_queue[index].id;
    for (std::size_t up = m_queue[index].parent; up != kNone; up = m_queue[up].parent) {
        if (m_queue[up].id == id)
            return true;
    }
    return false;
}

// The open parent, opened again when it is not the one held or the folder
// visited last; AT_FDCWD (children opened by full path) when it is no longer
// the folder it was.
int BreadthFirstWalker::parentFor(std::size_t parent)
{
    if (m_parent == parent)
        return m_parentFd;
    closeParent();
    m_parent = parent;
    if (m_last == parent) {
        m_parentFd = std::exchange(m_lastFd, -1);
        m_last = kNone;
        return m_parentFd;
    }
    int fd = openAgain(parent);
    while (fd < 0 && spareDescriptors(errno))
        fd = openAgain(parent);
    if (fd >= 0)
        m_parentFd = fd;
    return m_parentFd;
}

// By its path, or below its own parent where the path is too long for the
// system to take whole. -1 unless it is still the folder that was visited.
int BreadthFirstWalker::openAgain(std::size_t index) const
{
    const Queued& q = m_queue[index];
    fileio::FileId id;
    int fd = -1;
    if (index == 0 || q.pathLength < PATH_MAX) {
        fd = FolderReader::open(AT_FDCWD, std::string(pathOf(index)).c_str(), index == 0, id);
    } else if (const int up = openAgain(q.parent); up >= 0) {
        const std::string name(pathOf(index).substr(q.nameOffset));
        fd = FolderReader::open(up, name.c_str(), false, id);
        ::close(up);
    }
    if (fd >= 0 && id == q.id)
        return fd;
    if (fd >= 0) {
        ::close(fd);
        errno = ESTALE;
    }
    return -1;
}

void BreadthFirstWalker::closeParent()
{
    closeFd(m_parentFd);
    m_parentFd = AT_FDCWD;
    m_parent = kNone;
}

void BreadthFirstWalker::closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool BreadthFirstWalker::visitOpen(std::size_t index, int fd, FolderReadAhead* ahead)
{
    bool read = false;
    int error = 0;
    if (ahead) {
        std::swap(m_entries, ahead->entries);
        read = ahead->read;
        error = ahead->readError;
    } else {
        read = m_reader.read(fd, m_rules, m_entries);
        error = errno;
        keepOrClose(index, fd);
    }
    m_view.path.assign(pathOf(index));
    if (!read) {
        report(m_view.path, error);
        return true;
    }
    m_entries.sort(m_options.order);
    m_names.fill(m_view, m_entries);
    for (const std::string& name : m_view.subfolders)
        enqueue(index, name);
    return m_visit(m_view);
}

// The root's own subfolders come straight after it, and in a chain of single
// folders the one visited last is the next one's parent; any other folder is
// opened again when its turn as a parent comes.
void BreadthFirstWalker::keepOrClose(std::size_t index, int fd)
{
    if (index != 0) {
        closeFd(m_lastFd);
        m_last = index;
        m_lastFd = fd;
        return;
    }
    closeParent();
    m_parent = index;
    m_parentFd = fd;
}

void BreadthFirstWalker::enqueue(std::size_t parent, std::string_view name)
{
    m_childPath.clear();
    fileio::appendPath(m_childPath, pathOf(parent), name);
    const std::size_t offset = m_paths.size();
    m_paths.append(m_childPath);
    const std::size_t length = m_childPath.size();
    m_queue.push_back({offset, length, length - name.size(), parent, {}});
}

} // namespace drives
