/*
 * Tests the file helpers on real files, links, pipes and folders made in a temporary folder per
 * test. The largest part covers replacing a file: a table of what stands at the name against three
 * link rules, then mode, identity, dropping and committing. The reading tests share one table and
 * one function that makes what each row names, so reading in pieces and reading whole must refuse
 * the same things. The rest covers paths, file kinds, folder listings, private folders and lock
 * files. The small helpers at the top inspect the results through system calls and QDir, not
 * through the code under test.
 */
#include "fileio/AtomicReplace.h"
#include "fileio/Descriptor.h"
#include "fileio/EntryRead.h"
#include "fileio/FileStatus.h"
#include "fileio/Folders.h"
#include "fileio/InstanceLock.h"
#include "fileio/Paths.h"
#include "fileio/PieceRead.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using fileio::AtName;
using fileio::Result;

namespace {

// Words that tell the refusals apart, as a program would give them.
fileio::Refusals testWords()
{
    return {
        .noName = "no name",
        .notOrdinary = "not ordinary",
        .readOnlyFile = "read-only file",
        .readOnlyFolder = "read-only folder",
        .danglingLink = "dangling link",
        .link = "link",
    };
}

fileio::ReplaceRules rulesFor(AtName atName)
{
    // Filled by position: the link rule, the prefix for the name of the new file while it is
    // written, and the refusal texts.
    return {atName, ".test-", testWords()};
}

// What stands at a path, as lstat tells it; 0 for nothing.
mode_t kindAt(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a link, so a link is reported as S_IFLNK even when it leads to a file
    // or a pipe.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

mode_t modeAt(const std::string& path)
{
    struct stat st {};
    // stat follows links, unlike kindAt. A result of 0 stands for a failed look as well as for a
    // mode without any bits.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string contentOf(const std::string& path)
{
    std::string content;
    // O_NONBLOCK lets a pipe without a writer open at once; the read then finds the end and the
    // content is empty. Without it the checks on the pipe would wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "<none>";
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, std::size_t(n));
    ::close(fd);
    return content;
}

void makeFile(const std::string& path, const std::string& content, mode_t mode = 0644)
{
    // The final mode is set by chmod after writing, so the umask cannot change it and even a 0444
    // file can be filled first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, content.data(), content.size()), ssize_t(content.size()));
    ::close(fd);
    QCOMPARE(::chmod(path.c_str(), mode), 0);
}

// The names in a folder, hidden ones too, sorted.
QStringList namesIn(const std::string& folder)
{
    QStringList names;
    const QString path = QString::fromStdString(folder);
    QDir dir(path);
    // QDir::System is what brings pipes and dangling links into the listing; without it a leftover
    // of that kind would go unseen.
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // NoFilter here means that the filter set just above applies.
    for (const QString& name : dir.entryList(QDir::NoFilter, QDir::Name))
        names.append(name);
    return names;
}

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT

private slots:
    void replacePolicy_data();
    void replacePolicy();
    void replaceKeepsModeOfReplacedFile();
    void replacementNamesTheReplacedFile();
    void droppedReplacementLeavesOldFile();
    void longReplacementLandsWhole();
    void placedFileTakesTheNameWhole();
    void readInPieces_data();
    void readInPieces();
    void readWhole_data();
    void readWhole();
    void readStopsWhenTakerHasEnough();
    void joinPath_data();
    void joinPath();
    void folderOf_data();
    void folderOf();
    void sameFile_data();
    void sameFile();
    void fileKinds_data();
    void fileKinds();
    void folderNamesListsEveryEntry();
    void readEntriesReadsToTheEnd_data();
    void readEntriesReadsToTheEnd();
    void makeFoldersMakesTheMissingOnes();
    void cutToShortensTheOpenFile();
    void privateFolderRefusesOthers();
    void lockFileTakesOnlyARegularFile();
};

// What stands at the name before the replace; "-" in `outcome` for a success.
void TestFileIo::replacePolicy_data()
{
    QTest::addColumn<QString>("standing");
    QTest::addColumn<AtName>("atName");
    QTest::addColumn<QString>("outcome"); // "-", a word of testWords(), or "errno"
    QTest::addColumn<int>("error");

    // One row per thing standing at the name, with the expected outcome under each of the three
    // link rules. A link to a file, for example, is written through when followed, refused with
    // "link" when links are refused, and replaced itself under ReplaceAny.
    const struct {
        const char* standing;
        const char* follow;
        const char* refuse;
        const char* replace;
    } table[] = {
        {"nothing", "-", "-", "-"},
        {"regular file", "-", "-", "-"},
        {"link to a file", "-", "link", "-"},
        {"dangling link", "dangling link", "link", "-"},
        {"named pipe", "not ordinary", "not ordinary", "-"},
        {"link to a named pipe", "not ordinary", "link", "-"},
        {"folder", "errno", "errno", "errno"},
        {"read-only file", "read-only file", "read-only file", "read-only file"},
        {"read-only folder", "read-only folder", "read-only folder", "read-only folder"},
    };
    // Nine rows times three rules make 27 tests, tagged such as "named pipe, follow". An outcome
    // of "errno" turns into EISDIR, which the folder rows alone use; the rest carry 0.
    for (const auto& row : table) {
        for (const auto& [atName, tag, outcome] :
             {std::tuple{AtName::FollowLink, "follow", row.follow},
              std::tuple{AtName::RefuseLink, "refuse", row.refuse},
              std::tuple{AtName::ReplaceAny, "replace", row.replace}}) {
            const QString text = QString::fromLatin1(outcome);
            QTest::addRow("%s, %s", row.standing, tag)
                << QString::fromLatin1(row.standing) << atName << text
                << (text == u"errno" ? EISDIR : 0);
        }
    }
}

// Every refusal leaves what stood there, and what a link names, as it was,
// and no new file behind; root is refused a read-only file or folder too.
void TestFileIo::replacePolicy()
{
    QFETCH(QString, standing);
    QFETCH(AtName, atName);
    QFETCH(QString, outcome);
    QFETCH(int, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    const std::string folder = root + "/lists";
    // Link targets live outside the folder being written to, so a listing of that folder shows the
    // name itself and any leftover new file, nothing else.
    const std::string elsewhere = root + "/elsewhere";
    QCOMPARE(::mkdir(folder.c_str(), 0755), 0);
    QCOMPARE(::mkdir(elsewhere.c_str(), 0755), 0);
    const std::string path = folder + "/list";
    const std::string target = elsewhere + "/target";
    const std::string pipe = elsewhere + "/pipe";
    QCOMPARE(::mkfifo(pipe.c_str(), 0644), 0);

    if (standing == u"regular file")
        makeFile(path, "old");
    else if (standing == u"link to a file") {
        makeFile(target, "old");
        // A relative link is resolved from the folder holding it, here "lists", hence the step up.
        QCOMPARE(::symlink("../elsewhere/target", path.c_str()), 0);
    } else if (standing == u"dangling link")
        QCOMPARE(::symlink("../elsewhere/target", path.c_str()), 0);
    else if (standing == u"named pipe")
        QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
    else if (standing == u"link to a named pipe")
        QCOMPARE(::symlink(pipe.c_str(), path.c_str()), 0);
    else if (standing == u"folder")
        QCOMPARE(::mkdir(path.c_str(), 0755), 0);
    else if (standing == u"read-only file")
        makeFile(path, "old", 0444);
    // Noted before the folder may turn read-only and before the call, to compare with after a
    // refusal. The kind is 0 where nothing stands.
    const mode_t kindBefore = kindAt(path);
    const QStringList before = namesIn(folder);
    // Done after everything inside is made. The mode goes back to 0755 straight after the call,
    // because a failing check leaves the test at once and the temporary folder must still be
    // removable.
    if (standing == u"read-only folder")
        QCOMPARE(::chmod(folder.c_str(), 0555), 0);

    const Result result = fileio::replaceFile(path, "new", rulesFor(atName));
    ::chmod(folder.c_str(), 0755);

    QCOMPARE(contentOf(pipe), std::string()); // never opened for writing, never waited on
    QVERIFY(S_ISFIFO(kindAt(pipe)));
    if (outcome == u"-") {
        QVERIFY2(result.ok(), result.text().c_str());
        // The only case where the new content lands somewhere other than at the name itself: the
        // link stays a link and its target changes. In the other successes a regular file stands
        // at the name.
        const bool throughLink = standing == u"link to a file" && atName == AtName::FollowLink;
        QCOMPARE(kindAt(path), throughLink ? mode_t(S_IFLNK) : mode_t(S_IFREG));
        QCOMPARE(contentOf(throughLink ? target : path), std::string("new"));
        if (standing == u"link to a file" && !throughLink)
            QCOMPARE(contentOf(target), std::string("old"));
        QCOMPARE(namesIn(folder), QStringList{u"list"_s});
        return;
    }
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), error);
    // A refusal by rule has error 0 and one of the test words as its text; a refusal by the system
    // has its errno and the matching system text.
    QCOMPARE(result.text(), error ? fileio::errorText(error) : outcome.toStdString());
    QCOMPARE(kindAt(path), kindBefore);
    if (standing == u"read-only file")
        QCOMPARE(contentOf(path), std::string("old"));
    if (standing == u"link to a file")
        QCOMPARE(contentOf(target), std::string("old"));
    QCOMPARE(namesIn(folder), before);
}

void TestFileIo::replaceKeepsModeOfReplacedFile()
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/list";
    // 0604 is a mode that no usual umask yields for a new file, so finding it afterwards shows it
    // was carried over from the replaced one.
    makeFile(path, "old", 0604);
    for (AtName atName : {AtName::FollowLink, AtName::RefuseLink, AtName::ReplaceAny}) {
        QVERIFY(fileio::replaceFile(path, "new", rulesFor(atName)));
        QCOMPARE(modeAt(path), mode_t(0604));
    }
    // The mode of a brand-new file depends on the umask, so it is pinned: 0666 under 022 leaves
    // 0644. The old mask is put back before the checks, which may leave the test early.
    const mode_t mask = ::umask(022);
    const std::string fresh = dir.path().toStdString() + "/fresh";
    const Result made = fileio::replaceFile(fresh, "new", rulesFor(AtName::FollowLink));
    ::umask(mask);
    QVERIFY(made);
    QCOMPARE(modeAt(fresh), mode_t(0644));
}

// A caller's own rule (trackroll's: never the working listing) rests on this.
void TestFileIo::replacementNamesTheReplacedFile()
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/list";
    fileio::Replacement fresh;
    QVERIFY(fresh.begin(path, rulesFor(AtName::RefuseLink)));
    // With nothing at the name there is no file to identify, so the value is empty, not an error.
    QCOMPARE(fresh.replaced(), std::nullopt);
    fresh.drop();

    makeFile(path, "old");
    struct stat st {};
    QCOMPARE(::stat(path.c_str(), &st), 0);
    fileio::Replacement existing;
    // The path is spelled differently on purpose. The identity is compared with one taken from
    // stat, so the spelling must not matter.
    QVERIFY(existing.begin(dir.path().toStdString() + "/./list", rulesFor(AtName::RefuseLink)));
    QCOMPARE(existing.replaced(), std::optional(fileio::fileIdOf(st)));
}

// A replacement given up half way, or never committed, leaves the old file and no new one.
void TestFileIo::droppedReplacementLeavesOldFile()
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/list";
    makeFile(path, "old");
    {
        fileio::Replacement replacement;
        QVERIFY(replacement.begin(path, rulesFor(AtName::FollowLink)));
        QVERIFY(replacement.write("half of the new"));
        // While the replacement is open the folder holds two names, the old file and the new one
        // being written. Leaving the block without a commit has to remove the second.
        QCOMPARE(namesIn(folder).size(), 2);
    }
    QCOMPARE(contentOf(path), std::string("old"));
    QCOMPARE(namesIn(folder), QStringList{u"list"_s});

    fileio::Replacement committed;
    QVERIFY(committed.begin(path, rulesFor(AtName::FollowLink)));
    // Two writes before one commit show that pieces are appended in order.
    QVERIFY(committed.write("new "));
    QVERIFY(committed.write("content"));
    QVERIFY(committed.commit());
    QCOMPARE(contentOf(path), std::string("new content"));
    QCOMPARE(namesIn(folder), QStringList{u"list"_s});
}

// A long file is sent to the disk while it is written; what lands is still
// every byte in order, also from a replacement begun again after a drop.
void TestFileIo::longReplacementLandsWhole()
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/list";
    std::string content;
    // Runs until the text reaches 5 MiB. Each line starts with its own number, so a piece lost,
    // doubled or out of place changes the content.
    for (int i = 0; content.size() < (std::size_t(5) << 20); ++i)
        content += std::to_string(i) + " a line of the list\r\n";
    fileio::Replacement replacement;
    QVERIFY(replacement.begin(path, rulesFor(AtName::RefuseLink)));
    // Writes 3 MiB and gives up. The same object is then begun again, so nothing of this first
    // attempt may reach the file.
    QVERIFY(replacement.write(std::string_view(content).substr(0, 3 << 20)));
    replacement.drop();
    QCOMPARE(contentOf(path), std::string("<none>"));

    QVERIFY(replacement.begin(path, rulesFor(AtName::RefuseLink)));
    // 65,537 is one more than 64 KiB, so the pieces drift across round block boundaries. It takes
    // 80 writes, the last one shorter because substr stops at the end.
    for (std::size_t at = 0; at < content.size(); at += 65'537)
        QVERIFY(replacement.write(std::string_view(content).substr(at, 65'537)));
    QVERIFY(replacement.commit());
    QVERIFY(contentOf(path) == content);
}

// A placed file has its name only once whole, whatever stood there, and leaves no other name.
void TestFileIo::placedFileTakesTheNameWhole()
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/kept";
    QVERIFY(fileio::placeFile(path, "first"));
    QCOMPARE(contentOf(path), std::string("first"));
    // The second text is longer and must stand alone, neither appended to the first nor cut to its
    // length.
    QVERIFY(fileio::placeFile(path, "second, longer"));
    QCOMPARE(contentOf(path), std::string("second, longer"));
    QCOMPARE(namesIn(folder), QStringList{u"kept"_s});

    // A link there is replaced itself; what it names stays as it was.
    makeFile(folder + "/target", "target");
    QCOMPARE(::unlink(path.c_str()), 0);
    QCOMPARE(::symlink((folder + "/target").c_str(), path.c_str()), 0);
    QVERIFY(fileio::placeFile(path, "placed"));
    QCOMPARE(contentOf(folder + "/target"), std::string("target"));
    struct stat st {};
    // Looked at with lstat, since stat would report a regular file even if the link were still
    // there.
    QCOMPARE(::lstat(path.c_str(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));

    // A folder that is a file refuses everyone, root too.
    const Result refused = fileio::placeFile(folder + "/target/kept", "none");
    QVERIFY(!refused);
    QCOMPARE(refused.error(), ENOTDIR);
}

void TestFileIo::readInPieces_data()
{
    // These three columns are also used by readWhole, so a change here changes both tests. When
    // error is not 0 the outcome is ignored and the system's text for that error is expected.
    QTest::addColumn<QString>("standing");
    QTest::addColumn<QString>("outcome"); // "-" for the content, else a word or an errno text
    QTest::addColumn<int>("error");

    QTest::newRow("ordinary file") << u"file"_s << u"-"_s << 0;
    QTest::newRow("empty file") << u"empty"_s << u"-"_s << 0;
    QTest::newRow("link to a file") << u"link"_s << u"-"_s << 0;
    QTest::newRow("no name") << u"no name"_s << u"no name"_s << 0;
    QTest::newRow("nothing there") << u"nothing"_s << QString() << ENOENT;
    QTest::newRow("folder") << u"folder"_s << QString() << EISDIR;
    QTest::newRow("file of /proc, which says it is empty") << u"proc"_s << u"-"_s << 0;
    QTest::newRow("named pipe, no writer") << u"pipe"_s << u"not ordinary"_s << 0;
    QTest::newRow("device") << u"device"_s << u"not ordinary"_s << 0;
}

namespace {

// Makes in `dir` what a row of readInPieces_data names and says where it is;
// `content` is what reading it gives.
std::string makeStanding(const QString& standing, const QTemporaryDir& dir, std::string& content)
{
    std::string path = dir.path().toStdString() + "/list";
    // Larger than one piece, so the pieces are seen to join in order.
    for (int i = 0; content.size() < 200000; ++i)
        content += std::to_string(i) + '\n';
    // The name "nothing" matches no branch in this function, so its path is returned with no file
    // made.
    if (standing == u"file" || standing == u"link")
        makeFile(path, content);
    // The assignment empties the expected content in the same step, so the caller compares with
    // nothing.
    if (standing == u"empty")
        makeFile(path, content = {});
    if (standing == u"link") {
        // Checked by hand because QCOMPARE returns without a value, which a function returning a
        // string does not allow.
        if (::symlink("list", (path + "-link").c_str()) != 0)
            return {};
        path += "-link";
    }
    if (standing == u"no name")
        path.clear();
    if (standing == u"folder")
        ::mkdir(path.c_str(), 0755);
    if (standing == u"pipe")
        ::mkfifo(path.c_str(), 0644);
    if (standing == u"device")
        path = "/dev/zero";
    // Such a file reports a size of 0 yet has content, so a reader that trusts the size would
    // return nothing. The expected bytes are read here through a plain stream.
    if (standing == u"proc") {
        path = "/proc/self/cmdline";
        std::ifstream file(path, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return path;
}

} // namespace

// Only an ordinary file is read, and nothing waits on a pipe without a writer.
void TestFileIo::readInPieces()
{
    QFETCH(QString, standing);
    QFETCH(QString, outcome);
    QFETCH(int, error);

    QTemporaryDir dir;
    std::string content;
    const std::string path = makeStanding(standing, dir, content);

    std::string read;
    int pieces = 0;
    const Result result = fileio::readInPieces(
        path,
        [&](std::string_view piece) {
            read.append(piece);
            ++pieces;
            return true;
        },
        testWords());
    if (outcome == u"-") {
        QVERIFY2(result.ok(), result.text().c_str());
        QCOMPARE(read, content);
        // Content of 64 KiB or more has to arrive in more than one piece; the 200,000 bytes of the
        // ordinary file meet this, the empty file is exempt.
        QVERIFY(content.size() < 65536 || pieces > 1);
        return;
    }
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), error);
    QCOMPARE(result.text(), error ? fileio::errorText(error) : outcome.toStdString());
    // On a refusal the taker must not have been given a single byte.
    QCOMPARE(read, std::string());
}

void TestFileIo::readWhole_data()
{
    // Same rows as for reading in pieces, so both ways of reading are held to the same refusals.
    readInPieces_data();
}

// The same refusals; an ordinary file is read into room made once, of its size.
void TestFileIo::readWhole()
{
    QFETCH(QString, standing);
    QFETCH(QString, outcome);
    QFETCH(int, error);

    QTemporaryDir dir;
    std::string content;
    const std::string path = makeStanding(standing, dir, content);

    std::string read;
    std::vector<std::size_t> asked;
    // Starts at a value no row expects, so the check for 0 after a refusal shows that the call
    // really set it.
    std::size_t length = 99;
    const Result result = fileio::readWhole(
        path,
        [&](std::size_t size) {
            asked.push_back(size);
            // A later, larger request keeps the bytes already in the string, though they may move;
            // the reader has to use the pointer returned last.
            read.resize(size);
            return read.data();
        },
        length, testWords());
    // More room may have been asked for than was filled, so the string is cut to the length
    // reported before comparing.
    read.resize(length);
    if (outcome == u"-") {
        QVERIFY2(result.ok(), result.text().c_str());
        QCOMPARE(read, content);
        if (standing == u"proc") {
            // The reported size of 0 leads to a first request of 1 byte, which is too little, so
            // at least one more must follow.
            QVERIFY(asked.size() > 1);
            QCOMPARE(asked.front(), std::size_t(1));
        } else {
            // A regular file leads to a single request of its size plus one: 200,001 for the
            // 200,000 bytes, 1 for the empty file.
            QCOMPARE(asked, std::vector<std::size_t>{content.size() + 1});
        }
        return;
    }
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), error);
    QCOMPARE(result.text(), error ? fileio::errorText(error) : outcome.toStdString());
    QCOMPARE(length, std::size_t(0));
    QVERIFY(asked.empty());
}

void TestFileIo::readStopsWhenTakerHasEnough()
{
    // The rest of the file is not read once the taker has what it needs.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/big";
    makeFile(path, std::string(300000, 'x'));
    int pieces = 0;
    // The taker returns false on its second piece. That counts as success here, so the result
    // alone does not tell a caller whether the file was read to its end.
    const Result result = fileio::readInPieces(
        path, [&](std::string_view) { return ++pieces < 2; }, testWords());
    QVERIFY(result);
    QCOMPARE(pieces, 2);
}

void TestFileIo::joinPath_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("path");

    // A slash is added only where the folder does not end in one already, so the root does not
    // give "//a b.mp3".
    QTest::newRow("root") << QByteArray("/") << QByteArray("/a b.mp3");
    QTest::newRow("folder") << QByteArray("/srv") << QByteArray("/srv/a b.mp3");
    QTest::newRow("folder with slash") << QByteArray("/srv/") << QByteArray("/srv/a b.mp3");
}

void TestFileIo::joinPath()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, path);
    QCOMPARE(QByteArray::fromStdString(fileio::joinPath(folder.toStdString(), "a b.mp3")), path);
}

void TestFileIo::folderOf_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("folder");

    // A name without a slash lies in the current folder and gives ".", not an empty string that
    // could not be opened. The root keeps its slash.
    QTest::newRow("bare name") << QByteArray("list.m3u") << QByteArray(".");
    QTest::newRow("in the root") << QByteArray("/list.m3u") << QByteArray("/");
    QTest::newRow("absolute") << QByteArray("/srv/music/list.m3u") << QByteArray("/srv/music");
    QTest::newRow("relative") << QByteArray("music/list.m3u") << QByteArray("music");
}

void TestFileIo::folderOf()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, folder);
    QCOMPARE(QByteArray::fromStdString(fileio::folderOf(path.toStdString())), folder);
}

void TestFileIo::sameFile_data()
{
    QTest::addColumn<QByteArray>("other"); // beside "list.m3u"
    QTest::addColumn<bool>("same");

    QTest::newRow("its own name") << QByteArray("list.m3u") << true;
    QTest::newRow("through its folder again") << QByteArray("../dir/list.m3u") << true;
    QTest::newRow("a link to it") << QByteArray("link.m3u") << true;
    QTest::newRow("a hard link to it") << QByteArray("hard.m3u") << true;
    QTest::newRow("a copy") << QByteArray("copy.m3u") << false;
    QTest::newRow("a dangling link") << QByteArray("dangling.m3u") << false;
    QTest::newRow("nothing") << QByteArray("missing.m3u") << false;
    // The length is given because the text would otherwise end at the NUL: 8 bytes of name, the
    // NUL and "x" make 10. Cut at the NUL it would name list.m3u itself and wrongly count as the
    // same.
    QTest::newRow("a name holding NUL") << QByteArray("list.m3u\0x", 10) << false;
}

void TestFileIo::sameFile()
{
    QFETCH(QByteArray, other);
    QFETCH(bool, same);
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString() + "/dir/";
    QCOMPARE(::mkdir(dir.c_str(), 0755), 0);
    makeFile(dir + "list.m3u", "a\r\n");
    // The same bytes as list.m3u in a separate file, so comparing content would give the wrong
    // answer.
    makeFile(dir + "copy.m3u", "a\r\n");
    QCOMPARE(::symlink("list.m3u", (dir + "link.m3u").c_str()), 0);
    QCOMPARE(::symlink("gone.m3u", (dir + "dangling.m3u").c_str()), 0);
    QCOMPARE(::link((dir + "list.m3u").c_str(), (dir + "hard.m3u").c_str()), 0);
    // Asked both ways round, since the answer must not depend on which path comes first.
    QCOMPARE(fileio::isSameFile(dir + "list.m3u", dir + other.toStdString()), same);
    QCOMPARE(fileio::isSameFile(dir + other.toStdString(), dir + "list.m3u"), same);
}

void TestFileIo::fileKinds_data()
{
    using fileio::FileKind;
    QTest::addColumn<QByteArray>("name"); // in a folder holding one of each
    // Either a kind is set and the error is 0, or the kind is empty and the error says why.
    QTest::addColumn<std::optional<FileKind>>("kind");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("executable");

    QTest::newRow("a file") << QByteArray("file") << std::optional(FileKind::Regular) << 0 << false;
    QTest::newRow("a program") << QByteArray("program") << std::optional(FileKind::Regular) << 0
                               << true;
    QTest::newRow("a folder") << QByteArray("folder") << std::optional(FileKind::Folder) << 0
                              << false;
    QTest::newRow("a link to a folder")
        << QByteArray("folder-link") << std::optional(FileKind::Folder) << 0 << false;
    QTest::newRow("a link to a program")
        << QByteArray("program-link") << std::optional(FileKind::Regular) << 0 << true;
    QTest::newRow("a pipe") << QByteArray("pipe") << std::optional(FileKind::Other) << 0 << false;
    QTest::newRow("a folder named with a slash")
        << QByteArray("folder/") << std::optional(FileKind::Folder) << 0 << false;
    QTest::newRow("a dangling link")
        << QByteArray("dangling") << std::optional<FileKind>() << ENOENT << false;
    QTest::newRow("below a file") << QByteArray("file/x") << std::optional<FileKind>() << ENOTDIR
                                  << false;
    // Nine bytes: "program", the NUL and "x". Passed on as a C string it would find the program,
    // so EINVAL is expected before the name is used.
    QTest::newRow("a name holding NUL")
        << QByteArray("program\0x", 9) << std::optional<FileKind>() << EINVAL << false;
}

// The kind of what a name leads to, whether it is a folder, and whether it may be run.
void TestFileIo::fileKinds()
{
    QFETCH(QByteArray, name);
    QFETCH(std::optional<fileio::FileKind>, kind);
    QFETCH(int, error);
    QFETCH(bool, executable);
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString() + '/';
    makeFile(dir + "file", "a");
    makeFile(dir + "program", "#!/bin/sh\n", 0755);
    QCOMPARE(::mkdir((dir + "folder").c_str(), 0755), 0);
    QCOMPARE(::symlink("folder", (dir + "folder-link").c_str()), 0);
    QCOMPARE(::symlink("program", (dir + "program-link").c_str()), 0);
    QCOMPARE(::symlink("gone", (dir + "dangling").c_str()), 0);
    QCOMPARE(::mkfifo((dir + "pipe").c_str(), 0644), 0);

    const std::string path = dir + name.toStdString();
    const fileio::FileKindAt found = fileio::fileKindAt(path);
    QCOMPARE(found.kind, kind);
    QCOMPARE(found.error, error);
    // An empty kind compares unequal to Folder, so names that lead nowhere are expected to be no
    // folder.
    QCOMPARE(fileio::isFolder(path), kind == fileio::FileKind::Folder);
    QCOMPARE(fileio::isExecutableFile(path), executable);
}

void TestFileIo::folderNamesListsEveryEntry()
{
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString();
    makeFile(dir + "/.hidden", "");
    makeFile(dir + "/caf\xe9.mp3", ""); // a name that is not UTF-8 keeps its bytes
    // Gone before the temporary folder is, which cannot remove such a name.
    const struct Removed {
        std::string path;
        ~Removed() { ::unlink(path.c_str()); }
    } odd{dir + "/caf\xe9.mp3"};
    QCOMPARE(::mkdir((dir + "/sub").c_str(), 0755), 0);
    // The system lists a folder in no fixed order, so the names are sorted before comparing.
    // value() throws if the folder could not be read, which fails the test.
    std::vector<std::string> names = fileio::folderNames(dir).value();
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{".hidden", "caf\xe9.mp3", "sub"}));
    // An empty folder gives an empty list, while one that is missing or is no folder gives no
    // value at all.
    QCOMPARE(fileio::folderNames(dir + "/sub"), std::optional(std::vector<std::string>()));
    QCOMPARE(fileio::folderNames(dir + "/gone"), std::nullopt);
    QCOMPARE(fileio::folderNames(dir + "/.hidden"), std::nullopt);
    // Five bytes starting with a NUL. Cut there, the path would be the temporary folder itself,
    // and the call would wrongly succeed.
    QCOMPARE(fileio::folderNames(dir + std::string("\0/sub", 5)), std::nullopt);
}

void TestFileIo::readEntriesReadsToTheEnd_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("bufferSize");
    QTest::addColumn<bool>("endMarked");
    // Six rows: three sizes, each with the end mark trusted and not, and both must find the same
    // names.
    for (const bool endMarked : {false, true}) {
        const char* marked = endMarked ? " (end mark trusted)" : "";
        QTest::addRow("empty folder%s", marked) << 0 << 32768 << endMarked;
        QTest::addRow("one read%s", marked) << 40 << 32768 << endMarked;
        // An ext4 folder of many blocks, hashed, read a piece at a time.
        QTest::addRow("many reads%s", marked) << 3000 << 4096 << endMarked;
    }
}

void TestFileIo::readEntriesReadsToTheEnd()
{
    QFETCH(int, files);
    QFETCH(int, bufferSize);
    QFETCH(bool, endMarked);
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString();
    // The dot entries are expected too: readEntries passes them on, whereas folderNames leaves
    // them out.
    std::vector<std::string> expected{".", ".."};
    for (int i = 0; i < files; ++i) {
        // For 3,000 files the names alone take 112,890 bytes, so a 4,096-byte buffer must be
        // filled at least 28 times.
        expected.push_back("a song of some length, number " + std::to_string(i) + ".mp3");
        makeFile(dir + '/' + expected.back(), "");
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    std::vector<std::string> seen;
    const bool whole = fileio::readEntries(
        fd, buffer, [&](const char* name, unsigned char) { seen.emplace_back(name); }, endMarked);
    ::close(fd);
    QVERIFY(whole);
    std::sort(expected.begin(), expected.end());
    std::sort(seen.begin(), seen.end());
    // Comparing full sorted lists catches a name delivered twice at the seam of two reads as well
    // as one that was missed.
    QCOMPARE(seen, expected);
}

void TestFileIo::makeFoldersMakesTheMissingOnes()
{
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString();
    QVERIFY(fileio::makeFolders(dir + "/a/b/c", 0700).ok());
    QCOMPARE(kindAt(dir + "/a/b/c"), mode_t(S_IFDIR));
    // Looks at a folder in the middle of the path: the mode given applies to the folders made on
    // the way, not just to the last.
    QCOMPARE(modeAt(dir + "/a/b"), mode_t(0700));
    QVERIFY(fileio::makeFolders(dir + "/a/b", 0700).ok()); // all there already
    makeFile(dir + "/file", "");
    // A regular file in the middle of the path cannot be passed through, and the reason comes back
    // as ENOTDIR.
    const Result blocked = fileio::makeFolders(dir + "/file/d", 0700);
    QCOMPARE(blocked.error(), ENOTDIR);
    QCOMPARE(blocked.ok(), false);
}

void TestFileIo::cutToShortensTheOpenFile()
{
    QTemporaryDir temporary;
    const std::string path = temporary.path().toStdString() + "/song.mp3";
    makeFile(path, "audio+tag");
    const fileio::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    QVERIFY(fd.isOpen());
    QCOMPARE(fileio::statusOf(fd.get()).value().st_size, off_t(9));
    // Keeps the first 5 of 9 bytes, "audio", and drops "+tag". The content is then read through a
    // second open of the path, so it is the file that was cut.
    QVERIFY(fileio::cutTo(fd.get(), 5));
    QCOMPARE(fileio::statusOf(fd.get()).value().st_size, off_t(5));
    QCOMPARE(contentOf(path), std::string("audio"));
    QCOMPARE(fileio::statusOf(-1), std::nullopt);
    // After a failed look the value is empty and the reason remains in errno.
    QCOMPARE(errno, EBADF);
}

// A folder for this user alone: made 0700, or one found that no one else may write.
void TestFileIo::privateFolderRefusesOthers()
{
    using Refusal = fileio::PrivateFolder::Refusal;
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString();
    const fileio::PrivateFolder made = fileio::openPrivateFolder(dir + "/mine");
    QVERIFY(made.fd.isOpen());
    QCOMPARE(modeAt(dir + "/mine"), mode_t(0700));
    // The second call finds the folder made by the first and accepts it, so opening can be
    // repeated.
    QVERIFY(fileio::openPrivateFolder(dir + "/mine").fd.isOpen());

    QCOMPARE(::mkdir((dir + "/shared").c_str(), 0700), 0);
    // Set by chmod because a umask such as 022 would take the group's write bit from mkdir, and
    // the folder would then not be shared at all.
    QCOMPARE(::chmod((dir + "/shared").c_str(), 0770), 0);
    const fileio::PrivateFolder shared = fileio::openPrivateFolder(dir + "/shared");
    QCOMPARE(shared.refusal, Refusal::OthersMayWrite);
    QVERIFY(!shared.fd.isOpen());
    QCOMPARE(::symlink("mine", (dir + "/link").c_str()), 0);
    // The link leads to the folder accepted above, so it is refused for being a link and not for
    // what it names.
    QCOMPARE(fileio::openPrivateFolder(dir + "/link").refusal, Refusal::Link);
    // The missing parent is not made, unlike with makeFolders; the call fails with ENOENT.
    QCOMPARE(fileio::openPrivateFolder(dir + "/gone/below").error, ENOENT);
}

void TestFileIo::lockFileTakesOnlyARegularFile()
{
    QTemporaryDir temporary;
    const std::string dir = temporary.path().toStdString();
    // The lock is held through the descriptor in first, which therefore has to stay alive while
    // the second attempt is made.
    const fileio::FileLock first = fileio::lockFile(AT_FDCWD, dir + "/app.lock");
    QVERIFY(first.fd.isOpen());
    QCOMPARE(kindAt(dir + "/app.lock"), mode_t(S_IFREG));
    const fileio::FileLock second = fileio::lockFile(AT_FDCWD, dir + "/app.lock");
    // Both attempts come from this one process, so the lock must belong to the open file and not
    // to the process, or the second would succeed.
    QVERIFY(second.heldElsewhere);
    QVERIFY(!second.fd.isOpen());

    QCOMPARE(::mkfifo((dir + "/pipe").c_str(), 0644), 0);
    // For anything but a regular file the mode found comes back, so the caller can say what stands
    // there.
    const std::optional<mode_t> pipe = fileio::lockFile(AT_FDCWD, dir + "/pipe").notRegular;
    QVERIFY(pipe && S_ISFIFO(*pipe)); // looked at, never opened: no wait for a writer
    QCOMPARE(::symlink("app.lock", (dir + "/link").c_str()), 0);
    // The link leads to a proper lock file and is still refused, with the mode of the link itself.
    const fileio::FileLock linked = fileio::lockFile(AT_FDCWD, dir + "/link");
    QVERIFY(linked.notRegular && S_ISLNK(*linked.notRegular));
    QCOMPARE(fileio::lockFile(AT_FDCWD, dir + "/gone/app.lock").error, ENOENT);
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
