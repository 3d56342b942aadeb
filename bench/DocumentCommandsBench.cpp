// Load of a full playlist (32,767 entries) from the button to the entries in
// the list view, beside the file reader alone on the same file; and Play from
// the button to the player's start.
#include "FullPlaylist.h"
#include "files/PlaylistFile.h"
#include "mainwindow/frmCadenzo.h"
#include "seams/SingleInstance.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A loaded window on a private drive, its player /bin/true, and the two files.
struct Fixture {
    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordingEnd end;
    SingleInstance instance;
    QList<QByteArray> entries = fullPlaylist();
    QByteArray m3u = QFile::encodeName(env.workDir() + u"/full.m3u"_s);
    QByteArray pls = QFile::encodeName(env.workDir() + u"/full.pls"_s);
    std::unique_ptr<frmCadenzo> window;

    Fixture()
    {
        env.makeDrive('c');
        env.writeSettings("[Play]\r\nPlayer=/bin/true\r\nDrive=c\r\n");
        if (!writeM3u(m3u, entries) || !writePls(pls, entries))
            std::abort();
        window = std::make_unique<frmCadenzo>(Services{dialogs, end}, instance);
        window->load();
        window->show();
    }
    const QByteArray& file(PlaylistFormat format) const
    {
        return format == PlaylistFormat::PLS ? pls : m3u;
    }
    void click(const char* name)
    {
        window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
};

// Made at first use, gone before the application object.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_ReaderAlone(benchmark::State& state, PlaylistFormat format)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QList<QByteArray> entries;
        if (!readPlaylist(format, f.file(format), entries) || entries.size() != kPlaylistCapacity)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(entries.data());
    }
}

void BM_LoadButton(benchmark::State& state, PlaylistFormat format)
{
    Fixture& f = fixture();
    auto* list1 = f.window->findChild<QListView*>(u"List1"_s);
    for (auto _ : state) {
        state.PauseTiming();
        f.click("clearbut1"); // a loaded, unchanged list goes without a question
        f.dialogs.clear();
        f.dialogs.answerFile(ScriptedDialogs::chosenFile(f.file(format), int(format)));
        state.ResumeTiming();
        f.click("loadbut1");
        QCoreApplication::processEvents(); // the view takes the new rows
        if (list1->model()->rowCount() != kPlaylistCapacity)
            state.SkipWithError("load failed");
    }
}

void BM_PlayButton(benchmark::State& state)
{
    Fixture& f = fixture();
    f.dialogs.clear();
    f.dialogs.answerMessage(Answer::No);
    f.dialogs.answerFile(ScriptedDialogs::chosenFile(f.m3u, 1));
    f.click("loadbut1");
    f.dialogs.clear();
    for (auto _ : state) {
        f.click("playbut1");
        if (!f.dialogs.messages().isEmpty())
            state.SkipWithError("play failed");
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ReaderAlone, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadButton, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReaderAlone, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadButton, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayButton)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    return 0;
}
