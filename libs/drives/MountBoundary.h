#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace drives {

// Where a walk that stays on its root's file system may come to another: the
// mount points below its root, from the mount table, which it watches for
// changes. On a file system where every folder has the device of its mount
// (ext2 to ext4, XFS, tmpfs) only a folder there needs a look before it is
// opened, which spares the walk a system call per folder. On any other (a
// btrfs subvolume has a device of its own without a mount), or where the
// table or the root's place in it cannot be read, every folder does.
class MountBoundary {
public:
    // `rootFd` open on the walk's root; `root` the path the walk writes its
    // paths from. The descriptor is not kept. `foldersShareTheMountsDevice`
    // as FileSystemKind says of the root's file system.
    MountBoundary(int rootFd, std::string_view root, bool foldersShareTheMountsDevice);
    ~MountBoundary();
    MountBoundary(const MountBoundary&) = delete;
    MountBoundary& operator=(const MountBoundary&) = delete;

    // Whether the folder at `path`, below the root as the walk writes it, may
    // be of another file system or have a device of its own. Safe from any thread.
    bool mayLeave(std::string_view path) const;
    // Reads the table again where a mount or unmount changed it since it was
    // last read; cheap otherwise.
    void refresh();

    // The mount points of `table` strictly below `canonicalRoot` (the root's
    // path from the system's root, through no link), written from `root` instead.
    static std::vector<std::string>
    pointsBelow(std::string_view table, std::string_view canonicalRoot, std::string_view root);

private:
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const
        {
            return std::hash<std::string_view>{}(path);
        }
    };
    void read();

    std::string m_root;
    std::string m_canonicalRoot;
    int m_tableFd = -1;
    std::atomic<bool> m_everywhere{true}; // every folder is looked at
    std::string m_table;
    mutable std::mutex m_mutex;
    std::unordered_set<std::string, PathHash, std::equal_to<>> m_points;
};

} // namespace drives
