#pragma once

#include "commands/PlaylistFileDialog.h"
#include "files/PlaylistFile.h"
#include "seams/Dialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <optional>

struct CommandContext;

// Load, Save, Clear and Scan: the playlist as a document, with the questions
// about unsaved changes before a command discards it.
class DocumentCommands {
    Q_DECLARE_TR_FUNCTIONS(DocumentCommands)

public:
    explicit DocumentCommands(CommandContext& context);

    enum class SaveOutcome { Saved, NothingToSave, Cancelled, Failed };

    SaveOutcome save();
    void clear();
    void scan();
    void load();
    // Load of a file named from outside the program (the command line): the
    // same questions, read, title and failures, with `file` in place of the
    // file dialog's choice.
    void loadFile(const ChosenPlaylistFile& file);
    // Files handed to the program from outside (`cadenzo FILE...`, "Open With").
    // The first playlist file among `paths` is loaded as Load loads it; then the
    // MP3 files and folders are appended as a drop appends them, in the order
    // given. A further playlist file is passed over, as is any other file. A
    // relative path is taken from `currentFolder`.
    void openNamedFiles(const QList<QByteArray>& paths, const QByteArray& currentFolder);

private:
    // The open step of Load: the chosen file and what was read from it.
    struct OpenedFile {
        ChosenPlaylistFile file;
        PlaylistRead read;
        PlaylistContents contents;
    };
    std::optional<OpenedFile> LoadPlaylistFile();
    static OpenedFile readFile(ChosenPlaylistFile file);
    // The questions before the list on screen gives way; false when cancelled.
    bool mayReplaceList();
    void takeOpenedFile(const OpenedFile& opened);

    // What a Save over the loaded file makes of the document.
    void takeSavedFile(const ChosenPlaylistFile& saved);
    // Writes the playlist back to the file it was loaded from, in its format.
    bool writeBack();
    // The entries as a playlist file at `file` holds them: relative ones from its
    // folder, and with relative paths, those of files that can be.
    QList<QByteArray> entriesFor(const QByteArray& file, PlaylistPaths paths) const;
    // What a Yes to askSaveBeforeDiscarding does before Clear or Scan goes on;
    // false when it is to stop.
    bool saveBeforeDiscarding();
    // Whether the list may go, asked before Clear or Scan discards it. False
    // when the question was cancelled or its Yes could not save.
    bool askSaveBeforeDiscarding();
    // Asked before Load replaces a list that holds entries.
    Answer askSaveBeforeReplacing();
    // Asked before Load replaces a loaded list that was emptied.
    Answer askSaveEmptiedList();
    bool loadedAndChanged() const;

    void emptyToUntitled();
    void scanToUntitled();
    // The scan of the selected drive in place of the playlist; false when the
    // drive had gone, with the playlist left as it was.
    bool scanSelectedDrive();
    void becomeUntitled();

    CommandContext& m_context;
    PlaylistFileDialog m_fileDialog;
};
