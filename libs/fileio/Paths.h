#pragma once

#include <string>
#include <string_view>

// Paths as byte strings, the way the file system names them.
namespace fileio {

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or relative. Both
// programs take their settings folders from here.
std::string configHome();
// $XDG_CACHE_HOME, or ~/.cache when it is unset, empty or relative.
std::string cacheHome();
// Folder, "/", name; a folder that already ends in "/" gets no second one.
std::string joinPath(std::string_view folder, std::string_view name);
// The same full path appended to `out`, for callers that build many paths in one buffer.
void appendPath(std::string& out, std::string_view folder, std::string_view name);
// The folder part of `path` as it is written: "." for a bare name, "/" for a
// name in the root.
std::string folderOf(std::string_view path);

} // namespace fileio
