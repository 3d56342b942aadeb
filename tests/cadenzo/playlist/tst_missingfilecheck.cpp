#include "drives/DriveTable.h"
#include "filelook/LookMessages.h"
#include "playlist/FileLookout.h"
#include "playlist/MissingFileCheck.h"
#include "playlist/Playlist.h"
#include "support/ByteFiles.h"
#include "support/ChildProcesses.h"
#include "support/DeadMount.h"
#include "support/ProcessThreads.h"
#include "support/TestEnvironment.h"
#include "text/ShownText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kNotFound = u"File not found"_s;
const QString kHelper = QStringLiteral(BIN_DIR) + u"/cadenzo-look"_s;

// A probe that looks at the real files, writes down every look ("stamp
// <folder>", "list <folder>", "file <path>"), holds a look at any path below a
// blocked one until released (as a dead network mount holds it), and can make
// each look slow. Its folder stamps change only when the test says a folder
// changed (file times are too coarse for a test to rely on).
class TestProbe : public filelook::Probe {
public:
    filelook::StampLook stampFolder(const std::string& folder) override
    {
        pass("stamp " + folder);
        return doctored(m_system.stampFolder(folder), folder);
    }
    filelook::Listing listFolder(const std::string& folder,
                                 const std::vector<std::string>& names) override
    {
        pass("list " + folder);
        filelook::Listing listing = m_system.listFolder(folder, names);
        listing.folder = doctored(listing.folder, folder);
        return listing;
    }
    filelook::NameLook lookAtFile(const std::string& folder, const std::string& name) override
    {
        pass("file " + folder + name);
        return m_system.lookAtFile(folder, name);
    }
    std::vector<std::string> mountPoints() override
    {
        const std::lock_guard lock(m_mutex);
        ++m_mountLooks;
        return m_mounts;
    }
    // How often the mount table was asked for: once for each lookout made.
    int mountLooks() const
    {
        const std::lock_guard lock(m_mutex);
        return m_mountLooks;
    }

    void block(const QByteArray& path)
    {
        const std::lock_guard lock(m_mutex);
        m_blocked.append(path);
    }
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_blocked.clear();
        }
        m_released.notify_all();
    }
    void setSlow(std::chrono::milliseconds each)
    {
        const std::lock_guard lock(m_mutex);
        m_slow = each;
    }
    void changed(const QByteArray& folder)
    {
        const std::lock_guard lock(m_mutex);
        ++m_versions[folder];
    }
    void setRecent(const QByteArray& folder)
    {
        const std::lock_guard lock(m_mutex);
        m_recent.insert(folder);
    }
    void setMounts(std::vector<std::string> mounts)
    {
        const std::lock_guard lock(m_mutex);
        m_mounts = std::move(mounts);
    }
    QList<QByteArray> looks() const
    {
        const std::lock_guard lock(m_mutex);
        return m_looks;
    }
    // The looks whose path starts with `path`.
    QList<QByteArray> looksAt(const QByteArray& path) const
    {
        QList<QByteArray> at;
        for (const QByteArray& look : looks())
            if (look.mid(look.indexOf(' ') + 1).startsWith(path))
                at.append(look);
        return at;
    }
    void forget()
    {
        const std::lock_guard lock(m_mutex);
        m_looks.clear();
    }

private:
    filelook::StampLook doctored(filelook::StampLook look, const std::string& folder) const
    {
        const std::lock_guard lock(m_mutex);
        const QByteArray key(folder.c_str());
        look.stamp.changed = look.stamp.modified = m_versions.value(key);
        look.stamp.size = 0;
        look.recent = m_recent.contains(key);
        return look;
    }
    void pass(const std::string& look)
    {
        std::unique_lock lock(m_mutex);
        const QByteArray path =
            QByteArray(look.c_str()).mid(QByteArray(look.c_str()).indexOf(' ') + 1);
        m_looks.append(QByteArray(look.c_str()));
        m_released.wait(lock, [&] {
            return std::none_of(m_blocked.begin(), m_blocked.end(), [&](const QByteArray& blocked) {
                return path.startsWith(blocked);
            });
        });
        const auto slow = m_slow;
        lock.unlock();
        std::this_thread::sleep_for(slow);
    }

    filelook::SystemProbe m_system;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    QList<QByteArray> m_blocked;
    QList<QByteArray> m_looks;
    QHash<QByteArray, qint64> m_versions;
    QSet<QByteArray> m_recent;
    std::vector<std::string> m_mounts{"/"};
    int m_mountLooks = 0;
    std::chrono::milliseconds m_slow{0};
};

QList<QByteArray> sorted(QList<QByteArray> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Which entries point at no regular file: looked at by folder, by lookers
// that a stuck file system holds one at a time, and applied by file.
class TestMissingFileCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksWhatIsNoRegularFile_data();
    void marksWhatIsNoRegularFile();
    void entriesThatAreNoFileNames_data();
    void entriesThatAreNoFileNames();
    void entriesPutBackAreReadAsLoaded();
    void emptyListMakesNoLookout();
    void fileThatGoesAndComesBackIsFollowed_data();
    void fileThatGoesAndComesBackIsFollowed();
    void addedEntriesAreLookedAtAlone();
    void oneStuckLookStopsOnlyItself();
    void stuckOrSlowFileSystemIsLookedAtOncePerFolder_data();
    void stuckOrSlowFileSystemIsLookedAtOncePerFolder();
    void againLooksOnlyAtWhatMayHaveChanged_data();
    void againLooksOnlyAtWhatMayHaveChanged();
    void reordersAndActivationsQueueAtMostOnePass();
    void resultFollowsTheFilesNotTheRows();
    void endNeverWaitsOnAStuckLooker_data();
    void endNeverWaitsOnAStuckLooker();
    void endOfALookerProcessWaitsForNothing();
    void programEndsWhileALookIsStuck();
    void lookMessagesKeepTheirBytes();
    void helperBesideOrInstalled_data();
    void helperBesideOrInstalled();

private:
    QByteArray list(const QByteArray& name) const { return m_list + '/' + name; }
    QByteArray under(const QByteArray& name) const { return m_root + '/' + name; }
    // Waits until every looker process adopted from a check has ended, and reaps it.
    void reapLookers();

    std::unique_ptr<TestEnvironment> m_env;
    QByteArray m_root;
    QByteArray m_list; // the folder of a loaded playlist
    std::shared_ptr<TestProbe> m_probe;
};

void TestMissingFileCheck::initTestCase()
{
    // A looker process leaves the process that started it; here it comes to
    // this process, which can then see it end and reap it.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

void TestMissingFileCheck::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_root = QFile::encodeName(m_env->root());
    m_list = m_root + "/lists";
    QVERIFY(QDir().mkpath(QFile::decodeName(list("sub"))));
    QVERIFY(QDir().mkpath(QFile::decodeName(list("folder.mp3"))));
    QVERIFY(QDir().mkpath(QFile::decodeName(under("other"))));
    touchFile(list("song.mp3"), "x");
    touchFile(list("sub/inner.mp3"), "x");
    touchFile(list("odd\\name.mp3"), "x"); // on Linux `\` is a letter of a name
    touchFile(under("other/partner.mp3"), "x");
    QCOMPARE(::mkfifo(list("pipe.mp3").constData(), 0644), 0);
    QCOMPARE(::symlink("nowhere.mp3", list("dangling.mp3").constData()), 0);
    QCOMPARE(::symlink("song.mp3", list("link.mp3").constData()), 0);
    QCOMPARE(::symlink("folder.mp3", list("to-folder.mp3").constData()), 0);
    // Only in the program's current folder, where a relative entry must not be looked for.
    touchFile(QFile::encodeName(m_env->workDir()) + "/decoy.mp3", "x");
    m_probe = std::make_shared<TestProbe>();
}

void TestMissingFileCheck::cleanup()
{
    m_probe->release();
    m_probe.reset();
    reapLookers();
    m_env.reset();
}

void TestMissingFileCheck::reapLookers()
{
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            for (int pid : childProcesses())
                ::waitpid(pid, nullptr, WNOHANG);
            return childProcesses().isEmpty();
        }(),
        20000);
}

void TestMissingFileCheck::marksWhatIsNoRegularFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("relative"); // kept as written, from a list loaded in its folder
    QTest::addColumn<bool>("alone");    // the only entry of its folder: no listing of it
    QTest::addColumn<bool>("missing");
    const struct {
        const char* row;
        QByteArray name;
        bool relative;
        bool missing;
    } rows[] = {
        {"a regular file", "song.mp3"_ba, false, false},
        {"nothing there", "gone.mp3"_ba, false, true},
        {"a folder", "folder.mp3"_ba, false, true},
        {"a FIFO", "pipe.mp3"_ba, false, true},
        {"a dangling link", "dangling.mp3"_ba, false, true},
        {"a link to a file", "link.mp3"_ba, false, false},
        {"a link to a folder", "to-folder.mp3"_ba, false, true},
        {"below a file", "song.mp3/x.mp3"_ba, false, true},
        {"below nothing", "none/x.mp3"_ba, false, true},
        {"a folder's own name", "sub/"_ba, false, true},
        {"a NUL byte cuts nothing short", "song.mp3\0.x"_ba, false, true},
        {"relative, beside its list", "song.mp3"_ba, true, false},
        {"relative, below its list", "sub/inner.mp3"_ba, true, false},
        {"relative, only in the current folder", "decoy.mp3"_ba, true, true},
        {"relative, a FIFO", "pipe.mp3"_ba, true, true},
    };
    for (const auto& row : rows)
        for (const bool alone : {false, true})
            QTest::addRow("%s%s", row.row, alone ? ", alone" : "")
                << row.name << row.relative << alone << row.missing;
}

// Through looker processes, as the program looks.
void TestMissingFileCheck::marksWhatIsNoRegularFile()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, relative);
    QFETCH(bool, alone);
    QFETCH(bool, missing);
    Playlist playlist;
    MissingFileCheck check(playlist, kHelper);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    const QByteArray entry = relative ? name : list(name);
    const QByteArray partner = alone ? under("other/partner.mp3") : list("song.mp3");
    playlist.setEntries({entry, partner}, relative ? m_list : QByteArray());
    QVERIFY(checked.wait());

    QCOMPARE(playlist.isMissing(0), missing);
    QVERIFY(!playlist.isMissing(1));
    const QModelIndex row = playlist.index(0);
    QCOMPARE(row.data(Playlist::kMissingRole).toBool(), missing);
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), missing ? kNotFound : shownText(entry));
    QCOMPARE(row.data(Qt::AccessibleDescriptionRole).toString(), missing ? kNotFound : QString());
    // What the entry is and shows stays as it was.
    QCOMPARE(row.data().toString(), shownText(entry));
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), shownText(entry));
    QVERIFY(playlist.entry(0) == entry);
}

void TestMissingFileCheck::entriesThatAreNoFileNames_data()
{
    QTest::addColumn<QByteArray>("entry"); // %l for the list's folder
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("stream");
    for (const char* url : {"http://host/stream", "rtsp://host/live", "mms://host/radio"})
        QTest::newRow(url) << QByteArray(url) << false << true;
    QTest::newRow("file:// URI") << "file://%l/song.mp3"_ba << false << false;
    QTest::newRow("file:// URI, encoded") << "file://%l/s%6Fng.mp3"_ba << false << false;
    QTest::newRow("file:// URI, nothing there") << "file://%l/gone.mp3"_ba << true << false;
    QTest::newRow("file:// URI, another machine") << "file://server%l/song.mp3"_ba << true << false;
    QTest::newRow("Windows path") << "L:\\sub\\inner.mp3"_ba << false << false;
    QTest::newRow("Windows path, nothing there") << "l:/gone.mp3"_ba << true << false;
    QTest::newRow("Windows path, no such drive") << "q:\\song.mp3"_ba << true << false;
    QTest::newRow("relative with \\, found with /") << "sub\\inner.mp3"_ba << false << false;
    QTest::newRow("relative with \\, found nowhere") << "sub\\gone.mp3"_ba << true << false;
    QTest::newRow("relative with \\, a file of that name") << "odd\\name.mp3"_ba << false << false;
}

// A stream is never a missing file and is never looked for on the disk; the
// other entries are looked at as the files they name.
void TestMissingFileCheck::entriesThatAreNoFileNames()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, missing);
    QFETCH(bool, stream);
    entry.replace("%l", m_list);
    Playlist playlist;
    playlist.setDriveTable(drives::DriveTable({{'l', m_list.toStdString()}}));
    MissingFileCheck check(playlist, m_probe);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({entry}, m_list);
    QVERIFY(checked.wait());

    QCOMPARE(playlist.isMissing(0), missing);
    QCOMPARE(playlist.isStream(0), stream);
    const QModelIndex row = playlist.index(0);
    QCOMPARE(row.data(Playlist::kMissingRole).toBool(), missing);
    const QString tooltip =
        stream ? u"Stream: "_s + shownText(entry) : (missing ? kNotFound : shownText(entry));
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), tooltip);
    QCOMPARE(row.data(Qt::AccessibleDescriptionRole).toString(),
             stream ? u"Stream"_s : (missing ? kNotFound : QString()));
    QCOMPARE(row.data().toString(), shownText(entry));
    QVERIFY(playlist.entry(0) == entry);
    if (stream)
        QCOMPARE(m_probe->looks(), QList<QByteArray>());
}

// An empty list is checked at once: the lookout, its thread and its reading
// of the mount table wait for the first entry.
void TestMissingFileCheck::emptyListMakesNoLookout()
{
    Playlist playlist;
    MissingFileCheck check(playlist, m_probe);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({}, m_list);
    check.checkAll();
    QVERIFY(check.isBusy());
    QTRY_COMPARE(checked.count(), 1);
    QVERIFY(!check.isBusy());
    QCOMPARE(m_probe->mountLooks(), 0);

    playlist.setEntries({list("gone.mp3"), list("song.mp3")}, m_list);
    QVERIFY(checked.wait());
    QCOMPARE(m_probe->mountLooks(), 1);
    QVERIFY(playlist.isMissing(0));
    QVERIFY(!playlist.isMissing(1));

    // Emptied again, the list goes to the lookout that is there.
    playlist.setEntries({}, m_list);
    QVERIFY(checked.wait());
    QCOMPARE(m_probe->mountLooks(), 1);
    QVERIFY(!check.isBusy());
}

// Entries an undo puts back are looked at alone, read from the list's folder
// as at the load; a name with `\` follows its other reading when that changes.
void TestMissingFileCheck::entriesPutBackAreReadAsLoaded()
{
    Playlist playlist;
    MissingFileCheck check(playlist, kHelper);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    const QList<QByteArray> entries{"sub\\inner.mp3", "sub\\gone.mp3", "song.mp3"};
    playlist.setEntries(entries, m_list);
    QVERIFY(checked.wait());
    {
        PlaylistStep step(playlist, u"Remove"_s);
        playlist.removeEntries({0, 1});
    }
    QVERIFY(playlist.undo());
    QTRY_VERIFY(!check.isBusy());
    QCOMPARE(playlist.entries(), entries);
    QVERIFY(!playlist.isMissing(0) && playlist.isMissing(1) && !playlist.isMissing(2));

    touchFile(list("sub/gone.mp3"), "x");
    QVERIFY(QFile::remove(QFile::decodeName(list("sub/inner.mp3"))));
    check.checkAll();
    QTRY_VERIFY(playlist.isMissing(0) && !playlist.isMissing(1));
}

void TestMissingFileCheck::fileThatGoesAndComesBackIsFollowed_data()
{
    QTest::addColumn<bool>("processes");
    QTest::newRow("looker processes") << true;
    QTest::newRow("looker threads") << false;
}

// With the real file times: a folder changed a moment ago is always looked at again.
void TestMissingFileCheck::fileThatGoesAndComesBackIsFollowed()
{
    QFETCH(bool, processes);
    Playlist playlist;
    auto check = processes ? std::make_unique<MissingFileCheck>(playlist, kHelper)
                           : std::make_unique<MissingFileCheck>(
                                 playlist, std::make_shared<filelook::SystemProbe>());
    QSignalSpy checked(check.get(), &MissingFileCheck::checked);
    playlist.setEntries({list("song.mp3"), list("sub/inner.mp3"), list("song.mp3")});
    QVERIFY(checked.wait());
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(1) && !playlist.isMissing(2));

    QSignalSpy changed(&playlist, &Playlist::dataChanged);
    QVERIFY(QFile::remove(QFile::decodeName(list("song.mp3"))));
    check->checkAll();
    QVERIFY(checked.wait());
    QVERIFY(playlist.isMissing(0) && !playlist.isMissing(1) && playlist.isMissing(2));
    QVERIFY(!changed.isEmpty());
    QVERIFY(changed.last().at(2).value<QList<int>>().contains(Playlist::kMissingRole));

    touchFile(list("song.mp3"), "back");
    check->checkAll();
    QVERIFY(checked.wait());
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(2));

    // A look that finds nothing new repaints nothing.
    const qsizetype repaints = changed.size();
    check->checkAll();
    QVERIFY(checked.wait());
    QCOMPARE(changed.size(), repaints);
}

void TestMissingFileCheck::addedEntriesAreLookedAtAlone()
{
    Playlist playlist;
    MissingFileCheck check(playlist, m_probe);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({list("song.mp3"), list("gone.mp3")});
    QVERIFY(checked.wait());
    QCOMPARE(m_probe->looks(), QList<QByteArray>{"list " + m_list + '/'});

    // One command's adds go to the lookout together, and only they are looked at.
    m_probe->forget();
    playlist.append(list("pipe.mp3"));
    playlist.append(list("link.mp3"));
    playlist.append(under("other/partner.mp3"));
    QVERIFY(checked.wait());
    QCOMPARE(checked.size(), 2);
    QCOMPARE(sorted(m_probe->looks()), sorted({"list " + m_list + '/', "stamp " + under("other/"),
                                               "file " + under("other/partner.mp3")}));
    QVERIFY(playlist.isMissing(1) && playlist.isMissing(2) && !playlist.isMissing(3));
    QVERIFY(!playlist.isMissing(4));
}

void TestMissingFileCheck::oneStuckLookStopsOnlyItself()
{
    QVERIFY(QDir().mkpath(QFile::decodeName(under("dead"))));
    touchFile(under("dead/a.mp3"), "x");
    m_probe->block(under("dead/"));
    Playlist playlist;
    MissingFileCheck check(playlist, m_probe);
    playlist.setEntries({under("dead/a.mp3"), list("song.mp3"), list("gone.mp3"),
                         list("sub/inner.mp3"), under("dead/gone.mp3")});
    QTRY_VERIFY(playlist.isMissing(2));
    QVERIFY(!playlist.isMissing(1) && !playlist.isMissing(3));

    // Files added later are looked at too, and looking again leaves the stuck folder alone.
    playlist.append(list("pipe.mp3"));
    QTRY_VERIFY(playlist.isMissing(5));
    for (int i = 0; i < 3; ++i)
        check.checkAll();
    QTRY_COMPARE(m_probe->looksAt(m_list + "/sub/").size(), 3);
    QCOMPARE(m_probe->looksAt(under("dead/")), QList<QByteArray>{"list " + under("dead/")});
    QVERIFY(check.isBusy());
    QVERIFY(!playlist.isMissing(4));

    m_probe->release();
    QTRY_VERIFY(!check.isBusy());
    QVERIFY(!playlist.isMissing(0) && playlist.isMissing(4));
}

void TestMissingFileCheck::stuckOrSlowFileSystemIsLookedAtOncePerFolder_data()
{
    QTest::addColumn<bool>("stuck");
    QTest::newRow("a file system that does not answer") << true;
    QTest::newRow("a slow file system") << false;
}

// Six folders of three entries each on a network mount.
void TestMissingFileCheck::stuckOrSlowFileSystemIsLookedAtOncePerFolder()
{
    QFETCH(bool, stuck);
    const QByteArray share = under("share");
    QList<QByteArray> entries{list("song.mp3")};
    for (int folder = 0; folder < 6; ++folder) {
        const QByteArray album = share + "/album " + QByteArray::number(folder);
        QVERIFY(QDir().mkpath(QFile::decodeName(album)));
        touchFile(album + "/1.mp3", "x");
        entries << album + "/1.mp3" << album + "/2.mp3" << album + "/3.mp3";
    }
    entries.append(list("gone.mp3"));
    m_probe->setMounts({"/", share.toStdString()});
    if (stuck)
        m_probe->block(share + '/');
    else
        m_probe->setSlow(FileLookout::kStuckAfter * 2);
    Playlist playlist;
    MissingFileCheck check(playlist, m_probe);
    playlist.setEntries(entries);

    if (stuck) {
        // Other files are marked; at most a few looks wait on the share, one per folder.
        QTRY_VERIFY(playlist.isMissing(19));
        QTRY_COMPARE(m_probe->looksAt(share).size(), FileLookout::kStuckPerFileSystem);
        check.checkAll();
        check.checkAll();
        QTRY_COMPARE(m_probe->looksAt(m_list).size(), 2);
        QCOMPARE(m_probe->looksAt(share).size(), FileLookout::kStuckPerFileSystem);
        m_probe->release();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!check.isBusy(), 20000);
    for (int folder = 0; folder < 6; ++folder) {
        const QByteArray album = share + "/album " + QByteArray::number(folder) + '/';
        const QList<QByteArray> looks = m_probe->looksAt(album);
        // Read once, never name by name; asked again once at most after it answered.
        QCOMPARE(looks.first(), "list " + album);
        QVERIFY2(looks.size() == 1 ||
                     (stuck && looks == QList<QByteArray>{"list " + album, "stamp " + album}),
                 looks.join(", ").constData());
        QVERIFY(!playlist.isMissing(1 + 3 * folder));
        QVERIFY(playlist.isMissing(2 + 3 * folder) && playlist.isMissing(3 + 3 * folder));
    }
}

void TestMissingFileCheck::againLooksOnlyAtWhatMayHaveChanged_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QList<QByteArray>>("looks"); // beside "stamp <list folder>/"
    QTest::addColumn<QList<int>>("missing");
    // The list: song.mp3, gone.mp3, link.mp3, sub/inner.mp3.
    QTest::newRow("nothing") << ""_ba << QList<QByteArray>{"file link.mp3"} << QList<int>{1};
    QTest::newRow("a file went") << "remove song"_ba << QList<QByteArray>{"list "}
                                 << QList<int>{0, 1};
    QTest::newRow("a file came") << "add gone"_ba << QList<QByteArray>{"list "} << QList<int>{};
    QTest::newRow("changed a moment ago")
        << "recent"_ba << QList<QByteArray>{"list "} << QList<int>{1};
    QTest::newRow("a link's target went elsewhere")
        << "remove target"_ba << QList<QByteArray>{"file link.mp3"} << QList<int>{1, 2};
    QTest::newRow("entries added meanwhile")
        << "append"_ba << QList<QByteArray>{"file link.mp3", "file new1.mp3", "file new2.mp3"}
        << QList<int>{1, 5};
    QTest::newRow("the folder went")
        << "remove folder"_ba << QList<QByteArray>{} << QList<int>{0, 1, 2, 3};
}

void TestMissingFileCheck::againLooksOnlyAtWhatMayHaveChanged()
{
    QFETCH(QByteArray, change);
    QFETCH(QList<QByteArray>, looks);
    QFETCH(QList<int>, missing);
    const QByteArray folder = under("music/");
    QVERIFY(QDir().mkpath(QFile::decodeName(folder + "sub")));
    touchFile(folder + "song.mp3", "x");
    touchFile(folder + "sub/inner.mp3", "x");
    QCOMPARE(::symlink(list("song.mp3").constData(), (folder + "link.mp3").constData()), 0);
    Playlist playlist;
    MissingFileCheck check(playlist, m_probe);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries(
        {folder + "song.mp3", folder + "gone.mp3", folder + "link.mp3", folder + "sub/inner.mp3"});
    QVERIFY(checked.wait());
    check.checkAll(); // nothing changed since: the folders are only stamped
    QVERIFY(checked.wait());
    m_probe->forget();

    if (change == "remove song")
        QVERIFY(QFile::remove(QFile::decodeName(folder + "song.mp3")));
    if (change == "add gone")
        touchFile(folder + "gone.mp3", "x");
    if (change == "remove target")
        QVERIFY(QFile::remove(QFile::decodeName(list("song.mp3"))));
    if (change == "remove folder")
        QVERIFY(QDir(QFile::decodeName(folder)).removeRecursively());
    if (change == "append") {
        touchFile(folder + "new1.mp3", "x");
        playlist.append(folder + "new1.mp3");
        playlist.append(folder + "new2.mp3");
    }
    if (change == "recent")
        m_probe->setRecent(folder);
    else if (change != "remove target" && change != "append" && !change.isEmpty())
        m_probe->changed(folder);
    check.checkAll();
    QVERIFY(checked.wait());

    QList<QByteArray> expected{"stamp " + folder};
    for (const QByteArray& look : looks)
        expected.append(look.startsWith("file") ? "file " + folder + look.mid(5) : look + folder);
    QCOMPARE(sorted(m_probe->looksAt(folder)),
             sorted(expected + QList<QByteArray>{"stamp " + folder + "sub/"}));
    for (int row = 0; row < playlist.count(); ++row)
        QVERIFY2(playlist.isMissing(row) == missing.contains(row),
                 QByteArray::number(row).constData());
}

// Sort, Shuffle, undo and redo change no file, and activations come often:
// none of them queues more than one more look at a folder.
void TestMissingFileCheck::reordersAndActivationsQueueAtMostOnePass()
{
    Playlist playlist;
    MissingFileCheck check(playlist, m_probe);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({list("song.mp3"), list("gone.mp3"), under("other/partner.mp3")});
    QVERIFY(checked.wait());
    m_probe->forget();
    {
        PlaylistStep step(playlist, u"Sort"_s);
        playlist.reorder({2, 1, 0});
    }
    QVERIFY(playlist.undo() && playlist.redo() && playlist.undo());
    QVERIFY(playlist.moveEntries(0, 1, 3));
    QVERIFY(checked.wait());
    QCOMPARE(m_probe->looks(), QList<QByteArray>());
    QVERIFY(playlist.isMissing(int(playlist.entries().indexOf(list("gone.mp3")))));

    m_probe->block(m_list + '/');
    check.checkAll();
    QTRY_COMPARE(m_probe->looksAt(m_list + '/').size(), 1);
    for (int i = 0; i < 20; ++i) {
        playlist.reorder({1, 2, 0});
        check.checkAll();
        QCoreApplication::processEvents();
    }
    m_probe->release();
    QTRY_VERIFY(!check.isBusy());
    // The stuck look and one more after it; elsewhere a stamp of the folder
    // for each activation, and no file looked at.
    QCOMPARE(m_probe->looksAt(m_list + '/'), QList<QByteArray>(2, "stamp " + m_list + '/'));
    for (const QByteArray& look : m_probe->looks())
        QVERIFY2(look.startsWith("stamp "), look.constData());
}

// The list changed while its files were looked at: each mark lands on its file.
void TestMissingFileCheck::resultFollowsTheFilesNotTheRows()
{
    Playlist playlist;
    m_probe->block(m_list);
    MissingFileCheck check(playlist, m_probe);
    playlist.setEntries({list("gone.mp3"), list("song.mp3"), list("link.mp3")});
    QTRY_COMPARE(m_probe->looks().size(), 1);

    playlist.removeAt(0);
    playlist.append(list("pipe.mp3"));
    playlist.append(list("sub/inner.mp3"));
    m_probe->release();
    QTRY_VERIFY(!check.isBusy());
    QCOMPARE(playlist.entries(), (QList<QByteArray>{list("song.mp3"), list("link.mp3"),
                                                    list("pipe.mp3"), list("sub/inner.mp3")}));
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(1));
    QVERIFY(playlist.isMissing(2) && !playlist.isMissing(3));

    // Moved by a reorder, the marks go with their entries.
    playlist.reorder({2, 3, 0, 1});
    QCOMPARE(playlist.entry(0), list("pipe.mp3"));
    QVERIFY(playlist.isMissing(0) && !playlist.isMissing(1) && !playlist.isMissing(2));
    QTRY_VERIFY(!check.isBusy());
}

void TestMissingFileCheck::endNeverWaitsOnAStuckLooker_data()
{
    QTest::addColumn<bool>("stuck");
    QTest::newRow("a slow drive") << false;
    QTest::newRow("a file system that does not answer") << true;
}

// Looker threads: the end waits a while for a stuck one, never for ever.
void TestMissingFileCheck::endNeverWaitsOnAStuckLooker()
{
    QFETCH(bool, stuck);
    const int before = threadsOfThisProcess();
    Playlist playlist;
    if (stuck)
        m_probe->block(m_list);
    else
        m_probe->setSlow(5ms);
    auto check = std::make_unique<MissingFileCheck>(playlist, m_probe);
    QList<QByteArray> many;
    for (int i = 0; i < 100; ++i)
        many.append(list("gone " + QByteArray::number(i) + "/x.mp3"));
    playlist.setEntries(many);
    QTRY_VERIFY(!m_probe->looks().isEmpty());

    const auto marked = [&playlist] {
        int count = 0;
        for (int row = 0; row < playlist.count(); ++row)
            count += playlist.isMissing(row);
        return count;
    };
    const int markedBefore = marked();
    QElapsedTimer ending;
    ending.start();
    check.reset();
    if (stuck) {
        QVERIFY(ending.elapsed() >= MissingFileCheck::kEndWait.count());
        QVERIFY(ending.elapsed() < MissingFileCheck::kEndWait.count() + 10000);
        // The lookers at work, each stuck at its folder; the rest waits.
        QCOMPARE(threadsOfThisProcess(), before + FileLookout::kLookers);
        m_probe->release();
    } else {
        // Stopped after the looks under way, not after the last (half a second away).
        QVERIFY(ending.elapsed() < MissingFileCheck::kEndWait.count());
        QVERIFY(m_probe->looks().size() < many.size());
    }
    QTRY_COMPARE(threadsOfThisProcess(), before);
    // Nothing of the ended check reaches the playlist.
    QCoreApplication::processEvents();
    QCOMPARE(marked(), markedBefore);
}

// Looker processes: the end closes their sockets and waits for none of
// them; each ends alone once its look is over.
void TestMissingFileCheck::endOfALookerProcessWaitsForNothing()
{
    Playlist playlist;
    auto check = std::make_unique<MissingFileCheck>(playlist, kHelper);
    QSignalSpy checked(check.get(), &MissingFileCheck::checked);
    playlist.setEntries({list("song.mp3")});
    QVERIFY(checked.wait());
    QTRY_VERIFY(!childProcesses().isEmpty());
    // A looker that does not answer, as one stuck in a dead mount.
    const QList<int> lookers = childProcesses();
    for (int pid : lookers)
        QCOMPARE(::kill(pid, SIGSTOP), 0);
    playlist.append(under("other/partner.mp3"));
    QTRY_VERIFY(check->isBusy());

    QElapsedTimer ending;
    ending.start();
    check.reset();
    QVERIFY(ending.elapsed() < MissingFileCheck::kEndWait.count());
    for (int pid : lookers)
        QCOMPARE(::kill(pid, SIGCONT), 0);
    reapLookers();
}

// A real file system that has stopped answering: the program marks its
// other files, and ends while the look at the dead one is still held.
void TestMissingFileCheck::programEndsWhileALookIsStuck()
{
    const QByteArray dead = under("dead");
    QVERIFY(QDir().mkpath(QFile::decodeName(dead)));
    DeadMount mount(dead);
    if (!mount.mounted())
        QSKIP(qPrintable(mount.whyNot()));
    QProcess program;
    program.start(QStringLiteral(MISSING_FILES_PROCESS),
                  {kHelper, QFile::decodeName(dead + "/a/x.mp3"),
                   QFile::decodeName(dead + "/b/y.mp3"), QFile::decodeName(dead + "/b/z.mp3"),
                   QFile::decodeName(list("gone.mp3")), QFile::decodeName(list("song.mp3"))});
    QVERIFY(program.waitForStarted());
    QByteArray said;
    QTRY_VERIFY((said += program.readAllStandardOutput()).contains("marked 1\n"));
    // Its folders' looks are held, each in a looker process of its own
    // (the kernel may hold the second before it reaches the server).
    QTRY_VERIFY(mount.heldCalls() >= 1);

    QElapsedTimer ending;
    ending.start();
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(ending.elapsed() < MissingFileCheck::kEndWait.count());
    QVERIFY(mount.heldCalls() <= 2);
    // The lookers end once the file system answers (here: fails).
    mount.stop();
    reapLookers();
}

// What goes to a looker and back arrives whole, any byte in a name; bytes
// cut short or with more after them are refused, never read past.
void TestMissingFileCheck::lookMessagesKeepTheirBytes()
{
    using namespace filelook;
    LookRequest request;
    request.mode = LookMode::Validate;
    request.folder = std::string("/a\0b/\xff/", 7);
    request.known = {FolderStamp::Kind::Folder, 1, 2, 3, -4, 5};
    request.names = {"x.mp3", std::string("\0\n", 2), ""};
    request.flags = {kNewName, kLinkName, kNewName | kLinkName};
    LookAnswer answer;
    answer.stamped = true;
    answer.folder = {{FolderStamp::Kind::NotAFolder, 7, 8, 9, 10, 11}, true};
    answer.names = {kLooked, kLooked | kRegular, kLooked | kRegular | kLink};

    LookRequest request2;
    LookAnswer answer2;
    const std::string requestBytes = encode(request);
    const std::string answerBytes = encode(answer);
    QVERIFY(decode(requestBytes, request2));
    QVERIFY(decode(answerBytes, answer2));
    QVERIFY(request2.mode == request.mode && request2.folder == request.folder);
    QVERIFY(request2.known == request.known);
    QVERIFY(request2.names == request.names && request2.flags == request.flags);
    QVERIFY(answer2.stamped && answer2.folder.stamp == answer.folder.stamp);
    QVERIFY(answer2.folder.recent && answer2.names == answer.names);
    for (std::size_t cut = 0; cut < requestBytes.size(); ++cut)
        QVERIFY(!decode(std::string_view(requestBytes).substr(0, cut), request2));
    for (std::size_t cut = 0; cut < answerBytes.size(); ++cut)
        QVERIFY(!decode(std::string_view(answerBytes).substr(0, cut), answer2));
    QVERIFY(!decode(requestBytes + 'x', request2));

    // Framed on a stream: whole messages only, in order.
    std::string stream = framed(requestBytes) + framed(answerBytes);
    std::string received;
    for (char byte : stream) {
        received += byte;
        if (std::optional<std::string> message = takeMessage(received))
            QVERIFY(*message == requestBytes || *message == answerBytes);
    }
    QVERIFY(received.empty());
}

// Beside the program in the build tree; where it is installed, found from
// the program's own folder, as a package installs under another prefix than
// the build was configured with.
void TestMissingFileCheck::helperBesideOrInstalled_data()
{
    QTest::addColumn<QStringList>("executables");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("expected");
    const QString installed = u"libexec/cadenzo/cadenzo-look"_s;
    QTest::newRow("beside") << QStringList{u"bin/cadenzo-look"_s} << QStringList{}
                            << u"bin/cadenzo-look"_s;
    QTest::newRow("installed") << QStringList{installed} << QStringList{} << installed;
    QTest::newRow("beside before installed")
        << QStringList{u"bin/cadenzo-look"_s, installed} << QStringList{} << u"bin/cadenzo-look"_s;
    QTest::newRow("none") << QStringList{} << QStringList{} << QString();
    QTest::newRow("not executable, a folder")
        << QStringList{} << QStringList{u"bin/cadenzo-look/"_s, installed} << QString();
}

void TestMissingFileCheck::helperBesideOrInstalled()
{
    QFETCH(QStringList, executables);
    QFETCH(QStringList, others);
    QFETCH(QString, expected);
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(u"bin"_s));
    QVERIFY(QDir(prefix.path()).mkpath(u"libexec/cadenzo"_s));
    const auto make = [&](const QString& name, bool executable) {
        if (name.endsWith(u'/'))
            return QDir(prefix.path()).mkpath(name);
        QFile file(prefix.filePath(name));
        return file.open(QIODevice::WriteOnly) &&
               file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner
                                              : QFile::ReadOwner | QFile::WriteOwner);
    };
    for (const QString& name : executables)
        QVERIFY(make(name, true));
    for (const QString& name : others)
        QVERIFY(make(name, false));
    QCOMPARE(MissingFileCheck::helperFor(prefix.filePath(u"bin"_s)),
             expected.isEmpty() ? QString() : prefix.filePath(expected));
}

QTEST_GUILESS_MAIN(TestMissingFileCheck)
#include "tst_missingfilecheck.moc"
