#pragma once

#include "drives/FolderEntries.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A drive walked level by level, each folder seen as the browser lists it.
namespace drives {

// One folder as the browser lists it.
struct FolderView {
    std::string path;                    // full path: root as given, below it folder + "/" + name
    std::vector<std::string> subfolders; // names, in the caller's order, hidden ones left out
    std::vector<std::string> mp3Files;   // names ending in ".mp3" in any letter case, same order
};

struct BreadthFirstOptions {
    NameBefore order;
    std::function<void(const std::string& path, int error)> onUnreadable; // may be empty
    // Threads that read folders, the walk's own among them (order and visits
    // stay in the walk's own thread); 0: as many as the processors suggest,
    // 1: none beside the walk's.
    unsigned readThreads = 0;
};

// The root first, then its subfolders in order, then the next level parent by
// parent. A subfolder is a folder itself, never a symbolic link to one; a
// subfolder on another file system is listed but neither opened nor visited,
// and one that cannot be read is listed, reported through onUnreadable and
// not visited.
// A link to a file counts as that file; a link to a folder or to nothing is
// left out. Returns false when the root itself cannot be opened (errno says
// why). visit returns false to stop; no thread of the walk outlives it.
bool walkBreadthFirst(const std::string& root, const BreadthFirstOptions& options,
                      const std::function<bool(const FolderView&)>& visit);

// One folder, listed as walkBreadthFirst sees it; with followLinksToFolders a
// link to a folder is listed among the subfolders, as a person browsing
// expects. `out` is reused, so listing folder after folder allocates little.
// false when the folder cannot be opened or read (errno says why; out is then
// cleared but for its path).
bool readFolder(const std::string& path, const BreadthFirstOptions& options, FolderView& out,
                bool followLinksToFolders);

// Whether a name ends in ".mp3" in any letter case.
bool isMp3Name(std::string_view name);

} // namespace drives
