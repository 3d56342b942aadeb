#pragma once

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <span>
#include <sys/types.h>

namespace fileio {

// Hands `visit(name, type)` each entry of the open folder `fd` ("." and ".."
// too), read with getdents64 into `buffer` a piece at a time: no allocation
// per entry, as the walks read a folder for each they come to. `type` is the
// entry's d_type, DT_UNKNOWN where the file system does not say. False when
// the folder could not be read to its end.
//
// With `endMarked` (ext4 only), a read whose last entry carries the mark of
// the folder's end ends it without asking once more, which would only say so:
// a folder's end is a position no entry there can have, and a read cut short
// by an error ends elsewhere, so the next read still reports the error.
template <typename Visit>
bool readEntries(int fd, std::span<char> buffer, Visit&& visit, bool endMarked = false)
{
    // As the kernel gives a 64-bit process positions of 63 bits, a 32-bit one 31.
    constexpr auto kFolderEnd = static_cast<decltype(dirent64::d_off)>(LONG_MAX);
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer.data(), buffer.size());
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        const dirent64* entry = nullptr;
        for (ssize_t pos = 0; pos < n;) {
            entry = reinterpret_cast<const dirent64*>(buffer.data() + pos);
            pos += entry->d_reclen;
            visit(entry->d_name, entry->d_type);
        }
        if (endMarked && entry && entry->d_off == kFolderEnd)
            return true;
    }
}

} // namespace fileio
