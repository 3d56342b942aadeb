/*
 * Checks reading and writing of playlists in the M3U and PLS formats, mostly through real files in
 * the work folder of the shared test environment. Tables of rows hold file bytes beside the
 * entries, lines and songs expected of them, and the tests compare in both directions: bytes to
 * contents and contents to bytes. Small helpers turn bare lists of texts into playlist contents
 * and back, pick the encoder or decoder for a format, and look at modes, kinds and folder listings
 * without changing them. The later tests set up links, pipes, sockets, read-only files and other
 * obstacles before a read or write, then check the result, its message and that nothing else in
 * the folder changed. Work folder names repeat from row to row, so the setup of a row has to
 * replace or remove what the row before it left.
 */
#include "files/PlaylistFile.h"
#include "files/ResultText.h"
#include "support/ByteFiles.h"
#include "support/FileSizeLimit.h"
#include "support/PlaylistContentsText.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Entries = QList<QByteArray>;

namespace {

// Turns a path into the bytes the system calls and playlist functions take, in the encoding Qt
// uses for file names. The overload further down has the same name but encodes playlist contents;
// the arguments tell them apart.
QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Numbers run from 1, so a shorter list is the front part of a longer one: the last of
// numberedEntries(7) is the seventh of numberedEntries(8). readStopsWhenFull relies on this to
// find which entry must come last. A count of 0 gives an empty list.
Entries numberedEntries(int count)
{
    Entries entries;
    entries.reserve(count);
    for (int i = 1; i <= count; ++i)
        entries.append("/music/track " + QByteArray::number(i) + ".mp3");
    return entries;
}

// Takes bare texts, with no lines, songs, header or tail around them, while encoded() takes whole
// contents. writerBytes holds the two to the same bytes.
QByteArray encode(PlaylistFormat format, const Entries& entries)
{
    return format == PlaylistFormat::PLS ? encodePls(entries) : encodeM3u(entries);
}

// Reads the file at `path` after `entries`, which then holds the texts of all.
PlaylistRead readTexts(PlaylistFormat format, const QByteArray& path, Entries& entries)
{
    // The given texts go in front as entries, so a reader that appends leaves them there.
    PlaylistContents contents{entriesOf(entries), {}, {}};
    const PlaylistRead result = readPlaylist(format, path, contents);
    // Copied back after a failure too, so that a caller can see whether a failed read left its
    // list alone.
    entries = textsOf(contents.entries);
    return result;
}

mode_t modeOf(const QString& path)
{
    // Zeroed first, so that a failed stat gives mode 0, which matches none of the modes the tests
    // expect.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Keeps the permission bits along with set-user-ID, set-group-ID and sticky, and drops the
    // bits for the file's kind: a regular file with 0640 gives 0640, not 0100640.
    return st.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode)
{
    // A failed check here returns from this helper alone; the calling test is marked as failed but
    // goes on.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

QStringList folderContents(const QString& path)
{
    // Hidden and System make the listing complete: without them a leftover file with a leading
    // dot, a pipe, a socket or a dangling link would not show. Names come sorted, so a listing can
    // be compared with a list written in name order.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// The kind of what stands at `path` (S_IFREG, S_IFLNK, ...); 0 for nothing.
mode_t fileKind(const QByteArray& path)
{
    // lstat does not follow links, so a link is reported as a link, even one that points to
    // nothing. modeOf, which uses stat, looks at the target instead.
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A listening Unix socket at a path, closed (its name left behind) at the end.
struct SocketFile {
    // -1 means no socket was opened, so rows that never call bindAt have nothing to close.
    int fd = -1;
    // Needed because declaring the copy constructor, even as deleted, takes away the implicit
    // default one. Copies are ruled out since two of them would close the same descriptor.
    SocketFile() = default;
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    ~SocketFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Makes the socket file at the path. It returns false for a path that does not fit, or when
    // socket or bind fails; a descriptor opened before a failed bind is kept in fd and closed by
    // the destructor.
    bool bindAt(const QByteArray& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Equal length is refused as well, to leave room for the closing zero byte that the zeroed
        // address supplies. With the 108 bytes Linux gives sun_path, the longest path is 107
        // bytes.
        if (size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
};

// Calls addRow once per format, with the format put in front of the name so that the two rows stay
// distinct in the output: "missing file" becomes "m3u: missing file" and "pls: missing file".
void addBothFormats(const char* name, auto addRow)
{
    addRow(PlaylistFormat::M3U, QByteArray("m3u: ") + name);
    addRow(PlaylistFormat::PLS, QByteArray("pls: ") + name);
}

// An entry with the lines before it and the song they (or PLS keys) gave it.
PlaylistEntry song(const QByteArray& text, const QByteArray& lines, const QByteArray& title = {},
                   int seconds = -1)
{
    // With the defaults, an empty title and -1 for an unknown length, the entry carries its lines
    // but no song.
    return PlaylistEntry(text, lines, {title, seconds});
}

// Decodes in memory, without a file. The decoder returns true when the list became full, and that
// gives empty contents here, so a cut list cannot pass for a complete one in a comparison.
PlaylistContents decoded(PlaylistFormat format, const QByteArray& bytes)
{
    PlaylistContents contents;
    const bool full =
        format == PlaylistFormat::PLS ? decodePls(bytes, contents) : decodeM3u(bytes, contents);
    return full ? PlaylistContents{} : contents;
}

QByteArray encoded(PlaylistFormat format, const PlaylistContents& contents)
{
    return format == PlaylistFormat::PLS ? encodePls(contents) : encodeM3u(contents);
}

// Bytes this process has read from files so far.
qint64 bytesReadSoFar()
{
    // rchar counts the bytes handed over by read calls, whether or not they came from disk. The
    // count includes reading this very file, so differences between two calls are slightly too
    // large.
    for (const QByteArray& line : readFile(u"/proc/self/io"_s).split('\n')) {
        // The prefix is seven bytes long, so mid(7) leaves the number: "rchar: 1234" gives 1234.
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot named without it, which then runs once per row; renaming one of a
// pair without the other separates them.
class PlaylistFileTest : public QObject {
    Q_OBJECT

private slots:
    void writerBytes_data();
    void writerBytes();
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void linesGoWithTheEntryAfterThem_data();
    void linesGoWithTheEntryAfterThem();
    void songOfExtinf_data();
    void songOfExtinf();
    void songsFromPls_data();
    void songsFromPls();
    void linesAndSongsWritten_data();
    void linesAndSongsWritten();
    void otherProgramsListSavedUnchanged_data();
    void otherProgramsListSavedUnchanged();
    void songsCarriedToTheOtherFormat_data();
    void songsCarriedToTheOtherFormat();
    void readStopsWhenFull_data();
    void readStopsWhenFull();
    void readFailureAppendsNothing_data();
    void readFailureAppendsNothing();
    void readGoesNoFurtherThanNeeded_data();
    void readGoesNoFurtherThanNeeded();
    void lineEndSplitBetweenPieces_data();
    void lineEndSplitBetweenPieces();
    void writeReplacesOldFile();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void writeCutShortKeepsOldFile_data();
    void writeCutShortKeepsOldFile();
    void writeLongestNames_data();
    void writeLongestNames();
    void writeThroughLinks_data();
    void writeThroughLinks();
    void writeRefusesWhatIsNotAFile_data();
    void writeRefusesWhatIsNotAFile();
    void writeKeepsOwnerAndGroup();
    void scratchFileReplacesWhatStandsThere_data();
    void scratchFileReplacesWhatStandsThere();
    void scratchFileRefusals_data();
    void scratchFileRefusals();
    void readRefusesSpecialFiles_data();
    void readRefusesSpecialFiles();

private:
    // Built with the test object, so the work folder's path is known to the _data functions too,
    // which readFailureAppendsNothing_data needs.
    TestEnvironment m_env;
};

void PlaylistFileTest::writerBytes_data()
{
    // The values streamed into a row must match these columns in order and type, and QFETCH looks
    // them up by the names given here.
    QTest::addColumn<PlaylistFormat>("format");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QByteArray>("expected");

    const Entries twoEntries{"C:\\a.mp3", "D:\\Music\\b.mp3"};
    QTest::newRow("m3u: two entries")
        << PlaylistFormat::M3U << twoEntries << QByteArray("C:\\a.mp3\r\nD:\\Music\\b.mp3\r\n");
    QTest::newRow("pls: two entries")
        << PlaylistFormat::PLS << twoEntries
        << QByteArray("[playlist]\r\nFile1=C:\\a.mp3\r\nFile2=D:\\Music\\b.mp3\r\n"
                      "NumberOfEntries=2\r\n");
    // An empty list is still a valid file: no bytes at all in M3U, but the section line and a
    // count of 0 in PLS.
    QTest::newRow("m3u: empty list") << PlaylistFormat::M3U << Entries{} << QByteArray("");
    QTest::newRow("pls: empty list")
        << PlaylistFormat::PLS << Entries{} << QByteArray("[playlist]\r\nNumberOfEntries=0\r\n");

    // Empty texts are entries of their own. They become blank lines in M3U and keys with empty
    // values in PLS, and they count: four entries give File1 to File4 and NumberOfEntries=4.
    const Entries awkward{"/a=b.mp3", "", "/c.mp3", ""};
    QTest::newRow("m3u: equals signs and empty entries")
        << PlaylistFormat::M3U << awkward << QByteArray("/a=b.mp3\r\n\r\n/c.mp3\r\n\r\n");
    QTest::newRow("pls: equals signs and empty entries")
        << PlaylistFormat::PLS << awkward
        << QByteArray("[playlist]\r\nFile1=/a=b.mp3\r\nFile2=\r\nFile3=/c.mp3\r\nFile4=\r\n"
                      "NumberOfEntries=4\r\n");

    // Not UTF-8, blanks at both ends, a leading "#": all written as they are.
    const Entries rawBytes{" /m\xfcsik/\xff.mp3 ", "#EXTM3U"};
    QTest::newRow("m3u: bytes unchanged")
        << PlaylistFormat::M3U << rawBytes << QByteArray(" /m\xfcsik/\xff.mp3 \r\n#EXTM3U\r\n");
    QTest::newRow("pls: bytes unchanged")
        << PlaylistFormat::PLS << rawBytes
        << QByteArray("[playlist]\r\nFile1= /m\xfcsik/\xff.mp3 \r\nFile2=#EXTM3U\r\n"
                      "NumberOfEntries=2\r\n");
}

void PlaylistFileTest::writerBytes()
{
    QFETCH(PlaylistFormat, format);
    QFETCH(Entries, entries);
    QFETCH(QByteArray, expected);

    const QString path = m_env.workDir() + u"/written"_s;
    // The same expected bytes serve for the written file and for the encoder called directly,
    // which shows that the way through the file adds and changes nothing.
    const fileio::Result result = writePlaylist(format, encoded(path), entries);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    QCOMPARE(readFile(path), expected);
    QCOMPARE(encode(format, entries), expected);
    // Entries of the program's own, with no lines and no songs, write as bare texts do.
    QCOMPARE(encoded(format, PlaylistContents{entriesOf(entries), {}, {}}), expected);
}

void PlaylistFileTest::roundTrip_data()
{
    // No entry in this table starts with "#": M3U has no way to mark such a text as an entry, and
    // it would read back as a comment line. Such texts appear in writerBytes_data, where nothing
    // is read back.
    QTest::addColumn<Entries>("entries");

    QTest::newRow("plain paths") << Entries{"/music/a.mp3", "/music/b c.mp3"};
    QTest::newRow("equals signs and empty entries") << Entries{"/a=b=c.mp3", "", "/x.mp3"};
    QTest::newRow("empty last entry") << Entries{"/a.mp3", ""};
    QTest::newRow("one empty entry") << Entries{""};
    // In M3U these are lines like any other. In PLS they stand after the equals sign, as in
    // File2=File1=x, so the key has to end at the first one.
    QTest::newRow("entries that look like keys")
        << Entries{"[playlist]", "File1=x", "Title1=y", "NumberOfEntries=3", "Version=2"};
    QTest::newRow("any bytes") << Entries{"/m\xc3\xbcsik/\xff\xfe.mp3", " blanks at both ends "};
    // Gives the keys File1 to File123, so numbers of one, two and three digits are all written and
    // read.
    QTest::newRow("numbers of two and more digits") << numberedEntries(123);
    // Longer than a read piece: such a line is gathered before it is kept.
    const QByteArray digits = "/0123456789"_ba.repeated(20'000) + ".mp3";
    // The long text has 11 * 20,000 + 4 = 220,004 bytes, more than three pieces of 65,536. The
    // long lines differ in letter case and length, so bytes left over from one would show up in
    // the next, and short lines stand before and between them.
    QTest::newRow("lines over several pieces")
        << Entries{"/a.mp3", digits, digits.toUpper() + "!", "/b.mp3", digits};
}

void PlaylistFileTest::roundTrip()
{
    QFETCH(Entries, entries);

    // The two formats go through separate files and separate lists, so the PLS half cannot be
    // satisfied by what the M3U half read.
    const QByteArray m3u = encoded(m_env.workDir() + u"/list.m3u"_s);
    QVERIFY(WriteM3u(m3u, entries));
    Entries fromM3u;
    QVERIFY(readTexts(PlaylistFormat::M3U, m3u, fromM3u));
    QCOMPARE(fromM3u, entries);

    const QByteArray pls = encoded(m_env.workDir() + u"/list.pls"_s);
    QVERIFY(WritePls(pls, entries));
    Entries fromPls;
    QVERIFY(readTexts(PlaylistFormat::PLS, pls, fromPls));
    QCOMPARE(fromPls, entries);
}

void PlaylistFileTest::reading_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Entries>("expected");

    const auto m3u = [](const char* name, const QByteArray& bytes, const Entries& expected) {
        QTest::newRow(name) << PlaylistFormat::M3U << bytes << expected;
    };
    m3u("m3u: CR LF", "/a.mp3\r\n/b.mp3\r\n", {"/a.mp3", "/b.mp3"});
    m3u("m3u: LF", "/a.mp3\n/b.mp3\n", {"/a.mp3", "/b.mp3"});
    m3u("m3u: CR", "/a.mp3\r/b.mp3\r", {"/a.mp3", "/b.mp3"});
    m3u("m3u: mixed line ends", "/a\r\n/b\n/c\r/d", {"/a", "/b", "/c", "/d"});
    m3u("m3u: missing last line end", "/a.mp3\r\n/b.mp3", {"/a.mp3", "/b.mp3"});
    m3u("m3u: blank lines", "/a\r\n\r\n/b\r\n", {"/a", "", "/b"});
    // CR LF is one line end and the second LF another, so there is an empty line between them. In
    // the next row the first CR ends "/a" and the CR LF after it ends an empty line.
    m3u("m3u: LF after CR LF", "/a\r\n\n/b", {"/a", "", "/b"});
    m3u("m3u: CR before CR LF", "/a\r\r\n/b", {"/a", "", "/b"});
    // No bytes means no line, while a lone line end closes one empty line, which is an entry. A
    // last line without an end still counts as long as it has bytes.
    m3u("m3u: empty file", "", {});
    m3u("m3u: one line end", "\r\n", {""});
    m3u("m3u: lines starting with # are no entries",
        "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\n/music/a.mp3\r\n# a comment\r\n",
        {"/music/a.mp3"});
    m3u("m3u: blanks kept", "  /a b.mp3 \t\r\n", {"  /a b.mp3 \t"});
    m3u("m3u: a pls file", "[playlist]\r\nFile1=/a.mp3\r\nNumberOfEntries=1\r\n",
        {"[playlist]", "File1=/a.mp3", "NumberOfEntries=1"});
    // The mark is three bytes and is dropped once, at the very start of the file. Further down, or
    // a second time, the same bytes belong to the entry, as the rows below show.
    m3u("m3u: byte-order mark", "\xEF\xBB\xBF/a.mp3\n/b.mp3\n", {"/a.mp3", "/b.mp3"});
    m3u("m3u: only a byte-order mark", "\xEF\xBB\xBF", {});
    m3u("m3u: byte-order mark not at the start", "/a\n\xEF\xBB\xBF/b", {"/a", "\xEF\xBB\xBF/b"});
    m3u("m3u: second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF/a", {"\xEF\xBB\xBF/a"});

    const auto pls = [](const char* name, const QByteArray& bytes, const Entries& expected) {
        QTest::newRow(name) << PlaylistFormat::PLS << bytes << expected;
    };
    pls("pls: as written", "[playlist]\r\nFile1=/a.mp3\r\nFile2=/b.mp3\r\nNumberOfEntries=2\r\n",
        {"/a.mp3", "/b.mp3"});
    pls("pls: a peer's keys",
        "[playlist]\r\nFile1=/m/a.mp3\r\nTitle1=A\r\nLength1=215\r\nFile2=/m/b.mp3\r\n"
        "Title2=B\r\nLength2=-1\r\nFile3=http://radio/x\r\nNumberOfEntries=3\r\nVersion=2\r\n",
        {"/m/a.mp3", "/m/b.mp3", "http://radio/x"});
    pls("pls: a peer's file with LF line ends",
        "[playlist]\nNumberOfEntries=2\nFile1=/m/a.mp3\nTitle1=A\nFile2=/m/b.mp3\nVersion=2\n",
        {"/m/a.mp3", "/m/b.mp3"});
    pls("pls: no entry count", "[playlist]\r\nFile1=/a\r\nFile2=/b\r\n", {"/a", "/b"});
    // In PLS a line without an equals sign is skipped, be it a path or blank. The same lines would
    // be entries in M3U.
    pls("pls: no equals sign", "[playlist]\r\n/a.mp3\r\n\r\n", {});
    pls("pls: empty file", "", {});
    pls("pls: keys in any letter case", "FILE1=/a\r\nfile2=/b\r\nFiLe3=/c", {"/a", "/b", "/c"});
    pls("pls: values with equals signs and empty values", "File1=/a=b\r\nFile2=\r\n", {"/a=b", ""});
    // The blank after the equals sign stays here because no blank stands before the sign. In the
    // row with blanks around the key, "File1 = /a.mp3" loses it and gives "/a.mp3". Blanks at the
    // end of a value are kept in both.
    pls("pls: values unchanged", "File1= /a b \t\r\n", {" /a b \t"});
    // Entries come in the order of their lines; the numbers serve to match titles and lengths, not
    // to sort.
    pls("pls: file order, not key order", "File2=/b\nFile1=/a\n", {"/b", "/a"});
    // A key counts when it is File followed by digits and nothing else. No number, a letter after
    // the digits, a blank inside or a longer word in front each rule it out.
    pls("pls: keys that are not File<n>", "File=/v\nFileA=/w\nFile1x=/x\nFile 1=/y\nMyFile1=/z\n",
        {});
    // Only the last line gives an entry: a tab between key and equals sign is allowed, while the
    // others have a blank inside the key or no equals sign at all.
    pls("pls: a number cut by blanks, a key without a value",
        "File1 2=/x\nFile3\nFile4 /y\nFile5 \t\nFile6\t=/z", {"/z"});
    // Files edited by hand have blanks around the key.
    pls("pls: blanks around the key", "File1 = /a.mp3\r\n File2=/b\r\n\tFile3\t=\t/c \r\n",
        {"/a.mp3", "/b", "/c "});
    // The literal is split because an F is a hexadecimal digit: written in one piece, the escape
    // \xBF would run on into the F of File1.
    pls("pls: byte-order mark",
        "\xEF\xBB\xBF"
        "File1=/a\r\n",
        {"/a"});
}

void PlaylistFileTest::reading()
{
    QFETCH(PlaylistFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(Entries, expected);

    // The same file name serves for each row; writeFile puts the new bytes there before the read.
    const QString path = m_env.workDir() + u"/read"_s;
    writeFile(path, bytes);
    // Readers append: what is already in the list stays in front.
    Entries entries{"/already/there.mp3"};
    const PlaylistRead result = readTexts(format, encoded(path), entries);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    // A list that took in the whole file must not be reported as full, which would tell the caller
    // that entries were left out.
    QVERIFY(!result.full);
    QCOMPARE(entries, Entries{"/already/there.mp3"} + expected);
}

void PlaylistFileTest::linesGoWithTheEntryAfterThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlaylistContents>("expected");

    // The braces of the expected contents hold the entries, then the header line, then the tail,
    // meaning the lines after the last entry. Lines are kept with CR LF, whatever line end the
    // file had.
    const auto row = [](const char* name, const QByteArray& bytes,
                        const PlaylistContents& expected) {
        QTest::newRow(name) << bytes << expected;
    };
    row("extended m3u", "#EXTM3U\r\n#EXTINF:215,Artist - Title\r\n/music/a.mp3\r\n",
        {{song("/music/a.mp3", "#EXTINF:215,Artist - Title\r\n", "Artist - Title", 215)},
         "#EXTM3U\r\n",
         {}});
    row("comments and options, LF line ends",
        "# made by hand\n#EXTVLCOPT:start-time=5\na.mp3\nb.mp3\n",
        {{song("a.mp3", "# made by hand\r\n#EXTVLCOPT:start-time=5\r\n"), "b.mp3"_ba}, {}, {}});
    row("lines after the last entry are the tail", "/a\r\n# end\r\n#EXTINF:1,x\r\n",
        {{"/a"_ba}, {}, "# end\r\n#EXTINF:1,x\r\n"});
    row("only a header", "#EXTM3U\n", {{}, "#EXTM3U\r\n", {}});
    // Without an entry to go with, both comments land in the tail, and the second gets the line
    // end that the file lacks.
    row("only comments", "# one\r# two", {{}, {}, "# one\r\n# two\r\n"});
    row("header after a byte-order mark", "\xEF\xBB\xBF#EXTM3U\r\n/a\r\n",
        {{"/a"_ba}, "#EXTM3U\r\n", {}});
    // The header is known by its first word in any letter case, and is kept as it was written,
    // attributes included.
    row("header with attributes, in any letter case", "#extm3u url-tvg=\"http://e/g.xml\"\n/a\n",
        {{"/a"_ba}, "#extm3u url-tvg=\"http://e/g.xml\"\r\n", {}});
    // Only the first line can be the header. Here "/a" comes first, so the later #EXTM3U is kept
    // with "/b" and the header stays empty.
    row("#EXTM3U further down is a line of the next entry", "/a\n#EXTM3U\n/b\n",
        {{"/a"_ba, song("/b", "#EXTM3U\r\n")}, {}, {}});
    row("a blank line is an entry, and takes the lines before it", "#EXTINF:3,Gap\n\n/a\n",
        {{song("", "#EXTINF:3,Gap\r\n", "Gap", 3), "/a"_ba}, {}, {}});
    // Both lines stay with the entry, so a save loses neither, but title and length come from the
    // later one.
    row("the last #EXTINF gives the song", "#EXTINF:1,Old\n#EXTINF:2,New\n/a\n",
        {{song("/a", "#EXTINF:1,Old\r\n#EXTINF:2,New\r\n", "New", 2)}, {}, {}});
    row("a line with a blank before # is an entry", " #x\n", {{" #x"_ba}, {}, {}});
    // Found by the fuzzer: a control byte that differs from a digit or ":" by
    // the letter-case bit alone made a header and a song.
    row("bytes like #EXTM3U and #EXTINF: are neither",
        "#EXTM\x13U\n#EXTINF\x1a"
        "5,x\n/a\n",
        {{song("/a", "#EXTM\x13U\r\n#EXTINF\x1a"
                     "5,x\r\n")},
         {},
         {}});
}

void PlaylistFileTest::linesGoWithTheEntryAfterThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PlaylistContents, expected);

    const QString path = m_env.workDir() + u"/lines.m3u"_s;
    writeFile(path, bytes);
    PlaylistContents read;
    // Comparing the whole contents covers header and tail too, so a line kept in the wrong place
    // fails the row even when the entries are right.
    const PlaylistRead result = ReadM3u(encoded(path), read);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    QCOMPARE(read, expected);
}

void PlaylistFileTest::songOfExtinf_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<int>("seconds");

    QTest::newRow("length and title") << "#EXTINF:215,Artist - Title"_ba
                                      << "Artist - Title"_ba << 215;
    QTest::newRow("unknown length") << "#EXTINF:-1,Radio One"_ba
                                    << "Radio One"_ba << -1;
    QTest::newRow("zero") << "#EXTINF:0,Jingle"_ba
                          << "Jingle"_ba << 0;
    // 61.5 gives 61: digits are taken up to the point and nothing is rounded.
    QTest::newRow("a fraction is dropped") << "#EXTINF:61.5,Fraction"_ba
                                           << "Fraction"_ba << 61;
    QTest::newRow("no title") << "#EXTINF:200"_ba << QByteArray() << 200;
    QTest::newRow("no length") << "#EXTINF:,No length"_ba
                               << "No length"_ba << -1;
    QTest::newRow("a length that is no number") << "#EXTINF:abc,Title"_ba
                                                << "Title"_ba << -1;
    // The number is larger than an int can hold. It has to become -1, the unknown length, and not
    // some wrapped value; the title is still taken.
    QTest::newRow("a length too long") << "#EXTINF:99999999999,Long"_ba
                                       << "Long"_ba << -1;
    // The title starts after the first comma outside quotes. The comma in "A, B" is passed over,
    // the one after the closing quote ends the attributes, and the one in "Channel, live" is part
    // of the title.
    QTest::newRow("commas in the title and in quoted attributes")
        << "#EXTINF:-1 tvg-id=\"a.b\" tvg-name=\"A, B\",Channel, live"_ba
        << "Channel, live"_ba << -1;
    // Blanks around the length are ignored, those after the comma belong to the title: " 7 " gives
    // 7, and "  spaced" keeps both of its blanks.
    QTest::newRow("any letter case, blanks kept in the title") << "#extinf: 7 ,  spaced"_ba
                                                               << "  spaced"_ba << 7;
    QTest::newRow("not UTF-8") << "#EXTINF:5,Caf\xe9"_ba
                               << "Caf\xe9"_ba << 5;
}

void PlaylistFileTest::songOfExtinf()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, title);
    QFETCH(int, seconds);

    // The line needs an entry after it to be read as that entry's song. It must also come back
    // unchanged among the entry's lines, which is how a save can repeat it exactly.
    const PlaylistContents read = decoded(PlaylistFormat::M3U, line + "\r\n/a.mp3\r\n");
    QCOMPARE(read.entries, QList<PlaylistEntry>{song("/a.mp3", line + "\r\n", title, seconds)});
}

void PlaylistFileTest::songsFromPls_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<PlaylistEntry>>("expected");

    const auto row = [](const char* name, const QByteArray& bytes,
                        const QList<PlaylistEntry>& expected) {
        QTest::newRow(name) << bytes << expected;
    };
    // Length2=-1 means unknown, the same as no length, so the second entry has a title alone. The
    // third has neither key and equals a plain entry.
    row("a peer's keys",
        "[playlist]\r\nFile1=/m/a.mp3\r\nTitle1=A\r\nLength1=215\r\nFile2=/m/b.mp3\r\n"
        "Title2=B\r\nLength2=-1\r\nFile3=http://radio/x\r\nNumberOfEntries=3\r\nVersion=2\r\n",
        {song("/m/a.mp3", {}, "A", 215), song("/m/b.mp3", {}, "B"), "http://radio/x"_ba});
    // TITLE2 comes before its file and title1 after the last one, so titles and lengths can be
    // matched to files by number only once the lines have been read.
    row("keys in any order and letter case",
        "[playlist]\nTITLE2=Second\nfile1=/a\nFile2=/b\nlength2=3725\ntitle1=First\n",
        {song("/a", {}, "First"), song("/b", {}, "Second", 3725)});
    // Keys are matched by the value of their number, not by its digits: 01, 1 and 001 all mean the
    // first file.
    row("numbers with leading zeros", "File01=/a\nTitle1=A\nLength001=5\n",
        {song("/a", {}, "A", 5)});
    row("a length alone", "File1=/a\nLength1=30\n", {song("/a", {}, {}, 30)});
    row("a length that is no number", "File1=/a\nTitle1=A\nLength1=long\nFile2=/b\nLength2=x\n",
        {song("/a", {}, "A"), "/b"_ba});
    row("an empty title and an unknown length", "File1=/a\nTitle1=\nLength1=-1\n", {"/a"_ba});
    // Titles whose number has no file are dropped. The second number does not fit 32 bits and must
    // not be cut down to one that matches a file.
    row("a title without its file", "File1=/a\nTitle2=Nobody\nTitle99999999999=Big\n", {"/a"_ba});
    row("blanks around the keys", "File1 = /a\n Title1 = Spaced \n\tLength1\t=\t9\n",
        {song("/a", {}, "Spaced ", 9)});
    // A repeated number makes two entries, not one replacing the other, and the title goes to
    // both.
    row("one number for two files", "File1=/a\nFile1=/b\nTitle1=T\n",
        {song("/a", {}, "T"), song("/b", {}, "T")});
    // "#" marks a comment only at the start of an M3U line; in a PLS value it is part of the
    // file's name.
    row("a file value that starts with #", "File1=#1.mp3\nTitle1=One\n",
        {song("#1.mp3", {}, "One")});
}

void PlaylistFileTest::songsFromPls()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<PlaylistEntry>, expected);

    const QString path = m_env.workDir() + u"/songs.pls"_s;
    writeFile(path, bytes);
    PlaylistContents read;
    const PlaylistRead result = ReadPls(encoded(path), read);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    // Header and tail stay empty for PLS: the section line, the count and the version are not kept
    // as lines.
    QCOMPARE(read, (PlaylistContents{expected, {}, {}}));
}

void PlaylistFileTest::linesAndSongsWritten_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    QTest::addColumn<PlaylistContents>("contents");
    QTest::addColumn<QByteArray>("expected");

    const PlaylistContents fromM3u{
        {song("/a", "#EXTINF:215,A\r\n# c\r\n", "A", 215), "/b"_ba}, "#EXTM3U\r\n", "# end\r\n"};
    // Covers the four possible songs: title and length, length alone, none, and title alone. The
    // two rows that write this list show what each becomes.
    const PlaylistContents fromPls{
        {song("/a", {}, "A", 215), song("/b", {}, {}, 30), "/c"_ba, song("/d", {}, "D")}, {}, {}};
    QTest::newRow("m3u: the lines as read, the header first, the tail last")
        << PlaylistFormat::M3U << fromM3u
        << "#EXTM3U\r\n#EXTINF:215,A\r\n# c\r\n/a\r\n/b\r\n# end\r\n"_ba;
    // The header appears because #EXTINF lines had to be made from songs. "/b" has no title but
    // keeps the comma, "/d" has no length and gets -1, and "/c" has no song and so no line.
    QTest::newRow("m3u: songs from pls get #EXTINF lines and a header")
        << PlaylistFormat::M3U << fromPls
        << "#EXTM3U\r\n#EXTINF:215,A\r\n/a\r\n#EXTINF:30,\r\n/b\r\n/c\r\n#EXTINF:-1,D\r\n/d\r\n"_ba;
    QTest::newRow("m3u: a header that is there is not written twice")
        << PlaylistFormat::M3U << PlaylistContents{{song("/a", {}, "A", 1)}, "#EXTM3U\r\n", {}}
        << "#EXTM3U\r\n#EXTINF:1,A\r\n/a\r\n"_ba;
    // An entry that already has lines is written with those lines, and no second #EXTINF is made
    // from its song. As nothing had to be made, no header is added either.
    QTest::newRow("m3u: #EXTINF lines as read get no header")
        << PlaylistFormat::M3U << PlaylistContents{{song("/a", "#EXTINF:1,A\r\n", "A", 1)}, {}, {}}
        << "#EXTINF:1,A\r\n/a\r\n"_ba;
    // The comments, the header and the tail have no place in PLS and are left out. Version=2 is
    // written when some entry has a song; the last row of this table, without songs, ends at the
    // count.
    QTest::newRow("pls: songs as Title and Length, no other lines")
        << PlaylistFormat::PLS << fromM3u
        << "[playlist]\r\nFile1=/a\r\nTitle1=A\r\nLength1=215\r\nFile2=/b\r\n"
           "NumberOfEntries=2\r\nVersion=2\r\n"_ba;
    // A song gets a Title key only if its title is not empty, but its Length is written even when
    // unknown: File4 has Length4=-1. "/c" has no song and gets neither key.
    QTest::newRow("pls: a song without a title, one with an unknown length")
        << PlaylistFormat::PLS << fromPls
        << "[playlist]\r\nFile1=/a\r\nTitle1=A\r\nLength1=215\r\nFile2=/b\r\nLength2=30\r\n"
           "File3=/c\r\nFile4=/d\r\nTitle4=D\r\nLength4=-1\r\nNumberOfEntries=4\r\nVersion=2\r\n"_ba;
    QTest::newRow("pls: lines without a song, as the program wrote it")
        << PlaylistFormat::PLS
        << PlaylistContents{{song("/a", "# c\r\n")}, "#EXTM3U\r\n", "# e\r\n"}
        << "[playlist]\r\nFile1=/a\r\nNumberOfEntries=1\r\n"_ba;
}

void PlaylistFileTest::linesAndSongsWritten()
{
    QFETCH(PlaylistFormat, format);
    QFETCH(PlaylistContents, contents);
    QFETCH(QByteArray, expected);

    const QByteArray path = encoded(m_env.workDir() + u"/songs"_s);
    const fileio::Result result = writePlaylist(format, path, contents);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    QCOMPARE(readFileBytes(path), expected);
    // What is written reads back as it was, but for what the format cannot hold.
    PlaylistContents read;
    QVERIFY(readPlaylist(format, path, read));
    if (format == PlaylistFormat::M3U) {
        // Compared as bytes, since the contents may differ rightly: an #EXTINF line made from a
        // song is, once read back, one of the entry's own lines. Encoding again must still give
        // the same file, without a second line or header.
        QCOMPARE(encodeM3u(read), expected);
    } else {
        // PLS cannot hold the lines of an entry, so they are taken out of the expected entries
        // before the comparison; texts and songs stay.
        for (PlaylistEntry& entry : contents.entries)
            entry = PlaylistEntry(entry.text(), {}, entry.info());
        QCOMPARE(read, (PlaylistContents{contents.entries, {}, {}}));
    }
}

void PlaylistFileTest::otherProgramsListSavedUnchanged_data()
{
    QTest::addColumn<QString>("fixture");
    // One row for each list found in the data folder, so a new fixture is tested as soon as it is
    // put there. The empty u"" makes the joined literal UTF-16, which a QString literal needs.
    for (const QString& name :
         QDir(u"" TEST_DATA_DIR "/songlines"_s).entryList({u"*.m3u"_s, u"*.m3u8"_s}))
        QTest::newRow(name.toUtf8().constData()) << name;
}

// Loaded and saved unchanged into the same folder, another program's list is
// the same file, but for line ends made CR LF and a byte-order mark left out.
void PlaylistFileTest::otherProgramsListSavedUnchanged()
{
    QFETCH(QString, fixture);
    QByteArray bytes = readFile(u"" TEST_DATA_DIR "/songlines/"_s + fixture);
    PlaylistContents read;
    const PlaylistRead result = ReadM3u(encoded(u"" TEST_DATA_DIR "/songlines/"_s + fixture), read);
    QVERIFY(result.ok() && !result.full);

    const QByteArray path = encoded(m_env.workDir() + u"/saved.m3u"_s);
    QVERIFY(WriteM3u(path, read));
    // The file's own bytes are brought to the form a save gives, starting with the three bytes of
    // the mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // The order matters: CR LF must become LF before single CRs do, or each CR LF would count as
    // two line ends. "a\r\nb\rc\n" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n".
    bytes.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\r\n");
    // A last line without an end gets one when saved, while an empty file has no line to end and
    // stays empty.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        bytes += "\r\n";
    QCOMPARE(readFileBytes(path), bytes);
}

void PlaylistFileTest::songsCarriedToTheOtherFormat_data()
{
    QTest::addColumn<PlaylistFormat>("from");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    // The option line and the two comments are lost on the way to PLS, but titles and lengths
    // survive. The stream's -1 is written as Length3=-1, because its title makes it a song.
    QTest::newRow("m3u to pls")
        << PlaylistFormat::M3U
        << "#EXTM3U\n#EXTINF:215,Artist - Title\n#EXTVLCOPT:x\n/a.mp3\n# hand\n/b.mp3\n"
           "#EXTINF:-1,Radio\nhttp://radio/x\n# end\n"_ba
        << "[playlist]\r\nFile1=/a.mp3\r\nTitle1=Artist - Title\r\nLength1=215\r\n"
           "File2=/b.mp3\r\nFile3=http://radio/x\r\nTitle3=Radio\r\nLength3=-1\r\n"
           "NumberOfEntries=3\r\nVersion=2\r\n"_ba;
    QTest::newRow("pls to m3u")
        << PlaylistFormat::PLS
        << "[playlist]\nNumberOfEntries=3\nFile1=/m/a.mp3\nTitle1=A\nLength1=215\n"
           "File2=/m/b.mp3\nFile3=/m/c.mp3\nLength3=3725\nVersion=2\n"_ba
        << "#EXTM3U\r\n#EXTINF:215,A\r\n/m/a.mp3\r\n/m/b.mp3\r\n#EXTINF:3725,\r\n/m/c.mp3\r\n"_ba;
    // Without a song there is no #EXTINF line to make, so no header is written either and the
    // result is a bare list of paths.
    QTest::newRow("pls without songs to m3u, as before")
        << PlaylistFormat::PLS << "[playlist]\nFile1=/m/a.mp3\nNumberOfEntries=1\n"_ba
        << "/m/a.mp3\r\n"_ba;
}

// Saved in the other format, the songs keep their titles and lengths, and
// that file read back gives them again.
void PlaylistFileTest::songsCarriedToTheOtherFormat()
{
    QFETCH(PlaylistFormat, from);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);

    const PlaylistFormat to =
        from == PlaylistFormat::M3U ? PlaylistFormat::PLS : PlaylistFormat::M3U;
    const PlaylistContents read = decoded(from, bytes);
    const QByteArray path = encoded(m_env.workDir() + u"/other"_s);
    QVERIFY(writePlaylist(to, path, read));
    QCOMPARE(readFileBytes(path), expected);

    PlaylistContents again;
    QVERIFY(readPlaylist(to, path, again));
    // Must come before the loop, which uses one index for both lists: a difference in size ends
    // the test here instead of reading past the shorter list.
    QCOMPARE(again.entries.size(), read.entries.size());
    for (qsizetype i = 0; i < read.entries.size(); ++i) {
        // Text and song are compared, not whole entries, because the lines kept with an entry
        // depend on the format it was read from.
        QCOMPARE(again.entries[i].text(), read.entries[i].text());
        QCOMPARE(again.entries[i].info(), read.entries[i].info());
    }
}

void PlaylistFileTest::readStopsWhenFull_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    QTest::addColumn<int>("already");
    QTest::addColumn<int>("inFile");
    QTest::addColumn<bool>("full");

    struct Case {
        const char* name;
        int already;
        int inFile;
        bool full;
    };
    // Full means that an entry found no room, not that the list has reached its capacity. Seven
    // entries into seven free places fill the list exactly and give false; an eighth gives true.
    // For the same reason an already full list stays "not full" with an empty file.
    const Case cases[] = {
        {"room for all", kPlaylistCapacity - 7, 7, false},
        {"one too many", kPlaylistCapacity - 7, 8, true},
        {"already full, empty file", kPlaylistCapacity, 0, false},
        {"already full", kPlaylistCapacity, 1, true},
        {"more than fits an empty list", 0, kPlaylistCapacity + 1, true},
    };
    for (const Case& c : cases) {
        addBothFormats(c.name, [&](PlaylistFormat format, const QByteArray& name) {
            QTest::newRow(name.constData()) << format << c.already << c.inFile << c.full;
        });
    }
}

void PlaylistFileTest::readStopsWhenFull()
{
    QFETCH(PlaylistFormat, format);
    QFETCH(int, already);
    QFETCH(int, inFile);
    QFETCH(bool, full);

    const QString path = m_env.workDir() + u"/big"_s;
    writeFile(path, encode(format, numberedEntries(inFile)));
    Entries entries(already, "/old.mp3");
    const PlaylistRead result = readTexts(format, encoded(path), entries);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    QCOMPARE(result.full, full);
    // What still fits: with seven places left and eight entries in the file, seven are added; with
    // no place left, none.
    const int appended = std::min(inFile, kPlaylistCapacity - already);
    QCOMPARE(entries.size(), already + appended);
    if (appended > 0)
        QCOMPARE(entries.last(), numberedEntries(appended).last());
}

void PlaylistFileTest::readFailureAppendsNothing_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    QTest::addColumn<QString>("path");

    const QString dir = m_env.workDir();
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
    // reader that took either like an ordinary file would hang the test instead of failing it.
    const std::pair<const char*, QString> cases[] = {
        {"missing file", dir + u"/missing.m3u"_s},
        {"missing folder", dir + u"/missing/list.m3u"_s},
        {"a folder", dir},
        {"empty name", QString()},
        {"named pipe", dir + u"/pipe"_s},
        {"device", u"/dev/zero"_s},
    };
    ::mkfifo(encoded(dir + u"/pipe"_s).constData(), 0644);
    for (const auto& [name, path] : cases) {
        addBothFormats(name, [&](PlaylistFormat format, const QByteArray& rowName) {
            QTest::newRow(rowName.constData()) << format << path;
        });
    }
}

void PlaylistFileTest::readFailureAppendsNothing()
{
    QFETCH(PlaylistFormat, format);
    QFETCH(QString, path);

    Entries entries{"/a.mp3"};
    // Starting with one entry shows both things that could go wrong: something added, or the list
    // emptied.
    const PlaylistRead result = readTexts(format, encoded(path), entries);
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QVERIFY(!result.full);
    QCOMPARE(entries, Entries{"/a.mp3"});
}

void PlaylistFileTest::readGoesNoFurtherThanNeeded_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    addBothFormats("full, then much more", [](PlaylistFormat format, const QByteArray& name) {
        QTest::newRow(name.constData()) << format;
    });
}

void PlaylistFileTest::readGoesNoFurtherThanNeeded()
{
    QFETCH(PlaylistFormat, format);
    const QString path = m_env.workDir() + u"/overfull"_s;
    // One entry more than fits, so the reader learns that the list is full while it is still
    // within this part of the file.
    const QByteArray head = encode(format, numberedEntries(kPlaylistCapacity + 1));
    // 64 MiB without a line end. A reader that went on after the list was full, or that looked for
    // the end of this line, would take in far more than the check below allows.
    const QByteArray tail(64 << 20, 'x');
    writeFile(path, head + tail);

    Entries entries;
    // Taken after the file is written and right before the read, so that little else is counted.
    const qint64 before = bytesReadSoFar();
    const PlaylistRead result = readTexts(format, encoded(path), entries);
    const qint64 read = bytesReadSoFar() - before;
    QVERIFY(result.ok());
    QVERIFY(result.full);
    QCOMPARE(entries.size(), kPlaylistCapacity);
    // The spare 1 MiB covers the rest of the piece in which the list became full and the reading
    // of the counter itself, and is still far below the 64 MiB that follow.
    QVERIFY2(read < head.size() + (1 << 20), QByteArray::number(read).constData());
}

void PlaylistFileTest::lineEndSplitBetweenPieces_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << "\r\n"_ba;
    QTest::newRow("CR") << "\r"_ba;
    QTest::newRow("LF") << "\n"_ba;
}

// The reader takes the file in pieces of 64 KiB; lines and line ends may span two.
void PlaylistFileTest::lineEndSplitBetweenPieces()
{
    QFETCH(QByteArray, lineEnd);
    const QString path = m_env.workDir() + u"/split.m3u"_s;
    // The lengths move the line end across the border at 65,536. With CR LF, 65,535 puts CR last
    // in the first piece and LF first in the second; 65,536 puts both in the second; 65,534 lets
    // both end the first exactly.
    for (const qsizetype first : {qsizetype(65535), qsizetype(65536), qsizetype(65534)}) {
        const QByteArray one(first, 'a');
        const QByteArray two = "/b.mp3";
        // The extra line end at the close must give exactly one empty entry. A CR LF counted twice
        // at the border would add another after the first line.
        writeFile(path, one + lineEnd + two + lineEnd + lineEnd);
        Entries entries;
        QVERIFY(readTexts(PlaylistFormat::M3U, encoded(path), entries).ok());
        QCOMPARE(entries, (Entries{one, two, ""}));
    }
}

void PlaylistFileTest::writeReplacesOldFile()
{
    const QString folder = m_env.workDir() + u"/replace"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/old.m3u"_s;
    // Much longer than the 8 bytes that replace it, so old bytes left behind the new ones would
    // show.
    writeFile(path, QByteArray(1000, 'x'));
    setMode(path, 0640);

    QVERIFY(WriteM3u(encoded(path), {"/a.mp3"}));
    QCOMPARE(readFile(path), QByteArray("/a.mp3\r\n"));
    QCOMPARE(modeOf(path), mode_t(0640));
    // The list must stand alone in its folder: a temporary file left by the writer would be listed
    // here.
    QCOMPARE(folderContents(folder), QStringList{u"old.m3u"_s});
}

void PlaylistFileTest::writeFailureKeepsOldFile_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    QTest::addColumn<QString>("setup");

    // The texts are more than row names: the test compares them to choose what to set up, so both
    // places must change together.
    for (const char* setup : {"missing folder", "read-only file", "read-only folder", "a folder"}) {
        addBothFormats(setup, [&](PlaylistFormat format, const QByteArray& name) {
            QTest::newRow(name.constData()) << format << QString::fromLatin1(setup);
        });
    }
}

// Tests run as root in CI: read-only files and folders must still be refused.
void PlaylistFileTest::writeFailureKeepsOldFile()
{
    QFETCH(PlaylistFormat, format);
    QFETCH(QString, setup);

    const QString folder = m_env.workDir() + u"/folder"_s;
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + u"/list"_s;
    const QByteArray old = "/old.mp3\r\n";
    if (setup == u"missing folder"_s)
        path = folder + u"/missing/list"_s;
    else if (setup == u"a folder"_s)
        path = folder;
    else
        writeFile(path, old);
    if (setup == u"read-only file"_s)
        setMode(path, 0444);
    // Set after the old file is in place, since creating it needs a writable folder.
    if (setup == u"read-only folder"_s)
        setMode(folder, 0555);
    const QStringList before = folderContents(folder);

    const fileio::Result result = writePlaylist(format, encoded(path), {"/new.mp3"});
    // Put back before the checks, because a failed check leaves the test at once, and a read-only
    // folder could then not be emptied by an ordinary user.
    setMode(folder, 0755);
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QCOMPARE(folderContents(folder), before);
    if (setup.startsWith(u"read-only"_s))
        QCOMPARE(readFile(path), old);
    // The rows share this folder. A read-only list left in it would get in the way of the next
    // row's setup.
    QDir(folder).removeRecursively();
}

void PlaylistFileTest::writeCutShortKeepsOldFile_data()
{
    QTest::addColumn<PlaylistFormat>("format");
    QTest::newRow("m3u") << PlaylistFormat::M3U;
    QTest::newRow("pls") << PlaylistFormat::PLS;
}

void PlaylistFileTest::writeCutShortKeepsOldFile()
{
    QFETCH(PlaylistFormat, format);

    const QString folder = m_env.workDir() + u"/cut"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/list"_s;
    const QByteArray old = "/old.mp3\r\n";
    writeFile(path, old);

    fileio::Result result;
    {
        // The block confines the limit to the write. result is declared outside so that it can be
        // examined once the limit object is gone.
        FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        // In M3U the 1000 entries take 21,893 bytes, far more than the limit, so the write has to
        // break off partway. The old file can survive that only if it is not overwritten in place.
        result = writePlaylist(format, encoded(path), numberedEntries(1000));
    }
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QCOMPARE(readFile(path), old);
    QCOMPARE(folderContents(folder), QStringList{u"list"_s});
    QDir(folder).removeRecursively();
}

void PlaylistFileTest::writeLongestNames_data()
{
    QTest::addColumn<int>("length");
    // 255 bytes is the longest file name on common Linux file systems. With it, a temporary file
    // cannot be named by adding anything to the list's own name.
    QTest::newRow("249 bytes") << 249;
    QTest::newRow("255 bytes, the longest name") << 255;
}

void PlaylistFileTest::writeLongestNames()
{
    QFETCH(int, length);
    const QString folder = m_env.workDir() + u"/long"_s;
    QVERIFY(QDir().mkpath(folder));
    const QString name(length, u'n');
    const QString path = folder + u'/' + name;
    writeFile(path, "/old.mp3\r\n");

    const fileio::Result result = WriteM3u(encoded(path), {"/a.mp3"});
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    QCOMPARE(readFile(path), "/a.mp3\r\n"_ba);
    // The long name must be the only one left, which also rules out a shortened name or a leftover
    // temporary file.
    QCOMPARE(folderContents(folder), QStringList{name});
    QDir(folder).removeRecursively();
}

void PlaylistFileTest::writeThroughLinks_data()
{
    QTest::addColumn<QByteArray>("linkTarget"); // relative to the link's folder
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("error"); // empty: written

    const QString dangling = u"The link points to a file that does not exist"_s;
    // "ABS" and "second" are marks, not paths: the test puts the absolute target in place of the
    // first and makes another link for the second. Relative targets start from the folder "lists",
    // so "../target/list.m3u" lies beside it.
    QTest::newRow("link to a file") << "../target/list.m3u"_ba << true << QString();
    QTest::newRow("absolute link to a file") << "ABS"_ba << true << QString();
    QTest::newRow("link to a link") << "second"_ba << true << QString();
    QTest::newRow("dangling link, folder there") << "../target/list.m3u"_ba << false << dangling;
    QTest::newRow("absolute dangling link") << "ABS"_ba << false << dangling;
    QTest::newRow("link to a dangling link") << "second"_ba << false << dangling;
    QTest::newRow("dangling link, no folder") << "../missing/list.m3u"_ba << false << dangling;
    // The link is itself named "list", so following it leads back to it. The expected message is
    // made from ELOOP by the same functions as the result's, so its wording is not repeated here.
    QTest::newRow("link to itself")
        << "list"_ba << false << resultText(fileio::Result::fromError(ELOOP));
}

// A link to a file is written through: the file it names is replaced and the
// link stays a link. A link to nothing is refused, so no file appears in a
// folder the user never chose.
void PlaylistFileTest::writeThroughLinks()
{
    QFETCH(QByteArray, linkTarget);
    QFETCH(bool, targetExists);
    QFETCH(QString, error);

    const QByteArray base = encoded(m_env.workDir() + u"/links"_s);
    QDir(QFile::decodeName(base)).removeRecursively(); // what a failed row left
    QVERIFY(QDir().mkpath(QFile::decodeName(base + "/lists")));
    QVERIFY(QDir().mkpath(QFile::decodeName(base + "/target")));
    const QByteArray target = base + "/target/list.m3u";
    if (linkTarget == "ABS")
        linkTarget = target;
    // Makes the chain list, second, ../target/list.m3u. This has to happen before the listings are
    // taken, or the extra link would look like something the writer left.
    if (linkTarget == "second")
        QCOMPARE(::symlink("../target/list.m3u", (base + "/lists/second").constData()), 0);
    if (targetExists)
        writeFile(QFile::decodeName(target), "/old.mp3\r\n");
    const QByteArray link = base + "/lists/list";
    QCOMPARE(::symlink(linkTarget.constData(), link.constData()), 0);
    const QStringList listsBefore = folderContents(QFile::decodeName(base + "/lists"));
    const QStringList targetBefore = folderContents(QFile::decodeName(base + "/target"));

    const fileio::Result result = WriteM3u(link, {"/a.mp3"});
    QCOMPARE(result.ok(), error.isEmpty());
    // The text of a successful result is empty, so one comparison serves for both written and
    // refused rows.
    QCOMPARE(resultText(result), error);
    // lstat looks at the link itself; stat would follow it, and a link replaced by a regular file
    // would go unnoticed.
    struct stat st {};
    QCOMPARE(::lstat(link.constData(), &st), 0);
    QVERIFY(S_ISLNK(st.st_mode));
    if (error.isEmpty())
        QCOMPARE(readFile(QFile::decodeName(target)), "/a.mp3\r\n"_ba);
    QCOMPARE(folderContents(QFile::decodeName(base + "/lists")), listsBefore);
    // For a dangling link this proves that the missing target was not created; for a written one,
    // that no temporary file stayed beside it.
    QCOMPARE(folderContents(QFile::decodeName(base + "/target")), targetBefore);
    QDir(QFile::decodeName(base)).removeRecursively();
}

void PlaylistFileTest::writeRefusesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");

    const QString notAFile = u"It is not an ordinary file"_s;
    QTest::newRow("named pipe") << u"pipe"_s << notAFile;
    QTest::newRow("link to a named pipe") << u"link to pipe"_s << notAFile;
    QTest::newRow("socket") << u"socket"_s << notAFile;
    QTest::newRow("link to a device") << u"link to device"_s << notAFile;
    // A folder gets the system's own message for EISDIR, unlike the pipes, the socket and the
    // device.
    QTest::newRow("link to a folder")
        << u"link to folder"_s << resultText(fileio::Result::fromError(EISDIR));
}

// A file the user names is written only where a regular file stands (or
// nothing): no wait on a pipe, and a pipe, socket or device stays what it was.
void PlaylistFileTest::writeRefusesWhatIsNotAFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);

    const QString folder = m_env.workDir() + u"/special"_s;
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder + u"/elsewhere"_s));
    const QByteArray path = encoded(folder + u"/list.m3u"_s);
    const QByteArray pipe = encoded(folder + u"/elsewhere/pipe"_s);
    QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
    // Declared outside the branches so that the socket stays open during both writes and is closed
    // when the test ends.
    SocketFile socket;
    if (kind == u"pipe"_s)
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    else if (kind == u"socket"_s)
        QVERIFY(socket.bindAt(path));
    else if (kind == u"link to pipe"_s)
        QCOMPARE(::symlink(pipe.constData(), path.constData()), 0);
    else if (kind == u"link to device"_s)
        QCOMPARE(::symlink("/dev/null", path.constData()), 0);
    else
        QCOMPARE(::symlink("elsewhere", path.constData()), 0);
    const mode_t kindBefore = fileKind(path);
    const QStringList before = folderContents(folder);

    // One setup serves for both formats, since a refusal must leave everything as it was for the
    // second try.
    for (PlaylistFormat format : {PlaylistFormat::M3U, PlaylistFormat::PLS}) {
        const fileio::Result result = writePlaylist(format, path, {"/a.mp3"});
        QVERIFY(!result.ok());
        QCOMPARE(resultText(result), error);
    }
    QCOMPARE(fileKind(path), kindBefore);
    QVERIFY(S_ISFIFO(fileKind(pipe)));
    // Matters when run as root, who could replace the device by renaming a new file over it: the
    // link has to be left unfollowed or the write refused.
    QVERIFY(S_ISCHR(fileKind("/dev/null")));
    QCOMPARE(folderContents(folder), before);
    QCOMPARE(folderContents(folder + u"/elsewhere"_s), QStringList{u"pipe"_s});
    QDir(folder).removeRecursively();
}

// Root saving a user's playlist must leave it the user's: only root may give a
// file away, so the test needs root.
void PlaylistFileTest::writeKeepsOwnerAndGroup()
{
    const QString folder = m_env.workDir() + u"/owned"_s;
    QVERIFY(QDir().mkpath(folder));
    const QByteArray path = encoded(folder + u"/theirs.m3u"_s);
    touchFile(path, "/old.mp3\r\n");
    // The second condition covers a root that may not change owners, as in some containers. chown
    // runs only when the first finds root, and the mode is set after it, since a change of owner
    // can clear set-group-ID.
    if (::geteuid() != 0 || ::chown(path.constData(), 12345, 12346) != 0)
        QSKIP("only root may give a file to another owner");
    // Set-group-ID on a group-executable file: lost if the mode went before the owner.
    QCOMPARE(::chmod(path.constData(), 02750), 0);

    const fileio::Result result = WriteM3u(path, {"/a.mp3"});
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    struct stat st {};
    QCOMPARE(::stat(path.constData(), &st), 0);
    QCOMPARE(st.st_uid, uid_t(12345));
    QCOMPARE(st.st_gid, gid_t(12346));
    // The mask includes set-group-ID, which a comparison of the permission bits alone would miss.
    QCOMPARE(st.st_mode & 07777, mode_t(02750));
    QCOMPARE(readFileBytes(path), "/a.mp3\r\n"_ba);
    QDir(folder).removeRecursively();
}

void PlaylistFileTest::scratchFileReplacesWhatStandsThere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("nothing") << u"nothing"_s;
    QTest::newRow("own old file") << u"file"_s;
    QTest::newRow("link to a file") << u"link to file"_s;
    QTest::newRow("dangling link into another folder") << u"dangling"_s;
    QTest::newRow("link to itself") << u"loop"_s;
    QTest::newRow("named pipe") << u"pipe"_s;
    QTest::newRow("link to a named pipe") << u"link to pipe"_s;
    QTest::newRow("socket") << u"socket"_s;
    QTest::newRow("link to a device") << u"link to device"_s;
}

// The program's own scratch file: whatever stands at its name gives way to
// the new file itself, and nothing a link points to is touched.
void PlaylistFileTest::scratchFileReplacesWhatStandsThere()
{
    QFETCH(QString, kind);

    const QString folder = m_env.workDir() + u"/scratch"_s;
    QDir(folder).removeRecursively();
    const QString elsewhere = folder + u"/elsewhere"_s;
    QVERIFY(QDir().mkpath(elsewhere));
    const QByteArray path = encoded(folder + u"/templist.m3u"_s);
    const QByteArray precious = encoded(elsewhere + u"/precious"_s);
    const QByteArray pipe = encoded(elsewhere + u"/pipe"_s);
    touchFile(precious, "precious");
    QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
    SocketFile socket;
    // No branch matches "nothing", so that row leaves the name free.
    if (kind == u"file"_s) {
        touchFile(path, "/old.mp3\r\n");
        // An unusual mode that the common umasks do not give a new file (022 gives 0644), so
        // finding it again shows that it was taken over from the old one.
        QCOMPARE(::chmod(path.constData(), 0604), 0);
    } else if (kind == u"link to file"_s) {
        QCOMPARE(::symlink(precious.constData(), path.constData()), 0);
    } else if (kind == u"dangling"_s) {
        // The target's folder exists but the file does not. A write through the link would create
        // "planted" there, which the listing of that folder at the end would show.
        QCOMPARE(::symlink("elsewhere/planted", path.constData()), 0);
    } else if (kind == u"loop"_s) {
        QCOMPARE(::symlink("templist.m3u", path.constData()), 0);
    } else if (kind == u"pipe"_s) {
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    } else if (kind == u"link to pipe"_s) {
        QCOMPARE(::symlink(pipe.constData(), path.constData()), 0);
    } else if (kind == u"socket"_s) {
        QVERIFY(socket.bindAt(path));
    } else if (kind == u"link to device"_s) {
        QCOMPARE(::symlink("/dev/null", path.constData()), 0);
    }

    // ReplaceAny is what sets this apart from writeThroughLinks and writeRefusesWhatIsNotAFile:
    // with the default, a link to a file is followed, and dangling links, pipes, sockets and
    // devices are refused.
    const fileio::Result result = WriteM3u(path, {"/a.mp3"}, fileio::AtName::ReplaceAny);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    // fileKind does not follow links, so a link to a regular file does not pass: the new file must
    // stand at the name itself.
    QVERIFY(S_ISREG(fileKind(path)));
    QCOMPARE(readFileBytes(path), "/a.mp3\r\n"_ba);
    if (kind == u"file"_s)
        QCOMPARE(modeOf(QFile::decodeName(path)), mode_t(0604));
    QCOMPARE(readFileBytes(precious), "precious"_ba);
    QVERIFY(S_ISFIFO(fileKind(pipe)));
    QVERIFY(S_ISCHR(fileKind("/dev/null")));
    QCOMPARE(folderContents(folder), (QStringList{u"elsewhere"_s, u"templist.m3u"_s}));
    QCOMPARE(folderContents(elsewhere), (QStringList{u"pipe"_s, u"precious"_s}));
    QDir(folder).removeRecursively();
}

void PlaylistFileTest::scratchFileRefusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("read-only file") << u"read-only"_s << u"The file is read-only"_s;
    QTest::newRow("folder") << u"folder"_s << resultText(fileio::Result::fromError(EISDIR));
}

// A read-only scratch file is refused to root too, and a folder is never replaced.
void PlaylistFileTest::scratchFileRefusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);

    const QString folder = m_env.workDir() + u"/scratch"_s;
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const QByteArray path = encoded(folder + u"/templist.m3u"_s);
    if (kind == u"folder"_s) {
        QCOMPARE(::mkdir(path.constData(), 0755), 0);
    } else {
        touchFile(path, "old");
        // Permission bits do not stop root from writing, so under root the refusal can only come
        // from the writer looking at the mode itself.
        QCOMPARE(::chmod(path.constData(), 0444), 0);
    }

    const fileio::Result result = WriteM3u(path, {"/a.mp3"}, fileio::AtName::ReplaceAny);
    QVERIFY(!result.ok());
    QCOMPARE(resultText(result), error);
    if (kind != u"folder"_s)
        QCOMPARE(readFileBytes(path), "old"_ba);
    QCOMPARE(folderContents(folder), QStringList{u"templist.m3u"_s});
    ::chmod(path.constData(), 0644);
    QDir(folder).removeRecursively();
}

void PlaylistFileTest::readRefusesSpecialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << u"pipe"_s;
    QTest::newRow("link to /dev/zero") << u"zero"_s;
    // Reading /dev/null ends at once without any bytes and would look like an empty playlist, so
    // this row shows that the kind of file is what decides.
    QTest::newRow("device") << u"null"_s;
}

// Nothing may wait on a pipe or read a device without end.
void PlaylistFileTest::readRefusesSpecialFiles()
{
    QFETCH(QString, kind);
    const QByteArray path = encoded(m_env.workDir() + u"/special.m3u"_s);
    ::unlink(path.constData());
    if (kind == u"pipe"_s)
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    else
        QCOMPARE(::symlink(kind == u"zero"_s ? "/dev/zero" : "/dev/null", path.constData()), 0);

    for (PlaylistFormat format : {PlaylistFormat::M3U, PlaylistFormat::PLS}) {
        // A fresh list per format, so that something added by the first read cannot be mistaken
        // for the second's.
        Entries entries{"/a.mp3"};
        const PlaylistRead result = readTexts(format, path, entries);
        QVERIFY(!result.ok());
        QCOMPARE(resultText(result), u"It is not an ordinary file"_s);
        QCOMPARE(entries, Entries{"/a.mp3"});
    }
    ::unlink(path.constData());
}

// Runs the tests under a core application, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(PlaylistFileTest)
#include "tst_playlistfile.moc"
