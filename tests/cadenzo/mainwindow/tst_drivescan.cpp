/*
 * Runs the drive scan against folders that stand in for drives c and d, and checks the playlist,
 * the progress values, the messages and the folders it queued. Most tests build a tree with make()
 * and call scan(), which hands ScanDrive the window's own context with a recorder wrapped around
 * its progress bar. Others click the window's Scan button, so that the questions before the scan
 * and the return to drive c are covered too. The playlist is expected in breadth-first order: the
 * root's files, then those of its folders, then those one level deeper. The last tests use a mount
 * that does not answer, and count threads to see that the scan's own come to an end.
 */
#include "BrowserFixture.h"
#include "commands/DriveScan.h"
#include "commands/PendingFile.h"
#include "commands/ReorderCommands.h"
#include "commands/ScanProgress.h"
#include "mainwindow/FileBrowser.h"
#include "platform/DriveList.h"
#include "playlist/RandomSource.h"
#include "support/Controls.h"
#include "support/DeadMount.h"
#include "support/ProcessThreads.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The window's own progress bar, with every value the scan sets written down.
class RecordingProgress : public ScanProgress {
public:
    // Keeps references to the window's objects, so the recorder has to be destroyed before the
    // window.
    RecordingProgress(ScanProgress& real, QProgressBar& bar)
        : m_real(real)
        , m_bar(bar)
    {
    }

    void show() override
    {
        // Forwarded first, so that the visibility noted next is the bar's state after the call.
        m_real.show();
        m_shows.append(m_bar.isVisible());
    }
    int value() const override { return m_real.value(); }
    void setValue(int value) override
    {
        // The recorder keeps two lists: the value as the scan set it, which may pass 100, and what
        // the bar held just after.
        m_real.setValue(value);
        m_values.append(value);
        // Once the bar was found hidden during a step, this stays false for the rest of the scan.
        m_visibleThroughout = m_visibleThroughout && m_bar.isVisible();
        m_shownValues.append(m_bar.value());
    }
    void setFound(int files) override { m_real.setFound(files); }
    void hide() override
    {
        // The bar is hidden before the dialogs are counted, so a message shown after this point is
        // not included.
        m_real.hide();
        if (m_shownSoFar)
            m_shownAtHide = m_shownSoFar();
    }

    // Counts what the dialogs had shown when the bar was hidden.
    void watchDialogs(std::function<qsizetype()> shownSoFar)
    {
        m_shownSoFar = std::move(shownSoFar);
    }
    qsizetype shownAtHide() const { return m_shownAtHide; }
    QList<int> values() const { return m_values; }
    QList<int> shownValues() const { return m_shownValues; }
    // True needs exactly one show() that made the bar visible, besides visibility at each recorded
    // value.
    bool visibleThroughout() const { return m_visibleThroughout && m_shows == QList<bool>{true}; }

private:
    ScanProgress& m_real;
    QProgressBar& m_bar;
    QList<int> m_values, m_shownValues;
    QList<bool> m_shows;
    bool m_visibleThroughout = true;
    std::function<qsizetype()> m_shownSoFar;
    // Stays -1 until hide() has run with a watcher set, so a test expecting 0 also proves that the
    // bar was hidden.
    qsizetype m_shownAtHide = -1;
};

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget)
        : m_widget(widget)
    {
        widget.installEventFilter(this);
    }
    ~PaintCount() override { m_widget.removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        // Returning false passes the event on, so the widget still paints itself.
        return false;
    }

private:
    QWidget& m_widget;
    int m_count = 0;
};

// The values of a scan with count steps: steps(3) gives 10, 20, 30. The closing 100 is not added
// here.
QList<int> steps(int count)
{
    QList<int> values;
    for (int i = 1; i <= count; ++i)
        values.append(10 * i);
    return values;
}

} // namespace

// ScanDrive on the real window's browser and progress bar, over fixture drives.
class TestDriveScan : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleTree();
    void progress_data();
    void progress();
    void mixedCaseNamesAreAdded();
    void linksAreNotFollowedIntoFolders();
    void specialFilesAreNotScanned();
    void hiddenAndUnreadableFoldersArePassedOver();
    void twiceGivesTheSameAndNoQueueLeaks();
    void fullPlaylistStopsTheScanOnce();
    void lineBreakPathsAreLeftOutAfterTheScan();
    void fullThenLeftOutAfterTheScan();
    void shuffleAfterScanHasOnlyThePlaylist();
    void barTextCountsFilesAndValueIsCapped();
    void goneDriveIsSaidAndChangesNothing_data();
    void goneDriveIsSaidAndChangesNothing();
    void deadMountBelowTheDriveIsPassedOver();
    void hungDriveLeavesTheWindowPaintingAndClosing();

private:
    QList<QByteArray> scan();
    void make(const QStringList& paths); // a path ending in "/" is a folder
    // The path must begin with a slash or be empty, in which case the result is the drive's own
    // folder. The list version adds the slash itself.
    QByteArray inD(const QString& path) const { return QFile::encodeName(m_d + path); }
    QList<QByteArray> inD(const QStringList& paths) const;

    std::unique_ptr<BrowserFixture> m_fx;
    // Made anew by scan(), so after two scans it holds the values of the second one alone.
    std::unique_ptr<RecordingProgress> m_progress;
    QString m_d;
};

void TestDriveScan::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_fx->env().makeDrive('c');
    m_d = m_fx->env().makeDrive('d');
}

void TestDriveScan::cleanup()
{
    // The recorder refers to the window's progress bar, so it goes first.
    m_progress.reset();
    m_fx.reset();
}

void TestDriveScan::make(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.endsWith(u'/'))
            QDir().mkpath(m_d + u'/' + path);
        else {
            // A file cannot be created in a folder that does not exist, so the parents are made
            // beforehand.
            QDir().mkpath(QFileInfo(m_d + u'/' + path).path());
            writeFile(m_d + u'/' + path, "x");
        }
    }
}

QList<QByteArray> TestDriveScan::inD(const QStringList& paths) const
{
    QList<QByteArray> full;
    for (const QString& path : paths)
        full.append(inD(u'/' + path));
    return full;
}

// Returns the folders the scan queued, in order, or an empty list when ScanDrive gave no result.
QList<QByteArray> TestDriveScan::scan()
{
    frmCadenzo& window = m_fx->window();
    // The drive is chosen only if the browser is elsewhere, so a test can open a folder or remove
    // one on drive d first and have the scan start from that state.
    if (window.browser().driveLetter() != 'd')
        m_fx->chooseDrive('d');
    m_progress = std::make_unique<RecordingProgress>(window.context().progress,
                                                     *control<QProgressBar>(window, "AXProgress1"));
    // The lambda outlives this call inside the recorder, so it captures a pointer by value and not
    // a reference to a local.
    ScriptedDialogs* dialogs = &m_fx->dialogs();
    m_progress->watchDialogs([dialogs] { return dialogs->shown().size(); });
    // The window's own context, its progress bar seen through the recorder.
    const CommandContext& own = window.context();
    // The members are filled by position; the progress is the one that is not the window's own.
    CommandContext recorded{own.playlist, own.document, own.pendingFile, own.settings, own.dialogs,
                            own.title,    own.browser,  *m_progress,     own.walks};
    return ScanDrive(recorded).value_or(QList<QByteArray>{});
}

void TestDriveScan::exampleTree()
{
    make({u"b.mp3"_s, u"a.mp3"_s, u"Music/x.mp3"_s, u"Music/Live/y.mp3"_s, u"Talk/z.mp3"_s});
    m_fx->window();
    m_fx->chooseDrive('d');
    QVERIFY(m_fx->openFolder(u"Music"_s));
    QVERIFY(m_fx->clickFile(u"x.mp3"_s));
    // Noted before the scan to show later that the file picked in the browser is still the pending
    // one.
    const QByteArray pending = m_fx->window().context().pendingFile.path;

    const QList<QByteArray> queue = scan();

    QCOMPARE(
        m_fx->window().context().playlist.entries(),
        inD({u"a.mp3"_s, u"b.mp3"_s, u"Music/x.mp3"_s, u"Talk/z.mp3"_s, u"Music/Live/y.mp3"_s}));
    QCOMPARE(queue, inD({u"Music"_s, u"Talk"_s, u"Music/Live"_s}));
    // A folder directly in the root takes one step, and so does an MP3 file below the root; root
    // files and deeper folders take none. Music, Talk, x, z and y make five steps, and the scan
    // ends by setting 100.
    QCOMPARE(m_progress->values(), (QList<int>{10, 20, 30, 40, 50, 100}));
    QVERIFY(m_progress->visibleThroughout());
    QVERIFY(control<QProgressBar>(m_fx->window(), "AXProgress1")->isHidden());
    // Dir1 at the drive's root, File1 following; the pick and the document untouched.
    QCOMPARE(m_fx->window().browser().folder(), QFile::encodeName(m_d));
    QCOMPARE(m_fx->fileTexts(), (QStringList{u"a.mp3"_s, u"b.mp3"_s}));
    QCOMPARE(m_fx->window().context().pendingFile.path, pending);
    // -1 means that no playlist row is selected.
    QCOMPARE(m_fx->window().context().playlist.selection().selected(), -1);
    QVERIFY(!m_fx->window().context().document.loadedFromFile);
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestDriveScan::specialFilesAreNotScanned()
{
    make({u"a.mp3"_s, u"Music/b.mp3"_s});
    const QStringList special = makeSpecialFiles(m_d) + makeSpecialFiles(m_d + u"/Music"_s);
    // Makes sure that both folders really got a special file with an MP3 name; without it the
    // comparison below would prove nothing.
    QVERIFY(special.count(u"pipe.mp3"_s) == 2);

    scan();
    QCOMPARE(m_fx->window().context().playlist.entries(), inD({u"a.mp3"_s, u"Music/b.mp3"_s}));
    QCOMPARE(m_fx->fileTexts(), QStringList{u"a.mp3"_s});
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestDriveScan::progress_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("found");

    QStringList twenty{u"A/"_s, u"B/"_s};
    // The number is padded to two digits, f00.mp3 to f19.mp3.
    for (int i = 0; i < 20; ++i)
        twenty.append(u"C/f%1.mp3"_s.arg(i, 2, 10, QChar(u'0')));
    // Three root folders and twenty files make 23 steps, so the value climbs to 230 and is then
    // set back to 100. The empty folders A and B count as well.
    QTest::newRow("past the maximum: 230, then 100") << twenty << steps(23) + QList<int>{100} << 20;
    // One folder and nine files already end at 100, so the closing value is not set a second time.
    QTest::newRow("exactly ten steps end at 100 unchanged")
        << QStringList{u"A/1.mp3"_s, u"A/2.mp3"_s, u"A/3.mp3"_s, u"A/4.mp3"_s, u"A/5.mp3"_s,
                       u"A/6.mp3"_s, u"A/7.mp3"_s, u"A/8.mp3"_s, u"A/9.mp3"_s}
        << steps(10) << 9;
    QTest::newRow("root without folders: straight to 100")
        << QStringList{u"one.mp3"_s, u"two.mp3"_s, u"notes.txt"_s} << QList<int>{100} << 2;
    // The folder takes its step although it holds no MP3 file; the text files take none.
    QTest::newRow("no MP3 file at all")
        << QStringList{u"Docs/a.txt"_s, u"readme"_s} << QList<int>{10, 100} << 0;
}

void TestDriveScan::progress()
{
    // The values column is not fetched here, because QTEST reads it from the current row by its
    // name.
    QFETCH(QStringList, tree);
    QFETCH(int, found);
    make(tree);
    scan();
    QTEST(m_progress->values(), "values");
    for (int shown : m_progress->shownValues())
        QVERIFY(shown <= 100);
    QCOMPARE(m_fx->window().context().playlist.count(), found);
}

void TestDriveScan::mixedCaseNamesAreAdded()
{
    // The ending is matched without regard to case. A name that goes on after .mp3 and one without
    // the dot must both be left out.
    make({u"Root.MP3"_s, u"Sub/a.Mp3"_s, u"Sub/b.mP3"_s, u"Sub/c.mp3.txt"_s, u"Sub/mp3"_s});
    scan();
    QCOMPARE(m_fx->window().context().playlist.entries(),
             inD({u"Root.MP3"_s, u"Sub/a.Mp3"_s, u"Sub/b.mP3"_s}));
    QCOMPARE(m_progress->values(), (QList<int>{10, 20, 30, 100}));
}

void TestDriveScan::linksAreNotFollowedIntoFolders()
{
    make({u"Music/in.mp3"_s});
    const QString outside = m_fx->env().root() + u"/outside"_s;
    QDir().mkpath(outside);
    writeFile(outside + u"/out.mp3"_s, "x");
    QFile::link(m_d, m_d + u"/Music/loop"_s);                      // a loop back to the root
    QFile::link(outside, m_d + u"/Elsewhere"_s);                   // a folder outside the drive
    QFile::link(m_d + u"/Music/in.mp3"_s, m_d + u"/linked.mp3"_s); // a link to a file is a file

    const QList<QByteArray> queue = scan();
    // The linked file is listed under the link's own path and, being in the root, comes before
    // Music.
    QCOMPARE(m_fx->window().context().playlist.entries(),
             inD({u"linked.mp3"_s, u"Music/in.mp3"_s}));
    QCOMPARE(queue, inD(QStringList{u"Music"_s}));
}

void TestDriveScan::hiddenAndUnreadableFoldersArePassedOver()
{
    make({u".hidden/h.mp3"_s, u".h.mp3"_s, u"Gone/"_s, u"Open/o.mp3"_s});
    // A folder listed but removed before its turn: passed over, the scan goes on.
    m_fx->window();
    m_fx->chooseDrive('d');
    // The drive was chosen before this removal, so scan() does not choose it again and the folder
    // vanishes between the two.
    QDir(m_d + u"/Gone"_s).removeRecursively();
    QFile::link(m_fx->env().root() + u"/nowhere"_s, m_d + u"/Dangling"_s);
    const QList<QByteArray> queue = scan();
    QCOMPARE(m_fx->window().context().playlist.entries(), inD(QStringList{u"Open/o.mp3"_s}));
    // The hidden folder, the removed one and the dangling link must all be missing from the queue,
    // not just their files from the playlist.
    QCOMPARE(queue, inD(QStringList{u"Open"_s}));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestDriveScan::twiceGivesTheSameAndNoQueueLeaks()
{
    make({u"r.mp3"_s, u"A/a.mp3"_s, u"A/B/b.mp3"_s});
    const QList<QByteArray> firstQueue = scan();
    const QList<QByteArray> first = m_fx->window().context().playlist.entries();
    const QList<QByteArray> secondQueue = scan();
    // The second scan replaces the list; appending would have given each song twice.
    QCOMPARE(m_fx->window().context().playlist.entries(), first);
    QCOMPARE(secondQueue, firstQueue);
    QCOMPARE(secondQueue, inD({u"A"_s, u"A/B"_s}));
    QCOMPARE(m_progress->values(), (QList<int>{10, 20, 30, 100}));
}

void TestDriveScan::fullPlaylistStopsTheScanOnce()
{
    QDir().mkpath(m_d + u"/Big"_s);
    // Five padded digits make name order equal number order. With a capacity of 32,767 the files
    // 00000 to 32766 fit and three are left over.
    for (int i = 0; i < Playlist::kCapacity + 3; ++i)
        writeFile(m_d + u"/Big/%1.mp3"_s.arg(i, 5, 10, QChar(u'0')), {});
    make({u"Later/late.mp3"_s});
    m_fx->window(); // counted with the threads that live as long as it
    // The count is taken before the scan, as the number to which the process has to return.
    const int threads = threadsOfThisProcess();
    scan();
    // The walk's reading threads end with the walk the full list stopped.
    QTRY_COMPARE(threadsOfThisProcess(), threads);
    const Playlist& playlist = m_fx->window().context().playlist;
    QCOMPARE(playlist.count(), Playlist::kCapacity);
    QCOMPARE(playlist.entries().last(), inD(u"/Big/32766.mp3"_s));
    const auto messages = m_fx->dialogs().messages();
    // One message in total, although several more files, among them the one in Later, were still
    // to come.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"The playlist is full (32,767 entries)"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QVERIFY(control<QProgressBar>(m_fx->window(), "AXProgress1")->isHidden());
    // A scan that stops early still ends with the closing 100.
    QCOMPARE(m_progress->values().last(), 100);
}

// Each left out file still takes its step; the message waits until the bar is gone.
void TestDriveScan::lineBreakPathsAreLeftOutAfterTheScan()
{
    // Of the six files, four have a line break in their path: one in the root, one in Sub, and
    // both files of the folder whose own name holds a break.
    make({u"a.mp3"_s, u"b\nline.mp3"_s, u"Sub/c\rreturn.mp3"_s, u"Sub/s.mp3"_s,
          u"Two\nLines/t.mp3"_s, u"Two\nLines/u.mp3"_s});
    const QList<QByteArray> queue = scan();

    QCOMPARE(m_fx->window().context().playlist.entries(), inD({u"a.mp3"_s, u"Sub/s.mp3"_s}));
    // The folder with a line break is still queued and walked; it is its files that are left out.
    QCOMPARE(queue, inD({u"Sub"_s, u"Two\nLines"_s}));
    // Two folders and four files below the root make six steps, the left out ones included.
    QCOMPARE(m_progress->values(), (QList<int>{10, 20, 30, 40, 50, 60, 100}));
    // 0 means that no dialog had been shown when the bar was hidden.
    QCOMPARE(m_progress->shownAtHide(), 0);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    // The message gives the number left out and the first such path, with its line break written
    // as a backslash and an n.
    QCOMPARE(messages[0].text, leftOutMessage(4, m_d + u"/b\\nline.mp3"_s));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

// A left out file takes no room; the full list is said first, as the scan stopped there.
void TestDriveScan::fullThenLeftOutAfterTheScan()
{
    QDir().mkpath(m_d + u"/Big"_s);
    for (int i = 0; i < Playlist::kCapacity + 1; ++i)
        writeFile(m_d + u"/Big/%1.mp3"_s.arg(i, 5, 10, QChar(u'0')), {});
    // This file is in the root, so it is met and left out before the folder that fills the list.
    make({u"r\n.mp3"_s});
    scan();

    const Playlist& playlist = m_fx->window().context().playlist;
    QCOMPARE(playlist.count(), Playlist::kCapacity);
    // Had the left out file used up a place, the last entry would be 32765.mp3.
    QCOMPARE(playlist.entries().last(), inD(u"/Big/32766.mp3"_s));
    QCOMPARE(m_progress->shownAtHide(), 0);
    QCOMPARE(m_fx->dialogs().messageTexts(),
             (QStringList{u"The playlist is full (32,767 entries)"_s,
                          leftOutMessage(1, m_d + u"/r\\n.mp3"_s)}));
}

void TestDriveScan::shuffleAfterScanHasOnlyThePlaylist()
{
    make({u"r.mp3"_s, u"A/a.mp3"_s, u"B/b.mp3"_s, u"B/C/c.mp3"_s});
    scan();
    QList<QByteArray> scanned = m_fx->window().context().playlist.entries();
    m_fx->click("shufflebut1");
    QList<QByteArray> shuffled = m_fx->window().context().playlist.entries();
    // Both lists are sorted because the order after a shuffle is random, and may even be the old
    // one. Equal sorted lists prove that no song was lost, doubled or added, such as a queued
    // folder.
    std::sort(scanned.begin(), scanned.end());
    std::sort(shuffled.begin(), shuffled.end());
    QCOMPARE(shuffled, scanned);
}

void TestDriveScan::barTextCountsFilesAndValueIsCapped()
{
    QProgressBar& bar = *control<QProgressBar>(m_fx->window(), "AXProgress1");
    ScanProgress& progress = m_fx->window().context().progress;
    progress.show();
    QVERIFY(bar.isVisible());
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 100);
    progress.setFound(1234);
    progress.setValue(230);
    // The progress keeps the value it was given, although the bar's maximum is 100.
    QCOMPARE(progress.value(), 230);
    // The bar shows the value at its next repaint, once the repaint interval has passed.
    QTRY_VERIFY((progress.setValue(240), bar.value() == 100));
    // The bar was capped at 100 just above, while the value itself must still read 240.
    QCOMPARE(progress.value(), 240);
    QCOMPARE(bar.text(), u"1,234 files"_s);
    progress.setValue(100);
    progress.hide();
    QVERIFY(bar.isHidden());
}

void TestDriveScan::goneDriveIsSaidAndChangesNothing_data()
{
    QTest::addColumn<QString>("list");     // "empty", "built" (untitled, not empty) or "loaded"
    QTest::addColumn<bool>("fileInPlace"); // a file where the drive's folder was
    QTest::addColumn<QStringList>("messages");

    const QString gone = u"Device not Available"_s;
    const QString m3 = u"There are Selected songs in the List, Do You want to Save it ?"_s;
    // A built list is asked about before the drive is found to be gone, so the question comes
    // first. The loaded and unchanged list below goes straight to the second message.
    QTest::newRow("removed, built list answered No")
        << u"built"_s << false << QStringList{m3, gone};
    QTest::newRow("removed, loaded list") << u"loaded"_s << false << QStringList{gone};
    QTest::newRow("a file in its place, empty list") << u"empty"_s << true << QStringList{gone};
    QTest::newRow("a file in its place, built list answered No")
        << u"built"_s << true << QStringList{m3, gone};
}

// The scan of a drive that has gone away: said as a drive change says it,
// the playlist and the document as they were, the browser back on drive c.
void TestDriveScan::goneDriveIsSaidAndChangesNothing()
{
    QFETCH(QString, list);
    QFETCH(bool, fileInPlace);
    make({u"d.mp3"_s});
    const QString c = m_fx->env().root() + u"/drive-c"_s;
    frmCadenzo& window = m_fx->window();
    if (list == u"loaded"_s) {
        const QString m3u = m_fx->env().root() + u"/kept.m3u"_s;
        writeFile(m3u, "/music/one.mp3\n/music/two.mp3\n");
        window.openFiles({QFile::encodeName(m3u)});
        QVERIFY(window.context().document.loadedFromFile);
    }
    m_fx->chooseDrive('d');
    if (list == u"built"_s) {
        // The song is added while the drive still exists, which leaves an untitled list that is
        // not empty.
        QVERIFY(m_fx->clickFile(u"d.mp3"_s));
        m_fx->click("addbut1");
        // Queued now for the question that the Scan click further down brings up.
        m_fx->dialogs().answerMessage(Answer::No);
    }
    QVERIFY(QDir(m_d).removeRecursively());
    // The path exists again but is not a folder, so finding it there is not enough for the drive
    // to count as available.
    if (fileInPlace)
        writeFile(m_d, "not a folder");
    // Taken after the drive was removed and before the click, so the comparisons below show what
    // Scan alone changed.
    const QList<QByteArray> entries = window.context().playlist.entries();
    const PlaylistDocument document = window.context().document;
    const QString title = window.windowTitle();

    m_fx->click("scanbut1");

    QTEST(m_fx->dialogs().messageTexts(), "messages");
    // The last message is the one about the drive in each of the rows, with or without the
    // question before it.
    QCOMPARE(m_fx->dialogs().messages().last().icon, MessageIcon::Information);
    QCOMPARE(window.context().playlist.entries(), entries);
    QCOMPARE(window.context().document.loadedFromFile, document.loadedFromFile);
    QCOMPARE(window.context().document.currentPlaylistPath, document.currentPlaylistPath);
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(control<QProgressBar>(window, "AXProgress1")->isHidden());
    // Browser, drive box and folder are checked separately, since they have to agree after the
    // return to drive c.
    QCOMPARE(window.browser().driveLetter(), 'c');
    QCOMPARE(control<QComboBox>(window, "Drive1")->currentData().toChar(), QChar(u'c'));
    QCOMPARE(window.browser().folder(), QFile::encodeName(c));
}

// A network share below the drive whose server has gone away: an open there
// would wait for ever, so it is listed but never opened.
void TestDriveScan::deadMountBelowTheDriveIsPassedOver()
{
    make({u"a.mp3"_s, u"Share/"_s, u"Zeta/z.mp3"_s});
    DeadMount share(inD(u"/Share"_s));
    // Where such a mount cannot be set up the test is skipped with the reason, not failed.
    if (!share.mounted())
        QSKIP(qPrintable(share.whyNot()));

    const QList<QByteArray> queue = scan();
    // No call may have been caught by the dead mount, which shows that the folder was not opened.
    QCOMPARE(share.heldCalls(), 0);
    QCOMPARE(m_fx->window().context().playlist.entries(), inD({u"a.mp3"_s, u"Zeta/z.mp3"_s}));
    // Share is still in the queue: it was found as a folder and then passed over, while Zeta after
    // it was read.
    QCOMPARE(queue, inD({u"Share"_s, u"Zeta"_s}));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

// The drive's own folder stops answering while Scan reads it, which no walk
// can help: the window still paints and serves no input meanwhile, and its
// close ends the scan with nothing changed.
void TestDriveScan::hungDriveLeavesTheWindowPaintingAndClosing()
{
    make({u"a.mp3"_s});
    frmCadenzo& window = m_fx->window();
    m_fx->chooseDrive('d');
    Playlist& playlist = window.context().playlist;
    // Deliberately out of order, so a Sort that got through during the scan would change the list
    // and be noticed.
    const QList<QByteArray> before{"/songs/b.mp3", "/songs/a.mp3"};
    playlist.setEntries(before);
    QProgressBar& bar = *control<QProgressBar>(window, "AXProgress1");
    // The look for missing files runs on a thread of its own: counted only once it is done.
    QTRY_VERIFY(playlist.isMissing(0) && playlist.isMissing(1));
    const int threads = threadsOfThisProcess();
    // Mounted over the drive's own folder, and only now, because choosing the drive above reads
    // that folder.
    DeadMount drive(inD(QString()));
    if (!drive.mounted())
        QSKIP(qPrintable(drive.whyNot()));

    bool closed = false;
    // The timer is set before the click, which does not return while the scan waits; the events
    // served during that wait run this function.
    QTimer::singleShot(0, &window, [&] {
        // Whatever this finds, the window closes, so the scan ends.
        const auto close = qScopeGuard([&] { closed = window.close(); });
        QTRY_VERIFY(drive.heldCalls() > 0);
        QVERIFY(bar.isVisible());
        // Counting starts here, so paint events from before the drive hung are not included, and
        // the update() that follows has to be served during the scan.
        const PaintCount painted(window);
        window.update();
        QTRY_VERIFY(painted.count() > 0);
        // Input is held back during the scan, so this click must leave the order as it is.
        m_fx->click("sortbut1");
        QCOMPARE(playlist.entries(), before);
    });
    m_fx->dialogs().answerMessage(Answer::No); // the built list is not saved first
    m_fx->click("scanbut1");

    // Set from within the timer's function, so true shows both that it ran during the scan and
    // that the window accepted the close.
    QVERIFY(closed);
    QVERIFY(!window.isVisible());
    QVERIFY(bar.isHidden());
    QCOMPARE(playlist.entries(), before);
    // The scan's thread ends once the drive answers, here with the mount's end.
    drive.stop();
    // At most the earlier number: threads that ended for other reasons in the meantime must not
    // fail the test.
    QTRY_VERIFY(threadsOfThisProcess() <= threads);
}

QTEST_MAIN(TestDriveScan)
#include "tst_drivescan.moc"
