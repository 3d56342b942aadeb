/*
 * Checks how the raw bytes of a playlist entry become an EntryTarget: a stream, a file, or nothing
 * that can be played here. The main table gives EntryFiles a list folder and two drives, then
 * compares kind, path and alternative, the second reading of a name with backslashes. The last
 * test makes real files to see which of the two readings found() settles on. Everything is
 * compared as bytes, since file names need not be valid UTF-8.
 */
#include "drives/DriveTable.h"
#include "text/EntryFiles.h"

#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = EntryTarget::Kind;

namespace {

// Drive c is the root, d a music tree; there is no drive q.
std::shared_ptr<const drives::DriveTable> testDrives()
{
    // With d at /srv/music, "D:\Music\a.mp3" becomes "/srv/music/Music/a.mp3". Drive c at "/"
    // shows that joining folder and rest does not double the slash.
    return std::make_shared<const drives::DriveTable>(
        std::vector<drives::Drive>{{'c', "/"}, {'d', "/srv/music"}});
}

} // namespace

// What the text of an entry names, as other players write entries: URLs,
// file:// URIs, Windows paths and names relative to the list.
class TestEntryFiles : public QObject {
    Q_OBJECT

private slots:
    void targetOfTheText_data();
    void targetOfTheText();
    void thisMachineByName();
    void noDriveTableNamesNoDrive();
    void backslashFallback_data();
    void backslashFallback();
};

void TestEntryFiles::targetOfTheText_data()
{
    QTest::addColumn<QByteArray>("folder"); // of the list; empty when not read from a file
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("alternative");

    const QByteArray lists = "/home/me/lists";
    // Adds a row with the list's folder filled in. Leaving out the alternative means that the
    // entry must have no second reading. For Kind::Nothing the expected path is the entry's own
    // text.
    const auto row = [&](const char* name, const QByteArray& entry, Kind kind,
                         const QByteArray& path, const QByteArray& alternative = {}) {
        QTest::newRow(name) << lists << entry << kind << path << alternative;
    };
    // URLs go on as they are.
    for (const char* url :
         {"http://host/stream", "https://host:8000/a.mp3?x=1#y", "rtsp://host/live",
          "mms://host/radio", "HTTP://HOST/A", "icy+x-1.2://host/"})
        row(url, url, Kind::Stream, url);
    // No "//" after the scheme, or a one-letter scheme: no URL.
    row("mailto: a name", "mailto:x.mp3", Kind::File, lists + "/mailto:x.mp3");
    row("http:/ a name", "http:/x.mp3", Kind::File, lists + "/http:/x.mp3");
    row("digit first: a name", "1http://x", Kind::File, lists + "/1http://x");

    // file:// URIs: decoded to bytes, any host naming this machine.
    row("file, no host", "file:///home/me/a%20b.mp3", Kind::File, "/home/me/a b.mp3");
    row("file, localhost", "file://LocalHost/m/a.mp3", Kind::File, "/m/a.mp3");
    // A single slash is enough for file:, unlike for http:/ above.
    row("file, one slash", "file:/m/a.mp3", Kind::File, "/m/a.mp3");
    row("FILE in capitals", "FILE:///m/a.mp3", Kind::File, "/m/a.mp3");
    // Hex digits count in either case, and the bytes E9 and FF go through as they are, with no
    // conversion to text.
    row("file, bytes that are no UTF-8", "file:///m/caf%E9%ff.mp3", Kind::File,
        "/m/caf\xe9\xff.mp3");
    // Decoding is a single pass: %25 gives %, and that % is not read again with what follows. %zz
    // and %4 followed by a dot are no escapes, so "100%25%zz%4" becomes "100%%zz%4".
    row("file, a % without hex digits stays", "file:///m/100%25%zz%4.mp3", Kind::File,
        "/m/100%%zz%4.mp3");
    row("file, ? and # are part of the name", "file:///m/a?b#1.mp3", Kind::File, "/m/a?b#1.mp3");
    // A path ends at its first NUL for the system, so the decoded name would silently mean the
    // file /m/a.
    row("file, a NUL byte names nothing", "file:///m/a%00.mp3", Kind::Nothing,
        "file:///m/a%00.mp3");
    row("file, another machine", "file://server/share/a.mp3", Kind::Nothing,
        "file://server/share/a.mp3");
    row("file, no path", "file://localhost", Kind::Nothing, "file://localhost");
    row("file, a Windows path", "file:///D:/Music/a%20b.mp3", Kind::File,
        "/srv/music/Music/a b.mp3");
    // %5C has to be decoded before the text is looked at as a Windows path, or no backslash would
    // be seen.
    row("file, a Windows path with \\", "file:///d:%5CMusic%5Ca.mp3", Kind::File,
        "/srv/music/Music/a.mp3");
    row("file, a drive that is not there", "file:///q:/a.mp3", Kind::Nothing, "file:///q:/a.mp3");
    row("file:name is a relative name", "file:a.mp3", Kind::File, lists + "/file:a.mp3");

    // Windows paths: below the folder of the drive, either letter case.
    row("drive path", "D:\\Music\\a.mp3", Kind::File, "/srv/music/Music/a.mp3");
    row("drive path, small letter, /", "d:/Music/a.mp3", Kind::File, "/srv/music/Music/a.mp3");
    row("drive c is the root", "c:\\Music\\a.mp3", Kind::File, "/Music/a.mp3");
    // The drive's folder comes out without a slash at its end.
    row("drive root", "d:\\", Kind::File, "/srv/music");
    // The separators right after the drive are dropped together, but a doubled one further on
    // stays doubled: "/Music//a.mp3".
    row("doubled separators", "c:\\\\Music\\\\a.mp3", Kind::File, "/Music//a.mp3");
    row("no such drive", "q:\\Music\\a.mp3", Kind::Nothing, "q:\\Music\\a.mp3");
    row("c:// is a drive, not a URL", "c://Music/a.mp3", Kind::File, "/Music/a.mp3");
    row("a drive letter alone is a name", "c:", Kind::File, lists + "/c:");
    // A drive counts only when a separator follows the colon. There is no current folder per drive
    // here that the name could start from.
    row("drive-relative is a name", "c:a.mp3", Kind::File, lists + "/c:a.mp3");

    // Relative names from the list's folder; with \, also read with /.
    row("relative", "sub/a.mp3", Kind::File, lists + "/sub/a.mp3");
    row("relative, a dash", "-rf", Kind::File, lists + "/-rf");
    // A backslash is a legal character in a Unix file name, so the name as written comes first and
    // the reading with / is only the alternative.
    row("relative with \\", "..\\audio\\a.mp3", Kind::File, lists + "/..\\audio\\a.mp3",
        lists + "/../audio/a.mp3");
    row("\\ first stays in the folder", "\\Music\\a.mp3", Kind::File, lists + "/\\Music\\a.mp3",
        lists + "/Music/a.mp3");
    // An entry that starts with / is already a Unix path, so its backslash gets no second reading.
    row("absolute", "/m/a\\b.mp3", Kind::File, "/m/a\\b.mp3");
    row("empty", "", Kind::Nothing, "");

    QTest::newRow("not read from a file: as given")
        << QByteArray() << "sub\\a.mp3"_ba << Kind::File << "sub\\a.mp3"_ba
        << "sub/a.mp3"_ba;
    // The folder "/" already ends in a slash, and joining must not give "//a.mp3".
    QTest::newRow("a list in the root") << "/"_ba
                                        << "a.mp3"_ba << Kind::File << "/a.mp3"_ba << QByteArray();
}

void TestEntryFiles::targetOfTheText()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, entry);
    const EntryTarget target = EntryFiles(folder, testDrives()).target(entry);
    QTEST(target.kind, "kind");
    QTEST(target.path, "path");
    QTEST(target.alternative, "alternative");
}

void TestEntryFiles::thisMachineByName()
{
    // Upper case shows that the host is compared without regard to case.
    const QByteArray host = QSysInfo::machineHostName().toUpper().toLatin1();
    if (host.isEmpty())
        QSKIP("This machine has no host name");
    const EntryTarget target = EntryFiles().target("file://" + host + "/m/a.mp3");
    QCOMPARE(target.kind, Kind::File);
    QCOMPARE(target.path, "/m/a.mp3"_ba);
}

void TestEntryFiles::noDriveTableNamesNoDrive()
{
    // A null table is allowed and means no drives at all: c does not fall back to the root.
    const EntryTarget target = EntryFiles("/lists", nullptr).target("c:\\a.mp3");
    QCOMPARE(target.kind, Kind::Nothing);
    QCOMPARE(target.path, "c:\\a.mp3"_ba);
}

void TestEntryFiles::backslashFallback_data()
{
    QTest::addColumn<QStringList>("files"); // regular files in the list's folder
    QTest::addColumn<QByteArray>("found");  // %l for the list's folder; empty: missing
    QTest::newRow("the name as written")
        << QStringList{u"sub\\a.mp3"_s, u"sub/a.mp3"_s} << "%l/sub\\a.mp3"_ba;
    QTest::newRow("read with /") << QStringList{u"sub/a.mp3"_s} << "%l/sub/a.mp3"_ba;
    // Making the file x turns "sub\a.mp3" into a folder. It exists, yet it must be passed over for
    // the alternative.
    QTest::newRow("a folder as written is no file")
        << QStringList{u"sub\\a.mp3/x"_s, u"sub/a.mp3"_s} << "%l/sub/a.mp3"_ba;
    QTest::newRow("neither: as written") << QStringList{} << QByteArray();
}

void TestEntryFiles::backslashFallback()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, found);
    QTemporaryDir dir;
    for (const QString& name : files) {
        // A backslash does not separate folders here, so the path of "sub\a.mp3" is "." and no
        // folder sub is made; "sub/a.mp3" does need one.
        QVERIFY(QDir().mkpath(dir.filePath(QFileInfo(name).path())));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QByteArray folder = QFile::encodeName(dir.path());
    const EntryTarget target = EntryFiles(folder, nullptr).target("sub\\a.mp3");
    const EntryTarget used = target.found();
    QCOMPARE(used.kind, Kind::File);
    // When neither reading exists, found() keeps the path as written, and only isMissing() tells
    // the caller.
    QCOMPARE(used.path, found.isEmpty() ? target.path : found.replace("%l", folder));
    QCOMPARE(target.isMissing(), found.isEmpty());

    // Only what the caller's test calls a file counts.
    QSet<QByteArray> asked;
    const auto nothing = [&asked](const QByteArray& file) {
        asked.insert(file);
        return false;
    };
    QCOMPARE(target.found(nothing).path, target.path);
    QVERIFY(target.isMissing(nothing));
    // Both readings were offered to the caller's test and nothing else was. A set is used because
    // found() and isMissing() each ask.
    QCOMPARE(asked, (QSet<QByteArray>{target.path, target.alternative}));
}

QTEST_GUILESS_MAIN(TestEntryFiles)
#include "tst_entryfiles.moc"
