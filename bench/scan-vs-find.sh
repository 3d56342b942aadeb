#!/usr/bin/env bash
# The window's whole drive scan (build-bench/bin/scan-drive: ScanDrive with its
# playlist and progress bar, offscreen) against `find ROOT -xdev -name '*.mp3'
# > FILE` on a generated tree of about 40,000 folders and 400,000 files, 30,000
# of them MP3 files, on a warm cache, in one run: a warm-up of each, then
# alternating timed runs, medians and the ratio. Both are timed as whole
# processes; the scan's own time (without the program's start) is shown too.
# Then the peak memory of the scan on a tree a tenth that size and the full one.
#
#   bench/scan-vs-find.sh            (build first: make bench)
#
# Environment: SCAN_DRIVE (the binary), BENCH_DIR (where the trees live,
# default $TMPDIR/drive-walk-bench, shared with walk-vs-find.sh), RUNS (default 9);
# THREADS, READ_DELAY_US and TREE as bench/common.sh says.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
scan="${SCAN_DRIVE:-$here/build-bench/bin/scan-drive}"
bench_dir="${BENCH_DIR:-${TMPDIR:-/tmp}/drive-walk-bench}"
runs="${RUNS:-9}"

[ -x "$scan" ] || { echo "no scan-drive at $scan; run 'make bench' first" >&2; exit 1; }
mkdir -p "$bench_dir"
. "$here/bench/common.sh"

scan_trees
walk_knobs

run_scan() { "$scan" "$1" > "$work/scan.said" 2> /dev/null; }
run_find() { find "$1" -xdev -name '*.mp3' > "$work/find.out"; }

# Warm-up, and a check that the scan finds what find finds in any letter case.
"$scan" "$timed" "$work/scan.out" > /dev/null 2>&1
find "$timed" -xdev -iname '*.mp3' > "$work/find-any-case.out"
if ! cmp -s <(LC_ALL=C sort "$work/scan.out") <(LC_ALL=C sort "$work/find-any-case.out"); then
    echo "the scan and find disagree" >&2
    exit 1
fi
run_find "$timed"

echo "tree: $timed"
echo "      $(count_folders "$timed") folders, $(count_files "$timed") files," \
    "$(wc -l < "$work/scan.out") MP3 files (any case), $(wc -l < "$work/find.out") '*.mp3'"

s_times=()
f_times=()
inside=()
for ((i = 0; i < runs; i++)); do
    s="$(now)"; run_scan "$timed"; e="$(now)"
    s_times+=("$(elapsed "$s" "$e")")
    inside+=("$(cut -d' ' -f1 < "$work/scan.said")")
    s="$(now)"; run_find "$timed"; e="$(now)"
    f_times+=("$(elapsed "$s" "$e")")
done
s_med="$(printf '%s\n' "${s_times[@]}" | median)"
i_med="$(printf '%s\n' "${inside[@]}" | median)"
f_med="$(printf '%s\n' "${f_times[@]}" | median)"
echo "scan: median ${s_med}s of $runs runs as a process (${s_times[*]})"
echo "      median ${i_med}s inside ScanDrive; $(cat "$work/scan.said")"
echo "find: median ${f_med}s of $runs runs (${f_times[*]})"
echo "ratio scan/find: process $(ratio "$s_med" "$f_med"), ScanDrive alone" \
    "$(ratio "$i_med" "$f_med") (goal: at most 0.30)"

echo "peak memory (maximum resident set size):"
for tree in small full; do
    root="$bench_dir/$tree"
    s_kb="$(peak_kb /dev/null "$scan" "$root")"
    f_kb="$(peak_kb /dev/null find "$root" -xdev -name '*.mp3')"
    printf '  %-5s tree: scan %6s kB, find %6s kB\n' "$tree" "$s_kb" "$f_kb"
done
