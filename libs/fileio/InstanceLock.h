#pragma once

#include "fileio/Descriptor.h"

#include <optional>
#include <string>
#include <sys/types.h>

// The files a program's single-instance lock needs.
namespace fileio {

// A folder in a place open to every user (the shared temporary folder): made
// by this user, for this user alone; any other found in its place is refused.
struct PrivateFolder {
    enum class Refusal { None, Link, OtherOwner, OthersMayWrite };
    UniqueFd fd; // the open folder, when neither an error nor a refusal
    int error = 0;
    Refusal refusal = Refusal::None;
};
PrivateFolder openPrivateFolder(const std::string& folder);

// An exclusive advisory lock, taken without waiting, on the regular file `name`
// in the open `folder` (AT_FDCWD: the current one), made where missing. Only a
// regular file is ever opened: opening a FIFO waits for a writer, and opening a
// device may act on it.
struct FileLock {
    UniqueFd fd;                      // open and locked, when all went well
    bool heldElsewhere = false;       // another holds the lock
    std::optional<mode_t> notRegular; // the mode of what stands there instead
    int error = 0;
};
FileLock lockFile(int folder, const std::string& name);

} // namespace fileio
