#pragma once

#include "seams/Dialogs.h"

class QDialog;

// The dialog seam as the windows see it: the program's own dialogs are shown
// modally through it too, so tests can answer them without a modal loop.
class WindowDialogs : public Dialogs {
public:
    // Shows one of the program's own dialogs modally and returns its result code.
    virtual int execModal(QDialog& dialog) = 0;
};
