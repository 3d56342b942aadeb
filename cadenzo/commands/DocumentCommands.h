#pragma once

#include "commands/PlaylistFileDialog.h"
#include "files/PlaylistFile.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

struct CommandContext;

// Load, Save, Clear and Scan: the playlist as a document, with the questions
// about unsaved changes before a command discards it.
class DocumentCommands {
public:
    // `scanDrive` replaces the playlist with the scan of the selected drive;
    // false when the drive had gone, with the playlist left as it was.
    DocumentCommands(CommandContext& context, std::function<bool()> scanDrive);

    enum class SaveOutcome { Saved, NothingToSave, Cancelled, Failed };

    SaveOutcome save();
    void clear();
    void scan();
    void load();
    // Load of a file named from outside the program (the command line): the
    // same questions, read, title and failures, with `file` in place of the
    // file dialog's choice.
    void loadFile(const ChosenPlaylistFile& file);

private:
    // The open step of Load: the chosen file and the entries read from it.
    struct OpenedFile {
        ChosenPlaylistFile file;
        PlaylistRead read;
        QList<QByteArray> entries;
    };
    std::optional<OpenedFile> loadPlaylistFile();
    static OpenedFile readFile(ChosenPlaylistFile file);
    // The questions before the list on screen gives way; false when cancelled.
    bool mayReplaceList();
    void takeOpenedFile(const OpenedFile& opened);

    // Writes the playlist back to the file it was loaded from, in its format.
    bool writeBack();
    // What a Yes to M3 does before Clear or Scan goes on; false when it is to stop.
    bool saveBeforeDiscarding();
    // False when the question was cancelled or its Yes could not save.
    bool askM3();
    bool loadedAndChanged() const;

    void emptyToUntitled();
    void scanToUntitled();
    void becomeUntitled();

    CommandContext& m_context;
    std::function<bool()> m_scanDrive;
    PlaylistFileDialog m_fileDialog;
};
