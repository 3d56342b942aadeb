/*
 * Checks what the tag command opens for the selected playlist entry and that edits reach the file
 * on disk. init() writes small song files with and without a tag; a test puts one entry into the
 * playlist, selects it and calls editTag(). The command passes its TagEditing to a double in place
 * of the window, which records what it was given and may run a script on it before it returns. The
 * entry and selection must be set before editTag().
 */
#include "commands/TagCommands.h"
#include "commands/TagEditing.h"
#include "commands/TagEditorView.h"
#include "files/Id3v1Tag.h"
#include "support/CommandWorld.h"
#include "support/TagFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using namespace tagfiles;

namespace {

// The tag editor's window without a window: what each editing it was handed
// said when it opened, and a script run on it while it is "shown".
class TagEditorDouble : public TagEditorView {
public:
    // Holds values and no reference to the editing, so the tests can read them after editTag() has
    // returned.
    struct Opened {
        QByteArray path;
        TagEditing::State state;
        QString caption;
        QString title;
    };
    QList<Opened> opened;
    // Empty unless a test sets it; the double then only records and returns, like a window closed
    // at once.
    std::function<void(TagEditing&)> script;

    void show(TagEditing& editing) override
    {
        // Recorded before the script runs, so the entry shows the tag as it was first read and not
        // as edited.
        opened.append({editing.path(), editing.state(), editing.caption(),
                       editing.fields().value(TagEditing::Title)});
        if (script)
            script(editing);
    }
};

} // namespace

// editTag on the command world: which file the editor opens for each kind of
// entry and selection, and what stops it opening.
class TestTagCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensForTheCurrentEntry_data();
    void opensForTheCurrentEntry();
    void streamIsSaidAndOpensNothing();
    void editsMadeWhileShownReachTheFile();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CommandWorld> m_world;
    TagEditorDouble m_editor;

    QString path(const QString& name) const { return m_env->workDir() + u'/' + name; }
};

void TestTagCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_world = std::make_unique<CommandWorld>();
    // A new double drops the records and the script of the previous test; a script left over would
    // go on renaming songs.
    m_editor = TagEditorDouble();
    // An ID3v1 tag is the last 128 bytes of a file, so it is added after the audio. The genre
    // number 17 is looked for again after an edit.
    writeFile(path(u"song.mp3"_s), audio(300) + tagBytes("TAG", 17, "Tagged"));
    writeFile(path(u"plain.mp3"_s), audio(300));
    QVERIFY(QDir().mkpath(path(u"lists/sub"_s)));
    writeFile(path(u"lists/sub/near.mp3"_s), audio(300) + tagBytes("TAG", 17, "Near"));
}

void TestTagCommands::cleanup()
{
    m_world.reset();
    m_env.reset();
}

void TestTagCommands::opensForTheCurrentEntry_data()
{
    QTest::addColumn<QByteArray>("entry"); // "@" stands for the work folder
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QByteArray>("opened"); // the path the editor opens; "@" as above
    QTest::addColumn<TagEditing::State>("state");
    QTest::addColumn<QString>("title");

    using S = TagEditing::State;
    QTest::newRow("tagged file") << "@/song.mp3"_ba << true << "@/song.mp3"_ba << S::TagShown
                                 << u"Tagged"_s;
    QTest::newRow("file without tag")
        << "@/plain.mp3"_ba << true << "@/plain.mp3"_ba << S::NoTag << QString();
    // A file that does not exist still opens the editor on its path, in the same state as a file
    // without a tag.
    QTest::newRow("missing file") << "@/gone.mp3"_ba << true << "@/gone.mp3"_ba << S::NoTag
                                  << QString();
    // With no selection the editor opens all the same, with an empty path and no entry.
    QTest::newRow("nothing selected")
        << "@/song.mp3"_ba << false << QByteArray() << S::NoEntry << QString();
    QTest::newRow("file URI") << "file://@/song.mp3"_ba << true << "@/song.mp3"_ba << S::TagShown
                              << u"Tagged"_s;
    // The backslash is read as a folder separator and the entry is resolved against the list's
    // folder, which gives "lists/sub/near.mp3" below the work folder.
    QTest::newRow("relative with backslash, beside its list")
        << "sub\\near.mp3"_ba << true << "@/lists/sub/near.mp3"_ba << S::TagShown << u"Near"_s;
    // Q: leads to no folder, so this selected entry is treated like none at all: empty path, no
    // message.
    QTest::newRow("drive not in the table")
        << "Q:\\music\\song.mp3"_ba << true << QByteArray() << S::NoEntry << QString();
}

void TestTagCommands::opensForTheCurrentEntry()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, selected);
    QFETCH(QByteArray, opened);
    const QByteArray work = QFile::encodeName(m_env->workDir());
    // The second argument is the folder of the list; the relative row depends on it, while the
    // full paths do not.
    m_world->playlist.setEntries({entry.replace('@', work)}, QFile::encodeName(path(u"lists"_s)));
    // Row -1 clears the selection.
    m_world->playlist.selection().selectOnly(selected ? 0 : -1);

    TagCommands(m_world->context, m_editor).editTag();

    // Exactly one opening is expected for every row, including those without a usable entry.
    QCOMPARE(m_editor.opened.size(), 1);
    QCOMPARE(m_editor.opened[0].path, opened.replace('@', work));
    QTEST(m_editor.opened[0].state, "state");
    QTEST(m_editor.opened[0].title, "title");
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

void TestTagCommands::streamIsSaidAndOpensNothing()
{
    m_world->playlist.setEntries({"http://radio.example/stream"});
    m_world->playlist.selection().selectOnly(0);

    TagCommands(m_world->context, m_editor).editTag();

    QVERIFY(m_editor.opened.isEmpty());
    const QList<MessageRequest> messages = m_world->dialogs.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"The ID3 tag editor edits files only. "
                               "\"http://radio.example/stream\" is a stream, not a file."_s);
    // A stream is no error: the user gets a plain notice with an Ok button, and the editor stays
    // closed.
    QCOMPARE(messages[0].icon, MessageIcon::Information);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
}

// The editor is handed the command's editing, read already: what it does
// while it is shown is done to the entry's file.
void TestTagCommands::editsMadeWhileShownReachTheFile()
{
    m_world->playlist.setEntries({QFile::encodeName(path(u"song.mp3"_s))});
    m_world->playlist.selection().selectOnly(0);
    // Runs inside editTag(), while the double is being shown. Only the title is changed; the other
    // fields and the genre go back as they were read.
    m_editor.script = [](TagEditing& editing) {
        QStringList typed = editing.fields();
        typed[TagEditing::Title] = u"Renamed"_s;
        QVERIFY(editing.save(typed, editing.shownGenre()));
    };

    TagCommands(m_world->context, m_editor).editTag();

    // Read again from the disk, so the check does not depend on what the editing holds in memory.
    const Id3v1Read read = ReadId3v1Tag(QFile::encodeName(path(u"song.mp3"_s)));
    QCOMPARE(Id3v1FieldText(read.tag.title), "Renamed"_ba);
    // The 17 written by init() must still be there, so saving a new title does not reset the
    // genre.
    QCOMPARE(read.tag.genre, quint8(17));
}

QTEST_MAIN(TestTagCommands)
#include "tst_tagcommands.moc"
