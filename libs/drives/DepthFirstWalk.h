#pragma once

#include "drives/FolderEntries.h"
#include "drives/FolderReader.h"
#include "drives/MountBoundary.h"
#include "drives/ReadAhead.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// A drive walked folder by folder in the order of a sorted listing: each
// folder's entries in name order, before those of its subfolders, which
// follow in the same order. Like every walk over a drive it stays on the
// root's file system, never goes through a link into a folder, and passes
// over a folder it cannot read. It keeps only the folders on the way down
// to where it is, and a bounded number of folders that threads of its own
// read ahead in the order it will come to them.
class DepthFirstWalk {
public:
    enum class Problem {
        Unreadable,     // the folder cannot be opened or read
        LoopsBack,      // it is a folder above it again (a bind mount); not entered
        RestUnreadable, // lost on the way back up; its remaining subfolders are not walked
    };
    struct Options {
        // Called from the reading threads as well: it must be safe to call at once from several.
        NameBefore order;
        ReadRules rules;
        // Each entry the name filter took, files and folders alike, in order.
        std::function<void(std::string_view folder, std::string_view name)> onMatch;
        std::function<void(Problem problem, const std::string& path, int error)> onProblem;
        // Threads that read folders, the walk's own among them. 0: as many as
        // the processors suggest; 1 reads every folder in the walk's own thread.
        unsigned readThreads = 0;
    };

    explicit DepthFirstWalk(Options options);
    ~DepthFirstWalk();
    DepthFirstWalk(const DepthFirstWalk&) = delete;
    DepthFirstWalk& operator=(const DepthFirstWalk&) = delete;

    // false when the root itself cannot be opened; errno then says why. No
    // thread of the walk outlives it.
    bool run(const std::string& root);

private:
    // One folder on the way down.
    struct Level {
        int fd = -1; // -1 while closed to spare descriptors; reopened from below
        std::optional<fileio::FileId> id; // looked up when needed, and before the folder closes
        bool looked = false; // a mount point or below one: its subfolders are looked at too
        std::size_t pathLength = 0;
        std::string subfolders; // names still to enter, each ending in NUL
        std::size_t next = 0;
        std::size_t ahead = 0;     // subfolders before it were asked for
        std::uint32_t entered = 0; // how many subfolders went before `next`
        std::uint32_t asked = 0;   // and before `ahead`
        ReadAhead::Place place;    // the folder's own place in the walk
    };

    void enter(int fd, std::optional<fileio::FileId> id, bool looked, FolderReadAhead* ahead,
               ReadAhead::Place place);
    void readFolder(Level& level, FolderReadAhead* ahead);
    void askAhead();
    void forgetAsked(const Level& level);
    void descendIntoNext(Level& level);
    void leave();
    void reopen(Level& level, int childFd);
    bool spareDescriptors(int error);
    bool isOnTheWayDown(const fileio::FileId& id);
    static void knowId(Level& level);
    void setPath(std::size_t length, std::string_view name);
    void report(Problem problem, int error) const;

    Options m_options;
    FolderReader m_reader;
    FolderEntries m_entries;
    std::unique_ptr<MountBoundary> m_boundary;
    std::unique_ptr<ReadAhead> m_ahead;
    std::vector<ReadAhead::Request> m_requests;
    std::string m_aheadPath;
    dev_t m_device = 0;
    std::string m_path;
    std::string m_nextPath;
    std::deque<Level> m_levels; // kept beyond m_depth so their buffers are reused
    std::size_t m_depth = 0;
    std::size_t m_entered = 0;
};

} // namespace drives
