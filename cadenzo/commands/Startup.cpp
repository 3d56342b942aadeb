/*
 * Runs the start as a chain of steps in which the first failure makes run() return false, and the
 * window is then not shown. Setup comes first if there is no settings file, then the instance
 * lock, then the settings, which are stored in the shared context. Only after these are the
 * browser, title, document and pending file given their starting state.
 */
#include "commands/Startup.h"

#include "commands/BrowserView.h"
#include "commands/CommandContext.h"
#include "commands/PendingFile.h"
#include "commands/Settings.h"
#include "commands/WindowTitle.h"
#include "files/SettingsFile.h"
#include "playlist/PlaylistDocument.h"
#include "seams/Dialogs.h"
#include "seams/ProgramEnd.h"
#include "seams/SingleInstance.h"

Startup::Startup(CommandContext& context, SingleInstance& instance, ProgramEnd& end,
                 std::function<bool()> runFirstSetup)
    : m_context(context)
    , m_instance(instance)
    , m_end(end)
    , m_runFirstSetup(std::move(runFirstSetup))
{
}

bool Startup::run()
{
    // A missing settings file is a first run, which Setup writes.
    if (!SettingsFileExists() && !runFirstRun())
        return false;
    // After the first run, so a first run always gets its settings written.
    if (!takeInstance())
        return false;
    if (!ReadSettings())
        return false;
    // Has to follow ReadSettings(), which fills in the drive used here.
    selectStartDrive();
    m_context.title.setTitle(untitledTitle());
    m_context.document.reset();
    m_context.pendingFile.path.clear();
    return true;
}

bool Startup::runFirstRun()
{
    showMessage(m_context.dialogs, tr("Building Information File..."), MessageIcon::Information);
    // A false result only stops the start; no message or program end is added here.
    return m_runFirstSetup();
}

bool Startup::takeInstance()
{
    if (m_instance.acquire())
        return true;
    // A failed acquire has two causes: another holder, which is plainly said, or a lock file that
    // could not be made, which is shown with its path and reason.
    if (m_instance.heldElsewhere())
        showMessage(m_context.dialogs, tr("Cadenzo is Already Running"), MessageIcon::None);
    else
        showMessage(m_context.dialogs,
                    tr("Cadenzo cannot start: its lock file %1 could not be created.\n\n%2")
                        .arg(m_instance.lockPath(), m_instance.failure()),
                    MessageIcon::Critical);
    m_end.endAtOnce();
    // Reached if endAtOnce() returns, and keeps run() from going on to the settings.
    return false;
}

bool Startup::ReadSettings()
{
    // The && stops at the first setting that fails, so the user sees one message and the program
    // is ended once.
    return readSettingOrEnd("Player", 100, tr("An error has occurred reading player information"),
                            m_context.settings.playerPath) &&
           readSettingOrEnd("Drive", 2, tr("An Error has occurred reading drive information"),
                            m_context.settings.defaultDrive);
}

bool Startup::readSettingOrEnd(QByteArrayView key, int room, const QString& failure,
                               QByteArray& into)
{
    const ProfileRead read = ReadSettingValue(key, room);
    if (!read.result) {
        showMessage(m_context.dialogs, failure, MessageIcon::Exclamation);
        m_end.endAtOnce();
        return false;
    }
    // Assigned only after a good read, so a failure leaves the earlier value in place.
    into = read.text;
    return true;
}

// The drive of the settings, else c, else the first drive, shown at its root.
void Startup::selectStartDrive()
{
    const QByteArray& drive = m_context.settings.defaultDrive;
    // The empty check comes first because at(0) needs at least one byte.
    m_context.browser.showStartDrive(drive.isEmpty() ? 'c' : drive.at(0));
}
