/*
 * Walks the current directory once, picks entries by the end of their name and takes the write
 * permission from those that are regular files. Files already without write bits are left alone.
 */
#include "TextFileMarking.h"

#include "Console.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace trackroll {
namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool endsWithTxt(std::string_view name)
{
    // With fewer than four characters, end would point before the name.
    if (name.size() < 4)
        return false;
    const char* end = name.data() + name.size() - 4;
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'T' is 0x54 and becomes 0x74,
    // 't'.
    return end[0] == '.' && (end[1] | 0x20) == 't' && (end[2] | 0x20) == 'x' &&
           (end[3] | 0x20) == 't';
}

void markReadOnly(int dirFd, const char* name)
{
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_mode & kAnyWrite) == 0)
        return;
    // No following here either, should the name become a link meanwhile.
    const mode_t mode = st.st_mode & 07777 & ~kAnyWrite;
    // 07777 drops the file type and keeps the other permission bits: 0644 becomes 0444, 0755
    // becomes 0555.
    if (::fchmodat(dirFd, name, mode, AT_SYMLINK_NOFOLLOW) != 0)
        warn("cannot make " + std::string(name) + " read-only: " + std::string(errorText(errno)));
}

} // namespace

void markTextFilesReadOnly()
{
    DIR* dir = ::opendir(".");
    if (!dir) {
        warn("cannot read the current directory: " + std::string(errorText(errno)));
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (endsWithTxt(entry->d_name))
            markReadOnly(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
}

} // namespace trackroll
