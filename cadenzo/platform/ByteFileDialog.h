#pragma once

#include <QByteArray>
#include <QFileDialog>

// Qt's own file dialog, for names whose bytes are not valid UTF-8 as well: Qt
// shows such a name with U+FFFD and then finds no file by it, so it would
// refuse to open it and would replace it without asking. This dialog checks
// the bytes of the chosen file instead.
class ByteFileDialog : public QFileDialog {
public:
    explicit ByteFileDialog(QWidget* parent);

    // The bytes of the chosen file, after the dialog was accepted.
    QByteArray chosenPath() const;

protected:
    void accept() override;

private:
    bool askToReplace(const QByteArray& path);
};
