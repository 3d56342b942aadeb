#pragma once

namespace trackroll {

// Clears every write bit of each regular file in the current directory whose
// name ends in ".txt" in any letter case. Symbolic links are not followed and
// subdirectories are not entered; a file that cannot be marked is named on
// standard error and the others are still marked.
void markTextFilesReadOnly();

} // namespace trackroll
