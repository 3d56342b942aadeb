#pragma once

#include "fileio/Refusals.h"
#include "fileio/Result.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fileio {

// Hands the bytes of the ordinary file at `path` to `take` a piece at a time,
// in file order, until the end or until `take` returns false; the rest of the
// file is then not read. The file is opened without waiting, so a folder, a
// named pipe or a device is refused at once, with the reason.
Result readInPieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                    const Refusals& words);

// Reads the whole ordinary file at `path`, refused as readInPieces refuses,
// straight into storage of the caller's: `room(size)` makes room for `size`
// bytes in all and says where the first goes. It is asked once for a little
// more than the file's size, and again only if the file is longer than that
// (a file that grows while it is read; those of /proc say they are empty).
// `length` is what was read, also when the read fails part way.
Result readWhole(const std::string& path, const std::function<char*(std::size_t)>& room,
                 std::size_t& length, const Refusals& words);

} // namespace fileio
