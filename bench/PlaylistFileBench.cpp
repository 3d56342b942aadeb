// Writing and reading a full playlist (32,767 entries) in both formats, beside a
// baseline that only reads the same file's bytes and splits them at line ends.
#include "FullPlaylist.h"
#include "files/PlaylistFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The playlist and its two files, made once for all benchmarks.
struct Fixture {
    // Must stay the first member, as the three paths below are made from it. Its destructor
    // removes the folder with all files in it, scratch included.
    QTemporaryDir dir;
    QList<QByteArray> entries = fullPlaylist();
    QByteArray m3u = QFile::encodeName(dir.filePath(QStringLiteral("full.m3u")));
    QByteArray pls = QFile::encodeName(dir.filePath(QStringLiteral("full.pls")));
    QByteArray scratch = QFile::encodeName(dir.filePath(QStringLiteral("scratch")));

    Fixture()
    {
        // Runs after all members have their values. Without these two files the read benchmarks
        // would have nothing to measure, so a failure ends the program.
        if (!WriteM3u(m3u, entries) || !WritePls(pls, entries))
            std::abort();
    }
    const QByteArray& file(PlaylistFormat format) const
    {
        return format == PlaylistFormat::PLS ? pls : m3u;
    }
};

// Made at the first call. The benchmarks call it ahead of their loops, which keeps the making of
// the files out of the measured time.
const Fixture& fixture()
{
    static const Fixture f;
    return f;
}

// Call it after the loop, when iterations() is the final number: 10 passes over a file of 3 MB
// count as 30 MB. The write benchmarks also pass the fixture's file here, not scratch.
void reportBytes(benchmark::State& state, const QByteArray& path)
{
    state.SetBytesProcessed(state.iterations() * QFile(QFile::decodeName(path)).size());
    state.counters["entries"] = kPlaylistCapacity;
}

// All passes write to the same scratch path, so from the second one on there is a file to replace.
void BM_Write(benchmark::State& state, PlaylistFormat format)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        // SkipWithError() does not leave the current pass; it marks the run as failed and lets no
        // further pass start.
        if (!writePlaylist(format, f.scratch, f.entries))
            state.SkipWithError("write failed");
    }
    reportBytes(state, f.file(format));
}

void BM_Read(benchmark::State& state, PlaylistFormat format)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        // A new object for each pass, so no pass finds entries of the one before.
        PlaylistContents read;
        const PlaylistRead result = readPlaylist(format, f.file(format), read);
        // The count catches a read that reports success but brings too few entries.
        if (!result || read.entries.size() != kPlaylistCapacity)
            state.SkipWithError("read failed");
        // Keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(read.entries.data());
    }
    reportBytes(state, f.file(format));
}

// What any reader has to do at least: read the bytes, cut them into lines.
void BM_BaselineReadAndSplit(benchmark::State& state, PlaylistFormat format)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        QFile file(QFile::decodeName(f.file(format)));
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        // Each line becomes a byte array of its own, and a line end at the very end adds an empty
        // piece: "a\nb\n" gives three.
        const QList<QByteArray> lines = file.readAll().split('\n');
        benchmark::DoNotOptimize(lines.data());
    }
    reportBytes(state, f.file(format));
}

// A plain overwrite, for comparison with the atomic replace of the writers.
void BM_BaselinePlainWrite(benchmark::State& state, PlaylistFormat format)
{
    const Fixture& f = fixture();
    // Encoded once before the loop, so the passes time only opening, writing and closing.
    const QByteArray bytes =
        format == PlaylistFormat::PLS ? encodePls(f.entries) : encodeM3u(f.entries);
    for (auto _ : state) {
        QFile file(QFile::decodeName(f.scratch));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
            state.SkipWithError("write failed");
    }
    reportBytes(state, f.file(format));
}

} // namespace

// Each baseline runs just before the reader or writer it is compared with, format by format.
BENCHMARK_CAPTURE(BM_BaselineReadAndSplit, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaselineReadAndSplit, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaselinePlainWrite, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, m3u, PlaylistFormat::M3U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaselinePlainWrite, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, pls, PlaylistFormat::PLS)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
