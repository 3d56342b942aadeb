#pragma once

#include "fileio/Refusals.h"
#include "fileio/Result.h"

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

} // namespace fileio
