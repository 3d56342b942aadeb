#pragma once

#include "Dialogs.h"
#include "ProgramEnd.h"

// The seams a window reaches the user and the process through; tests hand in doubles.
struct Services {
    Dialogs& dialogs;
    ProgramEnd& end;
};
