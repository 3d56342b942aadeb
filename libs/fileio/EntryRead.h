#pragma once

#include <cerrno>
#include <dirent.h>
#include <sys/types.h>
#include <vector>

namespace fileio {

// Hands `visit(name, type)` each entry of the open folder `fd` ("." and ".."
// too), read with getdents64 into `buffer` a piece at a time: no allocation
// per entry, as the walks read a folder for each they come to. `type` is the
// entry's d_type, DT_UNKNOWN where the file system does not say. False when
// the folder could not be read to its end.
template <typename Visit> bool readEntries(int fd, std::vector<char>& buffer, Visit&& visit)
{
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer.data(), buffer.size());
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t pos = 0; pos < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + pos);
            pos += entry->d_reclen;
            visit(entry->d_name, entry->d_type);
        }
    }
}

} // namespace fileio
