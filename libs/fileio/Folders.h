#pragma once

#include "fileio/Result.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fileio {

// The names of a folder's entries, as the system lists them (in its order,
// without "." and ".."); nullopt when the folder cannot be read. For a folder
// the user chose: a walk over a drive reads its folders with drives::readFolder.
std::optional<std::vector<std::string>> folderNames(const std::string& folder);
// Makes every missing folder of `path` (each with `mode`), from the root down;
// one that exists already is no failure.
Result makeFolders(const std::string& path, mode_t mode);

} // namespace fileio
