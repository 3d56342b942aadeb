#!/usr/bin/env bash
# Walks a generated tree of about 40,000 folders and 400,000 files, 30,000 of
# them MP3 files, breadth-first as the drive scan does (build-bench/bin/walk-drive,
# writing every MP3 file's full path to a file) and with
# `find ROOT -xdev -name '*.mp3' > FILE`, on a warm cache, in one run: a
# warm-up of each, then alternating timed runs, medians and the ratio. Then
# the peak memory of both on a tree a tenth that size and on the full one.
#
#   bench/walk-vs-find.sh            (build first: make bench)
#
# Environment: WALK_DRIVE (the binary, default build-bench/bin/walk-drive),
# BENCH_DIR (where the trees live, default $TMPDIR/drive-walk-bench; kept and
# reused), RUNS (timed runs of each, default 9); with the benchmark build,
# THREADS, READ_DELAY_US and TREE as bench/common.sh says.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
walk="${WALK_DRIVE:-$here/build-bench/bin/walk-drive}"
bench_dir="${BENCH_DIR:-${TMPDIR:-/tmp}/drive-walk-bench}"
runs="${RUNS:-9}"

[ -x "$walk" ] || { echo "no walk-drive at $walk; run 'make bench' first" >&2; exit 1; }
mkdir -p "$bench_dir"

. "$here/bench/common.sh"

scan_trees
walk_knobs

run_walk() { # root
    "$walk" "$1" "$work/walk.out" > "$work/walk.said"
}
run_find() { # root
    find "$1" -xdev -name '*.mp3' > "$work/find.out"
}

# The warm-up of both, which also checks that the walk finds what find does
# when find, too, takes ".mp3" in any letter case.
run_walk "$timed"
find "$timed" -xdev -iname '*.mp3' > "$work/find-any-case.out"
if ! cmp -s <(LC_ALL=C sort "$work/walk.out") <(LC_ALL=C sort "$work/find-any-case.out"); then
    echo "the walk and find disagree" >&2
    exit 1
fi
run_find "$timed"

echo "tree: $timed"
echo "      $(count_folders "$timed") folders, $(count_files "$timed") files," \
    "$(wc -l < "$work/walk.out") MP3 files (any case), $(wc -l < "$work/find.out") '*.mp3'"
echo "walk: $(cat "$work/walk.said")"

w_times=()
f_times=()
for ((i = 0; i < runs; i++)); do
    s="$(now)"; run_walk "$timed"; e="$(now)"
    w_times+=("$(elapsed "$s" "$e")")
    s="$(now)"; run_find "$timed"; e="$(now)"
    f_times+=("$(elapsed "$s" "$e")")
done
w_med="$(printf '%s\n' "${w_times[@]}" | median)"
f_med="$(printf '%s\n' "${f_times[@]}" | median)"
echo "walk: median ${w_med}s of $runs runs (${w_times[*]})"
echo "find: median ${f_med}s of $runs runs (${f_times[*]})"
echo "ratio walk/find: $(ratio "$w_med" "$f_med") (the whole scan's goal: at most 0.30)"

echo "peak memory (maximum resident set size):"
for tree in small full; do
    root="$bench_dir/$tree"
    w_kb="$(peak_kb /dev/null "$walk" "$root" "$work/walk.out")"
    f_kb="$(peak_kb /dev/null find "$root" -xdev -name '*.mp3')"
    printf '  %-5s tree, %6s MP3 files found: walk %6s kB, find %6s kB\n' \
        "$tree" "$(wc -l < "$work/walk.out")" "$w_kb" "$f_kb"
done
