/*
 * Saves playlists with relative or full paths through the document commands, with scripted answers
 * in place of the dialogs, and checks the files byte for byte. Each test gets a fresh tree of
 * small MP3 files and symbolic links; entries in the data rows name it as %t, which inTree()
 * replaces. A list is set, or loaded from a written file, then saved, and where needed loaded
 * again to see that it leads to the same songs. Further tests cover the choice kept in the
 * settings file, the write-back on Clear, and playing with mpg123 before and after the tree moves.
 * Answers must be queued before the command that asks for them.
 */
#include "DocumentWorld.h"
#include "drives/DriveTable.h"
#include "fileio/FileStatus.h"
#include "files/PathConversion.h"
#include "files/PlaylistFile.h"
#include "support/ByteFiles.h"
#include "support/Mpg123.h"
#include "support/SilentMp3.h"
#include "text/ShownText.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const PlaylistPaths kRelative = PlaylistPaths::Relative;
const PlaylistPaths kFull = PlaylistPaths::Full;

// Whether two names lead to one file: by its identity where it exists, else by
// their texts with "." and ".." read as the text says.
bool sameFile(const QByteArray& one, const QByteArray& other)
{
    // When the first name exists, identity decides, so a path through music-link and one through
    // Music count as the same file.
    if (fileio::fileIdAt(stdBytes(one)))
        return fileio::isSameFile(stdBytes(one), stdBytes(other));
    // Latin-1 gives one character per byte, so names that are not UTF-8 compare exactly. As text,
    // "/t/lists/../Music/gone.mp3" and "/t/Music/gone.mp3" both clean to the latter.
    return QDir::cleanPath(QString::fromLatin1(one)) == QDir::cleanPath(QString::fromLatin1(other));
}

// Where two targets meet: the same stream, the same file, or the same text naming none.
bool sameTarget(const EntryTarget& one, const EntryTarget& other)
{
    // A stream and a file differ even if their texts should match.
    if (one.kind != other.kind)
        return false;
    if (one.kind != EntryTarget::Kind::File)
        return one.path == other.path;
    // found() gives the place the entry leads to on disk, so differently written entries can meet
    // here.
    return sameFile(one.found().path, other.found().path);
}

} // namespace

// Save with paths relative to the playlist, on the command world: what each
// kind of entry becomes, that the list read back names the same songs, the
// choice kept in the settings file, the write-back, and a real player.
class TestRelativeSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void relativeSave_data();
    void relativeSave();
    void defaultSaveWritesTheEntriesUnchanged();
    void onlySaveOffersTheChoice();
    void choiceIsKeptInTheSettingsFile_data();
    void choiceIsKeptInTheSettingsFile();
    void choiceThatCannotBeKeptIsSaid();
    void writeBackKeepsWhatTheFileWas_data();
    void writeBackKeepsWhatTheFileWas();
    void saveOverTheLoadedFileSetsItsWriteBack_data();
    void saveOverTheLoadedFileSetsItsWriteBack();
    void relativeListPlaysWhereverItMoves();

private:
    // With no argument this is the tree's root. Saving "in the tree itself" uses that, through an
    // empty folder name in the data.
    QByteArray tree(const QByteArray& path = {}) const
    {
        return path.isEmpty() ? m_tree : m_tree + '/' + path;
    }
    Entries inTree(Entries entries) const;
    void useDrives();
    // With paths empty, the dialog's choice is left as offered, which is not the same as choosing
    // the offered value.
    void saveAs(const QByteArray& path, std::optional<PlaylistPaths> paths,
                PlaylistFormat format = PlaylistFormat::M3U);
    // Load of `file` over a list that holds songs, answering No to its question.
    void reload(const QByteArray& file, PlaylistFormat format);
    // `entries` as another program wrote them into `file`, loaded.
    void loadWritten(const QByteArray& file, const Entries& entries);
    void addSong(const QByteArray& path);

    std::unique_ptr<DocumentWorld> m_fx;
    QByteArray m_tree;
};

// tree/Music: a.mp3, "b c.mp3", sub/d.mp3; tree/M\xfcsik/\xe9t\xe9.mp3 (not
// UTF-8); tree/lists: inner/e.mp3 and names that read as something else
// ("#1.mp3", "c:/x.mp3", "file:/x.mp3"); tree/far/away and tree/other/deep.
// Links: linkdir -> far/away, music-link -> Music, lists/lnk -> ../Music/sub.
void TestRelativeSave::init()
{
    m_fx = std::make_unique<DocumentWorld>();
    // Kept as bytes, since songs below it have names that are not UTF-8 and are put together by
    // joining bytes.
    m_tree = QFile::encodeName(m_fx->env().root()) + "/tree";
    for (const QByteArray& folder : {"Music/sub"_ba, "M\xfcsik"_ba, "lists/inner"_ba, "lists/c:"_ba,
                                     "lists/file:"_ba, "far/away"_ba, "other/deep"_ba})
        QVERIFY(makeFolders(tree(folder)));
    for (const QByteArray& song :
         {"Music/a.mp3"_ba, "Music/b c.mp3"_ba, "Music/sub/d.mp3"_ba, "M\xfcsik/\xe9t\xe9.mp3"_ba,
          "lists/inner/e.mp3"_ba, "lists/#1.mp3"_ba, "lists/c:/x.mp3"_ba, "lists/file:/x.mp3"_ba})
        touchFile(tree(song), silentMp3(4));
    // The link targets are relative, so the links still lead inside the tree after the whole of it
    // has been renamed.
    QCOMPARE(::symlink("far/away", tree("linkdir").constData()), 0);
    QCOMPARE(::symlink("Music", tree("music-link").constData()), 0);
    QCOMPARE(::symlink("../Music/sub", tree("lists/lnk").constData()), 0);
}

void TestRelativeSave::cleanup()
{
    m_fx.reset();
}

Entries TestRelativeSave::inTree(Entries entries) const
{
    for (QByteArray& entry : entries)
        entry.replace("%t", m_tree);
    return entries;
}

// c is the tree, d its Music folder.
void TestRelativeSave::useDrives()
{
    // The drives are nested: tree/Music lies under both c and d. The rows expect the inner one to
    // count, so a song in Music is on d and one in lists on c.
    m_fx->playlist().setDriveTable(
        drives::DriveTable({{'c', tree().toStdString()}, {'d', tree("Music").toStdString()}}));
}

void TestRelativeSave::saveAs(const QByteArray& path, std::optional<PlaylistPaths> paths,
                              PlaylistFormat format)
{
    // save() asks for its file while it runs, so the answer is queued first. It carries the file
    // name, the format and the choice of paths.
    m_fx->dialogs().answerFile(ScriptedDialogs::chosenFile(path, int(format), paths));
    m_fx->documents().save();
}

void TestRelativeSave::reload(const QByteArray& file, PlaylistFormat format)
{
    // The list still holds songs, so loading first asks whether to save them. No lets the load go
    // on without writing anything.
    m_fx->dialogs().answerMessage(Answer::No);
    m_fx->loadFile(file, int(format));
}

void TestRelativeSave::loadWritten(const QByteArray& file, const Entries& entries)
{
    QVERIFY(WriteM3u(file, entries));
    m_fx->loadFile(file);
    // Loading must keep the entries as written, without turning relative ones into full paths; the
    // expected write-backs build on that.
    QCOMPARE(m_fx->playlist().entries(), entries);
    // Forgets what the load has shown, so a test that lists the dialogs afterwards sees just its
    // own.
    m_fx->dialogs().clear();
}

// Adds a song in the two steps of the edit commands: the picked file becomes pending, then the
// pending file is appended.
void TestRelativeSave::addSong(const QByteArray& path)
{
    m_fx->edits().pickFile(path);
    m_fx->edits().addPendingFile();
}

void TestRelativeSave::relativeSave_data()
{
    QTest::addColumn<Entries>("entries");     // %t for the tree
    QTest::addColumn<QByteArray>("loadedIn"); // the folder the list was read in; empty: untitled
    QTest::addColumn<QByteArray>("saveIn");   // the folder of the saved file
    QTest::addColumn<bool>("drives");         // c the tree, d its Music folder
    QTest::addColumn<Entries>("written");

    QTest::newRow("same folder") << Entries{"%t/Music/a.mp3", "%t/Music/b c.mp3"} << QByteArray()
                                 << "Music"_ba << false << Entries{"a.mp3", "b c.mp3"};
    QTest::newRow("sub-folders") << Entries{"%t/Music/sub/d.mp3", "%t/lists/inner/e.mp3"}
                                 << QByteArray() << "Music"_ba << false
                                 << Entries{"sub/d.mp3", "../lists/inner/e.mp3"};
    // The saved file is two folders deep, in other/deep, so each entry starts with two steps up.
    QTest::newRow("parent") << Entries{"%t/Music/a.mp3", "%t/Music/sub/d.mp3"} << QByteArray()
                            << "other/deep"_ba << false
                            << Entries{"../../Music/a.mp3", "../../Music/sub/d.mp3"};
    QTest::newRow("the songs' parent")
        << Entries{"%t/Music/a.mp3", "%t/M\xfcsik/\xe9t\xe9.mp3"} << QByteArray() << QByteArray()
        << false << Entries{"Music/a.mp3", "M\xfcsik/\xe9t\xe9.mp3"};
    QTest::newRow("names not UTF-8")
        << Entries{"%t/M\xfcsik/\xe9t\xe9.mp3", "%t/Music/a.mp3"} << QByteArray() << "M\xfcsik"_ba
        << false << Entries{"\xe9t\xe9.mp3", "../Music/a.mp3"};
    // The list is saved on c. The song in Music and the one on d: belong to the other drive and
    // keep their text, while c:\M\xfcsik is on the same drive and turns relative, with slashes.
    QTest::newRow("another drive stays as it is")
        << Entries{"%t/Music/a.mp3", "d:\\sub\\d.mp3", "%t/lists/inner/e.mp3",
                   "c:\\M\xfcsik\\\xe9t\xe9.mp3"}
        << QByteArray() << "lists"_ba << true
        << Entries{"%t/Music/a.mp3", "d:\\sub\\d.mp3", "inner/e.mp3", "../M\xfcsik/\xe9t\xe9.mp3"};
    // The reverse case: saved in Music, which is d, the d: entry and the full path into Music
    // become relative, and the song in lists, on c, stays full.
    QTest::newRow("the songs' drive")
        << Entries{"d:\\sub\\d.mp3", "%t/Music/a.mp3", "%t/lists/inner/e.mp3"} << QByteArray()
        << "Music"_ba << true << Entries{"sub/d.mp3", "a.mp3", "%t/lists/inner/e.mp3"};
    // Local file URIs in both spellings are decoded and made relative, so %20 ends up as a blank.
    // Web streams and a URI with another host are left alone.
    QTest::newRow("URLs") << Entries{"http://radio.example/stream", "https://example.org/a.mp3",
                                     "file://%t/Music/b%20c.mp3", "file:%t/Music/a.mp3",
                                     "file://elsewhere.example%t/Music/a.mp3"}
                          << QByteArray() << "lists"_ba << false
                          << Entries{"http://radio.example/stream", "https://example.org/a.mp3",
                                     "../Music/b c.mp3", "../Music/a.mp3",
                                     "file://elsewhere.example%t/Music/a.mp3"};
    // An empty entry, a folder name ending in a slash and a path on an unknown drive have no file
    // to be relative to, so their text is kept.
    QTest::newRow("names no file") << Entries{"", "%t/Music/", "z:\\a.mp3"} << QByteArray()
                                   << "lists"_ba << false << Entries{"", "%t/Music/", "z:\\a.mp3"};
    // A missing song is still made relative, from its path alone, so the entry names the right
    // place if the file comes back.
    QTest::newRow("a file that is gone")
        << Entries{"%t/gone/x.mp3", "%t/Music/gone.mp3"} << QByteArray() << "lists"_ba << false
        << Entries{"../gone/x.mp3", "../Music/gone.mp3"};
    // Bare, "#1.mp3" would read as an M3U comment, "c:/x.mp3" as a drive path and "file:/x.mp3" as
    // a URI. The leading "./" makes each a plain file name.
    QTest::newRow("names that read as something else")
        << Entries{"%t/lists/#1.mp3", "%t/lists/c:/x.mp3", "%t/lists/file:/x.mp3"} << QByteArray()
        << "lists"_ba << false << Entries{"./#1.mp3", "./c:/x.mp3", "./file:/x.mp3"};
    // tree/linkdir/.. is tree/far: "../Music" would lead nowhere from there.
    QTest::newRow("a link above the saved file")
        << Entries{"%t/Music/a.mp3"} << QByteArray() << "linkdir"_ba << false
        << Entries{"../../Music/a.mp3"};
    // The link's name stays in the entry and is not replaced by its target, Music.
    QTest::newRow("a link in the entry") << Entries{"%t/music-link/a.mp3"} << QByteArray()
                                         << "lists"_ba << false << Entries{"../music-link/a.mp3"};
    // lists/lnk/.. is Music, not lists.
    QTest::newRow("a link before \"..\" in the entry")
        << Entries{"%t/lists/lnk/../a.mp3"} << QByteArray() << "other"_ba << false
        << Entries{"../Music/a.mp3"};
    QTest::newRow("already relative, same folder")
        << Entries{"inner/e.mp3", "../Music/a.mp3", "%t/Music/sub/d.mp3"} << "lists"_ba
        << "lists"_ba << false << Entries{"inner/e.mp3", "../Music/a.mp3", "../Music/sub/d.mp3"};
    // The list was read in lists and is saved in Music, so entries are first resolved from the old
    // folder: "../Music/a.mp3" means tree/Music/a.mp3 and becomes "a.mp3".
    QTest::newRow("already relative, rebased")
        << Entries{"inner/e.mp3", "../Music/a.mp3", "%t/Music/sub/d.mp3"} << "lists"_ba
        << "Music"_ba << false << Entries{"../lists/inner/e.mp3", "a.mp3", "sub/d.mp3"};
    // An entry that was relative can become full: inner/e.mp3 is on c, while the new file is in
    // Music on d.
    QTest::newRow("already relative, to another drive")
        << Entries{"inner/e.mp3", "../Music/a.mp3"} << "lists"_ba
        << "Music"_ba << true << Entries{"%t/lists/inner/e.mp3", "a.mp3"};
}

// Each way the list is written, M3U and PLS, reads back as the songs it named.
void TestRelativeSave::relativeSave()
{
    QFETCH(Entries, entries);
    QFETCH(QByteArray, loadedIn);
    QFETCH(QByteArray, saveIn);
    QFETCH(bool, drives);
    QFETCH(Entries, written);
    entries = inTree(entries);
    written = inTree(written);
    if (drives)
        useDrives();
    // An untitled list has no folder of its own, so the rows that use it hold full names, URLs or
    // entries that name no file. Rows with relative entries are loaded from a file in loadedIn.
    if (loadedIn.isEmpty())
        m_fx->playlist().setEntries(entries);
    else
        loadWritten(tree(loadedIn) + "/peer.m3u", entries);
    // The targets are noted before any saving or loading, because the loads below replace the list
    // they come from.
    QList<EntryTarget> named;
    for (int i = 0; i < m_fx->playlist().count(); ++i)
        named.append(m_fx->playlist().target(i));

    // Both formats are saved before either is loaded again. A load in between would make the
    // second save start from the relative entries instead of the original ones.
    for (const PlaylistFormat format : {PlaylistFormat::M3U, PlaylistFormat::PLS}) {
        const bool pls = format == PlaylistFormat::PLS;
        saveAs(tree(saveIn) + (pls ? "/list.pls" : "/list.m3u"), kRelative, format);
        QCOMPARE(m_fx->dialogs().messageTexts(), QStringList());
        QCOMPARE(readFileBytes(tree(saveIn) + (pls ? "/list.pls" : "/list.m3u")),
                 pls ? encodePls(written) : encodeM3u(written));
        QCOMPARE(m_fx->playlist().entries(), entries); // the list stays as it was
    }
    for (const PlaylistFormat format : {PlaylistFormat::M3U, PlaylistFormat::PLS}) {
        reload(tree(saveIn) + (format == PlaylistFormat::PLS ? "/list.pls" : "/list.m3u"), format);
        // The texts are compared first, so both lists have the same length when the targets are
        // compared one by one. Equal text alone would not show that an entry still leads to its
        // song.
        QCOMPARE(m_fx->playlist().entries(), written);
        for (int i = 0; i < named.size(); ++i)
            QVERIFY2(sameTarget(m_fx->playlist().target(i), named[i]), written[i].constData());
    }
}

// Full paths, the choice before anyone makes another: the file as before, byte
// for byte, and the settings file neither made nor written.
void TestRelativeSave::defaultSaveWritesTheEntriesUnchanged()
{
    const Entries entries = inTree({"%t/Music/a.mp3", "file://%t/Music/b%20c.mp3",
                                    "http://radio.example/stream", "d:\\sub\\d.mp3"});
    // With the drives known, "d:\sub\d.mp3" could be converted, and the file URI could be decoded.
    // A save with full paths does neither.
    useDrives();
    m_fx->playlist().setEntries(entries);
    saveAs(tree("Music/full.m3u"), std::nullopt);
    saveAs(tree("Music/full.pls"), std::nullopt, PlaylistFormat::PLS);
    QCOMPARE(readFileBytes(tree("Music/full.m3u")), encodeM3u(entries));
    QCOMPARE(readFileBytes(tree("Music/full.pls")), encodePls(entries));
    QVERIFY(!QFile::exists(m_fx->env().settingsFile()));
    // The first dialog shown offers full paths although there is no settings file to say so.
    QCOMPARE(m_fx->dialogs().shown().at(0).file.paths, std::optional(kFull));

    // Chosen, it is the same.
    saveAs(tree("Music/chosen.m3u"), kFull);
    QCOMPARE(readFileBytes(tree("Music/chosen.m3u")), encodeM3u(entries));
    // Choosing what was already offered is no change, so it does not create the settings file
    // either.
    QVERIFY(!QFile::exists(m_fx->env().settingsFile()));
}

void TestRelativeSave::onlySaveOffersTheChoice()
{
    // Relative is not the default, so finding it in the dialog shows that it was read from the
    // file.
    m_fx->env().writeSettings("[Play]\r\nSavePaths=Relative\r\n");
    addSong(tree("Music/a.mp3"));
    m_fx->dialogs().cancelFile();
    m_fx->documents().save();
    // load() asks two things in turn: whether to save the list, then which file to open. The
    // answers are queued in that order.
    m_fx->dialogs().answerMessage(Answer::No);
    m_fx->dialogs().cancelFile();
    m_fx->documents().load();
    const QList<ScriptedDialogs::Shown> shown = m_fx->dialogs().shown();
    QCOMPARE(m_fx->dialogs().shownTexts(),
             (QStringList{u"file dialog: save"_s,
                          u"message: There are songs selected in the list, Do you want to save "
                          "the list ?"_s,
                          u"file dialog: open"_s}));
    QCOMPARE(shown[0].file.paths, std::optional(kRelative));
    // The open dialog carries no choice of paths at all, not even the default one.
    QVERIFY(!shown[2].file.paths);
}

void TestRelativeSave::choiceIsKeptInTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no settings file
    QTest::addColumn<PlaylistPaths>("offered");
    QTest::addColumn<std::optional<PlaylistPaths>>("chosen"); // nullopt: left as offered
    QTest::addColumn<QByteArray>("after");

    // The key also stands in [Other] with the value Relative, yet full paths are offered: only
    // [Play] counts, and the other section must come through untouched.
    const QByteArray others = "; written by hand\r\n[Play]\r\nPlayer=/usr/bin/mpg123\r\nDrive=c\r\n"
                              "\r\n[Other]\r\nSavePaths=Relative\r\n";
    QTest::newRow("no file") << QByteArray() << kFull << std::optional(kRelative)
                             << "[Play]\r\nSavePaths=Relative\r\n"_ba;
    // A new key goes after the last key of [Play], ahead of the blank line that parts it from the
    // next section.
    QTest::newRow("other keys and lines kept")
        << others << kFull << std::optional(kRelative)
        << "; written by hand\r\n[Play]\r\nPlayer=/usr/bin/mpg123\r\nDrive=c\r\n"
           "SavePaths=Relative\r\n\r\n[Other]\r\nSavePaths=Relative\r\n"_ba;
    // Section, key and value match in any case, and quotes around the value are dropped in
    // reading. The rewritten line keeps its key and spacing as they were, and the file keeps its
    // bare LF line ends.
    QTest::newRow("any case, quoted, LF lines")
        << "[play]\nPlayer=/bin/p\nsavepaths = \"relative\"\nDrive=d\n"_ba << kRelative
        << std::optional(kFull) << "[play]\nPlayer=/bin/p\nsavepaths = Full\nDrive=d\n"_ba;
    // The last line has no line end. A rewrite might add one, so the equal bytes show that the
    // file was left alone.
    QTest::newRow("left as offered: not written")
        << "[Play]\r\nSavePaths=Relative\r\n;end"_ba << kRelative << std::optional<PlaylistPaths>()
        << "[Play]\r\nSavePaths=Relative\r\n;end"_ba;
    QTest::newRow("chosen as offered: not written")
        << "[Play]\r\nDrive=c"_ba << kFull << std::optional(kFull) << "[Play]\r\nDrive=c"_ba;
    // A value that is not understood counts as full paths and stays in the file, since nothing was
    // chosen.
    QTest::newRow("unknown value: full paths")
        << "[Play]\r\nSavePaths=Sometimes\r\n"_ba << kFull << std::optional<PlaylistPaths>()
        << "[Play]\r\nSavePaths=Sometimes\r\n"_ba;
    // The key is there without a value, so the line is filled in where it stands and no second one
    // is added.
    QTest::newRow("empty value: full paths")
        << "[Play]\r\nSavePaths=\r\n"_ba << kFull << std::optional(kRelative)
        << "[Play]\r\nSavePaths=Relative\r\n"_ba;
}

// The choice is offered as the settings file keeps it, and one that changes is
// written there, under its own key, every other line kept.
void TestRelativeSave::choiceIsKeptInTheSettingsFile()
{
    QFETCH(QByteArray, before);
    QFETCH(PlaylistPaths, offered);
    QFETCH(std::optional<PlaylistPaths>, chosen);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        m_fx->env().writeSettings(before);
    addSong(tree("Music/a.mp3"));
    saveAs(tree("lists/list.m3u"), chosen);
    // A second save, cancelled in the dialog, is made just to see which choice it would offer.
    m_fx->dialogs().cancelFile();
    m_fx->documents().save();

    const QList<ScriptedDialogs::Shown> shown = m_fx->dialogs().shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].file.paths, std::optional(offered));
    // This is what the first save must have used: the value chosen, or the one offered when the
    // dialog was left as it was.
    const PlaylistPaths used = chosen.value_or(offered);
    QCOMPARE(shown[1].file.paths, std::optional(used));
    QCOMPARE(readFileBytes(tree("lists/list.m3u")),
             encodeM3u({used == kRelative ? "../Music/a.mp3"_ba : tree("Music/a.mp3")}));
    QCOMPARE(readFile(m_fx->env().settingsFile()), after);
}

// Read-only to everyone, root included: the list is saved as chosen all the same.
void TestRelativeSave::choiceThatCannotBeKeptIsSaid()
{
    const QByteArray settings = "[Play]\r\nDrive=c\r\n";
    m_fx->env().writeSettings(settings);
    QVERIFY(QFile::setPermissions(m_fx->env().settingsFile(), QFile::ReadOwner));
    addSong(tree("Music/a.mp3"));
    saveAs(tree("lists/list.m3u"), kRelative);

    QCOMPARE(readFileBytes(tree("lists/list.m3u")), encodeM3u({"../Music/a.mp3"}));
    QCOMPARE(readFile(m_fx->env().settingsFile()), settings);
    const QList<MessageRequest> shown = m_fx->dialogs().messages();
    QCOMPARE(shown.size(), 1);
    // Only the start is compared, because the reason given after the colon comes from the failed
    // write and is not fixed here.
    QVERIFY2(shown[0].text.startsWith(
                 u"This Save uses the paths chosen, but the choice is not kept for the next one: "
                 "the file \""_s +
                 shownText(QFile::encodeName(m_fx->env().settingsFile())) +
                 u"\" could not be written: "_s),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
    // The title names the saved file, so the save counts as done despite the message.
    QCOMPARE(m_fx->title(), u"Cadenzo - [list.m3u]"_s);
}

void TestRelativeSave::writeBackKeepsWhatTheFileWas_data()
{
    QTest::addColumn<Entries>("file"); // in tree/lists, %t for the tree
    QTest::addColumn<bool>("drives");
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<Entries>("written");

    QTest::newRow("relative") << Entries{"../Music/a.mp3", "inner/e.mp3"} << false
                              << "%t/Music/sub/d.mp3"_ba
                              << Entries{"../Music/a.mp3", "inner/e.mp3", "../Music/sub/d.mp3"};
    // With the drives in use, the full path into Music is one that could not have been relative,
    // and the stream has no path. Neither keeps the file from counting as relative, so the added
    // song on c is written relative.
    QTest::newRow("relative, with a stream and a file on another drive")
        << Entries{"http://radio.example/stream", "%t/Music/a.mp3", "inner/e.mp3"} << true
        << "%t/M\xfcsik/\xe9t\xe9.mp3"_ba
        << Entries{"http://radio.example/stream", "%t/Music/a.mp3", "inner/e.mp3",
                   "../M\xfcsik/\xe9t\xe9.mp3"};
    // The file is relative, but the added song lies on d and the file on c, so it has to be
    // written in full.
    QTest::newRow("relative, the song added on another drive")
        << Entries{"inner/e.mp3"} << true << "%t/Music/sub/d.mp3"_ba
        << Entries{"inner/e.mp3", "%t/Music/sub/d.mp3"};
    QTest::newRow("full paths") << Entries{"%t/Music/a.mp3"} << false << "%t/Music/sub/d.mp3"_ba
                                << Entries{"%t/Music/a.mp3", "%t/Music/sub/d.mp3"};
    // No drives are in use here, so "%t/Music/b c.mp3" could have been relative and is not. That
    // makes the file a mixed one, and the added song stays in full.
    QTest::newRow("mixed: as read")
        << Entries{"../Music/a.mp3", "%t/Music/b c.mp3"} << false << "%t/Music/sub/d.mp3"_ba
        << Entries{"../Music/a.mp3", "%t/Music/b c.mp3", "%t/Music/sub/d.mp3"};
    // Streams do not show how a file names its songs, so it is not taken for a relative one.
    QTest::newRow("streams only") << Entries{"http://radio.example/stream"} << false
                                  << "%t/Music/sub/d.mp3"_ba
                                  << Entries{"http://radio.example/stream", "%t/Music/sub/d.mp3"};
}

// Clear's Yes writes a changed list back as its file named its songs: a relative
// file gets the songs added since relative too, any other file is written as before.
void TestRelativeSave::writeBackKeepsWhatTheFileWas()
{
    QFETCH(Entries, file);
    QFETCH(bool, drives);
    QFETCH(QByteArray, added);
    QFETCH(Entries, written);
    // The drives come before the load, since whether a full path counts against a relative file
    // depends on them.
    if (drives)
        useDrives();
    // Chosen in no dialog, the settings file's choice plays no part.
    m_fx->env().writeSettings("[Play]\r\nSavePaths=Relative\r\n");
    loadWritten(tree("lists/peer.m3u"), inTree(file));
    addSong(inTree({added}).constFirst());
    m_fx->dialogs().answerMessage(Answer::Yes);
    m_fx->documents().clear();
    // One message and no file dialog: Yes writes straight back to the loaded file.
    QCOMPARE(m_fx->dialogs().shownTexts(),
             (QStringList{u"message: There are Selected songs in the List, Do You want to Save "
                          "it ?"_s}));
    QCOMPARE(readFileBytes(tree("lists/peer.m3u")), encodeM3u(inTree(written)));
}

void TestRelativeSave::saveOverTheLoadedFileSetsItsWriteBack_data()
{
    // The third entry of each "written" list is the song added after the save, so the save itself
    // is compared with the first two.
    QTest::addColumn<Entries>("file");
    QTest::addColumn<PlaylistPaths>("paths");
    QTest::addColumn<Entries>("written");

    QTest::newRow("full paths made relative")
        << Entries{"%t/Music/a.mp3"} << kRelative
        << Entries{"../Music/a.mp3", "../Music/sub/d.mp3", "inner/e.mp3"};
    // Full paths means that entries are written as the list holds them. "../Music/a.mp3" was read
    // relative and stays so; the added songs are held with their full names.
    QTest::newRow("relative made full paths")
        << Entries{"../Music/a.mp3"} << kFull
        << Entries{"../Music/a.mp3", "%t/Music/sub/d.mp3", "%t/lists/inner/e.mp3"};
}

// Saved over the loaded file with a choice, the file names its songs so, and so
// does its write-back.
void TestRelativeSave::saveOverTheLoadedFileSetsItsWriteBack()
{
    QFETCH(Entries, file);
    QFETCH(PlaylistPaths, paths);
    QFETCH(Entries, written);
    loadWritten(tree("lists/peer.m3u"), inTree(file));
    addSong(tree("Music/sub/d.mp3"));
    saveAs(tree("lists/peer.m3u"), paths);
    QCOMPARE(readFileBytes(tree("lists/peer.m3u")), encodeM3u(inTree(written.first(2))));
    // The save over the loaded file has to clear the mark. The next song sets it again, which is
    // why Clear asks and writes back once more.
    QVERIFY(!m_fx->document().modifiedSinceLoad);
    addSong(tree("lists/inner/e.mp3"));
    m_fx->dialogs().answerMessage(Answer::Yes);
    m_fx->documents().clear();
    // The list in memory still has its first entries as they were read or added; the choice made
    // at the save decides how they are written now.
    QCOMPARE(readFileBytes(tree("lists/peer.m3u")), encodeM3u(inTree(written)));
}

// A list saved relative plays from any current folder, and after its folder
// and the music moved together, it still plays and loads the moved songs.
void TestRelativeSave::relativeListPlaysWhereverItMoves()
{
    if (mpg123Program().isEmpty())
        QSKIP("mpg123 is not installed (tools/install-deps.sh installs it)");
    // The songs include the awkward names: blanks, bytes that are not UTF-8, a leading "#" and a
    // path through a link.
    const Entries songs = inTree({"%t/Music/a.mp3", "%t/Music/b c.mp3", "%t/Music/sub/d.mp3",
                                  "%t/M\xfcsik/\xe9t\xe9.mp3", "%t/lists/inner/e.mp3",
                                  "%t/lists/#1.mp3", "%t/music-link/a.mp3"});
    m_fx->playlist().setEntries(songs);
    saveAs(tree("lists/list.m3u"), kRelative);
    saveAs(tree("lists/list.pls"), kRelative, PlaylistFormat::PLS);
    QCOMPARE(m_fx->dialogs().messageTexts(), QStringList());

    // The player runs in the work folder, not in the list's, so the entries play only if they are
    // taken from the list's own folder.
    const QString workDir = m_fx->env().workDir();
    for (const char* list : {"/lists/list.m3u", "/lists/list.pls"}) {
        const Mpg123Report report = playWithMpg123(workDir, QFile::decodeName(tree() + list));
        QVERIFY2(report.playedAll(), report.failed.join('\n').constData());
        // The count catches an entry that was skipped without an error, as "#1.mp3" would be if it
        // were read as a comment.
        QCOMPARE(report.listed, int(songs.size()));
    }

    const QByteArray moved = QFile::encodeName(m_fx->env().root()) + "/moved";
    QVERIFY(QDir().rename(QFile::decodeName(tree()), QFile::decodeName(moved)));
    // The old place must be gone, or a list that still led there would play as well.
    QVERIFY(!fileio::isRegularFile(stdBytes(songs.first())));
    for (const char* list : {"/lists/list.m3u", "/lists/list.pls"}) {
        const Mpg123Report report = playWithMpg123(workDir, QFile::decodeName(moved + list));
        QVERIFY2(report.playedAll(), report.failed.join('\n').constData());
        QCOMPARE(report.listed, int(songs.size()));
    }
    // The list in memory still holds the old full paths; loading the moved file replaces them with
    // its relative entries.
    reload(moved + "/lists/list.m3u", PlaylistFormat::M3U);
    for (int i = 0; i < songs.size(); ++i) {
        QByteArray song = songs[i];
        song.replace(m_tree, moved);
        // The song's new place is its old path with the tree's root swapped. Its identity on disk
        // is compared, so "../" steps and the link in the entries make no difference.
        QVERIFY2(sameFile(m_fx->playlist().target(i).found().path, song), song.constData());
    }
}

QTEST_MAIN(TestRelativeSave)
#include "tst_relativesave.moc"
