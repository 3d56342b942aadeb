#pragma once

#include "fileio/Refusals.h"
#include "fileio/Result.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

// Whole copies of files into another folder, as a copy to a player or a stick
// needs them: each file appears under its name only once it is whole.
namespace fileio {

// The size and modification time of a regular file (links followed).
struct FileFacts {
    std::uint64_t size = 0;
    timespec modified{};
};
// nullopt with `error` set when `path` leads nowhere or to no regular file
// (EISDIR for a folder, EINVAL for anything else that is no regular file).
std::optional<FileFacts> regularFileFacts(const std::string& path, int& error);

// The room left for this process on the file system of `folder`: the bytes
// available to unprivileged users and the size of a block, which every file
// takes a whole number of.
struct FreeSpace {
    std::uint64_t bytes = 0;
    std::uint64_t block = 1;
};
// nullopt with errno when the file system cannot be asked.
std::optional<FreeSpace> freeSpaceOf(const std::string& folder);

// Puts everything written to the file system of `folder` on its disk (syncfs),
// so that a device holding it can be unplugged.
Result syncFileSystemOf(const std::string& folder);

enum class AtTarget {
    Keep,    // a file already at the target name is never replaced (EEXIST)
    Replace, // it is replaced, unless it is read-only
};

struct CopyRules {
    AtTarget atTarget = AtTarget::Keep;
    // Start of the temporary name in the target folder, e.g. ".cadenzo-".
    std::string newFilePrefix;
    // Bytes copied between two calls of `progress`, which may stop the copy.
    std::uint64_t chunk = std::uint64_t(8) << 20;
    Refusals words;
};

// Copies the regular file `source` to `target`: into a new file in the target's
// folder, by the kernel's own copy where it can (copy_file_range, else read and
// write), with the source's modification time, then renamed to `target`.
// `progress` hears the bytes copied so far after each chunk and stops the copy
// by returning false (ECANCELED). Any failure or stop removes the new file, so
// the target folder holds the whole file or nothing of it. A read-only target
// folder, and a read-only file to be replaced, are refused to root as well.
Result copyWhole(const std::string& source, const std::string& target, const CopyRules& rules,
                 const std::function<bool(std::uint64_t copied)>& progress = {});

} // namespace fileio
