/*
 * Checks how TagEditing reads, saves and removes the ID3v1 tag of one file, comparing the bytes on
 * disk, the values held for the form and the messages given. A row writes song.mp3 and reads it
 * through loaded(), may then alter the file with change(), and calls save() or removeTag(). init()
 * builds a new environment and new dialogs for each row, so no files or messages carry over. A
 * refused step has to leave the file's bytes as well as the loaded caption, state and fields as
 * they were.
 */
#include "commands/TagEditing.h"
#include "files/GenreTable.h"
#include "files/Id3v1Tag.h"
#include "support/ScriptedDialogs.h"
#include "support/TagFiles.h"
#include "support/TestEnvironment.h"
#include "text/ShownText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace tagfiles;

namespace {

const QString kCaption = u"Cadenzo - ID3 Tag Editor"_s;
// Five null strings, one for each field; QCOMPARE takes them as equal to empty ones.
const QStringList kEmpty(TagEditing::kFields);
// The texts tagBytes() holds by default, in field order. Rows with another title replace the first
// and keep sliced(1), the other four.
const QStringList kRead = {u"A Title"_s, u"An Artist"_s, u"An Album"_s, u"1999"_s, u"A comment"_s};

// The 128 bytes a save writes for `fields` (Latin-1) and `genre`, with the
// track number `track` kept in the comment's last byte.
QByteArray savedTag(const QStringList& fields, quint8 genre, char track = 0)
{
    Id3v1Tag tag;
    // Same order as the fields, so that fields[i] lands in *parts[i]. toLatin1() cannot keep other
    // characters, so this helper suits only texts that Latin-1 can hold.
    QByteArray* parts[] = {&tag.title, &tag.artist, &tag.album, &tag.year, &tag.comment};
    for (int i = 0; i < TagEditing::kFields; ++i)
        *parts[i] = fields[i].toLatin1();
    tag.genre = genre;
    QByteArray bytes = id3v1Bytes(tag);
    // The index is 126, the byte just before the genre: 3 for the marker, 30 each for title,
    // artist and album, 4 for the year, then 29 into the comment. A track of 0 leaves the byte as
    // the comment filled it.
    if (track)
        bytes[3 + 30 + 30 + 30 + 4 + 29] = track;
    return bytes;
}

// Changes the file after the load, the way another program or the user might.
void change(const QString& file, const QString& how)
{
    // An empty `how` matches no branch and leaves the file alone; that is how a row asks for no
    // change.
    if (how == u"read-only"_s) {
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    } else if (how == u"gone"_s) {
        QVERIFY(QFile::remove(file));
    } else if (how == u"folder"_s) {
        // The file has to go first, since a folder cannot be made under a name in use.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    }
}

} // namespace

// The tag editor's work without its window, on files in a private folder:
// what each field shows, what Save and Remove TAG write, and what they say.
class TestTagEditing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadShows_data();
    void loadShows();
    void saveWrites_data();
    void saveWrites();
    void removeWrites_data();
    void removeWrites();
    void captionTellsEachStep_data();
    void captionTellsEachStep();
    void genresOfferedInNameOrder();
    void boxLengths();

private:
    // Set up in init() and released in cleanup(), which QtTest runs around each data row.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    QString song() const { return m_env->workDir() + u"/song.mp3"_s; }
    // An editing of song.mp3 holding `bytes` (null: no such file), read;
    // `entry` false for no entry at all.
    std::unique_ptr<TagEditing> loaded(const QByteArray& bytes, bool entry = true)
    {
        // Only a null array means no file; an empty one that is not null would write an empty
        // file. The file is written even when `entry` is false, so that a row can show it was left
        // untouched.
        if (!bytes.isNull())
            writeFile(song(), bytes);
        auto editing =
            std::make_unique<TagEditing>(*m_dialogs, entry ? QFile::encodeName(song()) : "");
        editing->load();
        return editing;
    }
    QStringList messages() const
    {
        QStringList texts = m_dialogs->messageTexts();
        // The folder is known only at run time, so its path is swapped for a sign that the tables
        // can spell out.
        texts.replaceInStrings(song(), u"@"_s);
        return texts;
    }
};

void TestTagEditing::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestTagEditing::cleanup()
{
    // Reverse order of init(), so that the environment outlasts the dialogs.
    m_dialogs.reset();
    m_env.reset();
}

void TestTagEditing::loadShows_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no such file
    QTest::addColumn<bool>("entry");
    QTest::addColumn<TagEditing::State>("state");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("genre");

    using S = TagEditing::State;
    const QString noTag = kCaption + u" - No Tag Found"_s;
    // With 400 bytes the file is longer than a tag, so the rows without a valid marker test the
    // marker and not the length.
    const QByteArray music = audio(400);
    QTest::newRow("no entry") << QByteArray() << false << S::NoEntry << kCaption << kEmpty << -1;
    QTest::newRow("no tag") << music << true << S::NoTag << noTag << kEmpty << -1;
    // The marker is there, but three bytes cannot hold a 128-byte tag.
    QTest::newRow("shorter than a tag") << "TAG"_ba << true << S::NoTag << noTag << kEmpty << -1;
    // The marker is matched with its case: a full block that starts with small letters counts as
    // no tag.
    QTest::newRow("marker in small letters")
        << music + tagBytes("tag") << true << S::NoTag << noTag << kEmpty << -1;
    // A missing file is shown like one without a tag, and loadShows() checks that no dialog
    // appeared for it.
    QTest::newRow("missing file") << QByteArray() << true << S::NoTag << noTag << kEmpty << -1;
    QTest::newRow("tag") << music + tagBytes() << true << S::TagShown << kCaption << kRead << 17;
    // The padding is not shown: the title is stored as 10 characters and 20 blanks, and only the
    // 10 characters come back.
    QTest::newRow("title filled with blanks")
        << music + tagBytes("TAG", 17, field("Spaced Out", 30, ' ')) << true << S::TagShown
        << kCaption << QStringList{u"Spaced Out"_s} + kRead.sliced(1) << 17;
    // 0xe9 and 0xfc are é and ü in Latin-1; taken as UTF-8 these bytes would be invalid.
    QTest::newRow("Latin-1 title")
        << music + tagBytes("TAG", 17, "Caf\xe9 M\xfcller") << true << S::TagShown << kCaption
        << QStringList{u"Café Müller"_s} + kRead.sliced(1) << 17;
    // Zero is a genre of its own and must not be mistaken for none.
    QTest::newRow("genre 0") << music + tagBytes("TAG", 0) << true << S::TagShown << kCaption
                             << kRead << 0;
    QTest::newRow("genre 100, the last offered")
        << music + tagBytes("TAG", 100) << true << S::TagShown << kCaption << kRead << 100;
    // The offered genres run from 0 to 100. A tag with a higher number still shows its texts, but
    // its genre comes back as -1, the same as none.
    QTest::newRow("genre 101, not offered")
        << music + tagBytes("TAG", 101) << true << S::TagShown << kCaption << kRead << -1;
    QTest::newRow("genre 255") << music + tagBytes("TAG", 255) << true << S::TagShown << kCaption
                               << kRead << -1;
}

void TestTagEditing::loadShows()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, entry);
    QFETCH(TagEditing::State, state);
    auto editing = loaded(file, entry);
    QCOMPARE(editing->state(), state);
    // A file without a tag stays editable, because a save can append one; having no entry is what
    // closes the form.
    QCOMPARE(editing->editable(), state != TagEditing::State::NoEntry);
    QTEST(editing->caption(), "caption");
    QTEST(editing->fields(), "fields");
    QTEST(editing->shownGenre(), "genre");
    QCOMPARE(editing->shownPath(), entry ? song() : QString());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditing::saveWrites_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no such file
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("change"); // made to the file after the load
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QByteArray>("tail");      // the file's last 128 bytes after; null: unchanged
    QTest::addColumn<QStringList>("messages"); // "@" stands for the file's path

    // saveWrites() repeats the length 900 in its checks, so the two have to change together.
    const QByteArray music = audio(900);
    const QByteArray tagged = music + tagBytes("TAG", 3);
    QStringList renamed = kRead;
    renamed[TagEditing::Title] = u"New Title"_s;
    renamed[TagEditing::Comments] = u"Kept track"_s;
    // The comment typed has 10 characters and ends well before byte 126, so the old tag's track
    // number 5 must survive next to the new genre 84.
    QTest::newRow("replaces the tag with the genre chosen")
        << tagged << true << QString() << renamed << 84 << true << savedTag(renamed, 84, 5)
        << QStringList();
    // With -1 chosen, the number from the old tag goes back into the file, here 3.
    QTest::newRow("no genre chosen writes the one read")
        << tagged << true << QString() << renamed << -1 << true << savedTag(renamed, 3, 5)
        << QStringList();
    const QStringList fresh = {u"Fresh"_s, {}, {}, u"2026"_s, {}};
    // Nothing was read and nothing chosen, so the genre byte becomes 255. The tag goes behind the
    // 900 bytes of music.
    QTest::newRow("appended to a file without a tag, no genre")
        << music << true << QString() << fresh << -1 << true << savedTag(fresh, 255)
        << QStringList();
    // ÿ is 0xff, the highest character in Latin-1. The row also chooses genre 0, which has to be
    // written as 0 and not taken for no choice.
    const QStringList latin1 = {u"Café"_s, u"Ærø Ñandú ÿ"_s, {}, {}, {}};
    QTest::newRow("Latin-1 stored as Latin-1") << music << true << QString() << latin1 << 0 << true
                                               << savedTag(latin1, 0) << QStringList();
    // One bad character refuses the whole save: the title, which could be stored, is not written
    // either.
    QTest::newRow("a character beyond Latin-1")
        << tagged << true << QString() << QStringList{u"Fine"_s, {}, {}, {}, u"Costs 5 €"_s} << 84
        << false << QByteArray()
        << QStringList{u"The character \"€\" in the Comments box cannot be stored in an ID3v1 "
                       "tag. Nothing was saved."_s};
    // Two boxes hold a character that cannot be stored. Album comes before Year in field order, so
    // Ω is reported and € is not.
    QTest::newRow("the first such box is named")
        << tagged << true << QString() << QStringList{{}, {}, u"Ω"_s, u"20€"_s, {}} << 84 << false
        << QByteArray()
        << QStringList{u"The character \"Ω\" in the Album box cannot be stored in an ID3v1 tag. "
                       "Nothing was saved."_s};
    // The note takes two UTF-16 units in a QString, and the message has to quote the pair, not
    // half of it.
    QTest::newRow("character beyond the BMP")
        << tagged << true << QString() << QStringList{u"🎵"_s, {}, {}, {}, {}} << 84 << false
        << QByteArray()
        << QStringList{u"The character \"🎵\" in the Title box cannot be stored in an ID3v1 tag. "
                       "Nothing was saved."_s};
    // CI runs as root: the read-only file must be refused all the same.
    QTest::newRow("read-only file")
        << tagged << true << u"read-only"_s << renamed << 84 << false << QByteArray()
        << QStringList{u"Cannot save the ID3v1 tag of @: The file is read-only"_s};
    // saveWrites() skips the comparison of bytes here, since the path no longer leads to a regular
    // file.
    QTest::newRow("now a folder") << tagged << true << u"folder"_s << renamed << 84 << false
                                  << QByteArray()
                                  << QStringList{
                                         u"Cannot save the ID3v1 tag of @: Is a directory"_s};
    // song.mp3 exists, but the editing has no entry for it. The save returns false without a
    // message, and the file must keep its bytes.
    QTest::newRow("no entry") << tagged << false << QString() << renamed << 84 << false
                              << QByteArray() << QStringList();
}

void TestTagEditing::saveWrites()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, entry);
    // This local hides the helper of the same name, which is why the call below is written
    // ::change.
    QFETCH(QString, change);
    QFETCH(QStringList, typed);
    QFETCH(int, chosen);
    QFETCH(bool, saved);
    QFETCH(QByteArray, tail);
    auto editing = loaded(file, entry);
    // Taken before the save, so that a refusal can be shown to change nothing: the fields stay at
    // the loaded texts and do not take over the typed ones.
    const TagEditing::State before = editing->state();
    const QString caption = editing->caption();
    const QStringList fields = editing->fields();
    ::change(song(), change);

    QCOMPARE(editing->save(typed, chosen), saved);

    if (QFileInfo(song()).isFile()) {
        const QByteArray after = readFile(song());
        if (tail.isNull()) {
            QCOMPARE(after, file);
        } else {
            // A replaced tag and an appended one both give 900 + 128 = 1028 bytes. A new tag put
            // behind the old one would give 1156.
            QCOMPARE(after.size(), audio(900).size() + kId3v1Size);
            QCOMPARE(after.first(900), audio(900));
            QCOMPARE(after.last(kId3v1Size), tail);
        }
    }
    QTEST(messages(), "messages");
    if (saved) {
        QCOMPARE(editing->caption(), kCaption + u" - TAG Saved"_s);
        QCOMPARE(editing->state(), TagEditing::State::TagShown);
        QCOMPARE(editing->fields(), typed);
        // This is the genre chosen, not the one written: in the row that keeps genre 3, the file
        // holds 3 while -1 is shown.
        QCOMPARE(editing->shownGenre(), chosen);
    } else {
        QCOMPARE(editing->caption(), caption);
        QCOMPARE(editing->state(), before);
        QCOMPARE(editing->fields(), fields);
    }
}

void TestTagEditing::removeWrites_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("change"); // made to the file after the load
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QByteArray>("after"); // the whole file; null: unchanged
    QTest::addColumn<QStringList>("messages");

    const QByteArray music = audio(1000);
    const QByteArray tagged = music + tagBytes("TAG", 84);
    // The genre byte stays; everything before it becomes zero.
    QTest::newRow("zeroes the tag, keeping the genre")
        << tagged << true << QString() << true << music + QByteArray(127, '\0') + char(84)
        << QStringList();
    // Unlike a save, a removal needs a tag to work on; without one it says so and returns false.
    QTest::newRow("no tag") << music << true << QString() << false << QByteArray()
                            << QStringList{u"The file has no ID3v1 tag"_s};
    QTest::newRow("read-only file")
        << tagged << true << u"read-only"_s << false << QByteArray()
        << QStringList{u"Cannot remove the ID3v1 tag of @: The file is read-only"_s};
    // The tag was there at the load, so the error has to come from the removal going back to the
    // file.
    QTest::newRow("gone") << tagged << true << u"gone"_s << false << QByteArray()
                          << QStringList{
                                 u"Cannot remove the ID3v1 tag of @: No such file or directory"_s};
    QTest::newRow("now a folder") << tagged << true << u"folder"_s << false << QByteArray()
                                  << QStringList{
                                         u"Cannot remove the ID3v1 tag of @: Is a directory"_s};
    QTest::newRow("no entry") << tagged << false << QString() << false << QByteArray()
                              << QStringList();
}

void TestTagEditing::removeWrites()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, entry);
    QFETCH(QString, change);
    QFETCH(bool, removed);
    QFETCH(QByteArray, after);
    auto editing = loaded(file, entry);
    const TagEditing::State before = editing->state();
    const QString caption = editing->caption();
    const QStringList fields = editing->fields();
    ::change(song(), change);

    QCOMPARE(editing->removeTag(), removed);

    // The gone and folder rows have no bytes to compare. A removal does not shorten the file: 1000
    // + 128 bytes stay 1128.
    if (QFileInfo(song()).isFile())
        QCOMPARE(readFile(song()), after.isNull() ? file : after);
    QTEST(messages(), "messages");
    if (removed) {
        QCOMPARE(editing->caption(), kCaption + u" - TAG Removed"_s);
        QCOMPARE(editing->state(), TagEditing::State::Removed);
        QCOMPARE(editing->fields(), kEmpty);
        // No genre is shown after a removal, although its number is still in the file's last byte.
        QCOMPARE(editing->shownGenre(), TagEditing::kNoGenre);
    } else {
        QCOMPARE(editing->caption(), caption);
        QCOMPARE(editing->state(), before);
        QCOMPARE(editing->fields(), fields);
    }
}

void TestTagEditing::captionTellsEachStep_data()
{
    QTest::addColumn<QStringList>(
        "steps"); // "save" (the fields as shown, no genre chosen), "remove"
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tags");  // 128-byte blocks after the music
    QTest::addColumn<int>("genre"); // the file's last byte

    // A save starts its text afresh, so two saves read as one and a save after a removal drops the
    // removal's text. A removal adds its text behind what is already there.
    QTest::newRow("saved twice, said once")
        << QStringList{u"save"_s, u"save"_s} << u" - TAG Saved"_s << 1 << 84;
    QTest::newRow("removed after a save")
        << QStringList{u"save"_s, u"remove"_s} << u" - TAG Saved - TAG Removed"_s << 1 << 84;
    // A second removal writes nothing (the file is read-only by then) and is told again.
    QTest::newRow("removed twice")
        << QStringList{u"remove"_s, u"remove"_s} << u" - TAG Removed - TAG Removed"_s << 1 << 84;
    // The removed tag has no marker, so the save appends a new one behind its
    // zeros; the genre read at the load still answers a save with none chosen.
    QTest::newRow("saved after a removal")
        << QStringList{u"remove"_s, u"save"_s} << u" - TAG Saved"_s << 2 << 84;
}

void TestTagEditing::captionTellsEachStep()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, caption);
    QFETCH(int, tags);
    QFETCH(int, genre);
    const QByteArray music = audio(500);
    auto editing = loaded(music + tagBytes("TAG", 84));
    const QByteArray file = QFile::encodeName(song());
    for (const QString& step : steps) {
        if (step == u"save"_s) {
            // An earlier removal step leaves the file read-only, and a save is refused on such a
            // file.
            QVERIFY(::chmod(file.constData(), 0644) == 0);
            // Passes back the fields as shown, like a user who types nothing. After a removal they
            // are all empty, so the tag appended then has no texts.
            QVERIFY(editing->save(editing->fields(), TagEditing::kNoGenre));
        } else {
            QVERIFY(editing->removeTag());
            // Set after the first removal, which does have to write; a later one that tried to
            // write would be refused and fail the line above.
            QVERIFY(::chmod(file.constData(), 0444) == 0);
        }
    }
    QCOMPARE(editing->caption(), kCaption + caption);
    const QByteArray after = readFile(song());
    // One block gives 500 + 128 = 628 bytes, two give 756.
    QCOMPARE(after.size(), music.size() + tags * kId3v1Size);
    // char may be signed, and a genre above 127 would then come out negative without the cast.
    QCOMPARE(int(quint8(after.back())), genre);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditing::genresOfferedInNameOrder()
{
    const QList<TagEditing::Genre> genres = TagEditing::offeredGenres();
    QCOMPARE(genres.size(), 101);
    QCOMPARE(genres.first().name, u"Acid"_s);
    QCOMPARE(genres.last().name, u"Vocal"_s);
    QSet<int> numbers;
    for (qsizetype i = 0; i < genres.size(); ++i) {
        // Sorting by name must keep each name with its number, since the number is what a tag
        // stores.
        QCOMPARE(genres[i].name, GenreTable::names().at(genres[i].number));
        numbers.insert(genres[i].number);
        // Strictly less, so two names that differ only in case would fail too.
        if (i > 0)
            QVERIFY2(genres[i - 1].name.compare(genres[i].name, Qt::CaseInsensitive) < 0,
                     qPrintable(genres[i - 1].name + u" before "_s + genres[i].name));
    }
    // 101 different numbers with 100 as the highest cover 0 to 100 without a gap, since a position
    // in the name table cannot be negative.
    QCOMPARE(numbers.size(), 101);
    QVERIFY(*std::max_element(numbers.begin(), numbers.end()) == 100);
}

void TestTagEditing::boxLengths()
{
    // These are the widths of the fields in the stored tag, the same ones that savedTag() adds up
    // for its index.
    for (auto field :
         {TagEditing::Title, TagEditing::Artist, TagEditing::Album, TagEditing::Comments})
        QCOMPARE(TagEditing::fieldLength(field), 30);
    QCOMPARE(TagEditing::fieldLength(TagEditing::Year), 4);
}

// Creates no GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestTagEditing)
#include "tst_tagediting.moc"
