/*
 * Writes small music files, opens the tag editor on them, types and clicks, and then compares the
 * file byte by byte along with the caption, the state and the messages. The caption records what
 * happened by growing suffixes, and a failed action leaves caption, state and fields as they were.
 * openEditor() covers the plain cases; the tests of ShowTagEditor, which returns only after the
 * editor closes, act from inside a handler set beforehand. init() gives each test and data row a
 * new folder and new recorded dialogs.
 */
#include "dialogs/frmtag.h"
#include "files/GenreTable.h"
#include "files/Id3v1Tag.h"
#include "support/Contrast.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TagFiles.h"
#include "support/TestEnvironment.h"
#include "text/ShownText.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace tagfiles;

namespace {

const QString kCaption = u"Cadenzo - ID3 Tag Editor"_s;
// The five boxes the user can type in. Text7 is left out because it shows the path and stays
// disabled.
const char* const kBoxes[] = {"Text1", "Text2", "Text3", "Text5", "Text6"};

QString boxText(const QWidget& dialog, const char* name)
{
    return control<QLineEdit>(dialog, name)->text();
}

QComboBox& genreBox(const QWidget& dialog)
{
    return *control<QComboBox>(dialog, "Combo1");
}

// Types into a box the way a user does, after emptying it.
void retype(const QWidget& dialog, const char* name, const QString& text)
{
    // Uses key events instead of setText(), so the box handles the text as input from a user, its
    // length limit included.
    auto* box = control<QLineEdit>(dialog, name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // Key by key with its text, so letters beyond ASCII are typed as well.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The tag editor through its own controls, on files in a private folder, with
// its messages recorded by the scripted double.
class TestTagEditor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorLooksAsDesigned_data();
    void editorLooksAsDesigned();
    void loadStates_data();
    void loadStates();
    void genreShownByName_data();
    void genreShownByName();
    void genreBoxListsOfferedNamesInOrder();
    void fieldsShowWithoutPadding();
    void boxesKeepTheirLimitsWhileTyping();
    void removeTagZeroesTheTag();
    void removeTagTwiceWritesOnce();
    void removeTagWithoutTagWritesNothing();
    void removeTagFailureSaysSo_data();
    void removeTagFailureSaysSo();
    void saveReplacesTheTag();
    void saveAppendsToFileWithoutTag();
    void latin1BothWays();
    void saveRefusesWhatLatin1CannotHold();
    void saveOnReadOnlyFileSaysSo();
    void cancelWritesNothing();
    void longEntryIsShownCut();
    void pathBoxIsReadable();
    void centredOnItsOwner_data();
    void centredOnItsOwner();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    // Builds the name only; the file need not exist, which the tests with a missing file rely on.
    QString path(const char* name) const
    {
        return m_env->workDir() + u'/' + QLatin1StringView(name);
    }
    // A loaded, shown editor for `file` in the work folder; `name` empty for no entry.
    std::unique_ptr<frmtag> openEditor(const char* name)
    {
        // An empty name must give an empty entry, since path("") would name the work folder
        // itself.
        const QByteArray bytes = *name ? QFile::encodeName(path(name)) : QByteArray();
        auto dialog = std::make_unique<frmtag>(*m_dialogs, bytes, nullptr);
        dialog->load();
        dialog->show();
        return dialog;
    }
};

void TestTagEditor::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestTagEditor::cleanup()
{
    // An answer left over means that a dialog the test prepared for never opened, so this fails
    // the test even if its own checks passed.
    QCOMPARE(m_dialogs->unusedAnswers(), 0);
    m_env.reset();
}

void TestTagEditor::editorLooksAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // of a label or button; the accessible name of a box
    QTest::addColumn<QRect>("place");     // pixels: twips / 15
    QTest::addColumn<int>("limit");       // of a box; 32767 is Qt's "no limit"
    QTest::addColumn<int>("align");       // of a label's text

    // The alignment is 0 here because it is checked for labels only; the limit matters for line
    // edits only.
    auto row = [](const char* name, const QString& caption, QRect place, int limit = 32767) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << place << limit << 0;
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    auto label = [](const char* name, const QString& caption, QRect place, Qt::Alignment align) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << place << 32767 << int(align);
    };
    label("Label8", u"Path:"_s, {32, 8, 33, 17}, Qt::AlignCenter);
    row("Text7", u"Path"_s, {64, 8, 337, 25});
    label("Label1", u"Title:"_s, {32, 40, 33, 25}, left);
    row("Text1", u"Title"_s, {64, 40, 233, 25}, 30);
    label("Label2", u"Artist:"_s, {24, 72, 41, 25}, Qt::AlignCenter);
    row("Text2", u"Artist"_s, {64, 72, 233, 25}, 30);
    label("Label3", u"Album:"_s, {24, 104, 41, 25}, left);
    row("Text3", u"Album"_s, {64, 104, 233, 25}, 30);
    label("Label4", u"Year:"_s, {32, 136, 33, 25}, left);
    row("Text5", u"Year"_s, {64, 136, 81, 25}, 4);
    label("Label5", u"Genre:"_s, {152, 136, 41, 25}, left);
    row("Combo1", u"Genre"_s, {192, 136, 105, 24});
    label("Label6", u"Comments:"_s, {0, 168, 65, 25}, left);
    row("Text6", u"Comments"_s, {64, 168, 233, 25}, 30);
    // An empty label that forms the area around the three buttons: it spans 304 to 400 across and
    // 40 to 200 down, and all of them lie inside.
    label("Label7", QString(), {304, 40, 97, 161}, left);
    row("axButton5", u"Save"_s, {312, 48, 81, 33});
    row("axButton4", u"Remove TAG"_s, {312, 104, 81, 33});
    row("axButton3", u"Cancel"_s, {312, 160, 81, 33});
}

void TestTagEditor::editorLooksAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, limit);
    // Opened without an entry, since places, captions and limits do not depend on a file.
    auto dialog = openEditor("");
    QCOMPARE(dialog->size(), QSize(410, 206));
    // The editor can be left only through its own controls or the keyboard: the frame offers no
    // close, minimise or maximise button.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));

    QWidget* widget = control(*dialog, name.toLatin1().constData());
    QVERIFY(widget);
    // QTEST compares with the column of that name in the current row, so no QFETCH is needed for
    // it.
    QTEST(widget->geometry(), "place");
    // Each kind of control carries its caption elsewhere. A label has it as text, a box as
    // accessible name, and a button as both: the two are joined and compared with the caption
    // written twice, such as "SaveSave".
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QTEST(int(label->alignment()), "align");
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text() + button->accessibleName(), caption + caption);
    else
        QCOMPARE(widget->accessibleName(), caption);
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(box->maxLength(), limit);
}

void TestTagEditor::loadStates_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QString>("name");    // empty: nothing selected
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("title");
    QTest::addColumn<frmtag::State>("state");

    const QString noTag = kCaption + u" - No Tag Found"_s;
    // A null byte array means that no file is written. It differs from an empty one, which would
    // make a file of no bytes.
    QTest::newRow("no entry") << QByteArray() << QString() << kCaption << false << QString()
                              << frmtag::State::NoEntry;
    QTest::newRow("no tag") << audio(400) << u"song.mp3"_s << noTag << true << QString()
                            << frmtag::State::NoTag;
    // Three bytes hold the marker but not the 128 a tag takes up, so this counts as no tag and not
    // as an error.
    QTest::newRow("shorter than a tag")
        << "TAG"_ba << u"song.mp3"_s << noTag << true << QString() << frmtag::State::NoTag;
    // A missing file loads like one without a tag, with its boxes enabled and no message; the
    // failure shows only when something is written.
    QTest::newRow("missing file") << QByteArray() << u"gone.mp3"_s << noTag << true << QString()
                                  << frmtag::State::NoTag;
    QTest::newRow("tag shown") << audio(400) + tagBytes() << u"song.mp3"_s << kCaption << true
                               << u"A Title"_s << frmtag::State::TagShown;
}

void TestTagEditor::loadStates()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    if (!file.isNull())
        writeFile(path("song.mp3"), file);

    auto dialog = openEditor(name.toLatin1().constData());
    QTEST(dialog->windowTitle(), "caption");
    QTEST(dialog->state(), "state");
    QCOMPARE(boxText(*dialog, "Text7"),
             name.isEmpty() ? QString() : path(name.toLatin1().constData()));
    QTEST(boxText(*dialog, "Text1"), "title");
    for (const char* box : kBoxes)
        QCOMPARE(control(*dialog, box)->isEnabled(), enabled);
    // The genre box, Save and Remove TAG follow the same switch as the text boxes.
    for (const char* other : {"Combo1", "axButton5", "axButton4"})
        QCOMPARE(control(*dialog, other)->isEnabled(), enabled);
    // Cancel works in all states, or an editor without an entry could not be closed by a button.
    QVERIFY(control(*dialog, "axButton3")->isEnabled());
    QVERIFY(!control(*dialog, "Text7")->isEnabled());
    // The genres are filled in even when there is no entry.
    QCOMPARE(genreBox(*dialog).count(), 101);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditor::genreShownByName_data()
{
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << 0 << u"Blues"_s;
    QTest::newRow("84") << 84 << u"Bebob"_s;
    QTest::newRow("100") << 100 << u"Speech"_s;
    // Names are offered for the codes 0 to 100. A higher code is valid in a file but shows as no
    // choice.
    QTest::newRow("101, not offered") << 101 << QString();
    QTest::newRow("255") << 255 << QString();
}

void TestTagEditor::genreShownByName()
{
    QFETCH(int, genre);
    writeFile(path("song.mp3"), audio(200) + tagBytes("TAG", quint8(genre)));
    auto dialog = openEditor("song.mp3");
    QTEST(genreBox(*dialog).currentText(), "shown");
    // The index is checked besides the text, because an item with an empty name would show the
    // same text as no choice at all.
    QCOMPARE(genreBox(*dialog).currentIndex() >= 0, genre <= 100);
}

void TestTagEditor::genreBoxListsOfferedNamesInOrder()
{
    // The tag holds genre 101 so that the test also notices if loading an unlisted code added an
    // item to the box.
    writeFile(path("song.mp3"), audio(200) + tagBytes("TAG", 101));
    auto dialog = openEditor("song.mp3");
    QStringList listed;
    for (int i = 0; i < genreBox(*dialog).count(); ++i)
        listed.append(genreBox(*dialog).itemText(i));

    QCOMPARE(listed.size(), 101);
    const QStringList offered = GenreTable::names().first(101);
    // Sets leave the order out of account: this checks which names are there, and the loop below
    // checks how they are sorted.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()),
             QSet<QString>(offered.begin(), offered.end()));
    QCOMPARE(listed.first(), u"Acid"_s);
    QCOMPARE(listed.last(), u"Vocal"_s);
    // Strictly smaller also rules out a name that is listed twice. Compared by character code, the
    // capital R of AlternRock would come before the small a of Alternative; ignoring case puts it
    // after.
    for (qsizetype i = 1; i < listed.size(); ++i)
        QVERIFY2(listed[i - 1].compare(listed[i], Qt::CaseInsensitive) < 0,
                 qPrintable(listed[i - 1] + u" before "_s + listed[i]));
    // Letter case does not decide the order.
    QCOMPARE(listed.indexOf(u"AlternRock"_s), listed.indexOf(u"Alternative"_s) + 1);
}

// The file is a bare tag of 128 bytes with no audio before it, the smallest file that can hold
// one. "Spaced Out" has 10 characters, so 20 blanks must be taken off.
void TestTagEditor::fieldsShowWithoutPadding()
{
    // The title filled up with blanks, the artist with blanks, the others with zero bytes.
    writeFile(path("song.mp3"), tagBytes("TAG", 17, field("Spaced Out", 30, ' ')));
    auto dialog = openEditor("song.mp3");
    QCOMPARE(boxText(*dialog, "Text1"), u"Spaced Out"_s);
    QCOMPARE(boxText(*dialog, "Text2"), u"An Artist"_s);
    QCOMPARE(boxText(*dialog, "Text3"), u"An Album"_s);
    QCOMPARE(boxText(*dialog, "Text5"), u"1999"_s);
    QCOMPARE(boxText(*dialog, "Text6"), u"A comment"_s);
}

void TestTagEditor::boxesKeepTheirLimitsWhileTyping()
{
    writeFile(path("song.mp3"), audio(200));
    auto dialog = openEditor("song.mp3");
    // 36 characters, more than any box takes: the first 30 stay in the text boxes and the first 4
    // in the year.
    const QString typed = u"abcdefghijklmnopqrstuvwxyz0123456789"_s;
    for (const char* box : kBoxes)
        retype(*dialog, box, typed);
    for (const char* box : {"Text1", "Text2", "Text3", "Text6"})
        QCOMPARE(boxText(*dialog, box), typed.left(30));
    QCOMPARE(boxText(*dialog, "Text5"), u"abcd"_s);
}

void TestTagEditor::removeTagZeroesTheTag()
{
    const QByteArray music = audio(1000);
    writeFile(path("song.mp3"), music + tagBytes("TAG", 84));
    auto dialog = openEditor("song.mp3");
    click(*dialog, "axButton4");

    // The tag is cleared in place and the file keeps its length. Of the 128 bytes the first 127
    // become zero, marker included, while the last one, the genre, keeps its value 84.
    QCOMPARE(readFile(path("song.mp3")), music + QByteArray(127, '\0') + char(84));
    QCOMPARE(dialog->windowTitle(), kCaption + u" - TAG Removed"_s);
    QCOMPARE(dialog->state(), frmtag::State::Removed);
    for (const char* box : kBoxes) {
        QCOMPARE(boxText(*dialog, box), QString());
        // The boxes are emptied but stay enabled, so a new tag can be typed and saved at once.
        QVERIFY(control(*dialog, box)->isEnabled());
    }
    QCOMPARE(genreBox(*dialog).currentText(), QString());
    QVERIFY(control(*dialog, "axButton4")->isEnabled());
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditor::removeTagTwiceWritesOnce()
{
    const QByteArray music = audio(1000);
    writeFile(path("song.mp3"), music + tagBytes());
    auto dialog = openEditor("song.mp3");
    click(*dialog, "axButton4");
    const QByteArray removed = readFile(path("song.mp3"));
    // Read-only now, so a second write could not go unnoticed.
    QVERIFY(::chmod(QFile::encodeName(path("song.mp3")).constData(), 0444) == 0);
    click(*dialog, "axButton4");

    // The second click writes nothing and shows no message, yet the caption gets its suffix again.
    // Saving twice behaves differently and names the save once.
    QCOMPARE(dialog->windowTitle(), kCaption + u" - TAG Removed - TAG Removed"_s);
    QCOMPARE(readFile(path("song.mp3")), removed);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditor::removeTagWithoutTagWritesNothing()
{
    const QByteArray music = audio(1000);
    writeFile(path("song.mp3"), music);
    auto dialog = openEditor("song.mp3");
    // Text typed before the click has to survive, since nothing was removed and the user may still
    // want to save it.
    retype(*dialog, "Text1", u"Typed"_s);
    click(*dialog, "axButton4");

    QCOMPARE(readFile(path("song.mp3")), music);
    QCOMPARE(dialog->windowTitle(), kCaption + u" - No Tag Found"_s);
    QCOMPARE(boxText(*dialog, "Text1"), u"Typed"_s);
    const QList<MessageRequest> messages = m_dialogs->messages();
    QCOMPARE(messages.size(), 1);
    // The user is told, because a click that changes neither file nor caption would otherwise seem
    // to be lost.
    QCOMPARE(messages[0].text, u"The file has no ID3v1 tag"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[0].caption, u"Cadenzo"_s);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
}

void TestTagEditor::removeTagFailureSaysSo_data()
{
    QTest::addColumn<QString>("change"); // what happens to the file after the load
    QTest::addColumn<QString>("reason");
    // CI runs as root: the read-only file must be refused all the same.
    QTest::newRow("read-only") << u"read-only"_s << u"The file is read-only"_s;
    QTest::newRow("gone") << u"gone"_s << u"No such file or directory"_s;
    QTest::newRow("now a folder") << u"folder"_s << u"Is a directory"_s;
}

void TestTagEditor::removeTagFailureSaysSo()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    const QString file = path("song.mp3");
    writeFile(file, audio(1000) + tagBytes());
    // The editor must load before the file is changed, so that it shows a tag and the failure
    // comes from the removal.
    auto dialog = openEditor("song.mp3");
    // Both "gone" and "folder" start by deleting the file; the second then puts a folder in its
    // place under the same name.
    if (change == u"read-only"_s)
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
    else
        QVERIFY(QFile::remove(file));
    if (change == u"folder"_s)
        QVERIFY(QDir().mkdir(file));
    // Only an ordinary file is read. For the other two rows there are no bytes to compare, and the
    // check after the click is skipped as well.
    const QByteArray before = QFileInfo(file).isFile() ? readFile(file) : QByteArray();
    click(*dialog, "axButton4");

    if (QFileInfo(file).isFile())
        QCOMPARE(readFile(file), before);
    // The fields are cleared only after a successful write, so after a failure the editor still
    // shows the tag that is in the file.
    QCOMPARE(dialog->windowTitle(), kCaption);
    QCOMPARE(dialog->state(), frmtag::State::TagShown);
    QCOMPARE(boxText(*dialog, "Text1"), u"A Title"_s);
    QCOMPARE(genreBox(*dialog).currentText(), u"Rock"_s);
    QCOMPARE(m_dialogs->messageTexts(),
             QStringList{u"Cannot remove the ID3v1 tag of "_s + file + u": "_s + reason});
    QCOMPARE(m_dialogs->messages().constFirst().icon, MessageIcon::Exclamation);
}

void TestTagEditor::saveReplacesTheTag()
{
    const QByteArray music = audio(900);
    writeFile(path("song.mp3"), music + tagBytes("TAG", 3));
    auto dialog = openEditor("song.mp3");
    retype(*dialog, "Text1", u"New Title"_s);
    retype(*dialog, "Text6", u"Kept track"_s);
    // The item is looked up by name because the box is sorted by name: its index is not the genre
    // code, which is 84 for Bebob.
    genreBox(*dialog).setCurrentIndex(genreBox(*dialog).findText(u"Bebob"_s));
    click(*dialog, "axButton5");

    const QByteArray after = readFile(path("song.mp3"));
    // The same length as before shows that the old tag was overwritten, not followed by a second
    // one.
    QCOMPARE(after.size(), music.size() + 128);
    QCOMPARE(after.first(music.size()), music);
    // Read back by the file function and not by another editor, so that a mistake made alike in
    // loading and saving cannot hide.
    const Id3v1Read read = ReadId3v1Tag(QFile::encodeName(path("song.mp3")));
    QVERIFY(read.found);
    QCOMPARE(Id3v1FieldText(read.tag.title), "New Title"_ba);
    QCOMPARE(Id3v1FieldText(read.tag.artist), "An Artist"_ba);
    QCOMPARE(Id3v1FieldText(read.tag.album), "An Album"_ba);
    QCOMPARE(Id3v1FieldText(read.tag.year), "1999"_ba);
    QCOMPARE(Id3v1FieldText(read.tag.comment), "Kept track"_ba);
    // ID3v1.1 keeps the track in the last byte of the comment field, after a zero byte. "Kept
    // track" fills 10 of the 30 bytes and leaves it alone.
    QCOMPARE(read.tag.comment.at(29), '\x05'); // the track number stays
    QCOMPARE(read.tag.genre, quint8(84));
    QCOMPARE(dialog->windowTitle(), kCaption + u" - TAG Saved"_s);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditor::saveAppendsToFileWithoutTag()
{
    const QByteArray music = audio(900);
    writeFile(path("song.mp3"), music);
    auto dialog = openEditor("song.mp3");
    retype(*dialog, "Text1", u"Fresh"_s);
    retype(*dialog, "Text5", u"2026"_s);
    click(*dialog, "axButton5");

    const QByteArray after = readFile(path("song.mp3"));
    QCOMPARE(after.first(music.size()), music);
    // The fields add up to 128 bytes: marker 3, title 30, artist and album 60, year 4, comment 30
    // and genre 1. Boxes left empty are stored as zero bytes.
    QCOMPARE(after.sliced(music.size()), "TAG" + field("Fresh", 30) + QByteArray(60, '\0') +
                                             "2026" + QByteArray(30, '\0') +
                                             '\xff'); // no genre chosen or read
    // The file has a tag now: the caption no longer says it has none.
    QCOMPARE(dialog->windowTitle(), kCaption + u" - TAG Saved"_s);

    // Saved again: the tag now written is replaced in place, and the caption says it once.
    retype(*dialog, "Text1", u"Again"_s);
    // The editor has to know of the tag it has just appended. If it still went by what it loaded,
    // this save would append another and the file would grow by 256 bytes.
    click(*dialog, "axButton5");
    QCOMPARE(readFile(path("song.mp3")).size(), music.size() + 128);
    QCOMPARE(Id3v1FieldText(ReadId3v1Tag(QFile::encodeName(path("song.mp3"))).tag.title),
             "Again"_ba);
    QCOMPARE(dialog->windowTitle(), kCaption + u" - TAG Saved"_s);

    // Removed after the save: the removal is told after it.
    click(*dialog, "axButton4");
    QCOMPARE(dialog->windowTitle(), kCaption + u" - TAG Saved - TAG Removed"_s);
    // Removal has zeroed the marker, so the 128 bytes are still in the file but no longer read as
    // a tag.
    QVERIFY(!ReadId3v1Tag(QFile::encodeName(path("song.mp3"))).found);
}

void TestTagEditor::latin1BothWays()
{
    // As another tagger writes it: Latin-1 bytes.
    writeFile(path("song.mp3"), audio(300) + tagBytes("TAG", 17, "Caf\xe9 M\xfcller"));
    auto dialog = openEditor("song.mp3");
    QCOMPARE(boxText(*dialog, "Text1"), u"Café Müller"_s);

    // Only the artist is retyped. The title passes through load and save unchanged, so its bytes
    // above 0x7f must come out as they went in.
    retype(*dialog, "Text2", u"Ærø Ñandú ÿ"_s);
    click(*dialog, "axButton5");
    const Id3v1Read read = ReadId3v1Tag(QFile::encodeName(path("song.mp3")));
    QCOMPARE(Id3v1FieldText(read.tag.title), "Caf\xe9 M\xfcller"_ba);
    // The literal is split after \xd1 because the a of "and" is a hex digit and would become part
    // of the escape. 0xff is the letter ÿ here, not a filler.
    QCOMPARE(Id3v1FieldText(read.tag.artist), QByteArray("\xc6r\xf8 \xd1"
                                                         "and\xfa \xff"));

    // A second editor loads the saved file, which closes the circle from typed text to bytes and
    // back.
    auto again = openEditor("song.mp3");
    QCOMPARE(boxText(*again, "Text2"), u"Ærø Ñandú ÿ"_s);
}

void TestTagEditor::saveRefusesWhatLatin1CannotHold()
{
    const QByteArray bytes = audio(300) + tagBytes();
    writeFile(path("song.mp3"), bytes);
    auto dialog = openEditor("song.mp3");
    // This title could be stored by itself. All boxes have to be checked before the first byte is
    // written, or the file would end up with half of the changes.
    retype(*dialog, "Text1", u"Fine"_s);
    retype(*dialog, "Text6", u"Costs 5 €"_s);
    click(*dialog, "axButton5");

    QCOMPARE(readFile(path("song.mp3")), bytes);
    QCOMPARE(dialog->windowTitle(), kCaption);
    // The message names both the character and the box, as Latin-1 has no euro sign and the user
    // must find it.
    QCOMPARE(m_dialogs->messageTexts(),
             QStringList{u"The character \"€\" in the Comments box cannot be stored in an ID3v1 "
                         "tag. Nothing was saved."_s});
    QCOMPARE(m_dialogs->messages().constFirst().icon, MessageIcon::Exclamation);
}

void TestTagEditor::saveOnReadOnlyFileSaysSo()
{
    const QByteArray bytes = audio(300) + tagBytes();
    writeFile(path("song.mp3"), bytes);
    QVERIFY(::chmod(QFile::encodeName(path("song.mp3")).constData(), 0444) == 0);
    auto dialog = openEditor("song.mp3");
    retype(*dialog, "Text1", u"Changed"_s);
    click(*dialog, "axButton5");

    QCOMPARE(readFile(path("song.mp3")), bytes);
    QCOMPARE(dialog->windowTitle(), kCaption);
    // The typed title stays in the box, so the work is not lost when the file cannot be written.
    QCOMPARE(boxText(*dialog, "Text1"), u"Changed"_s);
    QCOMPARE(m_dialogs->messageTexts(),
             QStringList{u"Cannot save the ID3v1 tag of "_s + path("song.mp3") +
                         u": The file is read-only"_s});
}

void TestTagEditor::cancelWritesNothing()
{
    const QByteArray bytes = audio(300) + tagBytes();
    writeFile(path("song.mp3"), bytes);
    bool closed = false;
    // Set before ShowTagEditor(), which does not return until the editor is closed; the handler
    // runs in between.
    m_dialogs->answerModal([&](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), u"frmtag"_s);
        retype(dialog, "Text1", u"Dropped"_s);
        click(dialog, "axButton3");
        closed = !dialog.isVisible();
    });
    ShowTagEditor(QFile::encodeName(path("song.mp3")), *m_dialogs, nullptr);
    // A failed check inside the handler leaves only the handler. The flag then stays false and
    // stops the test here as well.
    QVERIFY(closed);
    QCOMPARE(readFile(path("song.mp3")), bytes);
}

// A playlist entry can be as long as its file; the box shows its start only.
void TestTagEditor::longEntryIsShownCut()
{
    const QByteArray entry = "/m/" + QByteArray(100'000, 'x') + ".mp3";
    frmtag dialog(*m_dialogs, entry, nullptr);
    dialog.load();
    // The box holds kShownLength characters of the entry, the 3 of "/m/" among them, and then an
    // ellipsis.
    QCOMPARE(boxText(dialog, "Text7"), u"/m/"_s + QString(kShownLength - 3, u'x') + QChar(0x2026));
    // A name this long can be no file, and it is treated like a missing one: no tag, no message.
    QCOMPARE(dialog.state(), frmtag::State::NoTag);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTagEditor::pathBoxIsReadable()
{
    writeFile(path("song.mp3"), audio(300) + tagBytes("TAG", 3));
    auto dialog = openEditor("song.mp3");
    auto* box = control<QLineEdit>(*dialog, "Text7");
    // Display only, yet readable.
    QVERIFY(!box->isEnabled() || box->isReadOnly());
    // Palette and painted pixels are both measured, since a disabled box may be drawn in colours
    // its palette does not show.
    QVERIFY2(contrast::ofPalette(*box) >= 4.5,
             qPrintable(QString::number(contrast::ofPalette(*box))));
    QVERIFY2(contrast::ofPixels(*box) >= 4.5,
             qPrintable(QString::number(contrast::ofPixels(*box))));
}

void TestTagEditor::centredOnItsOwner_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::newRow("even") << QRect(200, 150, 600, 400);
    // The odd sizes catch rounding. Across, halving the difference gives 37 + (587 - 410) / 2 =
    // 125, and an editor placed there has its centre at 329, while the window's is at 330; the
    // left edge has to be 126.
    QTest::newRow("odd") << QRect(37, 91, 587, 411);
}

void TestTagEditor::centredOnItsOwner()
{
    QFETCH(QRect, owner);
    writeFile(path("song.mp3"), audio(300));
    // The main window's kind: borderless, so its geometry is all it covers.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(owner);
    window.show();
    // Waits until the window is really on screen, so that the editor is placed against its final
    // geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QRect placed;
    // The place is noted while the editor is open, and Cancel then closes it so that
    // ShowTagEditor() can return.
    m_dialogs->answerModal([&placed](QDialog& editor) {
        placed = editor.geometry();
        click(editor, "axButton3");
    });
    ShowTagEditor(QFile::encodeName(path("song.mp3")), *m_dialogs, &window);
    QCOMPARE(placed.center(), window.geometry().center());
}

QTEST_MAIN(TestTagEditor)
#include "tst_tageditor.moc"
