/*
 * Copies a regular file into a temporary one beside the target and renames it at the end, so a
 * partial copy never stands under the target's name. copyWhole() drives the work: copySome() moves
 * the bytes, NewFile cleans up on every early return, and renameKeeping() does the last step when
 * nothing may be replaced. The helpers report through errno, which copyWhole() turns into a Result
 * at once, before any destructor can change it. The other functions answer questions a caller has
 * around a copy: size, free room, and flushing the disk.
 */
#include "fileio/FileCopy.h"

#include "fileio/Descriptor.h"
#include "fileio/FileStatus.h"
#include "fileio/Paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace fileio {
namespace {

constexpr std::size_t kBufferBytes = std::size_t(1) << 20;

// Errors after which copy_file_range cannot be used between these two files at
// all (another file system on older kernels, a file system without it), so
// read and write take over.
bool kernelCopyUnsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EBADF;
}

mode_t newFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // umask of 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Copies `length` bytes at most from the current offsets; the bytes moved, 0 at
// the end, -1 with errno. `kernel` turns false for good once the kernel refuses.
ssize_t copySome(int from, int to, std::uint64_t length, bool& kernel, std::vector<char>& buffer)
{
    if (kernel) {
        for (;;) {
            // Null offsets make the kernel move both files' own offsets, so the fallback below
            // carries on exactly where the last kernel copy stopped, even halfway through a file.
            const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, length, 0);
            if (n >= 0)
                return n;
            if (errno == EINTR)
                continue;
            if (!kernelCopyUnsupported(errno))
                return -1;
            kernel = false;
            break;
        }
    }
    // Allocated at the first fallback only and kept by the caller for later passes; a kernel copy
    // never needs it.
    if (buffer.empty())
        buffer.resize(kBufferBytes);
    const std::size_t want = length < buffer.size() ? std::size_t(length) : buffer.size();
    const ssize_t n = readSome(from, buffer.data(), want);
    if (n <= 0)
        return n;
    return writeAll(to, std::string_view(buffer.data(), std::size_t(n))) ? n : -1;
}

// Renames without ever replacing what stands at `target`; a file system that
// cannot be asked so is looked at just before.
bool renameKeeping(const std::string& from, const std::string& target)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st {};
    // lstat, so that a link to nothing also counts as something standing there.
    if (::lstat(target.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), target.c_str()) == 0;
}

// The new file in the target's folder, removed unless it is renamed.
class NewFile {
public:
    ~NewFile()
    {
        fd.reset();
        // An empty name means there is nothing to remove: either no file was made yet or it has
        // been renamed.
        if (!name.empty())
            ::unlink(name.c_str());
    }
    UniqueFd fd;
    std::string name;
};

} // namespace

std::optional<FileFacts> regularFileFacts(const std::string& path, int& error)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    error = 0;
    return FileFacts{std::uint64_t(st.st_size), st.st_mtim};
}

std::optional<FreeSpace> freeSpaceOf(const std::string& folder)
{
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0)
        return std::nullopt;
    // f_bavail counts units of f_frsize: 1000 free units of 4096 bytes give 4096000 bytes. The
    // block is never handed out as 0, so a caller may divide by it.
    const std::uint64_t block = fs.f_frsize > 0 ? fs.f_frsize : fs.f_bsize;
    return FreeSpace{std::uint64_t(fs.f_bavail) * block, block > 0 ? block : 1};
}

Result syncFileSystemOf(const std::string& folder)
{
    UniqueFd fd(openFile(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen() || ::syncfs(fd.get()) != 0)
        return Result::fromError(errno);
    return Result::success();
}

Result copyWhole(const std::string& source, const std::string& target, const CopyRules& rules,
                 const std::function<bool(std::uint64_t copied)>& progress)
{
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer. The kind is then judged
    // on the open descriptor, so the file checked is the file copied.
    UniqueFd from(openFile(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!from.isOpen())
        return Result::fromError(errno);
    const std::optional<struct stat> facts = statusOf(from.get());
    if (!facts)
        return Result::fromError(errno);
    if (!S_ISREG(facts->st_mode))
        return Result::failure(rules.words.notOrdinary);

    const std::string folder = folderOf(target);
    if (isReadOnlyFolder(folder))
        return Result::failure(rules.words.readOnlyFolder);
    struct stat old {};
    // Looked at without following links: with Replace, a link at the target is refused as not
    // ordinary, and what it points to stays untouched.
    if (::lstat(target.c_str(), &old) == 0) {
        if (rules.atTarget == AtTarget::Keep)
            return Result::fromError(EEXIST);
        if (S_ISDIR(old.st_mode))
            return Result::fromError(EISDIR);
        if (!S_ISREG(old.st_mode))
            return Result::failure(rules.words.notOrdinary);
        if (!hasWriteBit(old))
            return Result::failure(rules.words.readOnlyFile);
    }

    NewFile made;
    std::string name = joinPath(folder, rules.newFilePrefix + "XXXXXX");
    // mkostemp writes the chosen letters over the six X's, so `name` is the real name only after
    // it succeeds, and only then is it given to NewFile for removal.
    made.fd.reset(::mkostemp(name.data(), O_CLOEXEC));
    if (!made.fd.isOpen())
        return Result::fromError(errno);
    made.name = std::move(name);

    bool kernel = true;
    std::vector<char> buffer;
    std::uint64_t copied = 0;
    // A chunk of 0 would read as the end of the file at the first pass, leaving an empty copy.
    const std::uint64_t chunk = rules.chunk > 0 ? rules.chunk : 1;
    for (;;) {
        // The fallback moves at most its 1 MiB buffer in a pass, so `progress` may then be called
        // more often than once a chunk.
        const ssize_t n = copySome(from.get(), made.fd.get(), chunk, kernel, buffer);
        if (n < 0)
            return Result::fromError(errno);
        if (n == 0)
            break;
        copied += std::uint64_t(n);
        if (progress && !progress(copied))
            return Result::fromError(ECANCELED);
    }

    // FAT and exFAT take their modes from the mount and refuse any other (EPERM).
    if (::fchmod(made.fd.get(), newFileMode()) != 0 && errno != EPERM)
        return Result::fromError(errno);
    // Set after the last write, because a write would change the modification time again. The
    // close is checked, as some file systems report a failed write only there; release() keeps the
    // destructor from closing the number a second time.
    const timespec times[2] = {facts->st_atim, facts->st_mtim};
    if (::futimens(made.fd.get(), times) != 0 || ::close(made.fd.release()) != 0)
        return Result::fromError(errno);
    const bool renamed = rules.atTarget == AtTarget::Keep
                             ? renameKeeping(made.name, target)
                             : ::rename(made.name.c_str(), target.c_str()) == 0;
    if (!renamed)
        return Result::fromError(errno);
    // The temporary name is gone, so NewFile must no longer unlink it.
    made.name.clear();
    return Result::success();
}

} // namespace fileio
