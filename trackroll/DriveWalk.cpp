#include "DriveWalk.h"

#include "Console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trackroll {
namespace {

// Descriptors held along the way down. A deeper tree closes the upper ones
// and opens them again through ".." on the way back up.
constexpr std::size_t kOpenLevels = 128;
constexpr std::size_t kDirentBufferSize = 1 << 16;

bool endsWithMp3(std::string_view name)
{
    if (name.size() < 4)
        return false;
    const char* end = name.data() + name.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'm' && (end[2] | 0x20) == 'p' && end[3] == '3';
}

unsigned char foldCase(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Name order without regard to the case of A to Z, as a directory listing
// sorted by name shows it; names equal but for case follow byte order, so
// every run lists the same tree the same way.
bool nameBefore(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = foldCase(a[i]);
        const unsigned char y = foldCase(b[i]);
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

DriveWalk::DriveWalk(OutputFile& out)
    : m_out(out)
    , m_direntBuffer(kDirentBufferSize)
{
}

bool DriveWalk::run(const std::string& root)
{
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_device = st.st_dev;
    m_path = root;
    m_depth = 0;
    enter(fd, st.st_dev, st.st_ino);
    while (m_depth > 0) {
        Level& level = m_levels[m_depth - 1];
        if (level.next < level.subdirectories.size())
            descendIntoNext(level);
        else
            leave();
    }
    return true;
}

void DriveWalk::enter(int fd, dev_t device, ino_t inode)
{
    if (m_levels.size() == m_depth)
        m_levels.emplace_back();
    Level& level = m_levels[m_depth++];
    level.fd = fd;
    level.device = device;
    level.inode = inode;
    level.pathLength = m_path.size();
    level.subdirectories.clear();
    level.next = 0;
    if (m_depth > kOpenLevels) {
        Level& far = m_levels[m_depth - 1 - kOpenLevels];
        if (far.fd >= 0)
            ::close(far.fd);
        far.fd = -1;
    }
    readDirectory(level);
}

void DriveWalk::readDirectory(Level& level)
{
    m_entries.clear();
    m_names.clear();
    for (;;) {
        const ssize_t n = ::getdents64(level.fd, m_direntBuffer.data(), m_direntBuffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            report("cannot read directory", errno);
            break;
        }
        for (ssize_t pos = 0; pos < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(m_direntBuffer.data() + pos);
            pos += entry->d_reclen;
            collect(level.fd, entry->d_name, entry->d_type);
        }
    }
    sortAndWrite(level);
}

void DriveWalk::collect(int fd, const char* name, unsigned char type)
{
    if (isDotOrDotDot(name))
        return;
    const std::string_view view(name);
    const bool isMp3 = endsWithMp3(view);
    if (!isMp3 && type != DT_DIR && type != DT_UNKNOWN)
        return;
    if (type == DT_UNKNOWN) {
        struct stat st {};
        const bool known = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        type = known && S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    const bool isDirectory = type == DT_DIR;
    if (!isMp3 && !isDirectory)
        return;
    m_entries.push_back({m_names.size(), view.size(), isDirectory, isMp3});
    m_names.append(view);
}

void DriveWalk::sortAndWrite(Level& level)
{
    const auto nameOf = [this](const Entry& e) {
        return std::string_view(m_names).substr(e.offset, e.length);
    };
    std::sort(m_entries.begin(), m_entries.end(),
              [&](const Entry& a, const Entry& b) { return nameBefore(nameOf(a), nameOf(b)); });
    const bool needsSeparator = m_path.empty() || m_path.back() != '/';
    for (const Entry& e : m_entries) {
        if (e.isMp3) {
            m_out.write(m_path);
            if (needsSeparator)
                m_out.write("/");
            m_out.write(nameOf(e));
            m_out.write("\r\n");
            ++m_matches;
        }
        if (e.isDirectory) {
            level.subdirectories.append(nameOf(e));
            level.subdirectories.push_back('\0');
        }
    }
}

void DriveWalk::descendIntoNext(Level& level)
{
    const char* name = level.subdirectories.data() + level.next;
    const std::size_t length = std::strlen(name);
    level.next += length + 1;
    setPath(level.pathLength, std::string_view(name, length));
    const int fd = ::openat(level.fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Turned into a link or a file since it was read: nothing to enter.
        if (errno != ELOOP && errno != ENOTDIR)
            report("cannot read directory", errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        report("cannot read directory", errno);
        ::close(fd);
        return;
    }
    // Another file system mounted here belongs to another drive.
    if (st.st_dev != m_device) {
        ::close(fd);
        return;
    }
    // A bind mount can lead back up the tree on the same file system.
    if (isOnTheWayDown(st.st_dev, st.st_ino)) {
        report("not entering directory that loops back up the tree", ELOOP);
        ::close(fd);
        return;
    }
    enter(fd, st.st_dev, st.st_ino);
}

void DriveWalk::leave()
{
    Level& child = m_levels[--m_depth];
    if (m_depth > 0 && m_levels[m_depth - 1].fd < 0)
        reopen(m_levels[m_depth - 1], child.fd);
    if (child.fd >= 0)
        ::close(child.fd);
    child.fd = -1;
}

void DriveWalk::reopen(Level& level, int childFd)
{
    m_path.resize(level.pathLength);
    const auto isLevel = [&](int fd) {
        struct stat st {};
        return fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == level.device &&
               st.st_ino == level.inode;
    };
    int fd = childFd >= 0 ? ::openat(childFd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (!isLevel(fd)) {
        if (fd >= 0)
            ::close(fd);
        // Moved while the walk was below it: look for it again by its path.
        fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (isLevel(fd)) {
        level.fd = fd;
        return;
    }
    const int error = fd < 0 ? errno : ESTALE;
    if (fd >= 0)
        ::close(fd);
    report("cannot read the rest of directory", error);
    level.subdirectories.clear();
    level.next = 0;
}

bool DriveWalk::isOnTheWayDown(dev_t device, ino_t inode) const
{
    for (std::size_t i = 0; i < m_depth; ++i) {
        if (m_levels[i].inode == inode && m_levels[i].device == device)
            return true;
    }
    return false;
}

void DriveWalk::setPath(std::size_t length, std::string_view name)
{
    m_path.resize(length);
    if (m_path.empty() || m_path.back() != '/')
        m_path.push_back('/');
    m_path.append(name);
}

void DriveWalk::report(std::string_view what, int errorNumber)
{
    warn(std::string(what) + " " + m_path + ": " + std::string(errorText(errorNumber)));
}

} // namespace trackroll
