/*
 * Puts one file's tag into an editing window and passes the user's changes on. The tag data lives
 * in a TagEditing, either supplied by the caller or made and owned by the window. showEditing
 * copies its state into the controls and decides whether they can be used. saveTag and removeTag
 * leave the work to it and refresh the window when it reports success.
 */
#include "dialogs/frmtag.h"

#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/Twips.h"
#include "platform/WindowDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void ShowTagEditor(TagEditing& editing, WindowDialogs& dialogs, QWidget* owner)
{
    frmtag dialog(editing, owner);
    centreOnOwner(dialog);
    dialogs.execModal(dialog);
}

void ShowTagEditor(const QByteArray& path, WindowDialogs& dialogs, QWidget* owner)
{
    TagEditing editing(dialogs, path);
    // The read comes before the window is built, because the constructor shows whatever the
    // editing holds by then.
    editing.load();
    ShowTagEditor(editing, dialogs, owner);
}

TagEditorDialog::TagEditorDialog(WindowDialogs& dialogs, QWidget& owner)
    : m_dialogs(dialogs)
    , m_owner(owner)
{
}

void TagEditorDialog::show(TagEditing& editing)
{
    ShowTagEditor(editing, m_dialogs, &m_owner);
}

// These flags give a title bar without a close button, leaving Cancel and Escape to dismiss the
// window.
frmtag::frmtag(TagEditing& editing, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_editing(editing)
{
    build();
}

frmtag::frmtag(WindowDialogs& dialogs, const QByteArray& path, QWidget* owner)
    : frmtag(std::make_unique<TagEditing>(dialogs, path), owner)
{
}

// m_ownEditing has to stay declared ahead of m_editing: members are initialised in declaration
// order, and the reference is bound to the object that the pointer owns.
frmtag::frmtag(std::unique_ptr<TagEditing> editing, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ownEditing(std::move(editing))
    , m_editing(*m_ownEditing)
{
    build();
}

void frmtag::build()
{
    buildOwnWindow(*this, {"frmtag", m_editing.caption(), {6150, 3090}, 9.75, {}});
    buildControls();
    showEditing();
}

frmtag::~frmtag() = default;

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

    // Shared shape of the wide boxes, moved down to each row. Year is narrower to make room for
    // the genre box, which ends at the same right edge: 2880 + 1575 = 960 + 3495 = 4455.
    const QRect box(fromTwips(960), 0, fromTwips(3495), fromTwips(375));
    // Position matters: showEditing fills box i from field i, and saveTag sends the texts in this
    // order, so swapping two rows here would swap their values in the tag.
    m_boxes = {
        addBox("Text1", "Label1", tr("Title:"), twipRect(480, 600, 495, 375),
               box.translated(0, fromTwips(600)), TagEditing::Title),
        addBox("Text2", "Label2", tr("Artist:"), twipRect(360, 1080, 615, 375),
               box.translated(0, fromTwips(1080)), TagEditing::Artist, Qt::AlignCenter),
        addBox("Text3", "Label3", tr("Album:"), twipRect(360, 1560, 615, 375),
               box.translated(0, fromTwips(1560)), TagEditing::Album),
        addBox("Text5", "Label4", tr("Year:"), twipRect(480, 2040, 495, 375),
               twipRect(960, 2040, 1215, 375), TagEditing::Year),
        addBox("Text6", "Label6", tr("Comments:"), twipRect(0, 2520, 975, 375),
               box.translated(0, fromTwips(2520)), TagEditing::Comments),
    };

    auto* genreLabel =
        placed(new QLabel(tr("Genre:"), this), "Label5", twipRect(2280, 2040, 615, 375));
    m_genreBox = placed(new QComboBox(this), "Combo1", twipRect(2880, 2040, 1575, 360));
    m_genreBox->setAccessibleName(tr("Genre"));
    m_genreBox->setEnabled(false);
    genreLabel->setBuddy(m_genreBox);
    fillGenres();

    // Made before the buttons so that it lies behind them. It leaves 120 twips around their
    // column, for example 4680 - 4560 on the left and 3015 - 2895 at the bottom.
    auto* panel = placed(new QLabel(this), "Label7", twipRect(4560, 600, 1455, 2415));
    look::styleWhiteOnBlack(*panel);
    m_save = addButton("axButton5", tr("Save"), 720);
    m_remove = addButton("axButton4", tr("Remove TAG"), 1560);
    auto* cancel = addButton("axButton3", tr("Cancel"), 2400);

    connect(m_save, &QPushButton::clicked, this, &frmtag::saveTag);
    connect(m_remove, &QPushButton::clicked, this, &frmtag::removeTag);
    // showEditing never disables Cancel, so the window can be left even when the tag is not
    // editable. Typed text is then dropped.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* frmtag::addBox(const char* name, const char* labelName, const QString& caption,
                          const QRect& labelPlace, const QRect& place, TagEditing::Field field,
                          Qt::Alignment labelAlignment)
{
    auto* label = placed(new QLabel(caption, this), labelName, labelPlace);
    label->setAlignment(labelAlignment);
    auto* edit = placed(new QLineEdit(this), name, place);
    // The limit stops typing and also cuts longer text that showEditing sets.
    edit->setMaxLength(TagEditing::fieldLength(field));
    edit->setEnabled(false);
    // Drops the colon, "Title:" to "Title", so a translated caption has to end in exactly one such
    // character.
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
    m_editing.load();
    showEditing();
}

void frmtag::fillGenres()
{
    for (const TagEditing::Genre& genre : TagEditing::offeredGenres())
        m_genreBox->addItem(genre.name, genre.number);
    // Adding the first item to an empty combo box selects it, so the choice is cleared here.
    m_genreBox->setCurrentIndex(-1);
}

void frmtag::showEditing()
{
    setWindowTitle(m_editing.caption());
    m_pathBox->setText(m_editing.shownPath());
    const bool editable = m_editing.editable();
    for (int i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->setText(m_editing.fields().value(i));
        m_boxes[i]->setEnabled(editable);
    }
    const int genre = m_editing.shownGenre();
    // findData also gives -1 for a genre that is not in the list, which leaves the box blank.
    m_genreBox->setCurrentIndex(genre == TagEditing::kNoGenre ? -1 : m_genreBox->findData(genre));
    for (QWidget* control : {static_cast<QWidget*>(m_genreBox), static_cast<QWidget*>(m_save),
                             static_cast<QWidget*>(m_remove)})
        control->setEnabled(editable);
}

void frmtag::removeTag()
{
    if (m_editing.removeTag())
        showEditing();
}

void frmtag::saveTag()
{
    QStringList typed;
    for (const QLineEdit* box : m_boxes)
        typed.append(box->text());
    // The index is only a list position; the genre number comes from the item data. A blank box
    // has index -1 and is sent as kNoGenre.
    const int chosen = m_genreBox->currentIndex();
    // On false nothing is refreshed, so the typed text stays in the boxes for another try.
    if (m_editing.save(typed,
                       chosen >= 0 ? m_genreBox->itemData(chosen).toInt() : TagEditing::kNoGenre))
        showEditing();
}
