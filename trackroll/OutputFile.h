#pragma once

#include "fileio/AtomicReplace.h"
#include "fileio/FileStatus.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace trackroll {

using fileio::FileId;

// A file written from its start through a buffer. It refuses a file with no
// write permission bit even for root, who could otherwise write it, and
// anything that is not an ordinary file (a named pipe, a device), without
// waiting on it. open() creates the file or empties it; replace() writes a new
// file beside it that takes its place at close(), so a failed write leaves the
// old file (or none) as it was.
class OutputFile {
public:
    enum class Links { Follow, Refuse };

    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // `notThis`: a file that must not be emptied under this name; refused
    // with `sameFileText` as the reason.
    bool open(const std::string& path, Links links, std::optional<FileId> notThis = std::nullopt,
              std::string_view sameFileText = {});
    // A link at `path` is refused, not followed.
    bool replace(const std::string& path, std::optional<FileId> notThis = std::nullopt,
                 std::string_view sameFileText = {});
    void write(std::string_view bytes)
    {
        m_buffer.append(bytes);
        if (m_buffer.size() >= kFlushSize)
            flush();
    }
    // Writes what is buffered and closes (and, after replace(), puts the new
    // file in place); false when anything failed since opening.
    bool close();

    bool isOpen() const { return m_fd >= 0 || m_replacing; }
    FileId id() const { return m_id; }
    // Why the file could not be opened or written.
    const std::string& error() const { return m_error; }

private:
    static constexpr std::size_t kFlushSize = 1 << 16;

    bool fail(std::string reason);
    bool refuseUnsuitable(const struct stat& st, std::optional<FileId> notThis,
                          std::string_view sameFileText);
    void flush();

    int m_fd = -1;                     // after open(): the file itself
    fileio::Replacement m_replacement; // after replace(): the file that takes its place
    bool m_replacing = false;
    FileId m_id;
    std::string m_buffer;
    std::string m_error;
};

} // namespace trackroll
