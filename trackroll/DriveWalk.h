#pragma once

#include "OutputFile.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace trackroll {

// The listing of a drive: every entry below the root, file or directory,
// whose name ends in ".mp3" in any letter case, hidden ones included, one full
// path per line ending in CR LF. Each directory's entries come in name order,
// before those of the directories below it, which follow in the same order.
// The walk stays on the root's file system, follows no symbolic link, and
// says which directories it could not read and goes on. It keeps only the
// directories on the way down to where it is, never the lines written.
class DriveWalk {
public:
    explicit DriveWalk(OutputFile& out);

    // false when the root itself cannot be opened; errno then says why.
    bool run(const std::string& root);
    std::size_t matches() const { return m_matches; }

private:
    struct Entry {
        std::size_t offset; // into m_names
        std::size_t length;
        bool isDirectory;
        bool isMp3;
    };
    // One directory on the way down.
    struct Level {
        int fd = -1; // -1 while closed to spare descriptors; reopened from below
        dev_t device = 0;
        ino_t inode = 0;
        std::size_t pathLength = 0;
        std::string subdirectories; // names still to enter, each ending in NUL
        std::size_t next = 0;
    };

    void enter(int fd, dev_t device, ino_t inode);
    void readDirectory(Level& level);
    void collect(int fd, const char* name, unsigned char type);
    void sortAndWrite(Level& level);
    void descendIntoNext(Level& level);
    void leave();
    void reopen(Level& level, int childFd);
    bool isOnTheWayDown(dev_t device, ino_t inode) const;
    void setPath(std::size_t length, std::string_view name);
    void report(std::string_view what, int errorNumber);

    OutputFile& m_out;
    dev_t m_device = 0;
    std::string m_path;
    std::deque<Level> m_levels; // kept beyond m_depth so their buffers are reused
    std::size_t m_depth = 0;
    std::vector<Entry> m_entries;
    std::string m_names;
    std::vector<char> m_direntBuffer;
    std::size_t m_matches = 0;
};

} // namespace trackroll
