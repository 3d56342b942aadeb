/*
 * Copies a folder's entry names into a view's two lists, counting first so that each list is
 * resized once and its strings are then assigned over.
 */
#include "drives/NameLists.h"

namespace drives {

void NameLists::fill(FolderView& view, const FolderEntries& entries)
{
    std::size_t folders = 0;
    std::size_t files = 0;
    for (const FolderEntry& e : entries.entries())
        ++(e.isFolder ? folders : files);
    // Strings the subfolders give up can serve the files at once: from 5 and 2 to 3 and 4, two
    // move over.
    resize(view.subfolders, folders);
    resize(view.mp3Files, files);
    folders = 0;
    files = 0;
    for (const FolderEntry& e : entries.entries()) {
        if (e.isFolder)
            view.subfolders[folders++].assign(entries.name(e));
        else
            view.mp3Files[files++].assign(entries.name(e));
    }
}

void NameLists::resize(std::vector<std::string>& names, std::size_t size)
{
    while (names.size() > size) {
        m_spare.push_back(std::move(names.back()));
        names.pop_back();
    }
    while (names.size() < size) {
        if (m_spare.empty()) {
            names.emplace_back();
            continue;
        }
        // Still holds an old name, which fill() overwrites.
        names.push_back(std::move(m_spare.back()));
        m_spare.pop_back();
    }
}

} // namespace drives
