#pragma once

#include "drives/BreadthFirstWalk.h"
#include "drives/FolderEntries.h"

#include <string>
#include <vector>

namespace drives {

// Strings handed back and forth between a view's lists and a spare pile, so
// that names assigned folder after folder reuse their buffers.
class NameLists {
public:
    // The view's subfolders and files become the entries' folders and the others, in order.
    void fill(FolderView& view, const FolderEntries& entries);

private:
    void resize(std::vector<std::string>& names, std::size_t size);

    std::vector<std::string> m_spare;
};

} // namespace drives
