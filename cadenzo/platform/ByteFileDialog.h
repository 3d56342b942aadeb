#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <functional>

// Qt's own file dialog, for names whose bytes are not valid UTF-8 as well: Qt
// shows such a name with U+FFFD, finds no file by it and so would neither list
// it, open it nor ask before replacing it. This dialog lists such a file, and
// checks the bytes of the chosen file instead.
class ByteFileDialog : public QFileDialog {
public:
    explicit ByteFileDialog(QWidget* parent);

    // Opens in `folder`, or in its nearest parent that Qt can name exactly.
    void startIn(const QByteArray& folder);
    // The bytes of the chosen file, after the dialog was accepted.
    QByteArray chosenPath() const;

protected:
    void accept() override;
    void showEvent(QShowEvent* event) override;

private:
    // The files chosen, a name only this dialog lists among them.
    QStringList chosenFiles() const;
    bool askToReplace(const QByteArray& path);

    std::function<QString()> m_unlistedChoice;
};
