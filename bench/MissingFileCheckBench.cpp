// The look for missing files on a full playlist of 32,767 entries, half of
// them present in a tree of 128 folders, half named in those folders but gone:
// how long the first look takes, a look again on activation and after a Sort,
// and how soon List1 answers a click while the first look runs (the goal:
// within a frame, 16 ms). The looks run in cadenzo-look processes, as in the
// program.
#include "mainwindow/PlaylistDelegate.h"
#include "playlist/MissingFileCheck.h"
#include "playlist/Playlist.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int kFolders = 128;

// The files on disk, made once for every benchmark.
class Tree {
public:
    static const Tree& instance()
    {
        static const Tree tree;
        return tree;
    }
    // Full paths, or paths relative to the tree's root as a loaded list may hold them.
    const QList<QByteArray>& entries(bool relative) const
    {
        return relative ? m_relative : m_entries;
    }
    const QByteArray& root() const { return m_root; }

private:
    Tree()
    {
        for (int i = 0; i < Playlist::kCapacity; ++i) {
            const QByteArray file = "Artist " + QByteArray::number(i % kFolders) + "/" +
                                    QByteArray::number(i) + " Title of track.mp3";
            if (i < kFolders)
                QDir().mkpath(QFile::decodeName(m_root + "/" + file).section(u'/', 0, -2));
            if (i % 2 == 0)
                QFile(QFile::decodeName(m_root + "/" + file)).open(QIODevice::WriteOnly);
            m_relative.append(file);
            m_entries.append(m_root + "/" + file);
        }
        // Folders changed a moment ago are read again on every look (their
        // times cannot yet tell a later change): let them settle, as a
        // collection on disk has.
        std::this_thread::sleep_for(std::chrono::seconds(4));
    }

    QTemporaryDir m_dir;
    QByteArray m_root = QFile::encodeName(m_dir.path());
    QList<QByteArray> m_entries;
    QList<QByteArray> m_relative;
};

void load(Playlist& playlist, const benchmark::State& state)
{
    const bool relative = state.range(0) != 0;
    const Tree& tree = Tree::instance();
    playlist.setEntries(tree.entries(relative), relative ? tree.root() : QByteArray());
}

// List1 as the window makes it, with the check the window runs on it.
struct Window {
    Playlist playlist;
    MissingFileCheck check{playlist};
    QListView list1;

    Window()
    {
        list1.setModel(&playlist);
        list1.setSelectionModel(playlist.selectionModel());
        list1.setUniformItemSizes(true);
        list1.setItemDelegate(new PlaylistDelegate(&list1));
        list1.resize(305, 327);
        list1.show();
        if (!QTest::qWaitForWindowExposed(&list1))
            qWarning("the window was never exposed");
    }
    bool waitChecked()
    {
        QSignalSpy checked(&check, &MissingFileCheck::checked);
        return checked.wait(60'000);
    }
};

// A new list of 32,767 entries, looked at from the start: half of them get marked.
void BM_WholeCheck(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        load(window->playlist, state);
        state.ResumeTiming();
        if (!window->waitChecked())
            state.SkipWithError("no result");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The same list again, as on each activation of the window: nothing changed.
void BM_WholeCheckAgain(benchmark::State& state)
{
    Window window;
    load(window.playlist, state);
    window.waitChecked();
    for (auto _ : state) {
        window.check.checkAll();
        if (!window.waitChecked())
            state.SkipWithError("no result");
    }
}

// Sort, Shuffle, undo and redo bring no file that was not looked at.
void BM_CheckAfterReorder(benchmark::State& state)
{
    Window window;
    load(window.playlist, state);
    window.waitChecked();
    QList<int> reversed;
    for (int i = window.playlist.count() - 1; i >= 0; --i)
        reversed.append(i);
    for (auto _ : state) {
        window.playlist.reorder(reversed);
        if (!window.waitChecked())
            state.SkipWithError("no result");
    }
}

// The time from a click's events being posted to its row selected and painted.
class Clicks {
public:
    void click(Window& window, int row)
    {
        QWidget* viewport = window.list1.viewport();
        const QPoint at = window.list1.visualRect(window.playlist.index(row)).center();
        QElapsedTimer waited;
        waited.start();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                viewport, new QMouseEvent(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                                          Qt::LeftButton, Qt::NoModifier));
        while (window.playlist.selection().selected() != row)
            QCoreApplication::processEvents();
        window.list1.repaint();
        m_worst = std::max(m_worst, waited.nsecsElapsed());
        m_total += waited.nsecsElapsed();
        ++m_count;
    }
    qint64 count() const { return m_count; }
    void report(benchmark::State& state) const
    {
        state.counters["clicks"] =
            benchmark::Counter(double(m_count), benchmark::Counter::kAvgIterations);
        state.counters["mean_click_ms"] = m_count ? double(m_total) / double(m_count) / 1e6 : 0;
        state.counters["worst_click_ms"] = double(m_worst) / 1e6;
    }

private:
    qint64 m_worst = 0;
    qint64 m_total = 0;
    qint64 m_count = 0;
};

// Clicks on List1's rows one after another while a whole check of a new list runs.
void BM_ClickWhileChecking(benchmark::State& state)
{
    Clicks clicks;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        bool done = false;
        QObject::connect(&window->check, &MissingFileCheck::checked, [&done] { done = true; });
        load(window->playlist, state); // the check starts with the first event served
        window->list1.repaint();       // laid out as a load leaves it
        state.ResumeTiming();
        for (int row = 0; !done; row = (row + 1) % 10)
            clicks.click(*window, row);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    clicks.report(state);
}

// The same clicks with no check running: what the machine itself costs them.
void BM_ClickWithoutCheck(benchmark::State& state)
{
    constexpr int kClicks = 300;
    Window window;
    load(window.playlist, state);
    window.waitChecked();
    Clicks clicks;
    for (auto _ : state) {
        for (int i = 0; i < kClicks; ++i)
            clicks.click(window, i % 10);
    }
    clicks.report(state);
}

} // namespace

// Argument 1: the entries are relative, each joined to the list's folder.
BENCHMARK(BM_WholeCheck)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_WholeCheckAgain)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_CheckAfterReorder)->Unit(benchmark::kMillisecond)->Arg(0);
BENCHMARK(BM_ClickWhileChecking)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_ClickWithoutCheck)->Unit(benchmark::kMillisecond)->Arg(0);
