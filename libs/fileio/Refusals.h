#pragma once

#include <string>

namespace fileio {

// The words for the refusals that no error number names. Each program says
// them its own way (and cadenzo in the user's language), so the caller gives them.
struct Refusals {
    std::string noName;         // an empty name
    std::string notOrdinary;    // a named pipe, a device, a socket
    std::string readOnlyFile;   // no write permission bit at all
    std::string readOnlyFolder; // the same, of the folder the file goes into
    std::string danglingLink;   // a followed link that names nothing
    std::string link;           // a link where links are refused
};

} // namespace fileio
