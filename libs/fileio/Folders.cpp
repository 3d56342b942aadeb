/*
 * Lists a folder's names and makes missing folders along a path. Both go by the path alone and
 * keep no state between calls.
 */
#include "fileio/Folders.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

namespace fileio {

std::optional<std::vector<std::string>> folderNames(const std::string& folder)
{
    if (folder.find('\0') != std::string::npos)
        return std::nullopt;
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        // The entry may be overwritten by the next readdir, so the name is copied into the vector.
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

Result makeFolders(const std::string& path, mode_t mode)
{
    // The search starts at 1 to skip the root's slash: "/a/b" makes "/a", then "/a/b". At the last
    // part `slash` is npos, and substr(0, npos) is the whole path.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return Result::fromError(errno);
        if (slash == std::string::npos)
            return Result::success();
    }
}

} // namespace fileio
