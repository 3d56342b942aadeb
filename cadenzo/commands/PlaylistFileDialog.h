#pragma once

#include "files/PlaylistFile.h"
#include "files/PlaylistPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <optional>

class Dialogs;

// A playlist file chosen in the file dialog.
struct ChosenPlaylistFile {
    QByteArray path;                             // bytes, as the file system names the file
    QString fileTitle;                           // its name with extension, without folder
    PlaylistFormat format = PlaylistFormat::M3U; // from the chosen type, never the extension
    PlaylistPaths paths = PlaylistPaths::Full;   // chosen in the Save dialog
};

// The one file dialog that Load and Save share: each opens with the type of the
// last file chosen in either (M3U before any), and an empty file name, in the
// folder of the last playlist loaded or saved (the current folder before any).
// Save also offers the choice of paths that the settings file keeps, and keeps
// the one made.
class PlaylistFileDialog {
    Q_DECLARE_TR_FUNCTIONS(PlaylistFileDialog)

public:
    explicit PlaylistFileDialog(Dialogs& dialogs);

    // nullopt when the dialog was cancelled, or when its answer named no one
    // file (already said, and refused() tells so).
    std::optional<ChosenPlaylistFile> chooseToSave();
    std::optional<ChosenPlaylistFile> chooseToLoad();
    // Whether the last choice was refused rather than cancelled.
    bool refused() const { return m_refused; }
    // A playlist file was loaded or saved in `folder`: later dialogs open there.
    void usedFolder(const QByteArray& folder);

    static QString saveFilter();
    static QString loadFilter();

private:
    std::optional<ChosenPlaylistFile> choose(bool save);
    // The choice made in the Save dialog, kept for the next one where it changed.
    PlaylistPaths takePaths(PlaylistPaths offered, std::optional<PlaylistPaths> chosen);

    Dialogs& m_dialogs;
    int m_typeIndex = 1;
    QByteArray m_folder; // empty: the current folder of the moment, as bytes
    bool m_refused = false;
};
