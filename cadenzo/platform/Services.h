#pragma once

#include "platform/WindowDialogs.h"
#include "seams/ProgramEnd.h"

// The seams a window reaches the user and the process through; tests hand in doubles.
struct Services {
    WindowDialogs& dialogs;
    ProgramEnd& end;
};
