/*
 * Builds paths as plain text: nothing here checks that a folder exists or creates it. The two XDG
 * lookups read the environment on each call and fall back to a folder under HOME, or under "/"
 * when HOME is unset or empty.
 */
#include "fileio/Paths.h"

#include <cstdlib>

namespace fileio {

namespace {

// A relative value is ignored, or the folder would follow the current directory.
std::string xdgFolder(const char* variable, std::string_view inHome)
{
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return joinPath(home && *home ? home : "/", inHome);
}

} // namespace

std::string configHome()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string cacheHome()
{
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string path;
    appendPath(path, folder, name);
    return path;
}

void appendPath(std::string& out, std::string_view folder, std::string_view name)
{
    out.append(folder);
    // An empty folder also gets the slash, so "" and "a" give "/a", not a relative name.
    if (folder.empty() || folder.back() != '/')
        out.push_back('/');
    out.append(name);
}

std::string folderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    // A slash at 0 is kept as the folder itself: "/a" gives "/", while "/a/b" gives "/a".
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

} // namespace fileio
