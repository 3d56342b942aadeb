/*
 * Asks fstatfs for the type of the file system behind an open descriptor and turns it into two
 * flags, which both stay false for an unlisted type or a failed call.
 */
#include "drives/FileSystemKind.h"

#include <linux/magic.h>
#include <sys/vfs.h>

namespace drives {

FileSystemKind FileSystemKind::of(int fd)
{
    FileSystemKind kind;
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return kind;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
        kind.foldersShareTheMountsDevice = true;
        kind.marksFolderEnd = true;
        break;
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        kind.foldersShareTheMountsDevice = true;
        break;
    default:
        break;
    }
    return kind;
}

} // namespace drives
