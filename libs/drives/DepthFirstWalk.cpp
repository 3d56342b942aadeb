#include "drives/DepthFirstWalk.h"

#include "drives/FileSystemKind.h"
#include "fileio/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drives {
namespace {

// Descriptors held along the way down. A deeper tree closes the upper ones
// and opens them again through ".." on the way back up.
constexpr std::size_t kOpenLevels = 128;

// Folders read ahead and not yet walked, for each reading thread.
constexpr std::size_t kAheadPerThread = 32;

// Folders entered between two looks at whether the mount table changed.
constexpr std::size_t kMountCheckEvery = 64;

} // namespace

DepthFirstWalk::DepthFirstWalk(Options options)
    : m_options(std::move(options))
{
}

DepthFirstWalk::~DepthFirstWalk()
{
    // Its threads may be opening folders below the levels' descriptors.
    m_ahead.reset();
    for (const Level& level : m_levels) {
        if (level.fd >= 0)
            ::close(level.fd);
    }
}

bool DepthFirstWalk::run(const std::string& root)
{
    fileio::FileId id;
    const int fd = FolderReader::open(AT_FDCWD, root.c_str(), true, id);
    if (fd < 0)
        return false;
    m_device = id.device;
    m_path = root;
    m_depth = 0;
    const FileSystemKind kind = FileSystemKind::of(fd);
    m_reader.setEndMarked(kind.marksFolderEnd);
    m_boundary = std::make_unique<MountBoundary>(fd, root, kind.foldersShareTheMountsDevice);
    const unsigned threads = ReadAhead::threadsFor(m_options.readThreads);
    m_ahead = std::make_unique<ReadAhead>(ReadAhead::Work{m_options.rules, m_device, true, true,
                                                          m_options.order, m_boundary.get(),
                                                          kind.marksFolderEnd},
                                          threads, kAheadPerThread * threads);
    enter(fd, id, false, nullptr, {});
    while (m_depth > 0) {
        askAhead();
        Level& level = m_levels[m_depth - 1];
        if (level.next < level.subfolders.size())
            descendIntoNext(level);
        else
            leave();
    }
    m_ahead.reset();
    return true;
}

void DepthFirstWalk::enter(int fd, std::optional<fileio::FileId> id, bool looked,
                           FolderReadAhead* ahead, ReadAhead::Place place)
{
    if (++m_entered % kMountCheckEvery == 0)
        m_boundary->refresh();
    if (m_levels.size() == m_depth)
        m_levels.emplace_back();
    Level& level = m_levels[m_depth++];
    level.fd = fd;
    level.id = id;
    level.looked = looked;
    level.pathLength = m_path.size();
    level.subfolders.clear();
    level.next = 0;
    level.ahead = 0;
    level.entered = 0;
    level.asked = 0;
    level.place = std::move(place);
    if (m_depth > kOpenLevels) {
        Level& far = m_levels[m_depth - 1 - kOpenLevels];
        // Its subfolders asked for ahead are opened below it: asked for again later, by path.
        forgetAsked(far);
        far.ahead = far.next;
        far.asked = far.entered;
        knowId(far);
        if (far.fd >= 0)
            ::close(far.fd);
        far.fd = -1;
    }
    readFolder(level, ahead);
}

void DepthFirstWalk::readFolder(Level& level, FolderReadAhead* ahead)
{
    bool read = false;
    int error = 0;
    if (ahead) {
        std::swap(m_entries, ahead->entries);
        read = ahead->read;
        error = ahead->readError;
    } else {
        read = m_reader.read(level.fd, m_options.rules, m_entries);
        error = errno;
        m_entries.sort(m_options.order);
    }
    // What was read before a failure is still listed.
    if (!read)
        report(Problem::Unreadable, error);
    for (const FolderEntry& e : m_entries.entries()) {
        if (e.wanted && m_options.onMatch)
            m_options.onMatch(m_path, m_entries.name(e));
        if (e.isFolder) {
            level.subfolders.append(m_entries.name(e));
            level.subfolders.push_back('\0');
        }
    }
}

// The next folders of the walk, deepest level first, as far as the window takes them.
void DepthFirstWalk::askAhead()
{
    std::size_t room = m_ahead->room();
    for (std::size_t depth = m_depth; depth-- > 0 && room > 0;) {
        Level& level = m_levels[depth];
        if (level.ahead < level.next) {
            level.ahead = level.next;
            level.asked = level.entered;
        }
        for (; level.ahead < level.subfolders.size() && room > 0; --room) {
            const std::string_view name(level.subfolders.data() + level.ahead);
            level.ahead += name.size() + 1;
            ReadAhead::Request& request = m_requests.emplace_back();
            fileio::appendPath(request.path, std::string_view(m_path).substr(0, level.pathLength),
                               name);
            request.parentFd = level.fd;
            request.below = request.path.size() - name.size();
            request.place = level.place;
            request.place.push_back(level.asked++);
            request.look = level.looked || m_boundary->mayLeave(request.path);
        }
    }
    if (!m_requests.empty())
        m_ahead->ask(m_requests);
}

// The level's subfolders asked for ahead and now not to be walked.
void DepthFirstWalk::forgetAsked(const Level& level)
{
    for (std::size_t at = level.next; at < level.ahead;) {
        const std::string_view name(level.subfolders.data() + at);
        at += name.size() + 1;
        m_aheadPath.clear();
        fileio::appendPath(m_aheadPath, std::string_view(m_path).substr(0, level.pathLength), name);
        m_ahead->forget(m_aheadPath);
    }
}

void DepthFirstWalk::descendIntoNext(Level& level)
{
    const char* name = level.subfolders.data() + level.next;
    const std::size_t length = std::strlen(name);
    level.next += length + 1;
    ReadAhead::Place place = level.place;
    place.push_back(level.entered++);
    setPath(level.pathLength, std::string_view(name, length));
    FolderReadAhead* ahead = m_ahead->take(m_path);
    const bool look = level.looked || m_boundary->mayLeave(m_path);
    auto sub = ahead ? ahead->folder : FolderReader::openSubfolder(level.fd, name, m_device, look);
    while (!ahead && sub.status == FolderReader::Subfolder::Status::Unreadable &&
           spareDescriptors(sub.error))
        sub = FolderReader::openSubfolder(level.fd, name, m_device, look);
    if (sub.status == FolderReader::Subfolder::Status::Unreadable)
        report(Problem::Unreadable, sub.error);
    if (sub.status != FolderReader::Subfolder::Status::Open)
        return;
    const int fd = sub.fd;
    // Only through a mount can a folder be one above it again.
    if (sub.looked && isOnTheWayDown(sub.id)) {
        report(Problem::LoopsBack, ELOOP);
        ::close(fd);
        return;
    }
    enter(fd, sub.looked ? std::optional(sub.id) : std::nullopt, sub.looked, ahead,
          std::move(place));
}

void DepthFirstWalk::leave()
{
    Level& child = m_levels[--m_depth];
    if (m_depth > 0 && m_levels[m_depth - 1].fd < 0)
        reopen(m_levels[m_depth - 1], child.fd);
    m_ahead->closeLater(child.fd);
    child.fd = -1;
}

void DepthFirstWalk::reopen(Level& level, int childFd)
{
    m_path.resize(level.pathLength);
    const auto isLevel = [&](int fd) {
        struct stat st {};
        return fd >= 0 && level.id && ::fstat(fd, &st) == 0 && fileio::fileIdOf(st) == *level.id;
    };
    const auto parentOf = [childFd] {
        return childFd >= 0 ? ::openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    };
    int fd = parentOf();
    while (fd < 0 && childFd >= 0 && spareDescriptors(errno))
        fd = parentOf();
    if (!isLevel(fd)) {
        if (fd >= 0)
            ::close(fd);
        // Moved while the walk was below it: look for it again by its path.
        const auto byPath = [this] {
            return ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        };
        fd = byPath();
        while (fd < 0 && spareDescriptors(errno))
            fd = byPath();
    }
    if (isLevel(fd)) {
        level.fd = fd;
        return;
    }
    const int error = fd < 0 ? errno : ESTALE;
    if (fd >= 0)
        ::close(fd);
    report(Problem::RestUnreadable, error);
    forgetAsked(level);
    level.subfolders.clear();
    level.next = 0;
    level.ahead = 0;
}

// Where the walk's own open failed for want of descriptors, the read-ahead
// stops and gives back those it holds; failing that, the levels above the
// deepest close, to be opened again on the way back up. true when any were
// given back, so no folder is passed over for want of a descriptor.
bool DepthFirstWalk::spareDescriptors(int error)
{
    if (!ReadAhead::outOfDescriptors(error))
        return false;
    if (m_ahead->running()) {
        m_ahead = std::make_unique<ReadAhead>(ReadAhead::Work{}, 0, 0);
        return true;
    }
    bool closed = false;
    for (std::size_t i = 0; i + 1 < m_depth; ++i) {
        Level& level = m_levels[i];
        if (level.fd >= 0) {
            knowId(level);
            ::close(level.fd);
            level.fd = -1;
            closed = true;
        }
    }
    return closed;
}

bool DepthFirstWalk::isOnTheWayDown(const fileio::FileId& id)
{
    for (std::size_t i = 0; i < m_depth; ++i) {
        knowId(m_levels[i]);
        if (m_levels[i].id == id)
            return true;
    }
    return false;
}

void DepthFirstWalk::knowId(Level& level)
{
    struct stat st {};
    if (!level.id && level.fd >= 0 && ::fstat(level.fd, &st) == 0)
        level.id = fileio::fileIdOf(st);
}

void DepthFirstWalk::setPath(std::size_t length, std::string_view name)
{
    // Built in a second buffer, as the folder's path is a part of the first.
    m_nextPath.clear();
    fileio::appendPath(m_nextPath, std::string_view(m_path).substr(0, length), name);
    m_path.swap(m_nextPath);
}

void DepthFirstWalk::report(Problem problem, int error) const
{
    if (m_options.onProblem)
        m_options.onProblem(problem, m_path, error);
}

} // namespace drives
