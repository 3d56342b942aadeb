/*
 * Collects one folder's entries and sorts them. The names lie back to back in one string and each
 * entry finds its own by offset and length, so sorting moves only the small entry records and
 * leaves the names in place.
 */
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
    // The offset is the store's size before the name is appended, so this must come first.
    m_entries.push_back({m_names.size(), name.size(), isFolder, wanted});
    m_names.append(name);
}

namespace {

// Most folders hold a few entries, which an insertion sort orders stably
// without the buffer std::stable_sort takes on every call.
constexpr std::size_t kFewEntries = 16;

template <typename Before> void sortStably(std::vector<FolderEntry>& entries, Before before)
{
    if (entries.size() > kFewEntries) {
        std::stable_sort(entries.begin(), entries.end(), before);
        return;
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const FolderEntry entry = entries[i];
        std::size_t j = i;
        // Stops at an equal name, so the earlier of two equals stays in front.
        for (; j > 0 && before(entry, entries[j - 1]); --j)
            entries[j] = entries[j - 1];
        entries[j] = entry;
    }
}

} // namespace

void FolderEntries::sort(const NameBefore& before)
{
    if (!before) {
        sortStably(m_entries,
                   [&](const FolderEntry& a, const FolderEntry& b) { return name(a) < name(b); });
        return;
    }
    sortStably(m_entries, [&](const FolderEntry& a, const FolderEntry& b) {
        return before(name(a), name(b));
    });
}

} // namespace drives
