#include "drives/FolderReader.h"

#include "drives/BreadthFirstWalk.h"
#include "fileio/EntryRead.h"

#include <cerrno>
#include <dirent.h>
#ifdef CADENZO_BENCH
#include <chrono>
#include <cstdlib>
#include <thread>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drives {
namespace {

constexpr std::size_t kBufferSize = std::size_t(1) << 17;

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

unsigned char typeOf(mode_t mode)
{
    return static_cast<unsigned char>(IFTODT(mode));
}

// DT_UNKNOWN when the entry is gone or cannot be looked at.
unsigned char lookUp(int fd, const char* name, bool throughLink)
{
    struct stat st {};
    if (::fstatat(fd, name, &st, throughLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    return typeOf(st.st_mode);
}

#ifdef CADENZO_BENCH
// Benchmarks only: every folder read waits as on a network share.
void waitAsOnAShare()
{
    static const long micros = [] {
        const char* delay = std::getenv("CADENZO_BENCH_READ_DELAY_US");
        return delay ? std::strtol(delay, nullptr, 10) : 0L;
    }();
    if (micros > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
}
#endif

} // namespace

ReadRules ReadRules::forBrowser(bool followLinksToFolders)
{
    ReadRules rules;
    rules.includeHidden = false;
    rules.links = followLinksToFolders ? Links::ToFilesAndFolders : Links::ToFiles;
    rules.regularFilesOnly = true;
    rules.wanted = isMp3Name;
    return rules;
}

FolderReader::FolderReader(bool endMarked)
    // Not cleared: the kernel writes what is read.
    : m_buffer(new char[kBufferSize])
    , m_endMarked(endMarked)
{
}

int FolderReader::open(int parentFd, const char* name, bool followLink, fileio::FileId& id)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::openat(parentFd, name, flags);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    id = fileio::fileIdOf(st);
    return fd;
}

FolderReader::Subfolder FolderReader::openSubfolder(int parentFd, const char* name, dev_t device,
                                                    bool look)
{
    if (!look)
        return openUnlooked(parentFd, name);
    using Status = Subfolder::Status;
    Subfolder sub;
    // Looked at before it is opened, without mounting anything there: a folder
    // of another file system is never opened, as the open of one whose server
    // has gone away (a network share) waits for ever. The look costs no more
    // than the look at an opened folder it replaces.
    struct stat st {};
    if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
        sub.error = errno;
        sub.status = sub.error == ENOTDIR ? Status::NotAFolder : Status::Unreadable;
        return sub;
    }
    if (!S_ISDIR(st.st_mode)) {
        sub.status = Status::NotAFolder;
        return sub;
    }
    if (st.st_dev != device) {
        sub.status = Status::OtherFileSystem;
        return sub;
    }
    sub = openUnlooked(parentFd, name);
    sub.id = fileio::fileIdOf(st);
    sub.looked = true;
    return sub;
}

FolderReader::Subfolder FolderReader::openUnlooked(int parentFd, const char* name)
{
    using Status = Subfolder::Status;
    Subfolder sub;
    sub.fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub.fd < 0) {
        sub.error = errno;
        // A link or a file, or become one since the look.
        sub.status =
            sub.error == ELOOP || sub.error == ENOTDIR ? Status::NotAFolder : Status::Unreadable;
        return sub;
    }
    sub.status = Status::Open;
    return sub;
}

bool FolderReader::read(int fd, const ReadRules& rules, FolderEntries& out)
{
    out.clear();
#ifdef CADENZO_BENCH
    waitAsOnAShare();
#endif
    return fileio::readEntries(
        fd, std::span<char>(m_buffer.get(), kBufferSize),
        [&](const char* name, unsigned char type) { take(fd, name, type, rules, out); },
        m_endMarked);
}

void FolderReader::take(int fd, const char* name, unsigned char type, const ReadRules& rules,
                        FolderEntries& out) const
{
    if (isDotOrDotDot(name) || (name[0] == '.' && !rules.includeHidden))
        return;
    const std::string_view view(name);
    const bool wanted = !rules.wanted || rules.wanted(view);
    if (type == DT_UNKNOWN)
        type = lookUp(fd, name, false);
    if (type == DT_LNK && rules.links != Links::AsNames) {
        // Looked through only where what it points to can change the answer.
        if (!wanted && rules.links == Links::ToFiles)
            return;
        type = lookUp(fd, name, true);
        if (type == DT_DIR && rules.links == Links::ToFiles)
            return;
    }
    if (type == DT_DIR)
        out.add(view, true, wanted);
    else if (type != DT_UNKNOWN && wanted && (type == DT_REG || !rules.regularFilesOnly))
        out.add(view, false, true);
}

} // namespace drives
