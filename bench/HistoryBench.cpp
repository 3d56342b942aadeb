// The playlist's history on a full list (32,767 entries): undo and redo of a
// Sort and of a Shuffle, each against the command itself; and the memory of
// 100 single moves, counted twice: by the history's own accounting of what its
// steps hold (history_bytes) and by the heap's growth over the moves as glibc
// reports it (heap_bytes), beside the bytes of the list itself (list_bytes);
// and the memory after 10,000 Shuffles, which the history's bound holds:
// its own accounting, the heap's growth and the process's resident size.
#include "FullPlaylist.h"
#include "commands/ReorderCommands.h"
#include "playlist/Playlist.h"
#include "playlist/RandomSource.h"
#include "playlist/ShuffledOrder.h"
#include "support/CommandWorld.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

enum class Command { Sort, Shuffle };
enum class Timed { Command, Undo, Redo };

// A full playlist in no order, so that Sort has the whole work to do.
QList<QByteArray> mixedPlaylist()
{
    FixedStartRandom random;
    return shuffled(fullPlaylist(), random);
}

qsizetype listBytes(const QList<PlaylistEntry>& entries)
{
    qsizetype bytes = entries.capacity() * qsizetype(sizeof(PlaylistEntry));
    for (const PlaylistEntry& entry : entries)
        bytes += entry.heldBytes();
    return bytes;
}

void BM_History(benchmark::State& state)
{
    const auto command = Command(state.range(0));
    const auto timed = Timed(state.range(1));
    const QList<QByteArray> entries = mixedPlaylist();
    CommandWorld world;
    FixedStartRandom random;
    ReorderCommands reorder(world.context, random);
    world.playlist.setEntries(entries);
    const auto run = [&] {
        if (command == Command::Sort)
            reorder.sortPlaylist();
        else
            reorder.shufflePlaylist();
    };
    run();
    for (auto _ : state) {
        // Back where the timed part starts: before the command, after it, or undone.
        state.PauseTiming();
        if (timed == Timed::Command) {
            world.playlist.setEntries(entries);
        } else if (timed == Timed::Redo) {
            world.playlist.undo();
        }
        state.ResumeTiming();
        if (timed == Timed::Command)
            run();
        else if (timed == Timed::Undo)
            world.playlist.undo();
        else
            world.playlist.redo();
        state.PauseTiming();
        if (timed == Timed::Undo)
            world.playlist.redo();
        state.ResumeTiming();
    }
    state.counters["history_bytes"] = double(world.playlist.history().bytes());
}

void BM_HundredSingleMoves(benchmark::State& state)
{
    const QList<QByteArray> entries = fullPlaylist();
    CommandWorld world;
    FixedStartRandom random;
    ReorderCommands reorder(world.context, random);
    qsizetype heapGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A list of its own, so the first move copies no shared one into the heap count.
        world.playlist.setEntries(QList<QByteArray>(entries.begin(), entries.end()));
        const size_t heapBefore = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int move = 0; move < 100; ++move) {
            const int from = int((move * 7919L) % entries.size());
            const int to = int((move * 104729L + 13) % (entries.size() + 1));
            reorder.moveEntries({from}, to);
        }
        state.PauseTiming();
        heapGrowth = qsizetype(mallinfo2().uordblks) - qsizetype(heapBefore);
        state.ResumeTiming();
    }
    state.counters["history_bytes"] = double(world.playlist.history().bytes());
    state.counters["heap_bytes"] = double(heapGrowth);
    state.counters["list_bytes"] = double(listBytes(world.playlist.contents().entries));
}

// The process's resident set, as /proc reports it.
double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() * 1024;
    return 0;
}

void BM_TenThousandShuffles(benchmark::State& state)
{
    CommandWorld world;
    FixedStartRandom random;
    ReorderCommands reorder(world.context, random);
    for (auto _ : state) {
        state.PauseTiming();
        world.playlist.setEntries(fullPlaylist());
        const size_t heapBefore = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int shuffle = 0; shuffle < 10'000; ++shuffle)
            reorder.shufflePlaylist();
        state.PauseTiming();
        state.counters["history_bytes"] = double(world.playlist.history().bytes());
        state.counters["heap_bytes"] =
            double(qsizetype(mallinfo2().uordblks) - qsizetype(heapBefore));
        state.counters["rss_bytes"] = residentBytes();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_History)
    ->ArgNames({"shuffle", "timed"}) // timed: 0 the command, 1 its undo, 2 its redo
    ->ArgsProduct({{int(Command::Sort), int(Command::Shuffle)},
                   {int(Timed::Command), int(Timed::Undo), int(Timed::Redo)}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredSingleMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenThousandShuffles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
