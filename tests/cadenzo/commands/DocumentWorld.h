#pragma once

#include "commands/DocumentCommands.h"
#include "commands/EditCommands.h"
#include "support/CommandWorld.h"
#include "support/DocumentDrive.h"
#include "support/LineBreakMessages.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The command world on a drive c holding a few MP3 files, with two playlist
// files in the current folder and the document brought into each of its states
// by the commands themselves. One DocumentCommands lives as long as the world,
// as the window's does, so the file dialogs remember their folder and type.
class DocumentWorld {
public:
    enum class State { Untitled, UntitledWithSongs, Loaded, LoadedChanged, LoadedEmptied };

    DocumentWorld();

    TestEnvironment& env() { return m_env; }
    CommandWorld& world() { return m_world; }
    ScriptedDialogs& dialogs() { return m_world.dialogs; }
    Playlist& playlist() { return m_world.playlist; }
    const PlaylistDocument& document() const { return m_world.document; }
    QString title() const { return m_world.title.text; }
    DocumentCommands& documents() { return m_documents; }
    EditCommands& edits() { return m_edits; }

    QByteArray work(const char* name) const { return m_drive.work(name); }
    Entries loadedEntries() const { return m_drive.loadedEntries(); }
    QByteArray loadedFile() const { return m_drive.loadedFile(); }
    QByteArray rootSong() const { return m_drive.rootSong(); }
    Entries scannedEntries() const { return m_drive.scannedEntries(); }

    // Brings the document into `state`; nothing shown on the way is kept.
    void reach(State state);
    // Load: `file` chosen in the open dialog with `typeIndex`.
    void loadFile(const QByteArray& file, int typeIndex = 1);
    // The root song picked and added with "->".
    void addRootSong();
    // The selected entry removed with "<-".
    void removeEntry(int position);

private:
    TestEnvironment m_env;
    DocumentDrive m_drive{m_env};
    CommandWorld m_world;
    DocumentCommands m_documents{m_world.context};
    EditCommands m_edits{m_world.context};
};
