/*
 * Turns the kernel's mount table into a set of paths a walk can look up. The constructor finds the
 * root's real place from its descriptor and reads the table once; refresh() polls the table's
 * descriptor and rebuilds the set on a change. While m_everywhere is true, mayLeave() answers true
 * without the set: a first successful read clears it, and a later failed one sets it for good.
 * m_mutex guards only m_points, so refresh() must not run in two threads at once.
 */
#include "drives/MountBoundary.h"

#include "fileio/MountTable.h"
#include "fileio/Paths.h"

#include <array>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace drives {
namespace {

// Where the kernel says the open folder is; empty when outside this process's
// root, gone, or unreadable.
std::string placeOf(int fd)
{
    std::array<char, 4096> buffer{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // A full buffer may hold a path cut short, so it counts as unreadable.
    if (n <= 0 || std::size_t(n) >= buffer.size() || buffer[0] != '/')
        return {};
    std::string place(buffer.data(), std::size_t(n));
    if (place.ends_with(" (deleted)"))
        return {};
    return place;
}

} // namespace

MountBoundary::MountBoundary(int rootFd, std::string_view root, bool foldersShareTheMountsDevice)
    : m_root(root)
    , m_canonicalRoot(placeOf(rootFd))
{
    if (m_canonicalRoot.empty() || !foldersShareTheMountsDevice)
        return;
    m_tableFd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    // Read after the open, so a change after this read shows in the next refresh.
    if (m_tableFd >= 0 && fileio::readMountTable(m_tableFd, m_table)) {
        read();
        m_everywhere = false;
    }
}

MountBoundary::~MountBoundary()
{
    if (m_tableFd >= 0)
        ::close(m_tableFd);
}

bool MountBoundary::mayLeave(std::string_view path) const
{
    if (m_everywhere.load(std::memory_order_relaxed))
        return true;
    const std::lock_guard lock(m_mutex);
    return m_points.find(path) != m_points.end();
}

void MountBoundary::refresh()
{
    if (m_everywhere.load(std::memory_order_relaxed))
        return;
    // With a timeout of 0 this never waits; the kernel flags a changed mount table with POLLPRI
    // and POLLERR.
    pollfd watch{m_tableFd, POLLPRI, 0};
    if (::poll(&watch, 1, 0) <= 0 || (watch.revents & (POLLPRI | POLLERR)) == 0)
        return;
    if (fileio::readMountTable(m_tableFd, m_table)) {
        read();
        return;
    }
    // Unreadable now: from here on every folder is looked at.
    m_everywhere = true;
}

void MountBoundary::read()
{
    // Built before the lock, so lookups wait only while the set is refilled.
    std::vector<std::string> points = pointsBelow(m_table, m_canonicalRoot, m_root);
    const std::lock_guard lock(m_mutex);
    m_points.clear();
    for (std::string& point : points)
        m_points.insert(std::move(point));
}

std::vector<std::string> MountBoundary::pointsBelow(std::string_view table,
                                                    std::string_view canonicalRoot,
                                                    std::string_view root)
{
    std::vector<std::string> below;
    // For root /mnt/a the prefix is 7: /mnt/a/b passes and leaves b, while /mnt/abc fails on its
    // character at 6. For / it is 1, as that slash is itself the separator.
    const std::size_t prefix = canonicalRoot == "/" ? 1 : canonicalRoot.size() + 1;
    for (const std::string& point : fileio::mountPointsOf(table)) {
        if (point.size() <= prefix ||
            point.compare(0, prefix - 1, canonicalRoot, 0, prefix - 1) != 0 ||
            point[prefix - 1] != '/')
            continue;
        std::string path;
        fileio::appendPath(path, root, std::string_view(point).substr(prefix));
        below.push_back(std::move(path));
    }
    return below;
}

} // namespace drives
