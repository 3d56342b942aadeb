#pragma once

namespace drives {

// What a walk may take for granted on the file system of its root, which it never leaves.
struct FileSystemKind {
    // Every folder has the device of the mount it is on (ext2 to ext4, XFS,
    // tmpfs); a btrfs subvolume, for one, has a device of its own.
    bool foldersShareTheMountsDevice = false;
    // A read of a folder that reaches its end says so in its last entry
    // (ext4's hashed folders, which are all but the largest unindexed ones).
    bool marksFolderEnd = false;

    // Of the file system the open folder `fd` is on; nothing taken for granted where it cannot be
    // told.
    static FileSystemKind of(int fd);
};

} // namespace drives
