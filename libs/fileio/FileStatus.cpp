/*
 * Answers questions about a path from one stat call each time, following links, so the answer
 * holds for what the name leads to at that moment. Callers get false or nullopt when the look
 * fails; fileKindAt() alone also keeps the error number, and isFolder() is built on it.
 */
#include "fileio/FileStatus.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace fileio {

std::optional<FileId> fileIdAt(const std::string& path)
{
    struct stat st {};
    // c_str() ends at the first NUL, so without this check a name such as "a", NUL, "b" would be
    // answered for the file "a".
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return fileIdOf(st);
}

std::optional<std::string> realPath(const std::string& path)
{
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    // With a null buffer realpath allocates the result with malloc, so it has to be given back
    // with free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

bool hasWriteBit(const struct stat& st)
{
    // Mode 0444 gives false, 0464 gives true through the group's bit alone: this says nothing
    // about whether this process may write.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool isReadOnlyFile(const std::string& path)
{
    struct stat st {};
    // A missing path is not read-only, so false does not mean that the file exists.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !hasWriteBit(st);
}

bool isReadOnlyFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && !hasWriteBit(st);
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

std::optional<struct timespec> modificationTime(const std::string& path)
{
    struct stat st {};
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_mtim;
}

bool isSameFile(const std::string& one, const std::string& other)
{
    struct stat first {};
    struct stat second {};
    // Inode numbers are unique only within one device, so the ids compare both.
    return one.find('\0') == std::string::npos && other.find('\0') == std::string::npos &&
           ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           fileIdOf(first) == fileIdOf(second);
}

bool isFolder(const std::string& path)
{
    return fileKindAt(path).kind == FileKind::Folder;
}

bool isExecutableFile(const std::string& path)
{
    // The kind is checked first because on a folder the execute bit means leave to search it.
    return isRegularFile(path) && ::access(path.c_str(), X_OK) == 0;
}

FileKindAt fileKindAt(const std::string& path)
{
    struct stat st {};
    if (path.find('\0') != std::string::npos)
        return {std::nullopt, EINVAL};
    if (::stat(path.c_str(), &st) != 0)
        return {std::nullopt, errno};
    if (S_ISREG(st.st_mode))
        return {FileKind::Regular};
    return {S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other};
}

} // namespace fileio
