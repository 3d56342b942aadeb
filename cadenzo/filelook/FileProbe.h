#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a look at the file system asks and finds: the system calls behind the
// look for missing files, one interface so that a test can stand in for them.
namespace filelook {

// The status of a folder as a look found it. Two equal stamps of a folder
// mean that no name in it was added, removed or renamed in between: each of
// those changes the folder's change time (ctime), which nobody can set back.
struct FolderStamp {
    enum class Kind : std::uint8_t { Absent, NotAFolder, Folder };
    Kind kind = Kind::Absent;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changed = 0;  // ctime, in nanoseconds
    std::int64_t modified = 0; // mtime, in nanoseconds
    bool operator==(const FolderStamp&) const = default;
};

struct StampLook {
    FolderStamp stamp;
    // Changed so lately that a change after the look could leave the same
    // stamp (file times are coarse): the stamp proves nothing later.
    bool recent = false;
};

// One name of a folder: a regular file (links followed), and whether the
// name itself is a link, whose target may change without its folder changing.
struct NameLook {
    bool regular = false;
    bool link = false;
};

struct Listing {
    StampLook folder; // taken before the names were read
    std::vector<NameLook> names;
};

// Each call is one look at the file system, which may take long or never
// end (a dead network mount). A folder is named as the files name it, with
// its final `/` (`/music/`); the empty folder is the current one.
class Probe {
public:
    virtual ~Probe() = default;
    virtual StampLook stampFolder(const std::string& folder) = 0;
    // What each of `names` is in the folder, from one read of the folder.
    virtual Listing listFolder(const std::string& folder,
                               const std::vector<std::string>& names) = 0;
    virtual NameLook lookAtFile(const std::string& folder, const std::string& name) = 0;
    // Where file systems are mounted, read without touching any of them.
    virtual std::vector<std::string> mountPoints() = 0;
};

// The real system calls.
class SystemProbe final : public Probe {
public:
    StampLook stampFolder(const std::string& folder) override;
    Listing listFolder(const std::string& folder, const std::vector<std::string>& names) override;
    NameLook lookAtFile(const std::string& folder, const std::string& name) override;
    std::vector<std::string> mountPoints() override;
};

} // namespace filelook
