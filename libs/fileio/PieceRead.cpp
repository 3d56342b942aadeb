#include "fileio/PieceRead.h"

#include "fileio/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace fileio {

namespace {

// Opens `path` for reading when it is an ordinary file; `size` is what it says it holds.
Result openOrdinary(const std::string& path, const Refusals& words, UniqueFd& file,
                    std::size_t& size)
{
    if (path.empty())
        return Result::failure(words.noName);
    // Without O_NONBLOCK the open of a named pipe waits for a writer.
    file.reset(openFile(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        return Result::fromError(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return Result::fromError(errno);
    if (S_ISDIR(st.st_mode))
        return Result::fromError(EISDIR);
    if (!S_ISREG(st.st_mode))
        return Result::failure(words.notOrdinary);
    size = static_cast<std::size_t>(st.st_size);
    return Result::success();
}

} // namespace

Result readInPieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                    const Refusals& words)
{
    UniqueFd file;
    std::size_t size = 0;
    if (Result opened = openOrdinary(path, words, file, size); !opened)
        return opened;
    char buffer[65536];
    for (;;) {
        const ssize_t n = readSome(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return Result::fromError(errno);
        if (n == 0 || !take(std::string_view(buffer, static_cast<std::size_t>(n))))
            return Result::success();
    }
}

Result readWhole(const std::string& path, const std::function<char*(std::size_t)>& room,
                 std::size_t& length, const Refusals& words)
{
    length = 0;
    UniqueFd file;
    std::size_t size = 0;
    if (Result opened = openOrdinary(path, words, file, size); !opened)
        return opened;
    // One byte more than the file holds, so the read that finds its end needs no more room.
    std::size_t capacity = size + 1;
    char* into = room(capacity);
    for (;;) {
        if (length == capacity) {
            capacity += std::max<std::size_t>(capacity / 2, 65536);
            into = room(capacity);
        }
        const ssize_t n = readSome(file.get(), into + length, capacity - length);
        if (n < 0)
            return Result::fromError(errno);
        if (n == 0)
            return Result::success();
        length += static_cast<std::size_t>(n);
    }
}

} // namespace fileio
