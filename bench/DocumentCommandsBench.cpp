// Load of a full playlist (32,767 entries) from the command to the entries in
// a list view like the window's, beside the file reader alone on the same
// file; Play from the command to the player's start; and Save of that list
// with full paths and with paths relative to the playlist.
#include "FullPlaylist.h"
#include "commands/DocumentCommands.h"
#include "commands/PlaybackCommands.h"
#include "files/PlaylistFile.h"
#include "seams/SpawnStarter.h"
#include "support/CommandWorld.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The commands on their world, its player /bin/true, a shown list view on its
// playlist as the window's List1, and the two files.
struct Fixture {
    TestEnvironment env;
    CommandWorld world;
    SpawnStarter starter;
    DocumentCommands documents{world.context};
    PlaybackCommands playback{world.context, starter};
    QListView list1;
    QList<QByteArray> entries = fullPlaylist();
    QByteArray m3u = QFile::encodeName(env.workDir() + u"/full.m3u"_s);
    QByteArray pls = QFile::encodeName(env.workDir() + u"/full.pls"_s);

    Fixture()
    {
        env.writeSettings("[Play]\r\nPlayer=/bin/true\r\nDrive=c\r\n");
        world.settings.playerPath = "/bin/true";
        if (!WriteM3u(m3u, entries) || !WritePls(pls, entries))
            std::abort();
        list1.setModel(&world.playlist);
        list1.setSelectionModel(world.playlist.selectionModel());
        list1.setUniformItemSizes(true);
        list1.resize(305, 327);
        list1.show();
        if (!QTest::qWaitForWindowExposed(&list1))
            qWarning("the list was never exposed");
    }
    const QByteArray& file(PlaylistFormat format) const
    {
        return format == PlaylistFormat::PLS ? pls : m3u;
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
        PlaylistContents read;
        if (!readPlaylist(format, f.file(format), read) || read.entries.size() != kPlaylistCapacity)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.entries.data());
    }
}

void BM_LoadButton(benchmark::State& state, PlaylistFormat format)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.documents.clear(); // a loaded, unchanged list goes without a question
        f.world.dialogs.clear();
        f.world.dialogs.answerFile(ScriptedDialogs::chosenFile(f.file(format), int(format)));
        state.ResumeTiming();
        f.documents.load();
        QCoreApplication::processEvents(); // the view takes the new rows
        if (f.list1.model()->rowCount() != kPlaylistCapacity)
            state.SkipWithError("load failed");
    }
}

void BM_PlayButton(benchmark::State& state)
{
    Fixture& f = fixture();
    f.world.dialogs.clear();
    f.world.dialogs.answerMessage(Answer::No);
    f.world.dialogs.answerFile(ScriptedDialogs::chosenFile(f.m3u, 1));
    f.documents.load();
    f.world.dialogs.clear();
    for (auto _ : state) {
        f.playback.play();
        if (!f.world.dialogs.messages().isEmpty())
            state.SkipWithError("play failed");
    }
}

// Into a folder beside the songs' tree, so each song's folder is a new place.
void BM_SaveButton(benchmark::State& state, PlaylistPaths paths)
{
    Fixture& f = fixture();
    f.world.dialogs.clear();
    f.world.playlist.setEntries(f.entries);
    const QByteArray saved = QFile::encodeName(f.env.workDir() + u"/saved.m3u"_s);
    for (auto _ : state) {
        f.world.dialogs.answerFile(ScriptedDialogs::chosenFile(saved, 1, paths));
        if (f.documents.save() != DocumentCommands::SaveOutcome::Saved)
            state.SkipWithError("save failed");
    }
    f.world.dialogs.clear();
}

} // namespace

BENCHMARK_CAPTURE(BM_ReaderAlone, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadButton, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReaderAlone, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadButton, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayButton)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveButton, full, PlaylistPaths::Full)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveButton, relative, PlaylistPaths::Relative)->Unit(benchmark::kMillisecond);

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
