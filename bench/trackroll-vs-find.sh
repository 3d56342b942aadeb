#!/usr/bin/env bash
# Lists a generated tree of about 40,000 folders and 400,000 files with
# trackroll and with `find ROOT -xdev -iname '*.mp3' > FILE`, on a warm cache,
# in one run: a warm-up of each, then alternating timed runs, medians and the
# ratio. Then the peak memory of both on a tree a tenth that size and on the
# full one, to show that trackroll's memory does not grow with the files listed.
#
#   bench/trackroll-vs-find.sh            (build first: make build)
#
# Environment: TRACKROLL (the binary, default build/bin/trackroll),
# BENCH_DIR (where the trees live, default $TMPDIR/trackroll-bench; kept and
# reused), RUNS (timed runs of each, default 7).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
trackroll="${TRACKROLL:-$here/build/bin/trackroll}"
bench_dir="${BENCH_DIR:-${TMPDIR:-/tmp}/trackroll-bench}"
runs="${RUNS:-7}"

[ -x "$trackroll" ] || { echo "no trackroll at $trackroll; run 'make build' first" >&2; exit 1; }
mkdir -p "$bench_dir"

# A tree of 20 x 20 x $3 album folders with 10 files each: three MP3 files
# (one with an upper-case ".MP3"), the others cover art, tags and notes.
make_tree() {
    local root="$1" top="$2" albums="$3"
    local stamp="$root/.complete-$top-$albums"
    [ -e "$stamp" ] && return
    echo "generating $root ..." >&2
    rm -rf "$root"
    mkdir -p "$root"
    (
        cd "$root"
        awk -v top="$top" -v albums="$albums" 'BEGIN {
            for (a = 0; a < top; a++)
                for (b = 0; b < 20; b++)
                    for (c = 0; c < albums; c++)
                        printf "artist %02d/record %02d/album %03d\n", a, b, c
        }' | tr '\n' '\0' | xargs -0 mkdir -p
        awk -v top="$top" -v albums="$albums" 'BEGIN {
            for (a = 0; a < top; a++)
                for (b = 0; b < 20; b++)
                    for (c = 0; c < albums; c++) {
                        d = sprintf("artist %02d/record %02d/album %03d", a, b, c)
                        printf "%s/01 opening song.mp3\n%s/02 Second Song.MP3\n", d, d
                        printf "%s/03 third song.mp3\n%s/cover.jpg\n%s/back.jpg\n", d, d, d
                        printf "%s/notes.txt\n%s/lyrics.txt\n%s/album.cue\n", d, d, d
                        printf "%s/01 opening song.flac\n%s/.folder.ini\n", d, d
                    }
        }' | tr '\n' '\0' | xargs -0 touch
    )
    touch "$stamp"
}

count_entries() {
    find "$1" -xdev -mindepth 1 -type d | wc -l | tr -d ' '
}

full="$bench_dir/full"
small="$bench_dir/small"
make_tree "$full" 20 100
make_tree "$small" 2 100

# trackroll finds the trees through its drive table override.
config="$bench_dir/config"
work="$bench_dir/work"
mkdir -p "$config/trackroll/drives" "$work"
ln -sfn "$full" "$config/trackroll/drives/f"
ln -sfn "$small" "$config/trackroll/drives/s"

run_trackroll() { # letter
    (cd "$work" && printf '%s list.lst\nk' "$1" |
        XDG_CONFIG_HOME="$config" "$trackroll" > /dev/null 2> "$work/trackroll.err")
}
run_find() { # root
    find "$1" -xdev -iname '*.mp3' > "$work/find.out"
}

now() { echo "${EPOCHREALTIME/,/.}"; }
elapsed() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f", e - s }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The warm-up of both, which also checks that they list the same entries.
run_trackroll f
run_find "$full"
listed="$(tail -n +4 "$work/list.lst" | wc -l)"
found="$(wc -l < "$work/find.out")"
if ! cmp -s <(tail -n +4 "$work/list.lst" | cut -c7- | sed 's/ *\r$//' | LC_ALL=C sort) \
             <(LC_ALL=C sort "$work/find.out"); then
    echo "trackroll and find disagree: $listed entries against $found" >&2
    exit 1
fi
[ -s "$work/trackroll.err" ] && { echo "trackroll said:" >&2; cat "$work/trackroll.err" >&2; }

folders="$(count_entries "$full")"
files="$(find "$full" -xdev -type f ! -name '.complete-*' | wc -l | tr -d ' ')"
echo "tree: $full"
echo "      $folders folders, $files files, $found MP3 files"

t_times=()
f_times=()
for ((i = 0; i < runs; i++)); do
    s="$(now)"; run_trackroll f; e="$(now)"
    t_times+=("$(elapsed "$s" "$e")")
    s="$(now)"; run_find "$full"; e="$(now)"
    f_times+=("$(elapsed "$s" "$e")")
done
t_med="$(printf '%s\n' "${t_times[@]}" | median)"
f_med="$(printf '%s\n' "${f_times[@]}" | median)"
echo "trackroll: median ${t_med}s of $runs runs (${t_times[*]})"
echo "find:      median ${f_med}s of $runs runs (${f_times[*]})"
echo "ratio trackroll/find: $(awk -v t="$t_med" -v f="$f_med" 'BEGIN { printf "%.2f", t / f }') (goal: at most 0.9)"

# Peak resident memory in kB of a command reading stdin from a file.
peak_kb() { # input-file command...
    local input="$1"
    shift
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f '%M' -o "$work/time.out" "$@" < "$input" > /dev/null 2>&1
        tail -n 1 "$work/time.out"
    else
        python3 - "$input" "$@" <<'PY'
import subprocess, sys, time
# getrusage would count the forked copy of this interpreter, so the child's
# own high-water mark is sampled from /proc while it runs.
with open(sys.argv[1], "rb") as stdin:
    child = subprocess.Popen(sys.argv[2:], stdin=stdin, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    peak = 0
    while child.poll() is None:
        try:
            with open(f"/proc/{child.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
        time.sleep(0.001)
print(peak)
PY
    fi
}

echo "peak memory (maximum resident set size):"
for tree in small full; do
    root="$bench_dir/$tree"
    letter="${tree:0:1}"
    printf '%s list.lst\nk' "$letter" > "$work/answers"
    run_find "$root"
    t_kb="$(cd "$work" && XDG_CONFIG_HOME="$config" peak_kb "$work/answers" "$trackroll")"
    f_kb="$(peak_kb /dev/null find "$root" -xdev -iname '*.mp3')"
    printf '  %-5s tree, %7s MP3 files listed: trackroll %6s kB, find %6s kB\n' \
        "$tree" "$(wc -l < "$work/find.out")" "$t_kb" "$f_kb"
done
