/*
 * Opens a private folder and takes a lock on a file in it, the folder's descriptor from the first
 * call serving as the `folder` of the second. Both look at the name first, open without following
 * a link, then judge the open descriptor, so a swap between the look and the open is noticed. The
 * lock lasts as long as the returned descriptor stays open.
 */
#include "fileio/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

PrivateFolder openPrivateFolder(const std::string& folder)
{
    PrivateFolder opened;
    // mkdir either makes the folder or reports EEXIST, which tells a folder of our own from one
    // found there and needing the checks below.
    const bool made = ::mkdir(folder.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) {
        opened.error = errno;
        return opened;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        opened.refusal = PrivateFolder::Refusal::Link;
        return opened;
    }
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen() || ::fstat(fd.get(), &st) != 0) {
        opened.error = errno;
        return opened;
    }
    if (made)
        ::fchmod(fd.get(), 0700); // the umask may have taken more than the group's and others' bits
    else if (st.st_uid != ::geteuid())
        opened.refusal = PrivateFolder::Refusal::OtherOwner;
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        opened.refusal = PrivateFolder::Refusal::OthersMayWrite;
    // A found folder of mode 0755 passes, 0775 is refused; on a refusal `fd` closes here and the
    // caller gets none.
    if (opened.refusal == PrivateFolder::Refusal::None)
        opened.fd = std::move(fd);
    return opened;
}

FileLock lockFile(int folder, const std::string& name)
{
    FileLock lock;
    // Looked at first; something put in its place after that look still
    // cannot block or be followed.
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        lock.notRegular = st.st_mode;
        return lock;
    }
    UniqueFd fd(::openat(folder, name.c_str(),
                         O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.isOpen()) {
        // O_NOFOLLOW reports a link as ELOOP, so one put there after the look is still named as a
        // link.
        if (errno == ELOOP)
            lock.notRegular = S_IFLNK;
        else
            lock.error = errno;
        return lock;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        lock.notRegular = st.st_mode;
        return lock;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK is the normal answer while another holds the lock, so it is not reported as
        // an error.
        lock.heldElsewhere = errno == EWOULDBLOCK;
        if (!lock.heldElsewhere)
            lock.error = errno;
        return lock;
    }
    lock.fd = std::move(fd);
    return lock;
}

} // namespace fileio
