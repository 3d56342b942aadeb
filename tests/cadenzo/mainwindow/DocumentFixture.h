#pragma once

#include "BrowserFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>

using Entries = QList<QByteArray>;

// The window on a drive c holding a few MP3 files and two playlist files, with
// the document brought into each of its states through the real controls.
class DocumentFixture : public BrowserFixture {
public:
    enum class State { Untitled, UntitledWithSongs, Loaded, LoadedChanged, LoadedEmptied };

    DocumentFixture();

    QString driveC() const { return m_c; }
    QByteArray work(const char* name) const; // a path in the current directory
    Entries loadedEntries() const { return m_loaded; }
    QByteArray loadedFile() const { return work("list.m3u"); }
    QByteArray rootSong() const;
    // Everything the scan of drive c finds, in its order.
    Entries scannedEntries() const;

    // Brings the document into `state`; nothing shown on the way is kept.
    void reach(State state);
    // Load through the button: `file` chosen in the open dialog with `typeIndex`.
    void loadFile(const QByteArray& file, int typeIndex = 1);
    void addRootSong();
    void selectEntry(int row);
    Playlist& playlist() { return window().context().playlist; }

private:
    QString m_c;
    QByteArray m_work;
    Entries m_loaded;
};
