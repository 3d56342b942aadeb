/*
 * Runs planCopy against an invented disk, so that planning is tested without any real music file.
 * diskOf answers the questions the plan asks about a path, choicesFor supplies the user's choices,
 * and the finished plan is then compared name by name or turned into playlist text by
 * copyListText. Cleaning of names, numbering of clashes and the choice of titles are also called
 * directly. A test with a _data partner runs once for each row, and the column names given there
 * must match those it fetches.
 */
#include "devicecopy/CopyPlan.h"
#include "devicecopy/FatName.h"
#include "devicecopy/SongTags.h"

#include <QHash>
#include <QTest>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// A disk of regular files of 1,000 bytes each, and one folder.
SourceLook diskOf(const QList<QByteArray>& files)
{
    // The list is captured by value because the returned function outlives the argument; a
    // reference would dangle once diskOf returns.
    return [files](const QByteArray& path, int& error) -> std::optional<fileio::FileFacts> {
        // The folder is answered before the list is searched. It stands in no list, so without
        // this branch it would come back as ENOENT and the plan could not tell a folder from a
        // missing file.
        if (path == "/music/Folder") {
            error = EISDIR;
            return std::nullopt;
        }
        if (!files.contains(path)) {
            error = ENOENT;
            return std::nullopt;
        }
        // The error is cleared on success too, so a caller that uses one variable for several
        // paths does not see the failure of an earlier one.
        error = 0;
        return fileio::FileFacts{1000, {}};
    };
}

// Gives the destination names in plan order, which lets a test compare order, count and spelling
// at once.
QList<QByteArray> namesOf(const CopyPlan& plan)
{
    QList<QByteArray> names;
    for (const PlannedSong& song : plan.songs)
        names.append(song.name);
    return names;
}

// The list name carries no extension. The plan adds the one that belongs to the format: "Car" is
// expected as "Car.m3u" in layouts(), where the format keeps its default, and as "Car.pls" for PLS
// in listText().
CopyChoices choicesFor(CopyLayout layout)
{
    CopyChoices choices;
    choices.target = "/media/stick";
    choices.layout = layout;
    choices.listName = u"Car"_s;
    return choices;
}

} // namespace

// What a copy to a player or a device will do before it touches a file: the
// names FAT takes, where each song goes, what is left out and why, and the
// playlist that names the copies.
class TestCopyPlan : public QObject {
    Q_OBJECT

private slots:
    void fatNames_data();
    void fatNames();
    void clashNumbersStayWithinTheLimit();
    void layouts_data();
    void layouts();
    void leftOutWithTheirReasons();
    void numberWidthGrowsWithTheList();
    void listText_data();
    void listText();
    void extinfTitles_data();
    void extinfTitles();
};

void TestCopyPlan::fatNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("safe");

    QTest::newRow("plain") << "Song.mp3"_ba
                           << "Song.mp3"_ba;
    // One underscore replaces each character, so the eight forbidden ones here give eight
    // underscores and the length stays the same.
    QTest::newRow("each forbidden character") << R"(a"b*c:d<e>f?g\h|i.mp3)"_ba
                                              << "a_b_c_d_e_f_g_h_i.mp3"_ba;
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // and the letter c is one. Tab, 0x01 and 0x7f each become an underscore.
    QTest::newRow("controls") << "a\tb\x01"
                                 "c\x7f.mp3"_ba
                              << "a_b_c_.mp3"_ba;
    // Dots and blanks are stripped from the end until neither is left: "Intro. . " loses a blank,
    // a dot, a blank and a dot.
    QTest::newRow("trailing dots and blanks") << "Intro. . "_ba
                                              << "Intro"_ba;
    // Stripping leaves nothing here, and a file needs a name, so an underscore takes its place.
    // The empty name in the next row ends the same way.
    QTest::newRow("only dots") << "..."_ba
                               << "_"_ba;
    QTest::newRow("empty") << ""_ba
                           << "_"_ba;
    // Device names count in either letter case and with an extension after them, so con.mp3 must
    // be changed as well as a bare CON. The underscore goes in front because a change to the
    // extension would not help.
    QTest::newRow("device name") << "con.mp3"_ba
                                 << "_con.mp3"_ba;
    QTest::newRow("device name with a number") << "LPT1"_ba
                                               << "_LPT1"_ba;
    // A device name has a single digit after COM or LPT. COM10 is an ordinary name, and a test of
    // the first four characters alone would wrongly change it.
    QTest::newRow("no device name") << "COM10.mp3"_ba
                                    << "COM10.mp3"_ba;
    // 0xe9 followed by a dot is no valid UTF-8 sequence, so that one byte becomes an underscore
    // while the valid multi-byte text of the next row passes unchanged.
    QTest::newRow("not UTF-8") << "caf\xe9.mp3"_ba
                               << "caf_.mp3"_ba;
    QTest::newRow("UTF-8 kept") << "Café – Ünïcode ♪.mp3"_ba
                                << "Café – Ünïcode ♪.mp3"_ba;
    // The extension's 4 bytes are set aside first and the stem gets the other 251, which makes 255
    // in all. Cutting the whole name at its end would lose the extension.
    QTest::newRow("long, extension kept")
        << QByteArray(300, 'x') + ".mp3" << QByteArray(251, 'x') + ".mp3";
    // 2-byte characters: 125 of them fill 250 bytes; a 126th would pass 251.
    QTest::newRow("long, cut between characters")
        << QByteArray("é").repeated(200) + ".mp3" << QByteArray("é").repeated(125) + ".mp3";
    // The stem has 252 bytes, and a cut at 251 would leave a blank at its end. That blank goes
    // too, so the result is 254 bytes long, one short of the limit.
    QTest::newRow("long, cut before a blank")
        << QByteArray(250, 'x') + " y.mp3" << QByteArray(250, 'x') + ".mp3";
}

void TestCopyPlan::fatNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, safe);
    QCOMPARE(fatSafeName(name), safe);
    QVERIFY(fatSafeName(name).size() <= kFatNameBytes);
}

void TestCopyPlan::clashNumbersStayWithinTheLimit()
{
    // This name already fills the limit. The 4 bytes of " (2)" must therefore push out 4 bytes of
    // the stem, not lengthen the name or eat into ".mp3".
    const QByteArray longName = fatSafeName(QByteArray(300, 'x') + ".mp3");
    const QByteArray second = numberedName(longName, 2);
    QCOMPARE(second.size(), kFatNameBytes);
    QVERIFY(second.endsWith(" (2).mp3"));
    // The number stands before the extension so that the file keeps its type; a name without a
    // dot, as in the next check, gets it at the end.
    QCOMPARE(numberedName("Song.mp3", 12), "Song (12).mp3"_ba);
    QCOMPARE(numberedName("README", 2), "README (2)"_ba);
}

void TestCopyPlan::layouts_data()
{
    QTest::addColumn<CopyLayout>("layout");
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<QList<QByteArray>>("names");

    const auto keep = CopyLayout::KeepFolders;
    const auto numbered = CopyLayout::Numbered;
    // The deepest folder shared by all the songs, /music/Rock, is dropped, and only what lies
    // below it is rebuilt on the target.
    QTest::newRow("folders below the shared one")
        << keep
        << QList<QByteArray>{"/music/Rock/A/one.mp3", "/music/Rock/B/two.mp3",
                             "/music/Rock/three.mp3"}
        << QList<QByteArray>{"A/one.mp3", "B/two.mp3", "three.mp3"};
    // With a single song its own folder is the shared one, so no folder is left to create.
    QTest::newRow("one song") << keep << QList<QByteArray>{"/music/Rock/A/one.mp3"}
                              << QList<QByteArray>{"one.mp3"};
    // Folders are dropped and the number follows the order of the entries, not of the names. It
    // has at least three digits, even for two songs.
    QTest::newRow("numbered in list order")
        << numbered << QList<QByteArray>{"/music/Rock/B/two.mp3", "/music/Rock/A/one.mp3"}
        << QList<QByteArray>{"001 two.mp3", "002 one.mp3"};
    // FAT treats these three as one name, so the second and third are numbered. The comparison
    // ignores case, but each copy keeps the spelling of its source, extension included.
    QTest::newRow("names that differ only in case kept apart")
        << keep << QList<QByteArray>{"/music/x/Song.mp3", "/music/x/song.mp3", "/music/x/SONG.MP3"}
        << QList<QByteArray>{"Song.mp3", "song (2).mp3", "SONG (3).MP3"};
    // Clashes are looked for after cleaning. "a?.mp3" comes first and takes "a_.mp3", so the file
    // really called "a_.mp3" is the one that gets a number.
    QTest::newRow("names that become one when cleaned")
        << keep << QList<QByteArray>{"/music/x/a?.mp3", "/music/x/a_.mp3", "/music/x/a*.mp3"}
        << QList<QByteArray>{"a_.mp3", "a_ (2).mp3", "a_ (3).mp3"};
    // The first spelling, Rock, is used for all three folders. Since /music/ROCK/a.mp3 then lands
    // beside Rock/a.mp3, it needs a number as well.
    QTest::newRow("folders that differ only in case become one")
        << keep << QList<QByteArray>{"/music/Rock/a.mp3", "/music/rock/b.mp3", "/music/ROCK/a.mp3"}
        << QList<QByteArray>{"Rock/a.mp3", "Rock/b.mp3", "Rock/a (2).mp3"};
    // Folder names go through the same rules as file names: the colon becomes an underscore and
    // the dot at the end of "AC:DC." is dropped.
    QTest::newRow("folder names cleaned")
        << keep << QList<QByteArray>{"/music/AC:DC./x.mp3", "/music/What?/y.mp3"}
        << QList<QByteArray>{"AC_DC/x.mp3", "What_/y.mp3"};
    // The playlist's own name is reserved before the songs are placed. Otherwise a song called
    // Car.m3u and the list would be written to the same file.
    QTest::newRow("the playlist's name is taken")
        << keep << QList<QByteArray>{"/music/Car.m3u", "/music/x/y.mp3"}
        << QList<QByteArray>{"Car (2).m3u", "x/y.mp3"};
    // The third row repeats the first song, so it adds no copy and uses up no number.
    QTest::newRow("the same file twice is copied once")
        << numbered << QList<QByteArray>{"/music/a.mp3", "/music/b.mp3", "/music/a.mp3"}
        << QList<QByteArray>{"001 a.mp3", "002 b.mp3"};
    // Both entries are resolved against /music/lists. The ".." is worked out before the shared
    // folder is sought, which makes that folder /music and puts b.mp3 at the top.
    QTest::newRow("relative entries from the list's folder")
        << keep << QList<QByteArray>{"sub/a.mp3", "../b.mp3"}
        << QList<QByteArray>{"lists/sub/a.mp3", "b.mp3"};
}

void TestCopyPlan::layouts()
{
    QFETCH(CopyLayout, layout);
    QFETCH(QList<QByteArray>, entries);
    QFETCH(QList<QByteArray>, names);

    // One disk serves all the rows; files that a row does not name have no effect on its plan. The
    // last path keeps its ".." because a lookup may ask for the joined path as it stands, while
    // /music/b.mp3 covers the resolved one.
    const QList<QByteArray> disk{
        "/music/Rock/A/one.mp3",  "/music/Rock/B/two.mp3", "/music/Rock/three.mp3",
        "/music/x/Song.mp3",      "/music/x/song.mp3",     "/music/x/SONG.MP3",
        "/music/x/a?.mp3",        "/music/x/a_.mp3",       "/music/x/a*.mp3",
        "/music/Rock/a.mp3",      "/music/rock/b.mp3",     "/music/ROCK/a.mp3",
        "/music/AC:DC./x.mp3",    "/music/What?/y.mp3",    "/music/Car.m3u",
        "/music/x/y.mp3",         "/music/a.mp3",          "/music/b.mp3",
        "/music/lists/sub/a.mp3", "/music/lists/../b.mp3"};
    const CopyPlan plan = planCopy(entriesOf(entries), EntryFiles("/music/lists", nullptr),
                                   choicesFor(layout), diskOf(disk));
    QCOMPARE(namesOf(plan), names);
    // A repeated song is not reported as left out, since its copy is in the plan.
    QVERIFY(plan.leftOut.isEmpty());
    QCOMPARE(plan.listName, "Car.m3u"_ba);
}

void TestCopyPlan::leftOutWithTheirReasons()
{
    const QList<QByteArray> entries{"/music/a.mp3", "http://radio.example/stream",
                                    "/music/gone.mp3", "/music/Folder", "q:\\x.mp3"};
    const CopyPlan plan = planCopy(entriesOf(entries), EntryFiles(),
                                   choicesFor(CopyLayout::KeepFolders), diskOf({"/music/a.mp3"}));
    QCOMPARE(namesOf(plan), QList<QByteArray>{"a.mp3"});
    // There is one value for each entry: the index of its song in plan.songs, or a marker. Streams
    // have a marker of their own because they are not copied yet stay in the list, while left-out
    // rows vanish from it.
    QCOMPARE(plan.songOfRow, (QList<int>{0, CopyPlan::kStream, CopyPlan::kLeftOut,
                                         CopyPlan::kLeftOut, CopyPlan::kLeftOut}));
    QStringList reasons;
    for (const LeftOut& left : plan.leftOut)
        reasons << QString::fromUtf8(left.entry) + u": "_s + left.reason;
    // Reasons come in entry order. ENOENT shows the system's own text, the folder gets wording of
    // its own, and the drive path is explained as naming no file here instead of as a missing one.
    QCOMPARE(reasons,
             (QStringList{u"http://radio.example/stream: a stream, no file: kept in the list"_s,
                          u"/music/gone.mp3: No such file or directory"_s,
                          u"/music/Folder: it is a folder"_s,
                          u"q:\\x.mp3: it names no file on this computer"_s}));
}

// The highest number sets the width: 1000 has four digits, so the first song is 0001. Files are
// named from 0 and numbered from 1, hence "0001 0.mp3" and "1000 999.mp3".
void TestCopyPlan::numberWidthGrowsWithTheList()
{
    QList<QByteArray> entries;
    for (int i = 0; i < 1000; ++i)
        entries.append("/music/" + QByteArray::number(i) + ".mp3");
    const CopyPlan plan = planCopy(entriesOf(entries), EntryFiles(),
                                   choicesFor(CopyLayout::Numbered), diskOf(entries));
    QCOMPARE(plan.songs.first().name, "0001 0.mp3"_ba);
    QCOMPARE(plan.songs.last().name, "1000 999.mp3"_ba);
}

void TestCopyPlan::listText_data()
{
    QTest::addColumn<CopyListFormat>("format");
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("extinf");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("text");

    // Lines end in CRLF. Song titles come from the info list, the stream's from its entry, and a
    // length of -1 stands where none is known.
    QTest::newRow("M3U with titles")
        << CopyListFormat::M3U << '/' << true << "Car.m3u"_ba
        << "#EXTM3U\r\n#EXTINF:61,One\r\nA/one.mp3\r\n#EXTINF:-1,Radio\r\n"
           "http://radio.example/s\r\n#EXTINF:-1,three\r\nthree.mp3\r\n"_ba;
    // The separator applies to the paths of copies only; the slashes of the address must survive.
    // Without titles the #EXTM3U line goes as well.
    QTest::newRow("M3U UTF-8, backslashes, no titles")
        << CopyListFormat::M3U8 << '\\' << false << "Car.m3u8"_ba
        << "A\\one.mp3\r\nhttp://radio.example/s\r\nthree.mp3\r\n"_ba;
    // Entries are numbered without a gap although one source row is left out, so the last is File3
    // and the count is 3.
    QTest::newRow("PLS with titles")
        << CopyListFormat::PLS << '/' << true << "Car.pls"_ba
        << "[playlist]\r\nFile1=A/one.mp3\r\nTitle1=One\r\nLength1=61\r\n"
           "File2=http://radio.example/s\r\nTitle2=Radio\r\nLength2=-1\r\n"
           "File3=three.mp3\r\nTitle3=three\r\nLength3=-1\r\nNumberOfEntries=3\r\nVersion=2\r\n"_ba;
}

void TestCopyPlan::listText()
{
    QFETCH(CopyListFormat, format);
    QFETCH(char, separator);
    QFETCH(bool, extinf);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);

    CopyChoices choices = choicesFor(CopyLayout::KeepFolders);
    choices.format = format;
    choices.separator = separator;
    choices.extinf = extinf;
    // The missing song sits between the stream and the last song on purpose of the count:
    // three.mp3 is row 3 of the entries but song 1 of the plan, so mixing up the two indexes would
    // show in the text.
    const QList<PlaylistEntry> entries{
        "/music/Rock/A/one.mp3"_ba,
        PlaylistEntry("http://radio.example/s", "#EXTINF:-1,Radio\r\n", {"Radio", -1}),
        "/music/gone.mp3"_ba, "/music/Rock/three.mp3"_ba};
    const CopyPlan plan = planCopy(entries, EntryFiles(), choices,
                                   diskOf({"/music/Rock/A/one.mp3", "/music/Rock/three.mp3"}));
    QCOMPARE(plan.listName, name);
    // Holds one item for each planned song, in the order of plan.songs, and none for the stream or
    // the missing file.
    const QList<SongInfo> info{{"One", 61}, extinfSong("/music/Rock/three.mp3", {}, {})};
    QCOMPARE(copyListText(plan, entries, info, choices), text);
}

void TestCopyPlan::extinfTitles_data()
{
    QTest::addColumn<SongInfo>("tags");
    QTest::addColumn<SongInfo>("listed");
    QTest::addColumn<SongInfo>("song");

    QTest::newRow("the tags first")
        << SongInfo{"Tagged", 200} << SongInfo{"Listed", 100} << SongInfo{"Tagged", 200};
    QTest::newRow("then the list's")
        << SongInfo{"", -1} << SongInfo{"Listed", 100} << SongInfo{"Listed", 100};
    // Title and length are chosen separately: the title falls back to the file's name while the 30
    // seconds of the tags are kept. Only the last extension is cut, so "My Song.live.mp3" gives
    // "My Song.live".
    QTest::newRow("then the file's name")
        << SongInfo{"", 30} << SongInfo{} << SongInfo{"My Song.live", 30};
    // A line break inside a title would split its line in the playlist. CR and LF each become a
    // blank, which leaves two between the words, and the blank made from the tab is trimmed from
    // the end.
    QTest::newRow("no line breaks")
        << SongInfo{"Two\r\nLines\t", -1} << SongInfo{} << SongInfo{"Two  Lines", -1};
}

void TestCopyPlan::extinfTitles()
{
    QFETCH(SongInfo, tags);
    QFETCH(SongInfo, listed);
    QFETCH(SongInfo, song);
    QCOMPARE(extinfSong("/music/My Song.live.mp3", tags, listed), song);
}

QTEST_GUILESS_MAIN(TestCopyPlan)
#include "tst_copyplan.moc"
