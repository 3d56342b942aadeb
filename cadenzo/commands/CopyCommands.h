#pragma once

#include "devicecopy/CopyChoices.h"
#include "devicecopy/DeviceCopy.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>

struct CommandContext;
class DeviceCopyView;

// "Copy List and Songs To…": the list and every song of it that is a file,
// copied into a folder the user picks (a player, a phone, a stick) with a
// playlist there that names them relative to it. The copy runs on a thread of
// its own while the window shows its progress; files in its way are asked
// about one by one, and a summary ends it.
class CopyCommands : public QObject {
    Q_OBJECT
public:
    CopyCommands(CommandContext& context, DeviceCopyView& view, CopySystem system = {});
    ~CopyCommands() override;

    void copyListTo();
    bool isCopying() const { return m_copy != nullptr; }
    // The choices of the last copy, which the next one starts from.
    const CopyChoices& lastChoices() const { return m_last; }

signals:
    // Once a copy has ended, its summary said.
    void copyEnded();

private:
    void startCopyAfterSurvey();
    void showProgress(int songsDone, quint64 bytesDone);
    void sayWhatWasCopied();
    bool askAboutClashes();
    void releaseCopy();
    QString summary() const;

    CommandContext& m_context;
    DeviceCopyView& m_view;
    CopySystem m_system;
    CopyChoices m_last;
    std::unique_ptr<DeviceCopy> m_copy;
    QElapsedTimer m_clock;
};
