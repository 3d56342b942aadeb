/*
 * Checks that the "#" lines, titles and lengths of a playlist survive loading, display, playing,
 * editing and saving. Most tests copy a fixture into a fresh list folder through load(), drive the
 * command classes on one CommandWorld, and compare exact bytes or row data with the expected
 * columns. Dialogs are answered by a script and the player is a double that records its arguments,
 * so no process is started. init() must have made the list folder before load() can write there,
 * and tests that play call player() first.
 */
#include "commands/DocumentCommands.h"
#include "commands/EditCommands.h"
#include "commands/NamedPlaylist.h"
#include "commands/PlaybackCommands.h"
#include "commands/ReorderCommands.h"
#include "files/PlaylistFile.h"
#include "playlist/MissingFileCheck.h"
#include "playlist/RandomSource.h"
#include "seams/PlayerStarter.h"
#include "support/ByteFiles.h"
#include "support/CommandWorld.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using Words = QList<QByteArray>;

namespace {

// The start of the player, written down in place of a process.
class StarterDouble : public PlayerStarter {
public:
    // One entry for each start, the program first and its arguments after it. The test object
    // lives through the whole run, so init() empties the list; otherwise the starts of earlier
    // rows would add up.
    QList<Words> starts;

    fileio::Result start(const QByteArray& program, const QList<QByteArray>& arguments) override
    {
        starts.append(Words{program} + arguments);
        return {};
    }
};

// Always the last of what remains: a shuffle reverses the list.
class ReversingRandom : public RandomSource {
public:
    // Just below 1: times 3 it is 2.997, which cut to a whole number is 2, the last index of
    // three. That arithmetic holds for lists of up to about a thousand entries, far more than the
    // three songs shuffled here.
    double next() override { return 0.999; }
};

// The fixtures' files as written by other players, and the song files their
// entries name (relative to the list's folder).
const QString kFixtures = u"" TEST_DATA_DIR "/songlines/"_s;
// In file order, which is neither sorted nor reversed. Sorting gives Alpha, Mid, Zed and reversing
// gives Mid, Alpha, Zed, so each result can be told from the others and from a list left alone.
const Words kVlcSongs = {"music/Zed - Last Song.mp3", "music/Alpha - First Song.mp3",
                         "music/Mid - Middle Song.mp3"};

// The three songs of vlc.m3u, each as its lines and entry (the folder of the list as %d).
const QByteArray kZed = "#EXTINF:215,Zed - Last Song\r\n#EXTVLCOPT:start-time=12\r\n"
                        "%dmusic/Zed - Last Song.mp3\r\n";
const QByteArray kAlpha = "#EXTINF:187,Alpha - First Song\r\n%dmusic/Alpha - First Song.mp3\r\n";
// The length -1 means unknown: the tooltip then shows the title without a time, while the -1
// itself is kept in the playlist handed to the player and in saved files.
const QByteArray kMid = "#EXTINF:-1,Mid - Middle Song\r\n%dmusic/Mid - Middle Song.mp3\r\n";

} // namespace

// Playlists written by other programs, through the commands: a line starting
// with "#" is no row but goes with the song after it, to the player, through
// every edit and into the saved file; titles and lengths are shown and kept.
class TestSongLines : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every data row, not once per function, so no row
    // sees the files or the playlist of another.
    void init();
    void cleanup();

    // Qt Test pairs a test with its rows by the "_data" suffix, so the two names have to change
    // together.
    void oneRowPerSong_data();
    void oneRowPerSong();
    void playHandsTheSongsWithTheirLines_data();
    void playHandsTheSongsWithTheirLines();
    void doubleClickPlaysTheSong_data();
    void doubleClickPlaysTheSong();
    void missingMarksFallOnTheSongs();
    void editsCarryTheLines_data();
    void editsCarryTheLines();
    void saveInTheOtherFormat_data();
    void saveInTheOtherFormat();
    void limitCountsSongsOnly();

private:
    // The fixture copied into the list's folder, with the files of `songs`
    // made there, and loaded in its format.
    void load(const QString& fixture, const Words& songs = {});
    // Kept apart from the work folder, where Play writes templist.m3u. A relative entry would
    // point to the wrong place from there, which is why the played lists are expected with this
    // folder in front of each song.
    QByteArray listFolder() const { return QFile::encodeName(m_env->workDir() + u"/lists"_s); }
    QByteArray inList(const QByteArray& name) const { return listFolder() + '/' + name; }
    // `bytes` with %d standing for the list's folder and a slash.
    QByteArray withFolder(QByteArray bytes) const
    {
        // The argument is a copy, so the shared constants keep their %d. For example,
        // "%dsunday/a.mp3" becomes the list folder, a slash and "sunday/a.mp3".
        return bytes.replace("%d", listFolder() + '/');
    }
    void saveAs(const QByteArray& name, int typeIndex);
    QByteArray player();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<CommandWorld> m_world;
    // Built on the context of m_world, so it is declared after it and released before it.
    std::unique_ptr<DocumentCommands> m_documents;
    StarterDouble m_starter;
};

void TestSongLines::init()
{
    // The environment has to exist first: listFolder() asks it for the work folder.
    m_env = std::make_unique<TestEnvironment>();
    m_world = std::make_unique<CommandWorld>();
    m_documents = std::make_unique<DocumentCommands>(m_world->context);
    m_starter.starts.clear();
    QVERIFY(QDir().mkpath(QFile::decodeName(listFolder())));
}

void TestSongLines::cleanup()
{
    // Released in the reverse order of init(): the commands before the world they work on, and the
    // environment last.
    m_documents.reset();
    m_world.reset();
    m_env.reset();
}

void TestSongLines::load(const QString& fixture, const Words& songs)
{
    const QByteArray list = inList(QFile::encodeName(fixture));
    // The tests work on this copy; a later save under the same name overwrites the copy and leaves
    // the fixture as it was.
    touchFile(list, readFile(kFixtures + fixture));
    for (const QByteArray& song : songs) {
        // Song names hold subfolders such as "music/", which must exist before the file can be
        // made.
        QDir().mkpath(QFileInfo(QFile::decodeName(inList(song))).path());
        // One byte is enough, since only the presence of the file matters to these tests.
        touchFile(inList(song), "x");
    }
    m_documents->loadFile(namedPlaylist(list));
    // Loading has to be silent: one dialog of whatever kind fails the test here.
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

// `typeIndex` is the file type picked in the dialog: the rows expect M3U for 1 and PLS for 2.
void TestSongLines::saveAs(const QByteArray& name, int typeIndex)
{
    // The answer must be waiting before save() runs, because save() asks for the file while it is
    // running.
    m_world->dialogs.answerFile(ScriptedDialogs::chosenFile(inList(name), typeIndex));
    QCOMPARE(m_documents->save(), DocumentCommands::SaveOutcome::Saved);
}

// Makes an executable file, enters it as the player both in the settings file and in the settings
// already in memory, and returns its path as bytes, the form in which the starter double records
// it.
QByteArray TestSongLines::player()
{
    const QString path = m_env->root() + u"/bin/rec"_s;
    QDir().mkpath(m_env->root() + u"/bin"_s);
    writeFile(path, "#!/bin/sh\n");
    // Marked executable like a real player, although the double never runs it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    m_env->writeSettings("[Play]\r\nPlayer=" + QFile::encodeName(path) + "\r\nDrive=c\r\n");
    m_world->settings.playerPath = QFile::encodeName(path);
    return QFile::encodeName(path);
}

void TestSongLines::oneRowPerSong_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Words>("rows");
    QTest::addColumn<QStringList>("songs"); // what the tooltip and description say of each

    // 215 seconds are 3 minutes and 35 seconds, shown as 3:35; 187 seconds give 3:07 with the
    // seconds padded. The third song has length -1 and gets no brackets.
    QTest::newRow("vlc") << u"vlc.m3u"_s << kVlcSongs
                         << QStringList{u"Zed - Last Song (3:35)"_s, u"Alpha - First Song (3:07)"_s,
                                        u"Mid - Middle Song"_s};
    // Neither the byte-order mark nor a CR may turn up in a row. The bytes c3 a9 are the UTF-8
    // form of "é", and a song of 3725 seconds reads 1:02:05, with hours in front and minutes
    // padded.
    QTest::newRow("windows, byte-order mark and CR LF")
        << u"windows.m3u8"_s << Words{"Tango - Caf\xc3\xa9.mp3", "Bravo - Long Mix.mp3"}
        << QStringList{u"Tango - Café (4:02)"_s, u"Bravo - Long Mix (1:02:05)"_s};
    // A blank line, unlike a "#" line, is a row of its own with an empty entry. Plain comments
    // give no title, so all four descriptions are empty.
    QTest::newRow("comments, a blank line")
        << u"comments.m3u"_s << Words{"sunday/b.mp3", "sunday/a.mp3", "", "sunday/c.mp3"}
        << QStringList{{}, {}, {}, {}};
    // Three cases in one list: title and length, title without a known length, and neither of the
    // two.
    QTest::newRow("pls titles and lengths")
        << u"titles.pls"_s
        << Words{"Zed - Last Song.mp3", "Alpha - First Song.mp3", "Mid - Middle Song.mp3"}
        << QStringList{u"Zed - Last Song (3:35)"_s, u"Alpha - First Song"_s, {}};
}

// The row shows the entry; the song's title and length are its tooltip and
// description, and an entry without them keeps its tooltip as before.
void TestSongLines::oneRowPerSong()
{
    QFETCH(QString, fixture);
    QFETCH(Words, rows);
    QFETCH(QStringList, songs);
    load(fixture);

    const Playlist& playlist = m_world->playlist;
    QCOMPARE(playlist.entries(), rows);
    for (int row = 0; row < rows.size(); ++row) {
        const QModelIndex index = playlist.index(row);
        const QString entry = QString::fromUtf8(rows[row]);
        QCOMPARE(index.data().toString(), entry);
        // An empty string in `songs` means that the song has no title: the tooltip then falls back
        // to the entry, while the description below stays empty.
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), songs[row].isEmpty() ? entry : songs[row]);
        QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), songs[row]);
    }
}

void TestSongLines::playHandsTheSongsWithTheirLines_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("played"); // %d: the list's folder

    // The fixture's header comes first, then the songs in file order, each block with its own
    // lines on top.
    QTest::newRow("vlc") << u"vlc.m3u"_s << "#EXTM3U\r\n" + kZed + kAlpha + kMid;
    // The blank entry stays blank and does not get the folder in front, and the comment after the
    // last song is still handed over. No "#EXTM3U" is added to a list of plain comments.
    QTest::newRow("comments, a blank line")
        << u"comments.m3u"_s
        << "# Sunday morning\r\n%dsunday/b.mp3\r\n# the long one\r\n# (ask before playing)\r\n"
           "%dsunday/a.mp3\r\n\r\n%dsunday/c.mp3\r\n# end of the list\r\n"_ba;
    // The titles of a PLS list become "#EXTINF" lines under a new header. An unknown length is
    // written as -1, and the song without a title gets no such line.
    QTest::newRow("pls titles and lengths")
        << u"titles.pls"_s
        << "#EXTM3U\r\n#EXTINF:215,Zed - Last Song\r\n%dZed - Last Song.mp3\r\n"
           "#EXTINF:-1,Alpha - First Song\r\n%dAlpha - First Song.mp3\r\n"
           "%dMid - Middle Song.mp3\r\n"_ba;
}

// Play's temporary playlist names each song's file, with its lines before it.
void TestSongLines::playHandsTheSongsWithTheirLines()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, played);
    const QByteArray rec = player();
    load(fixture);

    PlaybackCommands(m_world->context, m_starter).play();
    // The player is given the bare name, while the file itself is read from the work folder in the
    // next check.
    QCOMPARE(m_starter.starts, (QList<Words>{{rec, "templist.m3u"}}));
    QCOMPARE(readFile(m_env->workDir() + u"/templist.m3u"_s), withFolder(played));
    QVERIFY(m_world->dialogs.shown().isEmpty());
}

// A double click hands over the path of one song and nothing else: no temporary playlist and no
// "#" line.
void TestSongLines::doubleClickPlaysTheSong_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("handed");

    QTest::newRow("vlc, first row") << u"vlc.m3u"_s << 0 << "%dmusic/Zed - Last Song.mp3"_ba;
    QTest::newRow("vlc, last row") << u"vlc.m3u"_s << 2 << "%dmusic/Mid - Middle Song.mp3"_ba;
    QTest::newRow("comments, second row") << u"comments.m3u"_s << 1 << "%dsunday/a.mp3"_ba;
}

void TestSongLines::doubleClickPlaysTheSong()
{
    QFETCH(QString, fixture);
    QFETCH(int, row);
    QFETCH(QByteArray, handed);
    const QByteArray rec = player();
    load(fixture);

    m_world->playlist.selection().selectOnly(row);
    PlaybackCommands(m_world->context, m_starter).playSelected();
    QCOMPARE(m_starter.starts, (QList<Words>{{rec, withFolder(handed)}}));
}

// The marks fall on the songs whose files are missing, never on a "#" line;
// a missing song's tooltip gives its title and that the file is not found.
void TestSongLines::missingMarksFallOnTheSongs()
{
    // The check and the spy are made before the list is loaded, so that the load is noticed and
    // its signal recorded.
    MissingFileCheck check(m_world->playlist);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    // Only the file of the second song is made, so rows 0 and 2 must be marked and row 1 must not.
    load(u"vlc.m3u"_s, {kVlcSongs[1]});
    // The result comes through the event loop. wait() runs that loop until the signal arrives or
    // its time is up; the marks may be read only after it.
    QVERIFY(checked.wait());

    const Playlist& playlist = m_world->playlist;
    QCOMPARE(playlist.count(), 3);
    QCOMPARE(QList<bool>({playlist.isMissing(0), playlist.isMissing(1), playlist.isMissing(2)}),
             QList<bool>({true, false, true}));
    const QString zed = u"Zed - Last Song (3:35)\nFile not found"_s;
    QCOMPARE(playlist.index(0).data(Qt::ToolTipRole).toString(), zed);
    QCOMPARE(playlist.index(0).data(Qt::AccessibleDescriptionRole).toString(), zed);
    QCOMPARE(playlist.index(1).data(Qt::ToolTipRole).toString(), u"Alpha - First Song (3:07)"_s);
}

void TestSongLines::editsCarryTheLines_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("saved"); // relative entries as in the fixture

    const QByteArray header = "#EXTM3U\r\n";
    // Entries saved into the list's own folder stay relative, so here %d is dropped instead of
    // replaced by the folder.
    const auto relative = [](QByteArray song) { return song.replace("%d", ""); };
    const QByteArray zed = relative(kZed);
    const QByteArray alpha = relative(kAlpha);
    const QByteArray mid = relative(kMid);
    QTest::newRow("nothing") << u"vlc.m3u"_s << "nothing"_ba << header + zed + alpha + mid;
    QTest::newRow("sort") << u"vlc.m3u"_s << "sort"_ba << header + alpha + mid + zed;
    // ReversingRandom turns Zed, Alpha, Mid into Mid, Alpha, Zed.
    QTest::newRow("shuffle") << u"vlc.m3u"_s << "shuffle"_ba << header + mid + alpha + zed;
    QTest::newRow("sort, undone") << u"vlc.m3u"_s << "sort undo"_ba << header + zed + alpha + mid;
    QTest::newRow("sort, undone, redone")
        << u"vlc.m3u"_s << "sort undo redo"_ba << header + alpha + mid + zed;
    QTest::newRow("first removed") << u"vlc.m3u"_s << "remove 0"_ba << header + alpha + mid;
    QTest::newRow("first removed, undone")
        << u"vlc.m3u"_s << "remove 0 undo"_ba << header + zed + alpha + mid;
    QTest::newRow("first moved down") << u"vlc.m3u"_s << "down 0"_ba << header + alpha + zed + mid;
    QTest::newRow("last moved up") << u"vlc.m3u"_s << "up 2"_ba << header + zed + mid + alpha;
    // Row 0 is removed three times because the next song moves up into it after each removal. The
    // header belongs to no song and so outlives them all.
    QTest::newRow("all removed, one added: the header stays")
        << u"vlc.m3u"_s << "remove 0 remove 0 remove 0 add"_ba << header + "/new.mp3\r\n";
    // An untouched list must come back byte for byte, blank line and closing comment included.
    QTest::newRow("saved unchanged")
        << u"comments.m3u"_s << "nothing"_ba << readFile(kFixtures + u"comments.m3u"_s);
    // The last comment has no song after it, so it is the tail of the list; a new song goes in
    // front of it.
    QTest::newRow("a song added goes before the tail")
        << u"comments.m3u"_s << "add"_ba
        << "# Sunday morning\r\nsunday/b.mp3\r\n# the long one\r\n# (ask before playing)\r\n"
           "sunday/a.mp3\r\n\r\nsunday/c.mp3\r\n/new.mp3\r\n# end of the list\r\n"_ba;
    // The empty entry sorts before "sunday/a.mp3", which puts the blank line at the top. The song
    // a.mp3 takes both of its comment lines along, and the tail does not move.
    QTest::newRow("sorted: the comments go with their songs")
        << u"comments.m3u"_s << "sort"_ba
        << "\r\n# the long one\r\n# (ask before playing)\r\nsunday/a.mp3\r\n"
           "# Sunday morning\r\nsunday/b.mp3\r\nsunday/c.mp3\r\n# end of the list\r\n"_ba;
}

// Sort, Shuffle, moves, removal, undo and redo take each song's lines with it;
// the header stays first and the lines after the last song stay last. Saved
// into the list's own folder, the entries keep their text.
void TestSongLines::editsCarryTheLines()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, saved);
    load(fixture);

    Playlist& playlist = m_world->playlist;
    ReversingRandom random;
    ReorderCommands reorder(m_world->context, random);
    EditCommands edits(m_world->context);
    const QList<QByteArray> words = edit.split(' ');
    // The edit is a small script of words. "nothing" matches no branch and leaves the playlist as
    // loaded.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArray& word = words[i];
        if (word == "sort") {
            reorder.sortPlaylist();
        } else if (word == "shuffle") {
            reorder.shufflePlaylist();
        } else if (word == "undo") {
            QVERIFY(playlist.undo());
        } else if (word == "redo") {
            QVERIFY(playlist.redo());
        } else if (word == "add") {
            // Adding takes two steps: the picked file is only pending until addPendingFile() puts
            // it into the list.
            edits.pickFile("/new.mp3");
            edits.addPendingFile();
        } else if (word == "remove" || word == "up" || word == "down") {
            // ++i uses up the row number that follows the command, so the loop goes on with the
            // next command. In "remove 0 undo", i moves from 0 to 1 to read the row and the loop
            // then steps to "undo". `word` still refers to the command, which the tests below rely
            // on.
            playlist.selection().selectOnly(words[++i].toInt());
            if (word == "remove")
                edits.removeSelectedEntries();
            else if (word == "up")
                reorder.moveSelectedUp();
            else
                reorder.moveSelectedDown();
        }
    }
    saveAs(QFile::encodeName(fixture), 1);
    QCOMPARE(readFileBytes(inList(QFile::encodeName(fixture))), saved);
}

void TestSongLines::saveInTheOtherFormat_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QByteArray>("saved");

    // The title and length move into TitleN and LengthN. "#EXTVLCOPT" has no place in a PLS list
    // and is left out.
    QTest::newRow("vlc as pls")
        << u"vlc.m3u"_s << 2
        << "[playlist]\r\nFile1=music/Zed - Last Song.mp3\r\nTitle1=Zed - Last Song\r\n"
           "Length1=215\r\nFile2=music/Alpha - First Song.mp3\r\nTitle2=Alpha - First Song\r\n"
           "Length2=187\r\nFile3=music/Mid - Middle Song.mp3\r\nTitle3=Mid - Middle Song\r\n"
           "Length3=-1\r\nNumberOfEntries=3\r\nVersion=2\r\n"_ba;
    // The blank row still counts, as an empty File3, so the total is 4. Without titles and lengths
    // no Version line is expected either.
    QTest::newRow("comments as pls: no # line is an entry")
        << u"comments.m3u"_s << 2
        << "[playlist]\r\nFile1=sunday/b.mp3\r\nFile2=sunday/a.mp3\r\nFile3=\r\n"
           "File4=sunday/c.mp3\r\nNumberOfEntries=4\r\n"_ba;
    QTest::newRow("pls as m3u")
        << u"titles.pls"_s << 1
        << "#EXTM3U\r\n#EXTINF:215,Zed - Last Song\r\nZed - Last Song.mp3\r\n"
           "#EXTINF:-1,Alpha - First Song\r\nAlpha - First Song.mp3\r\nMid - Middle Song.mp3\r\n"_ba;
    // The third song has no title or length, so it gets a File3 line alone; nothing is made up for
    // it.
    QTest::newRow("pls as pls")
        << u"titles.pls"_s << 2
        << "[playlist]\r\nFile1=Zed - Last Song.mp3\r\nTitle1=Zed - Last Song\r\nLength1=215\r\n"
           "File2=Alpha - First Song.mp3\r\nTitle2=Alpha - First Song\r\nLength2=-1\r\n"
           "File3=Mid - Middle Song.mp3\r\nNumberOfEntries=3\r\nVersion=2\r\n"_ba;
}

void TestSongLines::saveInTheOtherFormat()
{
    QFETCH(QString, fixture);
    QFETCH(int, typeIndex);
    QFETCH(QByteArray, saved);
    load(fixture);

    // The name has no extension, so the format can come only from the type picked in the dialog.
    saveAs("saved", typeIndex);
    QCOMPARE(readFileBytes(inList("saved")), saved);
}

// A full list of songs, each with its "#EXTINF" line, loads whole: only songs count.
void TestSongLines::limitCountsSongsOnly()
{
    QByteArray bytes = "#EXTM3U\r\n";
    // Each song adds two lines, so with the header and the tail the list has twice kCapacity plus
    // 2 lines. A limit that counted lines would cut it off or refuse it.
    for (int i = 0; i < Playlist::kCapacity; ++i)
        bytes += "#EXTINF:1,Song " + QByteArray::number(i) + "\r\n/m/" + QByteArray::number(i) +
                 ".mp3\r\n";
    touchFile(inList("full.m3u"), bytes + "# the end\r\n");
    m_documents->loadFile(namedPlaylist(inList("full.m3u")));

    QVERIFY(m_world->dialogs.shown().isEmpty());
    QVERIFY(m_world->document.loadedFromFile);
    QCOMPARE(m_world->playlist.count(), Playlist::kCapacity);
    // The closing comment comes after the last song allowed, so finding it as the tail shows that
    // reading went on to the end.
    QCOMPARE(m_world->playlist.contents().tail, "# the end\r\n"_ba);
}

QTEST_MAIN(TestSongLines)
#include "tst_songlines.moc"
