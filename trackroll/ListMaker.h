#pragma once

#include "ConsoleInput.h"
#include "OutputFile.h"

#include <optional>
#include <string>

namespace trackroll {

class ListFile;

// One run of trackroll, its steps in order: the two questions, the listing of
// the drive into "temp.gab", the list copied from it, the listing deleted,
// the ".txt" files marked read-only, the closing text and the key wait.
class ListMaker {
public:
    explicit ListMaker(ConsoleInput& input);

    // The exit status: 0 when the list was stored from a whole listing.
    int run();

private:
    // False when the listing could not be written whole.
    bool makeListing(char letter);
    void listDrive(char letter, OutputFile& out);
    bool writeList(const std::string& listName);
    bool copyListing(ListFile& list);
    void removeListing();

    ConsoleInput& m_input;
    // The listing file as this run made it; nullopt when it could not.
    std::optional<FileId> m_listing;
};

} // namespace trackroll
