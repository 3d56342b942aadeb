#!/usr/bin/env bash
# Lists a generated tree of about 40,000 folders and 400,000 files with
# trackroll and with `find ROOT -xdev -iname '*.mp3' > FILE`, on a warm cache,
# in one run: a warm-up of each, then alternating timed runs, medians and the
# ratio. Then the peak memory of both on a tree a tenth that size and on the
# full one, to show that trackroll's memory does not grow with the files listed.
#
#   bench/trackroll-vs-find.sh            (build first: make build)
#
# Environment: TRACKROLL (the binary, default build/bin/trackroll), MIX (the
# files of an album folder as bench/common.sh's make_tree says: listing, the
# default, or scan, about 8% MP3 files as on the drive scan's tree),
# BENCH_DIR (where the trees live, default $TMPDIR/trackroll-bench; kept and
# reused), RUNS (timed runs of each, default 7); with the benchmark build
# (TRACKROLL=build-bench/bin/trackroll), THREADS, READ_DELAY_US and TREE as
# bench/common.sh says.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
trackroll="${TRACKROLL:-$here/build/bin/trackroll}"
bench_dir="${BENCH_DIR:-${TMPDIR:-/tmp}/trackroll-bench}"
runs="${RUNS:-7}"

[ -x "$trackroll" ] || { echo "no trackroll at $trackroll; run 'make build' first" >&2; exit 1; }
mkdir -p "$bench_dir"

. "$here/bench/common.sh"

mix="${MIX:-listing}"
case "$mix" in
listing) trees="" ;;
scan) trees="-scan" ;;
*) echo "MIX is listing or scan" >&2; exit 1 ;;
esac
full="$bench_dir/full$trees"
small="$bench_dir/small$trees"
make_tree "$full" 20 100 "$mix"
make_tree "$small" 2 100 "$mix"

# trackroll finds the trees through its drive table override.
config="$bench_dir/config"
work="$bench_dir/work"
mkdir -p "$config/trackroll/drives" "$work"
ln -sfn "$full" "$config/trackroll/drives/f"
ln -sfn "$small" "$config/trackroll/drives/s"
walk_knobs
timed="$timed$trees"
letter="$(basename "$timed" | cut -c1)"

run_trackroll() { # letter
    (cd "$work" && printf '%s list.lst\nk' "$1" |
        XDG_CONFIG_HOME="$config" "$trackroll" > /dev/null 2> "$work/trackroll.err")
}
run_find() { # root
    find "$1" -xdev -iname '*.mp3' > "$work/find.out"
}

# The warm-up of both, which also checks that they list the same entries.
run_trackroll "$letter"
run_find "$timed"
listed="$(tail -n +4 "$work/list.lst" | wc -l)"
found="$(wc -l < "$work/find.out")"
if ! cmp -s <(tail -n +4 "$work/list.lst" | cut -c7- | sed 's/ *\r$//' | LC_ALL=C sort) \
             <(LC_ALL=C sort "$work/find.out"); then
    echo "trackroll and find disagree: $listed entries against $found" >&2
    exit 1
fi
[ -s "$work/trackroll.err" ] && { echo "trackroll said:" >&2; cat "$work/trackroll.err" >&2; }

folders="$(count_folders "$timed")"
files="$(count_files "$timed")"
echo "tree: $timed"
echo "      $folders folders, $files files, $found MP3 files"

t_times=()
f_times=()
for ((i = 0; i < runs; i++)); do
    s="$(now)"; run_trackroll "$letter"; e="$(now)"
    t_times+=("$(elapsed "$s" "$e")")
    s="$(now)"; run_find "$timed"; e="$(now)"
    f_times+=("$(elapsed "$s" "$e")")
done
t_med="$(printf '%s\n' "${t_times[@]}" | median)"
f_med="$(printf '%s\n' "${f_times[@]}" | median)"
echo "trackroll: median ${t_med}s of $runs runs (${t_times[*]})"
echo "find:      median ${f_med}s of $runs runs (${f_times[*]})"
echo "ratio trackroll/find: $(awk -v t="$t_med" -v f="$f_med" 'BEGIN { printf "%.2f", t / f }') (goal: at most 0.30)"

echo "peak memory (maximum resident set size):"
for tree in small full; do
    root="$bench_dir/$tree$trees"
    letter="${tree:0:1}"
    printf '%s list.lst\nk' "$letter" > "$work/answers"
    run_find "$root"
    t_kb="$(cd "$work" && XDG_CONFIG_HOME="$config" peak_kb "$work/answers" "$trackroll")"
    f_kb="$(peak_kb /dev/null find "$root" -xdev -iname '*.mp3')"
    printf '  %-5s tree, %7s MP3 files listed: trackroll %6s kB, find %6s kB\n' \
        "$tree" "$(wc -l < "$work/find.out")" "$t_kb" "$f_kb"
done
