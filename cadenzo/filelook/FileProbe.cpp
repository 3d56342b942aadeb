#include "filelook/FileProbe.h"

#include "fileio/Descriptor.h"
#include "fileio/EntryRead.h"
#include "fileio/MountTable.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace filelook {
namespace {

// The coarsest file times in common use (FAT's two seconds) and some slack.
constexpr std::int64_t kRecentNs = 3'000'000'000;

std::int64_t nanoseconds(const timespec& time)
{
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t wallClockNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

const char* pathOf(const std::string& folder)
{
    return folder.empty() ? "." : folder.c_str();
}

// `before`: the clock read before the status was taken, so that any later
// change gets a change time past it.
StampLook stampOf(const struct stat& st, std::int64_t before)
{
    StampLook look;
    FolderStamp& stamp = look.stamp;
    stamp.kind = S_ISDIR(st.st_mode) ? FolderStamp::Kind::Folder : FolderStamp::Kind::NotAFolder;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = std::uint64_t(st.st_size);
    stamp.changed = nanoseconds(st.st_ctim);
    stamp.modified = nanoseconds(st.st_mtim);
    // A file system that keeps no times cannot tell a change.
    look.recent = stamp.changed == 0 || stamp.changed > before - kRecentNs;
    return look;
}

NameLook lookAt(int folderFd, const char* name)
{
    NameLook look;
    struct stat st {};
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return look;
    look.link = S_ISLNK(st.st_mode);
    if (look.link && ::fstatat(folderFd, name, &st, 0) != 0)
        return look;
    look.regular = S_ISREG(st.st_mode);
    return look;
}

// The names sought, in byte order, each with its place in the request.
class Sought {
public:
    explicit Sought(const std::vector<std::string>& names)
    {
        m_names.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            m_names.emplace_back(names[i], i);
        std::sort(m_names.begin(), m_names.end());
    }
    template <typename Take> void forEach(std::string_view name, Take take) const
    {
        auto at = std::lower_bound(m_names.begin(), m_names.end(),
                                   std::pair<std::string_view, std::size_t>(name, 0));
        for (; at != m_names.end() && at->first == name; ++at)
            take(at->second);
    }

private:
    std::vector<std::pair<std::string_view, std::size_t>> m_names;
};

// false when the folder could not be read to its end.
bool readNames(int fd, const std::vector<std::string>& names, std::vector<NameLook>& out)
{
    const Sought sought(names);
    std::vector<char> buffer(std::size_t(1) << 16);
    return fileio::readEntries(fd, buffer, [&](const char* name, unsigned char type) {
        sought.forEach(name, [&](std::size_t i) {
            if (type == DT_REG)
                out[i] = {true, false};
            else if (type == DT_LNK || type == DT_UNKNOWN)
                out[i] = lookAt(fd, name);
        });
    });
}

} // namespace

StampLook SystemProbe::stampFolder(const std::string& folder)
{
    const std::int64_t before = wallClockNs();
    struct stat st {};
    if (::stat(pathOf(folder), &st) != 0)
        return {};
    return stampOf(st, before);
}

Listing SystemProbe::listFolder(const std::string& folder, const std::vector<std::string>& names)
{
    Listing listing;
    listing.names.resize(names.size());
    const std::int64_t before = wallClockNs();
    const fileio::UniqueFd fd(fileio::openFile(pathOf(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (fd.isOpen() && ::fstat(fd.get(), &st) == 0) {
        listing.folder = stampOf(st, before);
        if (readNames(fd.get(), names, listing.names))
            return listing;
    } else {
        listing.folder = stampFolder(folder);
    }
    // A folder that may be searched but not read, or a read cut short: name by name.
    if (listing.folder.stamp.kind == FolderStamp::Kind::Folder) {
        for (std::size_t i = 0; i < names.size(); ++i)
            listing.names[i] = lookAtFile(folder, names[i]);
    }
    return listing;
}

NameLook SystemProbe::lookAtFile(const std::string& folder, const std::string& name)
{
    return lookAt(AT_FDCWD, (folder + name).c_str());
}

std::vector<std::string> SystemProbe::mountPoints()
{
    return fileio::mountPointsOf(fileio::readMountTable());
}

} // namespace filelook
