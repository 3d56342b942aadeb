#pragma once

#include "platform/WindowDialogs.h"

// The real dialogs: QMessageBox, QFileDialog and QDialog::exec.
class QtDialogs : public WindowDialogs {
public:
    Answer message(const MessageRequest& request) override;
    FileDialogAnswer chooseFile(const FileDialogRequest& request) override;
    int execModal(QDialog& dialog) override;
};
