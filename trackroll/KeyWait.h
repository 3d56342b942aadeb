#pragma once

#include "ConsoleInput.h"

namespace trackroll {

// Prints a prompt to press a key and returns after one key: a single key press
// on a terminal, without Enter; otherwise one byte or the end of the input.
// What followed the last answer on its line is not taken for the key.
void waitForKey(ConsoleInput& input);

} // namespace trackroll
