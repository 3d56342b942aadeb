#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

struct CommandContext;

// Picking files in the browser and moving them into and out of the playlist.
// Each action that changes the entries is one step of the playlist's history.
class EditCommands {
    Q_DECLARE_TR_FUNCTIONS(EditCommands)

public:
    explicit EditCommands(CommandContext& context);

    // Click of File1: the clicked file (its full path) waits for "->".
    void pickFile(const QByteArray& path);
    // "->": appends the pending file. A path holding a line break is said and not added,
    // here and by the others, as no playlist can store it.
    void addPendingFile();
    // Double-click of File1: the same, said differently when nothing waits.
    void addDoubleClickedFile();
    // "->>": every file of File1, each selected in turn; the last stays pending.
    void addAllFiles();
    // "<-": removes every selected entry, as one step.
    void removeSelectedEntries();
    // Files and folders dropped on the playlist, appended as the drop's rules say, as one step.
    void addDroppedPaths(const QList<QByteArray>& paths);

private:
    void addPending(const QString& nothingPending);

    CommandContext& m_context;
};
