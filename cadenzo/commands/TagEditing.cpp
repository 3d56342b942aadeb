#include "commands/TagEditing.h"

#include "files/GenreTable.h"
#include "files/Id3v1Tag.h"
#include "files/ResultText.h"
#include "seams/Dialogs.h"
#include "text/NameOrder.h"
#include "text/ShownText.h"

namespace {

// The genre box offers genres 0 to 100 only.
constexpr int kOfferedGenres = 101;

const char* const kFieldNames[] = {
    QT_TRANSLATE_NOOP("TagEditing", "Title"), QT_TRANSLATE_NOOP("TagEditing", "Artist"),
    QT_TRANSLATE_NOOP("TagEditing", "Album"), QT_TRANSLATE_NOOP("TagEditing", "Year"),
    QT_TRANSLATE_NOOP("TagEditing", "Comments")};

QString editorCaption()
{
    return TagEditing::tr("Cadenzo - ID3 Tag Editor");
}

// The first character of `text` that Latin-1 cannot hold; empty when there is none.
QString firstNonLatin1(const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        if (c > 0xFF)
            return QString::fromUcs4(&c, 1);
    }
    return {};
}

QList<QByteArray*> textFields(Id3v1Tag& tag)
{
    return {&tag.title, &tag.artist, &tag.album, &tag.year, &tag.comment};
}

// A genre the box does not offer (101 to 255) shows nothing.
int shownGenreOf(int number)
{
    return number < kOfferedGenres ? number : TagEditing::kNoGenre;
}

} // namespace

TagEditing::TagEditing(Dialogs& dialogs, const QByteArray& path)
    : m_dialogs(dialogs)
    , m_path(path)
    , m_caption(editorCaption())
    , m_fields(kFields)
{
}

void TagEditing::load()
{
    // No entry: nothing to read, nothing to edit.
    if (m_path.isEmpty()) {
        m_state = State::NoEntry;
        return;
    }
    Id3v1Read read = ReadId3v1Tag(m_path);
    // A file without a tag says so in the caption.
    if (!read.found) {
        m_caption = editorCaption() + tr(" - No Tag Found");
        m_state = State::NoTag;
        return;
    }
    // Latin-1, as the tag libraries read ID3v1 text.
    const QList<QByteArray*> fields = textFields(read.tag);
    for (int i = 0; i < kFields; ++i)
        m_fields[i] = QString::fromLatin1(Id3v1FieldText(*fields[i]));
    m_genre = read.tag.genre;
    m_shownGenre = shownGenreOf(read.tag.genre);
    m_state = State::TagShown;
}

QString TagEditing::shownPath() const
{
    return shownText(m_path);
}

QList<TagEditing::Genre> TagEditing::offeredGenres()
{
    // In the order of the name lists and of Sort, so a position is not a genre number.
    const QStringList byNumber = GenreTable::names();
    QList<QByteArray> names;
    for (int number = 0; number < kOfferedGenres; ++number)
        names.append(byNumber[number].toLatin1());
    NameOrder().sort(names);
    QList<Genre> genres;
    for (const QByteArray& name : names)
        genres.append(
            {QString::fromLatin1(name), int(byNumber.indexOf(QString::fromLatin1(name)))});
    return genres;
}

int TagEditing::fieldLength(Field field)
{
    return field == Year ? 4 : 30;
}

bool TagEditing::save(const QStringList& typed, int chosen)
{
    if (!editable())
        return false;
    Id3v1Tag tag;
    if (!readTyped(typed, chosen, tag))
        return false;
    const Id3v1Change saved = WriteId3v1Tag(m_path, tag);
    if (!saved) {
        sayFailure(saved, tr("save"));
        return false;
    }
    m_genre = tag.genre;
    m_fields = typed;
    m_shownGenre = chosen;
    // The file has the saved tag now, whatever the load found.
    m_caption = editorCaption() + tr(" - TAG Saved");
    m_state = State::TagShown;
    return true;
}

bool TagEditing::removeTag()
{
    if (!editable())
        return false;
    // The zeros already stand after a removal; there is nothing to write again.
    if (m_state != State::Removed) {
        const Id3v1Change removed = RemoveId3v1Tag(m_path);
        if (!removed) {
            sayFailure(removed, tr("remove"));
            return false;
        }
    }
    m_fields = QStringList(kFields);
    m_shownGenre = kNoGenre;
    m_caption += tr(" - TAG Removed");
    m_state = State::Removed;
    return true;
}

// The typed fields in Latin-1, and the chosen genre (else the one read); false,
// with a message, when a field holds a character Latin-1 cannot hold.
bool TagEditing::readTyped(const QStringList& typed, int chosen, Id3v1Tag& tag)
{
    const QList<QByteArray*> fields = textFields(tag);
    for (int i = 0; i < kFields; ++i) {
        const QString text = typed.value(i);
        if (const QString bad = firstNonLatin1(text); !bad.isEmpty()) {
            showMessage(m_dialogs,
                        tr("The character \"%1\" in the %2 box cannot be stored in an ID3v1 tag. "
                           "Nothing was saved.")
                            .arg(bad, tr(kFieldNames[i])),
                        MessageIcon::Exclamation);
            return false;
        }
        *fields[i] = text.toLatin1();
    }
    tag.genre = quint8(chosen != kNoGenre ? chosen : m_genre);
    return true;
}

void TagEditing::sayFailure(const Id3v1Change& change, const QString& action)
{
    const QString text = change.noTag ? resultText(change)
                                      : tr("Cannot %1 the ID3v1 tag of %2: %3")
                                            .arg(action, shownText(m_path), resultText(change));
    showMessage(m_dialogs, text, MessageIcon::Exclamation);
}
