#pragma once

#include "Dialogs.h"

// The real dialogs: QMessageBox, QFileDialog and QDialog::exec.
class QtDialogs : public Dialogs {
public:
    Answer message(const MessageRequest& request) override;
    FileDialogAnswer chooseFile(const FileDialogRequest& request) override;
    int execModal(QDialog& dialog) override;
};
