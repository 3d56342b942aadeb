#pragma once

#include "commands/DeviceCopyView.h"
#include "devicecopy/CopyChoices.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class WindowDialogs;

// The choices of a copy of the list and its songs to a player or a device:
// the target folder (typed, or found with Browse), the layout, the playlist's
// name and format, the separator and the #EXTINF lines. Every control is
// reached from the keyboard through its label's mnemonic or Tab.
class frmcopy : public QDialog {
    Q_OBJECT
public:
    frmcopy(const CopyChoices& choices, WindowDialogs& dialogs, QWidget* owner);
    CopyChoices choices() const;

private:
    void build(const CopyChoices& choices);
    void browse();
    void showOkState();

    WindowDialogs& m_dialogs;
    QLineEdit* m_target = nullptr;
    QRadioButton* m_keepFolders = nullptr;
    QRadioButton* m_numbered = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_separator = nullptr;
    QCheckBox* m_extinf = nullptr;
    QPushButton* m_ok = nullptr;
};

// The progress of a copy: songs and bytes done, the time left, and Cancel.
// Not modal: the window behind stays to be looked at.
class frmcopyprogress : public QDialog {
    Q_OBJECT
public:
    explicit frmcopyprogress(QWidget* owner);
    void setTotals(int songs, quint64 bytes);
    void setProgress(int songsDone, quint64 bytesDone, int secondsLeft);
    void setCancel(std::function<void()> cancel) { m_cancel = std::move(cancel); }

private:
    void reject() override;

    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancelButton = nullptr;
    int m_songs = 0;
    quint64 m_bytes = 0;
    std::function<void()> m_cancel;
};

// The copy command's way to the window: the choices shown modally through the
// dialog seam, the progress beside the window, and the list locked by `lock`.
class DeviceCopyDialogs : public DeviceCopyView {
public:
    DeviceCopyDialogs(WindowDialogs& dialogs, QWidget& owner, std::function<void(bool)> lock);
    ~DeviceCopyDialogs() override;

    std::optional<CopyChoices> askChoices(const CopyChoices& choices) override;
    void showProgress(std::function<void()> cancel) override;
    void setTotals(int songs, quint64 bytes) override;
    void setProgress(int songsDone, quint64 bytesDone, int secondsLeft) override;
    void hideProgress() override;
    void setListLocked(bool locked) override;

private:
    WindowDialogs& m_dialogs;
    QWidget& m_owner;
    std::function<void(bool)> m_lock;
    frmcopyprogress* m_progress = nullptr;
};
