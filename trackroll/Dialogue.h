#pragma once

#include "ConsoleInput.h"

#include <optional>
#include <string>
#include <string_view>

namespace trackroll {

// The questions of a run and the closing text, on the console.
class Dialogue {
public:
    explicit Dialogue(ConsoleInput& input);

    // Asks until an answer begins with a letter A to Z; that letter, as typed.
    // nullopt when the input ends first.
    std::optional<char> askDrive();
    // The list name, one word used unchanged as the list file's path.
    // nullopt when the input ends first.
    std::optional<std::string> askListName();
    // Where the list is; `stored` false when the list file could not be written.
    void showClosingText(std::string_view listName, bool stored);

private:
    ConsoleInput& m_input;
};

} // namespace trackroll
