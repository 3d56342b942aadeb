/*
 * Builds a table that maps lower-case letters to directory roots and answers lookups on it. load
 * prefers the links of an override folder; if there are none, it parses the mount table, gives
 * letters to device mounts and then drops roots that are no directories. find and open go from a
 * letter to its drive, while driveHolding goes the other way, from a path to the drive with the
 * longest matching root.
 */
#include "drives/DriveTable.h"

#include "fileio/MountTable.h"
#include "fileio/Paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace drives {
namespace {

char lowerLetter(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBelowOrAt(std::string_view path, std::string_view folder)
{
    if (folder == "/")
        return true;
    // A plain prefix match is not enough: /var2 starts with /var, but its next character is 2 and
    // not a slash, so it is not below it.
    return path.substr(0, folder.size()) == folder &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// Places where the system keeps itself; a file manager shows no device there.
bool isSystemMountPoint(std::string_view mountPoint)
{
    if (isBelowOrAt(mountPoint, "/run"))
        return !isBelowOrAt(mountPoint, "/run/media");
    static constexpr std::array<std::string_view, 16> system = {
        "/boot", "/efi", "/usr",  "/var", "/tmp",  "/opt", "/proc",  "/sys",
        "/dev",  "/etc", "/root", "/bin", "/sbin", "/lib", "/lib64", "/snap"};
    return std::any_of(system.begin(), system.end(),
                       [&](std::string_view s) { return isBelowOrAt(mountPoint, s); });
}

bool isDeviceMount(std::string_view source, std::string_view fsType)
{
    if (source.substr(0, 5) != "/dev/" || source.substr(0, 9) == "/dev/loop")
        return false;
    return fsType != "squashfs" && fsType != "erofs";
}

} // namespace

std::string displayName(const Drive& drive)
{
    return std::string(1, drive.letter) + ": [" + drive.root + "]";
}

DriveTable::DriveTable(std::vector<Drive> drives)
    : m_drives(std::move(drives))
{
}

DriveTable DriveTable::load(const std::string& overrideDir)
{
    if (auto table = fromOverrideDir(overrideDir))
        return std::move(*table);
    // Letters are given out before roots are dropped, so a dropped root leaves a gap: if d goes, e
    // stays e.
    DriveTable table = fromMountInfo(fileio::readMountTable());
    // Bind mounts of single files (containers do this) are no drives.
    std::erase_if(table.m_drives, [](const Drive& d) {
        struct stat st {};
        return ::stat(d.root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
    });
    return table;
}

std::optional<DriveTable> DriveTable::fromOverrideDir(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return std::nullopt;
    std::map<char, std::string> links;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != 1 || !isLetter(name[0]))
            continue;
        const std::string linkPath = fileio::joinPath(dir, name);
        std::array<char, 4096> target{};
        const ssize_t n = ::readlink(linkPath.c_str(), target.data(), target.size() - 1);
        // readlink fails on an entry that is no symbolic link, so plain files and folders are
        // skipped here.
        if (n <= 0)
            continue;
        std::string root(target.data(), static_cast<size_t>(n));
        if (root.front() != '/')
            root = fileio::joinPath(dir, root);
        // emplace keeps the first entry for a letter, so of links named D and d the one readdir
        // returns first wins.
        links.emplace(lowerLetter(name[0]), std::move(root));
    }
    ::closedir(d);
    if (links.empty())
        return std::nullopt;
    std::vector<Drive> drives;
    for (auto& [letter, root] : links)
        drives.push_back({letter, std::move(root)});
    return DriveTable(std::move(drives));
}

DriveTable DriveTable::fromMountInfo(std::string_view mountinfo)
{
    std::vector<std::string> mountPoints;
    for (std::size_t pos = 0; pos < mountinfo.size();) {
        // On a last line without a newline find returns npos, which min turns into the end of the
        // text; pos then passes the size and the loop ends.
        const std::size_t end = std::min(mountinfo.find('\n', pos), mountinfo.size());
        const auto fields = fileio::mountFields(mountinfo.substr(pos, end - pos));
        pos = end + 1;
        const auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
        // The mount point is the fifth field, and the file system type and the source are the two
        // after the dash, so shorter lines are skipped before anything is indexed.
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 3)
            continue;
        const std::string mountPoint = fileio::unescapeMountField(fields[4]);
        if (mountPoint == "/" || isSystemMountPoint(mountPoint))
            continue;
        if (isDeviceMount(fileio::unescapeMountField(dash[2]), dash[1]))
            mountPoints.push_back(mountPoint);
    }
    // Letters follow this order and not the order of mounting, and equal mount points become
    // neighbours, as unique needs.
    std::sort(mountPoints.begin(), mountPoints.end());
    mountPoints.erase(std::unique(mountPoints.begin(), mountPoints.end()), mountPoints.end());

    std::vector<Drive> drives{{'c', "/"}};
    char letter = 'd';
    for (auto& mountPoint : mountPoints) {
        // d to z gives 23 letters; mount points after those get none.
        if (letter > 'z')
            break;
        drives.push_back({letter++, std::move(mountPoint)});
    }
    return DriveTable(std::move(drives));
}

// The result points into m_drives, so it is valid only as long as the table is neither changed nor
// destroyed.
const Drive* DriveTable::find(char letter) const
{
    const char wanted = lowerLetter(letter);
    const auto it = std::find_if(m_drives.begin(), m_drives.end(),
                                 [&](const Drive& d) { return d.letter == wanted; });
    return it == m_drives.end() ? nullptr : &*it;
}

std::optional<Drive> DriveTable::open(char letter) const
{
    const Drive* drive = find(letter);
    if (!drive)
        return std::nullopt;
    DIR* d = ::opendir(drive->root.c_str());
    if (!d)
        return std::nullopt;
    ::closedir(d);
    return *drive;
}

const Drive* DriveTable::driveHolding(std::string_view dir) const
{
    const Drive* best = nullptr;
    for (const Drive& d : m_drives) {
        std::string_view root = d.root;
        if (root.size() > 1 && root.back() == '/')
            root.remove_suffix(1);
        // With roots / and /srv/music, the path /srv/music/a matches both; the second wins, as its
        // 10 characters beat 1.
        if (isBelowOrAt(dir, root) && (!best || root.size() > best->root.size()))
            best = &d;
    }
    if (best)
        return best;
    if (const Drive* c = find('c'))
        return c;
    return m_drives.empty() ? nullptr : &m_drives.front();
}

std::string overrideDirFor(std::string_view program)
{
    return fileio::joinPath(fileio::joinPath(fileio::configHome(), program), "drives");
}

} // namespace drives
