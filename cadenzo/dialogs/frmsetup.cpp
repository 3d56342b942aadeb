#include "dialogs/frmsetup.h"

#include "platform/DriveList.h"
#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QColor kBoxColour{0, 64, 0};

void styleBox(QWidget& widget)
{
    QPalette palette = widget.palette();
    // The drive box paints itself as a button, so it takes the button roles.
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, kBoxColour);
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
    if (!dialog.load())
        return Outcome::ProgramEnded;
    dialog.centre();
    services.dialogs.execModal(dialog);
    return dialog.endedProgram() ? Outcome::ProgramEnded : Outcome::Closed;
}

frmsetup::frmsetup(Services services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_editing(services.dialogs, services.end)
{
    buildOwnWindow(
        *this, {"frmsetup", tr("Cadenzo - Setup"), {6675, 2865}, 9.75, u"setup-background.svg"_s});
    buildControls();
}

void frmsetup::buildControls()
{
    addTitleArtwork(*this, twipRect(-960, -240, 7500, 1500));

    auto* playerLabel =
        placed(new QLabel(tr("Player:"), this), "Label1", twipRect(120, 960, 735, 375));
    m_playerBox = placed(new QLineEdit(this), "Text1", twipRect(840, 960, 5055, 375));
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
        b->setAutoDefault(false);
        look::styleButton(*b);
    }

    connect(select, &QPushButton::clicked, this, &frmsetup::selectPlayer);
    connect(ok, &QPushButton::clicked, this, &frmsetup::accept);
    connect(cancelButton, &QPushButton::clicked, this, &frmsetup::cancel);
}

bool frmsetup::load()
{
    if (!m_editing.load()) {
        QDialog::reject();
        return false;
    }
    showEditing();
    return true;
}

void frmsetup::centre()
{
    centreOnOwner(*this);
}

void frmsetup::showEditing()
{
    m_playerBox->setText(m_editing.shownPlayer());
    for (const char letter : m_editing.drivesToTry()) {
        if (m_driveBox->selectDrive(letter))
            break;
    }
}

void frmsetup::selectPlayer()
{
    m_editing.selectPlayer();
    m_playerBox->setText(m_editing.shownPlayer());
}

void frmsetup::accept()
{
    if (m_editing.accept(m_driveBox->currentLetter()))
        QDialog::accept();
    else if (m_editing.endedProgram())
        QDialog::reject();
}

void frmsetup::cancel()
{
    m_editing.cancel();
    QDialog::reject();
}

void frmsetup::reject()
{
    cancel();
}

void frmsetup::closeEvent(QCloseEvent* event)
{
    // Closed by the window system, neither OK nor Cancel: nothing is written,
    // and a first start goes on with the default settings.
    setResult(QDialog::Rejected);
    event->accept();
}
