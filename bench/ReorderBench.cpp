// Sort and Shuffle of the playlist against their baselines: Sort (the locale's
// order, case ignored) against std::sort with strcasecmp on the same 32,767
// paths; Shuffle (a Fenwick tree) against the literal remove-at-position
// algorithm with the same draws, at 32,767 entries and at 1,000,000.
#include "commands/ReorderCommands.h"
#include "playlist/RandomSource.h"
#include "playlist/ShuffledOrder.h"
#include "support/CommandWorld.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <strings.h>

namespace {

// Full paths of about 200 bytes, one in eight with non-ASCII letters, in no order.
QList<QByteArray> paths(int count)
{
    QList<QByteArray> entries;
    entries.reserve(count);
    const QByteArray accents[] = {"\xc3\x89t\xc3\xa9", "M\xc3\xbcller", "Bj\xc3\xb6rk",
                                  "Se\xc3\xb1or"};
    for (int i = 0; i < count; ++i) {
        const int mixed = int((unsigned(i) * 2654435761u) % unsigned(count));
        QByteArray path = "/home/listener/Music/Collection of Recordings/Artist " +
                          QByteArray::number(mixed % 97) +
                          (mixed % 8 == 0 ? accents[mixed % 4] : "") + "/Album number " +
                          QByteArray::number(mixed % 1013) + " - The Long Title of a Record/" +
                          QByteArray::number(mixed % 13) +
                          " A Song With Quite a Long Name Indeed " + QByteArray::number(mixed);
        path.append(QByteArray(std::max<qsizetype>(0, 196 - path.size()), 'x'));
        entries.append(path + ".mp3");
    }
    return entries;
}

void BM_Sort(benchmark::State& state)
{
    const QList<QByteArray> entries = paths(int(state.range(0)));
    CommandWorld world;
    FixedStartRandom random;
    ReorderCommands reorder(world.context, random);
    for (auto _ : state) {
        state.PauseTiming();
        world.playlist.setEntries(entries);
        state.ResumeTiming();
        reorder.sortPlaylist();
    }
}

void BM_SortBaselineStrcasecmp(benchmark::State& state)
{
    const QList<QByteArray> entries = paths(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QList<QByteArray> copy = entries;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end(), [](const QByteArray& a, const QByteArray& b) {
            return ::strcasecmp(a.constData(), b.constData()) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_Shuffle(benchmark::State& state)
{
    const QList<QByteArray> entries = paths(int(state.range(0)));
    CommandWorld world;
    FixedStartRandom random;
    ReorderCommands reorder(world.context, random);
    for (auto _ : state) {
        state.PauseTiming();
        world.playlist.setEntries(entries);
        state.ResumeTiming();
        reorder.shufflePlaylist();
    }
}

// The order alone, for lists past the playlist's limit.
void BM_ShuffleOrder(benchmark::State& state)
{
    const QList<QByteArray> entries = paths(int(state.range(0)));
    FixedStartRandom random;
    for (auto _ : state) {
        QList<QByteArray> order = shuffled(entries, random);
        benchmark::DoNotOptimize(order.data());
    }
}

// The algorithm as first written: take the entry at floor(r x n) out of a plain list.
void BM_ShuffleLiteral(benchmark::State& state)
{
    const QList<QByteArray> entries = paths(int(state.range(0)));
    FixedStartRandom random;
    for (auto _ : state) {
        state.PauseTiming();
        QList<QByteArray> list = entries;
        state.ResumeTiming();
        QList<QByteArray> scratch;
        while (!list.isEmpty()) {
            const auto k = qsizetype(random.next() * double(list.size()));
            scratch.append(list.at(k));
            list.removeAt(k);
        }
        benchmark::DoNotOptimize(scratch.data());
    }
}

} // namespace

// Playlist entries are capped at 32,767; the million is for the algorithm alone.
BENCHMARK(BM_Sort)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBaselineStrcasecmp)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shuffle)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShuffleOrder)->Arg(32767)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Quadratic: a million entries would take many minutes, so the sizes below give the curve.
BENCHMARK(BM_ShuffleLiteral)->Arg(32767)->Arg(65536)->Arg(131072)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
