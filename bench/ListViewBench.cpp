// The playlist on screen (offscreen platform): "->>" of a folder of 5,000 MP3
// files, and a full playlist of 32,767 entries shown and scrolled, each beside
// a bare QListView with a QStringListModel holding the same texts.
#include "commands/BrowserNavigation.h"
#include "commands/EditCommands.h"
#include "mainwindow/FileBrowser.h"
#include "platform/DriveList.h"
#include "support/CommandWorld.h"

#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFolderFiles = 5000;
// Step 0 is painted as well, so one scroll through makes 101 repaints.
constexpr int kScrollSteps = 100;

// Twelve songs make an album and 300 an artist: entry 299 is track 12 of Album 24 by Artist 0,
// entry 300 track 1 of Album 25 by Artist 1.
QList<QByteArray> paths(int count)
{
    QList<QByteArray> entries;
    for (int i = 0; i < count; ++i)
        entries.append("/home/listener/Music/Artist " + QByteArray::number(i / 300) + "/Album " +
                       QByteArray::number(i / 12) + "/" + QByteArray::number(i % 12 + 1) +
                       " Title of track " + QByteArray::number(i) + ".mp3");
    return entries;
}

// Decodes the paths ahead of time, so that the bare view's timed loop holds no conversion.
QStringList texts(const QList<QByteArray>& entries)
{
    QStringList shown;
    for (const QByteArray& entry : entries)
        shown.append(QString::fromUtf8(entry));
    return shown;
}

// Shown and on screen, so a repaint really paints.
void showExposed(QWidget& widget)
{
    widget.show();
    // Serves events until the window is exposed or the wait times out. A timeout only warns, and
    // the benchmark goes on.
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("the window was never exposed");
}

// The window's browser on a folder of 5,000 MP3 files: its navigation, and
// File1 showing it as the window wires them.
class Folder {
public:
    Folder()
        : m_drives({{'c', m_dir.path().toStdString()}})
        , m_drive1(m_drives)
        , m_lists(m_drive1, m_dir1, m_file1)
        , m_navigation(m_drives, m_dialogs)
    {
        // Empty files with the number padded to four digits: file 7 is "0007 Title of track.mp3",
        // so order by name is order by number.
        for (int i = 0; i < kFolderFiles; ++i)
            QFile(m_dir.filePath(u"%1 Title of track.mp3"_s.arg(i, 4, 10, QChar(u'0'))))
                .open(QIODevice::WriteOnly);
        m_file1.setUniformItemSizes(true); // as the window's File1
        m_file1.resize(265, 132);
        showExposed(m_file1);
        // Connected before the drive is selected, so that what the navigation signals during that
        // call reaches the lists.
        QObject::connect(&m_navigation, &BrowserNavigation::folderListed, &m_lists,
                         &FileBrowser::showRows);
        QObject::connect(&m_navigation, &BrowserNavigation::pickShown, &m_lists,
                         &FileBrowser::showFileRow);
        m_navigation.selectDrive('c');
    }
    BrowserNavigation& browser() { return m_navigation; }
    void repaint() { m_file1.repaint(); }

private:
    // The order of these members matters, since they are built from top to bottom: the drive table
    // takes the folder's path, the browser lists take the three widgets, and the navigation takes
    // the drives and dialogs.
    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    drives::DriveTable m_drives;
    DriveList m_drive1;
    QListWidget m_dir1;
    QListWidget m_file1;
    FileBrowser m_lists;
    BrowserNavigation m_navigation;
};

// List1 as the window makes it.
struct Window {
    // Declared before the view, so the playlist and its selection model outlive the view that uses
    // them.
    CommandWorld world;
    QListView list1;

    Window()
    {
        list1.setModel(&world.playlist);
        // Has to follow setModel(), which gives the view a new selection model of its own and
        // would undo this one.
        list1.setSelectionModel(world.playlist.selectionModel());
        list1.setUniformItemSizes(true);
        list1.resize(305, 327);
        showExposed(list1);
    }
};

// The same size as List1, but with the view's other settings left at Qt's defaults.
struct BareView {
    QStringListModel model;
    QListView view;

    BareView()
    {
        view.setModel(&model);
        view.resize(305, 327);
        showExposed(view);
    }
};

// Multiplying before dividing spreads the steps evenly and ends exactly at the bottom: with a
// maximum of 250, step 1 gives 2, step 50 gives 125 and step 100 gives 250. repaint() paints at
// once, where update() could merge several steps into one painting.
void scrollThrough(QListView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    for (int step = 0; step <= kScrollSteps; ++step) {
        bar->setValue(bar->maximum() * step / kScrollSteps);
        view.repaint();
    }
}

// Emptying the playlist is left out of the time; the repaints of both lists are part of it.
void BM_AddAll(benchmark::State& state)
{
    Folder folder;
    Window window;
    CommandContext context = window.world.contextWith(folder.browser());
    EditCommands edit(context);
    for (auto _ : state) {
        state.PauseTiming();
        window.world.playlist.clear();
        state.ResumeTiming();
        edit.addAllFiles();
        folder.repaint();
        window.list1.repaint();
    }
}

void BM_AddAllBareView(benchmark::State& state)
{
    Folder folder; // the same texts as the playlist gets
    QStringList shown;
    // Gathered before the loop, so that asking the browser for paths is not timed.
    for (int i = 0; i < folder.browser().fileCount(); ++i)
        shown.append(QString::fromUtf8(folder.browser().filePath(i)));
    BareView bare;
    for (auto _ : state) {
        state.PauseTiming();
        bare.model.setStringList({});
        state.ResumeTiming();
        for (const QString& text : shown) {
            // The count before the insertion is the new row's index. Each text takes two model
            // changes, an inserted row and then its data, so 5,000 files make 10,000.
            const int row = bare.model.rowCount();
            bare.model.insertRows(row, 1);
            bare.model.setData(bare.model.index(row), text);
        }
        bare.view.repaint();
    }
}

// Each pass sets the entries anew, and step 0 of the scroll brings the bar back to the top.
void BM_ShowAndScrollFull(benchmark::State& state)
{
    const QList<QByteArray> entries = paths(Playlist::kCapacity);
    Window window;
    for (auto _ : state) {
        window.world.playlist.setEntries(entries);
        scrollThrough(window.list1);
    }
}

void BM_ShowAndScrollFullBareView(benchmark::State& state)
{
    const QStringList shown = texts(paths(Playlist::kCapacity));
    BareView bare;
    for (auto _ : state) {
        // The string list is implicitly shared, so handing it over copies no texts.
        bare.model.setStringList(shown);
        scrollThrough(bare.view);
    }
}

} // namespace

// Each benchmark is followed by its bare counterpart, so the two results stand together in the
// output.
BENCHMARK(BM_AddAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAllBareView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAndScrollFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowAndScrollFullBareView)->Unit(benchmark::kMillisecond);
