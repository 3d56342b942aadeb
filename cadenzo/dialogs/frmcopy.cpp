/*
 * Asks how a copy is to be made, then shows how far it has come. DeviceCopyDialogs drives both
 * dialogs: askChoices() runs frmcopy modally, which fills its controls from one CopyChoices in
 * build() and reads a new one back in choices(). showProgress() puts up a non-modal
 * frmcopyprogress, setTotals() turns its busy bar into a measured one, and setProgress() updates
 * it until hideProgress() deletes it. Cancelling only calls the function handed to showProgress();
 * the dialog stays until its owner takes it down.
 */
#include "dialogs/frmcopy.h"

#include "platform/WindowDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The label's text, without its mnemonic, is the control's accessible name.
template <typename Control>
Control* named(Control* control, const char* objectName, const QString& caption)
{
    control->setObjectName(QString::fromLatin1(objectName));
    // The "&" marks the mnemonic for the eye only, so it is taken out of the name that a screen
    // reader speaks.
    control->setAccessibleName(QString(caption).remove(u'&'));
    return control;
}

QString sizeText(quint64 bytes)
{
    return QLocale().formattedDataSize(qint64(bytes));
}

// A negative number means that no estimate exists. Minutes are rounded up, so the time is not
// understated: 60 seconds give 119 / 60 = 1 minute, 61 give 120 / 60 = 2.
QString timeText(int seconds)
{
    if (seconds < 0)
        return frmcopyprogress::tr("time left not known yet");
    if (seconds < 60)
        return seconds == 1 ? frmcopyprogress::tr("about 1 second left")
                            : frmcopyprogress::tr("about %1 seconds left").arg(seconds);
    const int minutes = (seconds + 59) / 60;
    return minutes == 1 ? frmcopyprogress::tr("about 1 minute left")
                        : frmcopyprogress::tr("about %1 minutes left").arg(minutes);
}

} // namespace

frmcopy::frmcopy(const CopyChoices& choices, WindowDialogs& dialogs, QWidget* owner)
    : QDialog(owner)
    , m_dialogs(dialogs)
{
    setObjectName(u"frmcopy"_s);
    setWindowTitle(tr("Copy List and Songs To"));
    build(choices);
}

void frmcopy::build(const CopyChoices& choices)
{
    auto* form = new QFormLayout;

    const QString targetCaption = tr("&Target folder:");
    // The folder is held as file-system bytes and decoded for display; choices() encodes it again.
    // chopped(1) drops the colon from the accessible name.
    m_target = named(new QLineEdit(QFile::decodeName(choices.target)), "copyTarget",
                     targetCaption.chopped(1));
    auto* browseButton = named(new QPushButton(tr("&Browse...")), "copyBrowse", tr("Browse..."));
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(m_target, 1);
    targetRow->addWidget(browseButton);
    // The field of this row is a layout, which cannot be a label's buddy, so the label is made by
    // hand and tied to the line edit for its mnemonic to work.
    auto* targetLabel = new QLabel(targetCaption);
    targetLabel->setBuddy(m_target);
    form->addRow(targetLabel, targetRow);

    m_keepFolders = named(new QRadioButton(tr("&Keep the songs' folders")), "copyKeepFolders",
                          tr("Keep the songs' folders"));
    m_numbered = named(new QRadioButton(tr("One folder, n&umbered in list order")), "copyNumbered",
                       tr("One folder, numbered in list order"));
    // The group makes the two buttons exclude each other whatever widget they end up in; the
    // dialog owns it.
    auto* layouts = new QButtonGroup(this);
    layouts->addButton(m_keepFolders);
    layouts->addButton(m_numbered);
    (choices.layout == CopyLayout::Numbered ? m_numbered : m_keepFolders)->setChecked(true);
    auto* layoutColumn = new QVBoxLayout;
    layoutColumn->addWidget(m_keepFolders);
    layoutColumn->addWidget(m_numbered);
    form->addRow(tr("Songs:"), layoutColumn);

    const QString nameCaption = tr("Playlist &name:");
    m_name = named(new QLineEdit(choices.listName), "copyListName", nameCaption.chopped(1));
    form->addRow(nameCaption, m_name);
    static_cast<QLabel*>(form->labelForField(m_name))->setBuddy(m_name);

    const QString formatCaption = tr("&Format:");
    m_format = named(new QComboBox, "copyFormat", formatCaption.chopped(1));
    // The order must follow the values of CopyListFormat, since the index is cast from the enum
    // here and back to it in choices(). A new format needs its item at the matching place.
    m_format->addItems({tr("M3U (.m3u)"), tr("M3U UTF-8 (.m3u8)"), tr("PLS (.pls)")});
    m_format->setCurrentIndex(int(choices.format));
    form->addRow(formatCaption, m_format);
    static_cast<QLabel*>(form->labelForField(m_format))->setBuddy(m_format);

    const QString separatorCaption = tr("&Separator:");
    m_separator = named(new QComboBox, "copySeparator", separatorCaption.chopped(1));
    // Index 1 has to stay the backslash: choices() tests for it and takes "/" for anything else.
    m_separator->addItems({tr("/ (most players)"), tr("\\ (some portable players)")});
    m_separator->setCurrentIndex(choices.separator == '\\' ? 1 : 0);
    form->addRow(separatorCaption, m_separator);
    static_cast<QLabel*>(form->labelForField(m_separator))->setBuddy(m_separator);

    m_extinf = named(new QCheckBox(tr("Write titles and lengths (#&EXTINF)")), "copyExtinf",
                     tr("Write titles and lengths (#EXTINF)"));
    m_extinf->setChecked(choices.extinf);
    form->addRow(QString(), m_extinf);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // Only the text changes; the button keeps its accept role, so a click still reaches
    // accepted().
    m_ok->setText(tr("Copy"));
    m_ok->setObjectName(u"copyOk"_s);
    m_ok->setAccessibleName(tr("Copy"));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(u"copyCancel"_s);
    cancel->setAccessibleName(cancel->text().remove(u'&'));

    // Setting the layout on the dialog makes it the parent of the widgets built above, which until
    // now had none.
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);

    connect(browseButton, &QPushButton::clicked, this, &frmcopy::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_target, &QLineEdit::textChanged, this, &frmcopy::showOkState);
    // The first text was set before the connection, so the button's state has to be worked out
    // once by hand.
    showOkState();
}

void frmcopy::showOkState()
{
    // Tests only that something other than blanks was typed; whether the folder exists is not
    // looked at here.
    m_ok->setEnabled(!m_target->text().trimmed().isEmpty());
}

// Qt's own folder dialog, shown through the seam so tests can answer it.
void frmcopy::browse()
{
    QFileDialog chooser(this, tr("Target folder"), m_target->text());
    chooser.setObjectName(u"copyTargetChooser"_s);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // On Cancel the typed folder stays as it was. Setting the text emits textChanged, which also
    // brings the OK button up to date.
    if (m_dialogs.execModal(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_target->setText(chooser.selectedFiles().constFirst());
}

CopyChoices frmcopy::choices() const
{
    CopyChoices chosen;
    // Blanks around the folder and the playlist's name are dropped. The name may come out empty,
    // as only the folder is required for OK.
    chosen.target = QFile::encodeName(m_target->text().trimmed());
    chosen.layout = m_numbered->isChecked() ? CopyLayout::Numbered : CopyLayout::KeepFolders;
    chosen.listName = m_name->text().trimmed();
    chosen.format = CopyListFormat(m_format->currentIndex());
    chosen.separator = m_separator->currentIndex() == 1 ? '\\' : '/';
    chosen.extinf = m_extinf->isChecked();
    return chosen;
}

frmcopyprogress::frmcopyprogress(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(u"frmcopyprogress"_s);
    setWindowTitle(tr("Copying List and Songs"));
    m_text = new QLabel(tr("Looking at the songs..."));
    m_text->setObjectName(u"copyProgressText"_s);
    m_bar = named(new QProgressBar, "copyProgressBar", tr("Bytes copied"));
    // A range of 0 to 0 shows a busy bar, as the totals are not known until setTotals() is called.
    m_bar->setRange(0, 0);
    m_cancelButton = named(new QPushButton(tr("Cancel")), "copyProgressCancel", tr("Cancel"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addWidget(m_bar);
    column->addWidget(m_cancelButton, 0, Qt::AlignRight);
    connect(m_cancelButton, &QPushButton::clicked, this, &frmcopyprogress::reject);
}

void frmcopyprogress::setTotals(int songs, quint64 bytes)
{
    m_songs = songs;
    m_bytes = bytes;
    // The bar counts in thousandths because QProgressBar takes int, which a byte count can exceed.
    m_bar->setRange(0, 1000);
    setProgress(0, 0, -1);
}

// Needs setTotals() first, as both totals are 0 before it. With 3,000,000,000 of 4,000,000,000
// bytes done the bar stands at 750; with no bytes to copy it is shown full, which also avoids a
// division by zero.
void frmcopyprogress::setProgress(int songsDone, quint64 bytesDone, int secondsLeft)
{
    m_bar->setValue(m_bytes > 0 ? int(bytesDone * 1000 / m_bytes) : 1000);
    m_text->setText(tr("Songs: %1 of %2\nBytes: %3 of %4\n%5")
                        .arg(songsDone)
                        .arg(m_songs)
                        .arg(sizeText(bytesDone), sizeText(m_bytes), timeText(secondsLeft)));
}

// Cancel and Escape stop the copy; the dialog goes once it has stopped.
void frmcopyprogress::reject()
{
    // QDialog::reject() is not called, so the dialog stays in view while the copy winds down. The
    // button goes grey to show that the request was taken.
    m_cancelButton->setEnabled(false);
    m_text->setText(tr("Cancelling: the file being copied is removed..."));
    // An empty std::function throws when called, and setCancel() may not have been used.
    if (m_cancel)
        m_cancel();
}

DeviceCopyDialogs::DeviceCopyDialogs(WindowDialogs& dialogs, QWidget& owner,
                                     std::function<void(bool)> lock)
    : m_dialogs(dialogs)
    , m_owner(owner)
    , m_lock(std::move(lock))
{
}

DeviceCopyDialogs::~DeviceCopyDialogs()
{
    // The dialog is also a child of m_owner, so this object has to be destroyed before the owner.
    // Deleting a null pointer does nothing.
    delete m_progress;
}

std::optional<CopyChoices> DeviceCopyDialogs::askChoices(const CopyChoices& choices)
{
    frmcopy dialog(choices, m_dialogs, &m_owner);
    // The dialog lives on the stack, so its choices are read out before it goes. Anything but OK
    // gives nullopt, which callers must tell apart from an unchanged set of choices.
    if (m_dialogs.execModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choices();
}

void DeviceCopyDialogs::showProgress(std::function<void()> cancel)
{
    // At most one progress dialog exists at a time; one left from an earlier copy goes first.
    delete m_progress;
    m_progress = new frmcopyprogress(&m_owner);
    // Set before show(), so that the first click on Cancel already has something to call.
    m_progress->setCancel(std::move(cancel));
    m_progress->show();
}

void DeviceCopyDialogs::setTotals(int songs, quint64 bytes)
{
    if (m_progress)
        m_progress->setTotals(songs, bytes);
}

void DeviceCopyDialogs::setProgress(int songsDone, quint64 bytesDone, int secondsLeft)
{
    // Progress that arrives before showProgress() or after hideProgress() is dropped.
    if (m_progress)
        m_progress->setProgress(songsDone, bytesDone, secondsLeft);
}

void DeviceCopyDialogs::hideProgress()
{
    delete m_progress;
    // The null is what the other methods test, and it keeps the next showProgress() or the
    // destructor from deleting the dialog twice.
    m_progress = nullptr;
}

void DeviceCopyDialogs::setListLocked(bool locked)
{
    if (m_lock)
        m_lock(locked);
}
