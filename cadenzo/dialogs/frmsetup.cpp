/*
 * Lets the user pick a player program and a default start drive in a modal window, and stores both
 * in the settings file. run builds the window, loads the stored values and shows it if that load
 * succeeds. Path bytes and their display text pass together through showPlayer, and accept writes
 * the bytes. A failed read or write goes through endProgram, which ends the whole program, as does
 * Cancel when no settings file was found at load.
 */
#include "dialogs/frmsetup.h"

#include "files/ResultText.h"
#include "files/SettingsFile.h"
#include "platform/DriveList.h"
#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/Twips.h"
#include "text/ShownText.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Labels and patterns alternate between the bars, giving four pairs. The list is one translatable
// string, so a translation has to keep each bar and pattern in place.
QString chooserFilter()
{
    return frmsetup::tr(
        "Winamp Executable (Winamp.exe)|winamp.exe|Sonique Executable (sonique.exe)|sonique.exe|"
        "Windows Media Player 5 Executable (mplayer2.exe)|mplayer2.exe|"
        "Kjofol Executable (kjofol.exe)|kjofol.exe");
}

const QColor kBoxColour{0, 64, 0};

QString withReason(const QString& message, const QString& reason)
{
    return message + u"\n\n"_s + reason;
}

void styleBox(QWidget& widget)
{
    QPalette palette = widget.palette();
    // The drive box paints itself as a button, so it takes the button roles.
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, kBoxColour);
    // White is set for the Disabled group too, because the player box stays disabled and would
    // otherwise draw its path in a dimmed colour on the dark fill.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, Qt::white);
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

frmsetup::Outcome frmsetup::run(Services services, QWidget* owner)
{
    frmsetup dialog(services, owner);
    // A failed load has already shown its message and asked for the end, so the window never
    // appears.
    if (!dialog.load())
        return Outcome::ProgramEnded;
    dialog.centre();
    services.dialogs.execModal(dialog);
    return dialog.endedProgram() ? Outcome::ProgramEnded : Outcome::Closed;
}

frmsetup::frmsetup(Services services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_services(services)
{
    buildOwnWindow(
        *this, {"frmsetup", tr("Cadenzo - Setup"), {6675, 2865}, 9.75, u"setup-background.svg"_s});
    buildControls();
}

void frmsetup::buildControls()
{
    // The artwork reaches down to 1260 twips (-240 + 1500), past the top of the player row at 960.
    // It comes before the controls because Qt stacks later siblings above earlier ones.
    addTitleArtwork(*this, twipRect(-960, -240, 7500, 1500));

    auto* playerLabel =
        placed(new QLabel(tr("Player:"), this), "Label1", twipRect(120, 960, 735, 375));
    m_playerBox = placed(new QLineEdit(this), "Text1", twipRect(840, 960, 5055, 375));
    // Display only: the path changes through Select, and accept never reads this text back.
    m_playerBox->setEnabled(false);
    m_playerBox->setFrame(false);
    m_playerBox->setAccessibleName(tr("Player"));
    playerLabel->setBuddy(m_playerBox);
    auto* select =
        placed(new QPushButton(tr("Select"), this), "command1", twipRect(5880, 960, 735, 375));

    auto* driveLabel = placed(new QLabel(tr("Default Start Drive:"), this), "Label2",
                              twipRect(120, 1440, 1695, 375));
    m_driveBox =
        placed(new DriveList(cadenzoDriveTable(), this), "Drive1", twipRect(1800, 1440, 2415, 360));
    m_driveBox->setAccessibleName(tr("Default Start Drive"));
    driveLabel->setBuddy(m_driveBox);

    auto* ok =
        placed(new QPushButton(tr("OK"), this), "setupokbut", twipRect(4800, 2040, 735, 615));
    auto* cancelButton =
        placed(new QPushButton(tr("Cancel"), this), "axButton1", twipRect(5760, 2040, 735, 615));

    for (QWidget* w : {static_cast<QWidget*>(playerLabel), static_cast<QWidget*>(driveLabel),
                       static_cast<QWidget*>(m_playerBox), static_cast<QWidget*>(m_driveBox)})
        styleBox(*w);
    for (QPushButton* b : {select, ok, cancelButton}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // them.
        b->setAutoDefault(false);
        look::styleButton(*b);
    }

    connect(select, &QPushButton::clicked, this, &frmsetup::selectPlayer);
    connect(ok, &QPushButton::clicked, this, &frmsetup::accept);
    connect(cancelButton, &QPushButton::clicked, this, &frmsetup::cancel);
}

bool frmsetup::load()
{
    m_settingsFileExisted = false;
    if (!SettingsFileExists())
        return true; // first run: nothing chosen yet
    m_settingsFileExisted = true;

    // Read whole, so an OK without a new choice never stores a shortened path.
    const ProfileRead player = ReadSettingValue("Player", kWholeValueRoom);
    if (!player.result) {
        endProgram(tr("An error occurred Accessing Settings File (Player Information)"));
        return false;
    }
    showPlayer(player.text, shownText(player.text, kWholeText), true);

    const ProfileRead drive = ReadSettingValue("Drive", 2);
    if (!drive.result) {
        endProgram(tr("An error occurred Accessing Settings File (Drive Information)"));
        return false;
    }
    // When the stored letter cannot be selected, c is tried instead. That result is not checked
    // here; accept handles the case of no current drive.
    if (!m_driveBox->selectDrive(drive.text.at(0)))
        m_driveBox->selectDrive('c');
    return true;
}

void frmsetup::centre()
{
    centreOnOwner(*this);
}

bool frmsetup::noPlayerChosen() const
{
    return m_noPlayerChosen;
}

void frmsetup::showPlayer(const QByteArray& path, const QString& shown, bool chosen)
{
    m_playerPath = path;
    m_playerBox->setText(shown);
    m_noPlayerChosen = !chosen;
}

void frmsetup::selectPlayer()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.filter = chooserFilter();
    request.typeIndex = 1;
    const FileDialogAnswer answer = m_services.dialogs.chooseFile(request);
    // Dismissing the chooser also drops an earlier choice: the path is emptied and OK does nothing
    // until a player is picked.
    if (answer.accepted)
        showPlayer(answer.path, shownText(answer.path, kWholeText), true);
    else
        showPlayer({}, tr("No Player Selected"), false);
}

void frmsetup::accept()
{
    if (noPlayerChosen())
        return;
    // The player is written first, so a failure at the drive leaves the new player already stored.
    if (const fileio::Result written = WriteSettingValue("Player", m_playerPath); !written) {
        endProgram(
            withReason(tr("An error has occurred assigning the Player"), resultText(written)));
        return;
    }
    const char letter = m_driveBox->currentLetter();
    // A zero letter becomes a failure without touching the file, so a missing drive and a failed
    // write share the error path below.
    const fileio::Result written = letter ? WriteSettingValue("Drive", QByteArray(1, letter))
                                          : failureOf(tr("No drive is selected"));
    if (!written) {
        endProgram(
            withReason(tr("An error has occurred assigning the drive"), resultText(written)));
        return;
    }
    QDialog::accept();
}

void frmsetup::cancel()
{
    if (!m_settingsFileExisted) {
        m_endedProgram = true;
        m_services.end.endAtOnce();
    }
    // The class name is needed here: the virtual reject leads back to cancel and would recurse
    // without end.
    QDialog::reject();
}

void frmsetup::reject()
{
    cancel();
}

// The base handler is not called, because QDialog's would call reject, which here means Cancel and
// would end the program on a first run.
void frmsetup::closeEvent(QCloseEvent* event)
{
    // Closed by the window system, neither OK nor Cancel: nothing is written,
    // and a first start goes on with the default settings.
    setResult(QDialog::Rejected);
    event->accept();
}

void frmsetup::endProgram(const QString& message)
{
    showMessage(m_services.dialogs, message, MessageIcon::Exclamation);
    m_endedProgram = true;
    m_services.end.endAtOnce();
    // Goes past cancel, which on a first run would ask for the end a second time.
    QDialog::reject();
}
