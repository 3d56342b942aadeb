#pragma once

#include "mainwindow/frmCadenzo.h"
#include "seams/SingleInstance.h"
#include "support/LineBreakMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QListWidget>
#include <memory>

// A loaded main window on fixture drives, driven through its real controls.
class BrowserFixture {
public:
    BrowserFixture();
    ~BrowserFixture();

    // The window after startup; drives must be made before.
    frmCadenzo& window();
    // The window goes, as at the program's end.
    void closeWindow() { m_window.reset(); }
    TestEnvironment& env() { return m_env; }
    ScriptedDialogs& dialogs() { return m_dialogs; }

    // A drive whose link ends in "/", so its root path does too.
    QString makeSlashDrive(char letter) const;

    QListWidget& dir1();
    QListWidget& file1();
    // Chooses a drive in Drive1 by typing its letter, as a keyboard user does.
    void chooseDrive(char letter);
    // Opens a folder of Dir1 (its shown name, or ".." for the one above) by double-click.
    bool openFolder(const QString& name);
    bool clickFile(const QString& name);
    bool doubleClickFile(const QString& name);
    void click(const char* button);
    QStringList fileTexts();
    QStringList dirTexts();

private:
    TestEnvironment m_env;
    ScriptedDialogs m_dialogs;
    RecordingEnd m_end;
    SingleInstance m_instance;
    std::unique_ptr<frmCadenzo> m_window;
};

QStringList itemTexts(const QListWidget& list);

// Makes in `folder` what is no regular file yet bears an MP3 name: "pipe.mp3"
// (a FIFO), "socket.mp3" (a bound AF_UNIX socket, where the path fits),
// "device.mp3" (a character device, as root only) and "to-pipe.mp3" (a link to
// the FIFO). Returns the names made.
QStringList makeSpecialFiles(const QString& folder);
