#include "drives/FolderEntries.h"

#include <algorithm>

namespace drives {

void FolderEntries::clear()
{
    m_names.clear();
    m_entries.clear();
}

void FolderEntries::add(std::string_view name, bool isFolder, bool wanted)
{
    m_entries.push_back({m_names.size(), name.size(), isFolder, wanted});
    m_names.append(name);
}

void FolderEntries::sort(const NameBefore& before)
{
    if (!before) {
        std::stable_sort(
            m_entries.begin(), m_entries.end(),
            [&](const FolderEntry& a, const FolderEntry& b) { return name(a) < name(b); });
        return;
    }
    std::stable_sort(
        m_entries.begin(), m_entries.end(),
        [&](const FolderEntry& a, const FolderEntry& b) { return before(name(a), name(b)); });
}

} // namespace drives
