#pragma once

#include "filelook/FileProbe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the look for missing files asks of a looker about one folder, and the
// answer, as bytes on the socket between them.
namespace filelook {

enum class LookMode : std::uint8_t {
    Full,     // the folder's stamp and every name
    Validate, // the stamp; the names again only where it changed, else only new names and links
    NewOnly,  // only the names never looked at
};

// Per name of a request.
enum NameFlag : std::uint8_t {
    kNewName = 1,  // never looked at
    kLinkName = 2, // a link when last looked at
};

struct LookRequest {
    LookMode mode = LookMode::Full;
    std::string folder;
    FolderStamp known; // for Validate: the stamp that the names' answers hold for
    std::vector<std::string> names;
    std::vector<std::uint8_t> flags; // NameFlag bits, one per name
};

// Per name of an answer.
enum NameAnswer : std::uint8_t {
    kLooked = 1,
    kRegular = 2,
    kLink = 4,
};

struct LookAnswer {
    bool stamped = false; // `folder` holds a stamp taken before the names were looked at
    StampLook folder;
    std::vector<std::uint8_t> names; // NameAnswer bits, one per name of the request
};

// A message is its length (4 bytes, little-endian) and its bytes.
std::string framed(const std::string& message);
// The first whole message at the start of `received`, taken from it; none
// while it is incomplete.
std::optional<std::string> takeMessage(std::string& received);

std::string encode(const LookRequest& request);
std::string encode(const LookAnswer& answer);
// false for bytes that are no whole message of the kind.
bool decode(std::string_view bytes, LookRequest& request);
bool decode(std::string_view bytes, LookAnswer& answer);

} // namespace filelook
