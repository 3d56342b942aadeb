#pragma once

#include "drives/BreadthFirstWalk.h"
#include "drives/FolderEntries.h"
#include "drives/FolderReader.h"
#include "drives/NameLists.h"
#include "drives/ReadAhead.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// The state of one walkBreadthFirst: every folder it has queued (the queue
// only grows), one open parent, below which the next folders are opened, the
// folder visited last, and the threads that read the next queued folders ahead.
class BreadthFirstWalker {
public:
    BreadthFirstWalker(const BreadthFirstOptions& options,
                       const std::function<bool(const FolderView&)>& visit);
    ~BreadthFirstWalker();
    BreadthFirstWalker(const BreadthFirstWalker&) = delete;
    BreadthFirstWalker& operator=(const BreadthFirstWalker&) = delete;

    // false when the root itself cannot be opened; errno then says why.
    bool run(const std::string& root);

private:
    struct Queued {
        std::size_t pathOffset; // in m_paths
        std::size_t pathLength;
        std::size_t nameOffset; // within the path
        std::size_t parent;
        fileio::FileId id; // once opened
    };

    std::string_view pathOf(std::size_t index) const;
    void report(std::string_view path, int error) const;
    void askAhead();
    int openQueued(std::size_t index, const FolderReadAhead* ahead);
    FolderReader::Subfolder openBelowParent(std::size_t index, const std::string& path);
    bool spareDescriptors(int error);
    bool leadsBackUp(std::size_t index) const;
    int parentFor(std::size_t parent);
    int openAgain(std::size_t index) const;
    void closeParent();
    static void closeFd(int& fd);
    bool visitOpen(std::size_t index, int fd, FolderReadAhead* ahead);
    void keepOrClose(std::size_t index, int fd);
    void enqueue(std::size_t parent, std::string_view name);

    const BreadthFirstOptions& m_options;
    const std::function<bool(const FolderView&)>& m_visit;
    const ReadRules m_rules;
    FolderReader m_reader;
    FolderEntries m_entries;
    FolderView m_view;
    NameLists m_names;
    std::string m_paths; // every queued folder's full path, one after another
    std::string m_childPath;
    std::vector<Queued> m_queue;
    std::unique_ptr<ReadAhead> m_ahead;
    std::vector<ReadAhead::Request> m_requests;
    std::size_t m_asked = 1; // queued folders before it were asked for ahead
    dev_t m_device = 0;
    std::size_t m_parent;
    int m_parentFd;
    std::size_t m_last;
    int m_lastFd = -1;
    int m_rootFd = -1;
    std::size_t m_belowRoot = 0; // where a path below the root starts
};

} // namespace drives
