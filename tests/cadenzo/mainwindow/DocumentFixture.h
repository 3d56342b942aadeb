#pragma once

#include "BrowserFixture.h"
#include "support/DocumentDrive.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The window on a drive c holding a few MP3 files and two playlist files, with
// the document brought into each of its states through the real controls.
class DocumentFixture : public BrowserFixture {
public:
    enum class State { Untitled, UntitledWithSongs, Loaded, LoadedChanged, LoadedEmptied };

    DocumentFixture();

    QString driveC() const { return m_drive.driveC(); }
    QByteArray work(const char* name) const { return m_drive.work(name); }
    Entries loadedEntries() const { return m_drive.loadedEntries(); }
    QByteArray loadedFile() const { return m_drive.loadedFile(); }
    QByteArray rootSong() const { return m_drive.rootSong(); }
    Entries scannedEntries() const { return m_drive.scannedEntries(); }

    // Brings the document into `state`; nothing shown on the way is kept.
    void reach(State state);
    // Load through the button: `file` chosen in the open dialog with `typeIndex`.
    void loadFile(const QByteArray& file, int typeIndex = 1);
    void addRootSong();
    void selectEntry(int row);
    Playlist& playlist() { return window().context().playlist; }

private:
    DocumentDrive m_drive{env()};
};
