#include "fileio/PieceRead.h"

#include "fileio/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace fileio {

Result readInPieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                    const Refusals& words)
{
    if (path.empty())
        return Result::failure(words.noName);
    // Without O_NONBLOCK the open of a named pipe waits for a writer.
    UniqueFd file(openFile(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen())
        return Result::fromError(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return Result::fromError(errno);
    if (S_ISDIR(st.st_mode))
        return Result::fromError(EISDIR);
    if (!S_ISREG(st.st_mode))
        return Result::failure(words.notOrdinary);

    char buffer[65536];
    for (;;) {
        const ssize_t n = readSome(file.get(), buffer, sizeof buffer);
        if (n < 0)
            return Result::fromError(errno);
        if (n == 0 || !take(std::string_view(buffer, static_cast<std::size_t>(n))))
            return Result::success();
    }
}

} // namespace fileio
