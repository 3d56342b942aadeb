#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// The caller's order of names: a strict weak order.
using NameBefore = std::function<bool(std::string_view a, std::string_view b)>;

struct FolderEntry {
    std::size_t offset = 0; // of the name in the folder's name store
    std::size_t length = 0;
    bool isFolder = false; // a folder to go into (a link only where links to folders are followed)
    bool wanted = false;   // the name filter took it
};

// The entries kept of one folder. Their names share one store, so a folder
// read costs no allocation per entry once the store has grown.
class FolderEntries {
public:
    void clear();
    void add(std::string_view name, bool isFolder, bool wanted);
    // Names equal under `before` keep the order in which the folder gave them;
    // without an order, byte order.
    void sort(const NameBefore& before);

    const std::vector<FolderEntry>& entries() const { return m_entries; }
    std::string_view name(const FolderEntry& entry) const
    {
        return std::string_view(m_names).substr(entry.offset, entry.length);
    }

private:
    std::string m_names;
    std::vector<FolderEntry> m_entries;
};

} // namespace drives
