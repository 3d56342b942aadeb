#pragma once

#include "fileio/Descriptor.h"
#include "fileio/FileStatus.h"
#include "fileio/Refusals.h"
#include "fileio/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

// What a link, or anything else that is not an ordinary file, at the written name means.
enum class AtName {
    // A file the user chose: a link to an ordinary file is written through (the
    // file it names is replaced, the link stays); a link to nothing, and
    // anything that is not an ordinary file, is refused with the reason.
    FollowLink,
    // A file the user chose where a link could lead anywhere: a link is
    // refused, not followed, and so is anything that is not an ordinary file.
    RefuseLink,
    // The program's own scratch file: whatever stands at the name that is not
    // a folder or an ordinary file (a link, a pipe, a device) is replaced by
    // the new file itself, and nothing a link points to is touched.
    ReplaceAny,
};

struct ReplaceRules {
    AtName atName = AtName::FollowLink;
    // Start of the new file's name, e.g. ".cadenzo-"; short, so a target name of
    // any valid length leaves room for it.
    std::string newFilePrefix;
    Refusals words;
};

// A whole file replaced atomically: the bytes go to a new file in the same
// folder, which takes the old one's place at commit(), so any failure leaves
// the old file (or none) as it was. A replaced file keeps its mode, and its
// owner and group where the process may set them. A read-only existing file,
// or a folder without any write permission bit, is refused to root as well.
// Nothing is opened at the name, so a pipe there never makes the write wait.
class Replacement {
public:
    Replacement() = default;
    ~Replacement() { drop(); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Judges what stands at `path` by `rules` and makes the new file.
    Result begin(const std::string& path, const ReplaceRules& rules);
    // The ordinary file that commit() replaces, when there is one.
    std::optional<FileId> replaced() const { return m_replaced; }
    // Each write goes to the new file at once; false stops nothing but commit().
    Result write(std::string_view bytes);
    // Puts the new file on the disk and in the old one's place.
    Result commit();
    // Removes the new file; the old one stays as it was.
    void drop();

private:
    Result fail(int error);

    static constexpr std::size_t kWriteBackStep = std::size_t(1) << 20;

    UniqueFd m_file;
    std::size_t m_written = 0;
    std::size_t m_writeBackFrom = 0;
    std::string m_newFile;
    std::string m_target;
    std::optional<FileId> m_replaced;
};

// begin(), write() and commit() of one whole content.
Result replaceFile(const std::string& path, std::string_view bytes, const ReplaceRules& rules);

// A file that is only a copy of what can be made again, such as a cache's: its
// bytes are written under no name, then the file gets `path`, so a process that
// ends halfway leaves nothing behind. What stood at `path` is removed first; a
// process that ends between the two leaves no file there. Not put on the disk
// at once: a cut file after a crash is for the reader to notice.
Result placeFile(const std::string& path, std::string_view bytes);

} // namespace fileio
