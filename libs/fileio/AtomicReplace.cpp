#include "fileio/AtomicReplace.h"

#include "fileio/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fileio {
namespace {

constexpr int kMaxLinkHops = 40;

// Where a write through links lands: each link is followed, hop by hop, to
// the name it gives; `followed` tells whether there was one. nullopt with errno.
std::optional<std::string> resolveLinks(std::string path, bool& followed)
{
    followed = false;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> target(st.st_size > 0 ? std::size_t(st.st_size) : PATH_MAX);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return std::nullopt;
        const std::string_view named(target.data(), std::size_t(n));
        path = named.starts_with('/') ? std::string(named) : joinPath(folderOf(path), named);
        followed = true;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Root replacing a user's file gives it back to its owner and group. Anyone
// else may not give a file away (EPERM), nor set an owner the system cannot
// map (EINVAL); the new file then stays the writer's own.
bool keepOwner(int fd, const struct stat& old)
{
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || errno == EPERM || errno == EINVAL;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

Result Replacement::begin(const std::string& path, const ReplaceRules& rules)
{
    drop();
    if (path.empty())
        return Result::failure(rules.words.noName);
    std::string target = path;
    if (rules.atName == AtName::FollowLink) {
        bool followed = false;
        std::optional<std::string> resolved = resolveLinks(path, followed);
        if (!resolved)
            return Result::fromError(errno);
        target = std::move(*resolved);
        struct stat st {};
        if (followed && ::lstat(target.c_str(), &st) != 0) {
            return errno == ENOENT ? Result::failure(rules.words.danglingLink)
                                   : Result::fromError(errno);
        }
    }

    // Never follows a link: what stands at the name now is judged itself.
    struct stat old {};
    const bool existed = ::lstat(target.c_str(), &old) == 0;
    if (!existed && errno != ENOENT)
        return Result::fromError(errno);
    const bool replacesFile = existed && S_ISREG(old.st_mode);
    if (existed && S_ISLNK(old.st_mode) && rules.atName == AtName::RefuseLink)
        return Result::failure(rules.words.link);
    if (existed && S_ISDIR(old.st_mode))
        return Result::fromError(EISDIR);
    if (existed && !replacesFile && rules.atName != AtName::ReplaceAny)
        return Result::failure(rules.words.notOrdinary);
    if (replacesFile && !hasWriteBit(old))
        return Result::failure(rules.words.readOnlyFile);
    const std::string folder = folderOf(target);
    if (isReadOnlyFolder(folder))
        return Result::failure(rules.words.readOnlyFolder);

    std::string newFile = joinPath(folder, rules.newFilePrefix + "XXXXXX");
    m_file.reset(::mkstemp(newFile.data()));
    m_written = 0;
    m_writeBackFrom = 0;
    if (!m_file.isOpen())
        return Result::fromError(errno);
    m_newFile = std::move(newFile);
    m_target = std::move(target);
    if (replacesFile)
        m_replaced = fileIdOf(old);
    // A new file gets the usual mode; a replaced one keeps its own, set after
    // the owner, as a change of owner clears the set-id bits.
    const mode_t mode = replacesFile ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if ((replacesFile && !keepOwner(m_file.get(), old)) || ::fchmod(m_file.get(), mode) != 0)
        return fail(errno);
    return Result::success();
}

Result Replacement::write(std::string_view bytes)
{
    if (!m_file.isOpen())
        return Result::fromError(EBADF);
    if (!writeAll(m_file.get(), bytes))
        return fail(errno);
    m_written += bytes.size();
    // A long file goes to the disk while it is written, so that little is
    // left for commit() to wait for. A failure here leaves it all to commit().
    if (m_written - m_writeBackFrom >= kWriteBackStep) {
        ::sync_file_range(m_file.get(), off64_t(m_writeBackFrom),
                          off64_t(m_written - m_writeBackFrom), SYNC_FILE_RANGE_WRITE);
        m_writeBackFrom = m_written;
    }
    return Result::success();
}

Result Replacement::commit()
{
    if (!m_file.isOpen())
        return Result::fromError(EBADF);
    // Counted as written only once it is on the disk.
    if (::fsync(m_file.get()) != 0 || ::close(m_file.release()) != 0 ||
        ::rename(m_newFile.c_str(), m_target.c_str()) != 0)
        return fail(errno);
    m_newFile.clear();
    return Result::success();
}

void Replacement::drop()
{
    m_file.reset();
    if (!m_newFile.empty())
        ::unlink(m_newFile.c_str());
    m_newFile.clear();
    m_target.clear();
    m_replaced.reset();
}

Result Replacement::fail(int error)
{
    drop();
    return Result::fromError(error);
}

Result replaceFile(const std::string& path, std::string_view bytes, const ReplaceRules& rules)
{
    Replacement replacement;
    if (Result begun = replacement.begin(path, rules); !begun)
        return begun;
    if (Result written = replacement.write(bytes); !written)
        return written;
    return replacement.commit();
}

Result placeFile(const std::string& path, std::string_view bytes)
{
    if (path.empty() || path.find('\0') != std::string::npos)
        return Result::fromError(ENOENT);
    UniqueFd file(::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644));
    if (!file.isOpen() || !writeAll(file.get(), bytes))
        return Result::fromError(errno);
    // Only root may link a descriptor itself; its name under /proc serves everyone.
    const std::string named = "/proc/self/fd/" + std::to_string(file.get());
    if ((::unlink(path.c_str()) != 0 && errno != ENOENT) ||
        ::linkat(AT_FDCWD, named.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return Result::fromError(errno);
    return Result::success();
}

} // namespace fileio
