/*
 * Runs a MissingFileCheck over a real Playlist and real files, and tests which entries end up
 * marked as missing. A test sets the entries, runs the event loop until the check reports its
 * result, then reads the marks through isMissing() and the model's roles. The files, links and
 * folders are laid out afresh for each test and data row, so one test may delete a file without
 * harm to the next. Where timing or the set of files looked at matters, a Gate takes the place of
 * the disk probe, recording each request and holding or slowing the worker.
 */
#include "commands/MissingFileCheck.h"
#include "commands/Playlist.h"
#include "drives/DriveTable.h"
#include "support/ByteFiles.h"
#include "support/TestEnvironment.h"
#include "text/ShownText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Expected word for word both as tooltip and as accessible description of a missing entry.
const QString kNotFound = u"File not found"_s;

// A probe that holds the worker at each file until the test opens it, as a
// stat on a dead network mount does, and writes down every file it is asked.
// Opened when it goes, so no worker waits on it after a test. `perFile` makes
// each answer take that long, as on a slow drive.
class Gate {
public:
    explicit Gate(bool open = false, std::chrono::milliseconds perFile = {})
    {
        // No lock is needed here, as the state is shared with a worker only after probe() has
        // handed it out.
        m_state->open = open;
        m_state->perFile = perFile;
    }
    // Tests declare the check after the gate, so the check is destroyed first; a test that fails
    // early with the gate closed can leave a worker behind, which this lets go.
    ~Gate() { open(); }
    // A copy would share the state, and its destructor would open the gate for the original as
    // well.
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    MissingFileCheck::Probe probe() const
    {
        // The lambda holds its own share of the state, so a worker that outlives the Gate still
        // has a valid mutex and flag to use.
        return [state = m_state](const QByteArray& file) {
            std::unique_lock lock(state->mutex);
            // Recorded before the wait, so that asked() shows a file as soon as the worker has
            // reached it, even while it is held there.
            state->asked.append(file);
            // The wait gives up the mutex, which lets the test call asked() and open() meanwhile.
            // The condition catches spurious wakeups and lets the worker straight through an open
            // gate.
            state->opened.wait(lock, [&state] { return state->open; });
            // Released before the sleep and the disk access, or asked() and open() would block for
            // as long as those take.
            lock.unlock();
            std::this_thread::sleep_for(state->perFile);
            return MissingFileCheck::isRegularFile(file);
        };
    }
    void open()
    {
        {
            // The flag changes under the lock; otherwise a worker that had just read it as false,
            // but was not yet waiting, could miss the wakeup and wait on.
            const std::lock_guard lock(m_state->mutex);
            m_state->open = true;
        }
        m_state->opened.notify_all();
    }
    // Returns a copy taken under the lock, since the worker may append at any moment.
    QList<QByteArray> asked() const
    {
        const std::lock_guard lock(m_state->mutex);
        return m_state->asked;
    }
    void forget()
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->asked.clear();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        // Written only in the constructor, which is why the probe may read it after unlocking.
        std::chrono::milliseconds perFile{};
        QList<QByteArray> asked;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

qsizetype threadCount()
{
    // On Linux this folder holds one subfolder for each thread of the process, the main thread
    // included.
    return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

// Which entries point at no regular file, found on a worker and applied by file.
class TestMissingFileCheck : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() by name around each test function, once for each data
    // row. A slot ending in _data supplies the rows for the slot named without that ending.
    void init();
    void cleanup();

    void marksWhatIsNoRegularFile_data();
    void marksWhatIsNoRegularFile();
    void entriesThatAreNoFileNames_data();
    void entriesThatAreNoFileNames();
    void entriesPutBackAreReadAsLoaded();
    void fileThatGoesAndComesBackIsFollowed();
    void addedEntriesAreCheckedAlone();
    void requestsDuringARunMakeOneMoreRun();
    void resultFollowsTheFilesNotTheRows();
    void endLeavesNoWorkerRunning_data();
    void endLeavesNoWorkerRunning();

private:
    QByteArray list(const QByteArray& name) const { return m_list + '/' + name; }

    std::unique_ptr<TestEnvironment> m_env;
    QByteArray m_list; // the folder of a loaded playlist
};

void TestMissingFileCheck::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_list = QFile::encodeName(m_env->root()) + "/lists";
    // Creates the parent folders too, so this call also makes the list's folder itself.
    QVERIFY(QDir().mkpath(QFile::decodeName(list("sub"))));
    QVERIFY(QDir().mkpath(QFile::decodeName(list("folder.mp3"))));
    touchFile(list("song.mp3"), "x");
    touchFile(list("sub/inner.mp3"), "x");
    // Opening a FIFO that has no writer would block, so the answer has to come from the kind of
    // file, not from trying to read it.
    QCOMPARE(::mkfifo(list("pipe.mp3").constData(), 0644), 0);
    // A link's target is resolved from the folder the link lies in, so the short names here point
    // inside the list's folder.
    QCOMPARE(::symlink("nowhere.mp3", list("dangling.mp3").constData()), 0);
    QCOMPARE(::symlink("song.mp3", list("link.mp3").constData()), 0);
    QCOMPARE(::symlink("folder.mp3", list("to-folder.mp3").constData()), 0);
    // Only in the program's current folder, where a relative entry must not be looked for.
    touchFile(QFile::encodeName(m_env->workDir()) + "/decoy.mp3", "x");
}

void TestMissingFileCheck::cleanup()
{
    m_env.reset();
}

void TestMissingFileCheck::marksWhatIsNoRegularFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("relative"); // kept as written, from a list loaded in its folder
    QTest::addColumn<bool>("missing");
    QTest::newRow("a regular file") << "song.mp3"_ba << false << false;
    QTest::newRow("nothing there") << "gone.mp3"_ba << false << true;
    QTest::newRow("a folder") << "folder.mp3"_ba << false << true;
    QTest::newRow("a FIFO") << "pipe.mp3"_ba << false << true;
    QTest::newRow("a dangling link") << "dangling.mp3"_ba << false << true;
    QTest::newRow("a link to a file") << "link.mp3"_ba << false << false;
    QTest::newRow("a link to a folder") << "to-folder.mp3"_ba << false << true;
    // The path runs through a regular file as if it were a folder, so the lookup fails with a
    // different error than for an absent name; it counts as missing all the same.
    QTest::newRow("below a file") << "song.mp3/x.mp3"_ba << false << true;
    // A C string call would stop at the NUL and find song.mp3, which exists. The literal keeps its
    // full length, so the whole name reaches the check.
    QTest::newRow("a NUL byte cuts nothing short") << "song.mp3\0.x"_ba << false << true;
    QTest::newRow("relative, beside its list") << "song.mp3"_ba << true << false;
    QTest::newRow("relative, below its list") << "sub/inner.mp3"_ba << true << false;
    QTest::newRow("relative, only in the current folder") << "decoy.mp3"_ba << true << true;
    QTest::newRow("relative, a FIFO") << "pipe.mp3"_ba << true << true;
}

void TestMissingFileCheck::marksWhatIsNoRegularFile()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, relative);
    QFETCH(bool, missing);
    Playlist playlist;
    MissingFileCheck check(playlist);
    // Set up before the entries are, so that no signal can come before the spy listens.
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    const QByteArray entry = relative ? name : list(name);
    // The second entry is a control: it exists in each row and must stay unmarked whatever the
    // first one is.
    playlist.setEntries({entry, list("song.mp3")}, relative ? m_list : QByteArray());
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
    // %6F is the letter o, so the decoded name is song.mp3.
    QTest::newRow("file:// URI, encoded") << "file://%l/s%6Fng.mp3"_ba << false << false;
    QTest::newRow("file:// URI, nothing there") << "file://%l/gone.mp3"_ba << true << false;
    // The path after the host does exist here, but the host names another machine, so the local
    // file must not be taken for it.
    QTest::newRow("file:// URI, another machine") << "file://server%l/song.mp3"_ba << true << false;
    // The drive table maps l to the list's folder, so this becomes sub/inner.mp3 there; the
    // capital L has to match the small letter in the table.
    QTest::newRow("Windows path") << "L:\\sub\\inner.mp3"_ba << false << false;
    QTest::newRow("Windows path, nothing there") << "l:/gone.mp3"_ba << true << false;
    QTest::newRow("Windows path, no such drive") << "q:\\song.mp3"_ba << true << false;
    QTest::newRow("relative with \\, found with /") << "sub\\inner.mp3"_ba << false << false;
    QTest::newRow("relative with \\, found nowhere") << "sub\\gone.mp3"_ba << true << false;
}

// A stream is never a missing file; the other entries are looked at as the files they name.
void TestMissingFileCheck::entriesThatAreNoFileNames()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, missing);
    QFETCH(bool, stream);
    entry.replace("%l", m_list);
    Playlist playlist;
    playlist.setDriveTable(drives::DriveTable({{'l', m_list.toStdString()}}));
    Gate gate(true);
    MissingFileCheck check(playlist, gate.probe());
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({entry}, m_list);
    // The signal is due even when the only entry is a stream and there is no file to look at.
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
    // No stream is looked for on the disk.
    if (stream)
        QVERIFY(gate.asked().isEmpty());
}

// Entries an undo puts back are checked alone, read from the list's folder as at the load.
void TestMissingFileCheck::entriesPutBackAreReadAsLoaded()
{
    Playlist playlist;
    MissingFileCheck check(playlist);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    const QList<QByteArray> entries{"sub\\inner.mp3", "sub\\gone.mp3", "song.mp3"};
    playlist.setEntries(entries, m_list);
    QVERIFY(checked.wait());
    {
        // The inner scope destroys the step before undo() is called.
        PlaylistStep step(playlist, u"Remove"_s);
        playlist.removeEntries({0, 1});
    }
    QVERIFY(playlist.undo());
    QVERIFY(checked.wait());
    QCOMPARE(playlist.entries(), entries);
    // Row 0 is found only if its backslash is read as a slash and the list's folder is still known
    // after the undo.
    QVERIFY(!playlist.isMissing(0) && playlist.isMissing(1) && !playlist.isMissing(2));
}

void TestMissingFileCheck::fileThatGoesAndComesBackIsFollowed()
{
    Playlist playlist;
    MissingFileCheck check(playlist);
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    // The same file stands in rows 0 and 2, so one answer has to mark both.
    playlist.setEntries({list("song.mp3"), list("sub/inner.mp3"), list("song.mp3")});
    QVERIFY(checked.wait());
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(1) && !playlist.isMissing(2));

    // Attached after the first check, so it counts only the changes from here on.
    QSignalSpy changed(&playlist, &Playlist::dataChanged);
    QVERIFY(QFile::remove(QFile::decodeName(list("song.mp3"))));
    check.checkAll();
    QVERIFY(checked.wait());
    QVERIFY(playlist.isMissing(0) && !playlist.isMissing(1) && playlist.isMissing(2));
    // Rows 0 and 2 change, yet one signal is expected, with a range that spans row 1 as well.
    QCOMPARE(changed.size(), 1);
    QVERIFY(changed.at(0).at(0).toModelIndex().row() <= 0);
    QVERIFY(changed.at(0).at(1).toModelIndex().row() >= 2);
    // Qt lets an empty list of roles mean that any may have changed; here the role has to be
    // named.
    QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(Playlist::kMissingRole));

    touchFile(list("song.mp3"), "back");
    check.checkAll();
    QVERIFY(checked.wait());
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(2));
    QCOMPARE(changed.size(), 2);

    // A check that finds nothing new repaints nothing.
    check.checkAll();
    QVERIFY(checked.wait());
    QCOMPARE(changed.size(), 2);
}

void TestMissingFileCheck::addedEntriesAreCheckedAlone()
{
    Playlist playlist;
    Gate gate(true);
    MissingFileCheck check(playlist, gate.probe());
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({list("song.mp3"), list("gone.mp3")});
    QVERIFY(checked.wait());
    // The files are asked for in row order.
    QCOMPARE(gate.asked(), (QList<QByteArray>{list("song.mp3"), list("gone.mp3")}));

    // One command's adds go to the worker together, and only they.
    gate.forget();
    playlist.append(list("pipe.mp3"));
    playlist.append(list("link.mp3"));
    QVERIFY(checked.wait());
    QCOMPARE(checked.size(), 2);
    QCOMPARE(gate.asked(), (QList<QByteArray>{list("pipe.mp3"), list("link.mp3")}));
    // Row 1 was not looked at again, so its mark must have survived the adds.
    QVERIFY(playlist.isMissing(1) && playlist.isMissing(2) && !playlist.isMissing(3));

    gate.forget();
    check.checkAll();
    QVERIFY(checked.wait());
    // A whole check asks for all four files again, including those whose state is already known.
    QCOMPARE(gate.asked(), playlist.filePaths());
}

void TestMissingFileCheck::requestsDuringARunMakeOneMoreRun()
{
    Playlist playlist;
    Gate gate;
    MissingFileCheck check(playlist, gate.probe());
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({list("song.mp3"), list("gone.mp3")});
    QTRY_COMPARE(gate.asked().size(), 1); // the worker waits at the first file

    check.checkAll();
    playlist.append(list("pipe.mp3"));
    check.checkAll();
    playlist.setEntries(playlist.entries()); // a reload asks for a whole check too
    QVERIFY(check.isBusy());
    gate.open();
    // Two runs are due, so waiting for a single signal would stop after the first.
    QTRY_VERIFY(!check.isBusy());

    // One signal for the run that was held, and one for all four requests made during it.
    QCOMPARE(checked.size(), 2);
    const QList<QByteArray> first{list("song.mp3"), list("gone.mp3")};
    // Five requests in all: song and gone from the held run, then song, gone and pipe from the one
    // that follows.
    QCOMPARE(gate.asked(), first + playlist.filePaths());
    QVERIFY(!playlist.isMissing(0) && playlist.isMissing(1) && playlist.isMissing(2));
}

// The list changed while its files were looked at: each mark lands on its file.
void TestMissingFileCheck::resultFollowsTheFilesNotTheRows()
{
    Playlist playlist;
    Gate gate;
    MissingFileCheck check(playlist, gate.probe());
    QSignalSpy checked(&check, &MissingFileCheck::checked);
    playlist.setEntries({list("gone.mp3"), list("song.mp3"), list("link.mp3")});
    QTRY_COMPARE(gate.asked().size(), 1);

    // The remaining rows move up by one while the worker is held at gone.mp3. A result applied by
    // row would now mark song.mp3 as missing.
    playlist.removeAt(0);
    playlist.append(list("pipe.mp3"));
    playlist.append(list("sub/inner.mp3"));
    gate.open();
    QVERIFY(checked.wait());
    // The first result names a file the list no longer holds; nothing else is marked.
    QVERIFY(!playlist.isMissing(0) && !playlist.isMissing(1) && !playlist.isMissing(2));
    // The two appended files were not part of the first run, so their marks are there only after
    // the next one.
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

void TestMissingFileCheck::endLeavesNoWorkerRunning_data()
{
    QTest::addColumn<bool>("stuck");
    QTest::newRow("a slow drive") << false;
    QTest::newRow("a file system that does not answer") << true;
}

void TestMissingFileCheck::endLeavesNoWorkerRunning()
{
    QFETCH(bool, stuck);
    const qsizetype before = threadCount();
    Playlist playlist;
    // When stuck, the gate starts closed and the worker hangs at its first file; otherwise each
    // file takes at least a millisecond.
    Gate gate(!stuck, std::chrono::milliseconds(1));
    // Held by pointer so that its end can be timed while the playlist and the gate live on.
    auto check = std::make_unique<MissingFileCheck>(playlist, gate.probe());
    QList<QByteArray> many;
    // A full list keeps the slow worker busy well past the reset below. None of these files exist,
    // so a result that got through would mark row 0.
    for (int i = 0; i < Playlist::kCapacity; ++i)
        many.append(list("gone ") + QByteArray::number(i));
    playlist.setEntries(many);
    // Makes sure the worker is really at a file; ended sooner, the check might have no thread to
    // stop.
    QTRY_VERIFY(!gate.asked().isEmpty());

    QElapsedTimer ending;
    ending.start();
    check.reset();
    if (stuck) {
        // The end waits a while, never for ever, and the worker ends once the file system answers.
        QVERIFY(ending.elapsed() >= MissingFileCheck::kEndWait.count());
        QVERIFY(ending.elapsed() < MissingFileCheck::kEndWait.count() + 10000);
        // The abandoned worker still waits at the gate, hence one thread more than at the start.
        QCOMPARE(threadCount(), before + 1);
        gate.open();
        QTRY_COMPARE(threadCount(), before);
    } else {
        // Stopped between two files, not after the last (half a minute away).
        QVERIFY(ending.elapsed() < MissingFileCheck::kEndWait.count());
        // Compared at once, without retrying: here the thread must be gone by the time the
        // destructor returns.
        QCOMPARE(threadCount(), before);
        QVERIFY(gate.asked().size() < many.size());
    }
    // Nothing of the abandoned check reaches the playlist.
    QCoreApplication::processEvents();
    QVERIFY(!playlist.isMissing(0));
}

// Provides a QCoreApplication, whose event loop the spies and retries need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestMissingFileCheck)
#include "tst_missingfilecheck.moc"
