#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Drive letters on Linux: each letter names a directory tree. The table comes
// from an override folder of letter-named symbolic links when there is one,
// else from the mounted file systems that a file manager shows as devices.
namespace drives {

struct Drive {
    char letter = 0;  // always lower case
    std::string root; // absolute directory path, bytes as the file system gives them
};

// The drive list's text for a drive: "d: [/srv/music]".
std::string displayName(const Drive& drive);

class DriveTable {
public:
    DriveTable() = default;
    explicit DriveTable(std::vector<Drive> drives);

    // The override folder's links when it holds any, else the mounted file systems.
    static DriveTable load(const std::string& overrideDir);
    // Links named by one letter in `dir`; nullopt when there are none.
    static std::optional<DriveTable> fromOverrideDir(const std::string& dir);
    // `c` is `/`; device mounts of /proc/self/mountinfo get d, e, ... in mount point order.
    static DriveTable fromMountInfo(std::string_view mountinfo);

    const std::vector<Drive>& drives() const { return m_drives; }
    const Drive* find(char letter) const;
    // The drive when its tree can be opened; nullopt is the "device unavailable" failure.
    std::optional<Drive> open(char letter) const;
    // The drive whose tree holds `dir` (the deepest root), else c, else the first one.
    const Drive* driveHolding(std::string_view dir) const;

private:
    std::vector<Drive> m_drives;
};

// The override folder of a program: <config home>/<program>/drives.
std::string overrideDirFor(std::string_view program);

} // namespace drives
