#pragma once

#include "Playlist.h"
#include "PlaylistDocument.h"
#include "Services.h"
#include "Settings.h"

#include <QWidget>

class DriveList;
class FileBrowser;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class SingleInstance;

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

    Playlist& playlist() { return m_playlist; }
    const PlaylistDocument& document() const { return m_document; }
    const Settings& settings() const { return m_settings; }
    const QByteArray& pendingFile() const { return m_pendingFile; }
    FileBrowser& browser() { return *m_browser; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QPushButton* addButton(const char* name, const QString& caption, const QRect& place,
                           const QString& tooltip, const QColor& highlight);
    bool runFirstRun();
    bool ReadSettings();
    // An empty value is said with `failure` and ends the program.
    bool readSettingOrEnd(QByteArrayView key, int room, const QString& failure, QByteArray& into);
    void selectStartDrive();
    void unload();
    void openSetup();

    Services m_services;
    SingleInstance& m_instance;
    Playlist m_playlist;
    PlaylistDocument m_document;
    Settings m_settings;
    QByteArray m_pendingFile;

    DriveList* m_drive1 = nullptr;
    QListWidget* m_dir1 = nullptr;
    QListWidget* m_file1 = nullptr;
    QListView* m_list1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    FileBrowser* m_browser = nullptr;
};
