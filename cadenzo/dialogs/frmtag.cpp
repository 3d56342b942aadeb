#include "dialogs/frmtag.h"

#include "files/GenreTable.h"
#include "files/Id3v1Tag.h"
#include "files/ResultText.h"
#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/Twips.h"
#include "platform/WindowDialogs.h"
#include "text/NameOrder.h"
#include "text/ShownText.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString caption()
{
    return frmtag::tr("Cadenzo - ID3 Tag Editor");
}

// The genre box offers genres 0 to 100 only.
constexpr int kOfferedGenres = 101;

const char* const kBoxCaptions[] = {
    QT_TRANSLATE_NOOP("frmtag", "Title"), QT_TRANSLATE_NOOP("frmtag", "Artist"),
    QT_TRANSLATE_NOOP("frmtag", "Album"), QT_TRANSLATE_NOOP("frmtag", "Year"),
    QT_TRANSLATE_NOOP("frmtag", "Comments")};

// The first character of `text` that Latin-1 cannot hold; empty when there is none.
QString firstNonLatin1(const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        if (c > 0xFF)
            return QString::fromUcs4(&c, 1);
    }
    return {};
}

} // namespace

void ShowTagEditor(const QByteArray& path, WindowDialogs& dialogs, QWidget* owner)
{
    frmtag dialog(dialogs, path, owner);
    dialog.load();
    centreOnOwner(dialog);
    dialogs.execModal(dialog);
}

frmtag::frmtag(WindowDialogs& dialogs, const QByteArray& path, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dialogs(dialogs)
    , m_path(path)
{
    buildOwnWindow(*this, {"frmtag", caption(), {6150, 3090}, 9.75, {}});
    buildControls();
}

void frmtag::buildControls()
{
    auto* pathLabel = placed(new QLabel(tr("Path:"), this), "Label8", twipRect(480, 120, 495, 255));
    pathLabel->setAlignment(Qt::AlignCenter);
    m_pathBox = placed(new QLineEdit(this), "Text7", twipRect(960, 120, 5055, 375));
    m_pathBox->setEnabled(false);
    m_pathBox->setAccessibleName(tr("Path"));
    pathLabel->setBuddy(m_pathBox);
    // Display only, on the button face; its text in the colour the platform
    // writes on that face, so it stays readable (white there often is not).
    const QPalette platform = QApplication::palette();
    const QColor face = platform.color(QPalette::Active, QPalette::Button);
    QPalette palette = m_pathBox->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(
        QPalette::Disabled, QPalette::Text,
        look::readableOn(face, platform.color(QPalette::Active, QPalette::ButtonText)));
    m_pathBox->setPalette(palette);

    const QRect box(fromTwips(960), 0, fromTwips(3495), fromTwips(375));
    m_boxes = {
        addBox("Text1", "Label1", tr("Title:"), twipRect(480, 600, 495, 375),
               box.translated(0, fromTwips(600)), 30),
        addBox("Text2", "Label2", tr("Artist:"), twipRect(360, 1080, 615, 375),
               box.translated(0, fromTwips(1080)), 30, Qt::AlignCenter),
        addBox("Text3", "Label3", tr("Album:"), twipRect(360, 1560, 615, 375),
               box.translated(0, fromTwips(1560)), 30),
        addBox("Text5", "Label4", tr("Year:"), twipRect(480, 2040, 495, 375),
               twipRect(960, 2040, 1215, 375), 4),
        addBox("Text6", "Label6", tr("Comments:"), twipRect(0, 2520, 975, 375),
               box.translated(0, fromTwips(2520)), 30),
    };

    auto* genreLabel =
        placed(new QLabel(tr("Genre:"), this), "Label5", twipRect(2280, 2040, 615, 375));
    m_genreBox = placed(new QComboBox(this), "Combo1", twipRect(2880, 2040, 1575, 360));
    m_genreBox->setAccessibleName(tr("Genre"));
    m_genreBox->setEnabled(false);
    genreLabel->setBuddy(m_genreBox);

    auto* panel = placed(new QLabel(this), "Label7", twipRect(4560, 600, 1455, 2415));
    look::styleWhiteOnBlack(*panel);
    m_save = addButton("axButton5", tr("Save"), 720);
    m_remove = addButton("axButton4", tr("Remove TAG"), 1560);
    auto* cancel = addButton("axButton3", tr("Cancel"), 2400);

    connect(m_save, &QPushButton::clicked, this, &frmtag::saveTag);
    connect(m_remove, &QPushButton::clicked, this, &frmtag::removeTag);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* frmtag::addBox(const char* name, const char* labelName, const QString& caption,
                          const QRect& labelPlace, const QRect& place, int maxLength,
                          Qt::Alignment labelAlignment)
{
    auto* label = placed(new QLabel(caption, this), labelName, labelPlace);
    label->setAlignment(labelAlignment);
    auto* edit = placed(new QLineEdit(this), name, place);
    edit->setMaxLength(maxLength);
    edit->setEnabled(false);
    edit->setAccessibleName(caption.chopped(1));
    label->setBuddy(edit);
    return edit;
}

QPushButton* frmtag::addButton(const char* name, const QString& caption, int top)
{
    auto* button = placed(new QPushButton(caption, this), name, twipRect(4680, top, 1215, 495));
    button->setFont(look::font(8.25));
    button->setAutoDefault(false);
    look::styleButton(*button, look::kDefaultHighlight, Qt::black);
    return button;
}

void frmtag::load()
{
    // The entry's path and the genre list are shown whatever follows.
    m_pathBox->setText(shownText(m_path));
    fillGenres();
    // No entry: nothing to read, nothing to edit.
    if (m_path.isEmpty()) {
        enableEditing(false);
        m_state = State::NoEntry;
        return;
    }
    // An entry: the fields open for editing, and its tag is read.
    enableEditing(true);
    const Id3v1Read read = ReadId3v1Tag(m_path);
    // A file without a tag says so in the caption.
    if (!read.found) {
        setWindowTitle(caption() + tr(" - No Tag Found"));
        m_state = State::NoTag;
        return;
    }
    // A tag found fills the fields.
    showTag(read.tag);
    m_state = State::TagShown;
}

void frmtag::fillGenres()
{
    // In the order of the name lists and of Sort, so a position is not a genre number.
    const QStringList byNumber = GenreTable::names();
    QList<QByteArray> names;
    for (int number = 0; number < kOfferedGenres; ++number)
        names.append(byNumber[number].toLatin1());
    NameOrder().sort(names);
    m_genreBox->clear();
    for (const QByteArray& name : names)
        m_genreBox->addItem(QString::fromLatin1(name),
                            int(byNumber.indexOf(QString::fromLatin1(name))));
    m_genreBox->setCurrentIndex(-1);
}

void frmtag::enableEditing(bool enabled)
{
    for (QLineEdit* box : m_boxes)
        box->setEnabled(enabled);
    m_genreBox->setEnabled(enabled);
    m_save->setEnabled(enabled);
    m_remove->setEnabled(enabled);
}

void frmtag::showTag(const Id3v1Tag& tag)
{
    // Latin-1, as the tag libraries read ID3v1 text.
    const QByteArray* fields[] = {&tag.title, &tag.artist, &tag.album, &tag.year, &tag.comment};
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(QString::fromLatin1(Id3v1FieldText(*fields[i])));
    m_genre = tag.genre;
    showGenre(tag.genre);
}

void frmtag::showGenre(int number)
{
    // A genre the box does not offer (101 to 255) shows nothing.
    m_genreBox->setCurrentIndex(number < kOfferedGenres ? m_genreBox->findData(number) : -1);
}

void frmtag::emptyBoxes()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
    m_genreBox->setCurrentIndex(-1);
}

void frmtag::removeTag()
{
    // The zeros already stand after a removal; there is nothing to write again.
    if (m_state != State::Removed) {
        const Id3v1Change removed = RemoveId3v1Tag(m_path);
        if (!removed) {
            sayFailure(removed, tr("remove"));
            return;
        }
    }
    emptyBoxes();
    setWindowTitle(windowTitle() + tr(" - TAG Removed"));
    m_state = State::Removed;
}

void frmtag::saveTag()
{
    Id3v1Tag tag;
    if (!readTyped(tag))
        return;
    const Id3v1Change saved = WriteId3v1Tag(m_path, tag);
    if (!saved) {
        sayFailure(saved, tr("save"));
        return;
    }
    m_genre = tag.genre;
    // The file has the saved tag now, whatever the load found.
    setWindowTitle(caption() + tr(" - TAG Saved"));
    m_state = State::TagShown;
}

// The typed fields in Latin-1, and the chosen genre (else the one read); false,
// with a message, when a box holds a character Latin-1 cannot hold.
bool frmtag::readTyped(Id3v1Tag& tag)
{
    QByteArray* fields[] = {&tag.title, &tag.artist, &tag.album, &tag.year, &tag.comment};
    for (int i = 0; i < m_boxes.size(); ++i) {
        const QString text = m_boxes[i]->text();
        if (const QString bad = firstNonLatin1(text); !bad.isEmpty()) {
            showMessage(m_dialogs,
                        tr("The character \"%1\" in the %2 box cannot be stored in an ID3v1 tag. "
                           "Nothing was saved.")
                            .arg(bad, tr(kBoxCaptions[i])),
                        MessageIcon::Exclamation);
            return false;
        }
        *fields[i] = text.toLatin1();
    }
    const int chosen = m_genreBox->currentIndex();
    tag.genre = quint8(chosen >= 0 ? m_genreBox->itemData(chosen).toInt() : m_genre);
    return true;
}

void frmtag::sayFailure(const Id3v1Change& change, const QString& action)
{
    const QString text = change.noTag ? resultText(change)
                                      : tr("Cannot %1 the ID3v1 tag of %2: %3")
                                            .arg(action, shownText(m_path), resultText(change));
    showMessage(m_dialogs, text, MessageIcon::Exclamation);
}
