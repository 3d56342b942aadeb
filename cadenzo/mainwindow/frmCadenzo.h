#pragma once

#include "commands/BrowserNavigation.h"
#include "commands/CommandContext.h"
#include "commands/PendingFile.h"
#include "commands/Settings.h"
#include "commands/WalkWait.h"
#include "drives/DriveTable.h"
#include "mainwindow/MainControls.h"
#include "mainwindow/WindowCaption.h"
#include "platform/Services.h"
#include "playlist/MissingFileCheck.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "playlist/RandomSource.h"
#include "seams/SpawnStarter.h"

#include <QWidget>
#include <memory>

struct CommandGroups;
class FileBrowser;
class MainActions;
class PlaylistDrop;
class PlaylistMenu;
class QPushButton;
class ScanProgress;
class ScanProgressBar;
class SingleInstance;
class TagEditorDialog;
class DeviceCopyDialogs;
class WindowChrome;

// The borderless playlist window. Loading it is how the program starts; its
// unload deletes the temporary playlist.
class frmCadenzo : public QWidget {
    Q_OBJECT

public:
    frmCadenzo(Services services, SingleInstance& instance, QWidget* parent = nullptr);
    ~frmCadenzo() override;

    // The startup sequence. True when the window is to be shown; false when
    // the program was ended on the way.
    bool load();
    // Shows the window in the centre of its screen.
    void showCentred();
    // Files named from outside the program: a playlist loaded, MP3 files and folders appended.
    void openFiles(const QList<QByteArray>& paths);

    // Only tests look through these: the document's flags, the pending file and
    // the folder the browser has open have no control that shows them.
    BrowserNavigation& browser() { return m_navigation; }
    CommandContext& context() { return *m_context; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QPushButton* addButton(const char* name, const QRect& place, const QColor& highlight);
    void makeCommands();
    void declareActions();
    void showActions();
    void wireBrowser();
    void wireLists();
    void unload();
    void openSetup();
    void setListLocked(bool locked);

    Services m_services;
    SingleInstance& m_instance;
    // Drive1's, the browser's and the playlist's drives.
    drives::DriveTable m_drives;
    Playlist m_playlist;
    BrowserNavigation m_navigation{m_drives, m_services.dialogs};
    PlaylistDocument m_document;
    Settings m_settings;
    PendingFile m_pendingFile;
    FixedStartRandom m_random;
    SpawnStarter m_starter;
    MissingFileCheck m_missingFiles{m_playlist};
    WalkWait m_walks;
    WindowCaption m_caption{*this};
    // Made once the controls they show on are built.
    std::unique_ptr<CommandContext> m_context;
    std::unique_ptr<TagEditorDialog> m_tagEditor;
    std::unique_ptr<DeviceCopyDialogs> m_copyDialogs;
    std::unique_ptr<CommandGroups> m_commands;

    MainControls m_controls; // the widgets themselves are the window's children
    FileBrowser* m_browser = nullptr;
    std::unique_ptr<ScanProgressBar> m_scanProgress;
    // Declared last so they go before everything they work on.
    std::unique_ptr<MainActions> m_actions;
    std::unique_ptr<WindowChrome> m_chrome;
    std::unique_ptr<PlaylistMenu> m_playlistMenu;
    std::unique_ptr<PlaylistDrop> m_playlistDrop;
};
