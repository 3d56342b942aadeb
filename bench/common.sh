# Shared by the scripts that time a walk over a generated tree against find:
# the tree generator, timing and the peak memory of a command. Sourced.

# A tree of TOP x 20 x ALBUMS album folders with 10 files each. MIX says
# which: "listing" (three MP3 files an album, one with an upper-case ".MP3",
# the others cover art, tags and notes) or "scan" (one MP3 file in three
# albums of four, every fourth of those ".MP3"; the rest other files).
make_tree() { # root top albums [mix]
    local root="$1" top="$2" albums="$3" mix="${4:-listing}"
    local stamp="$root/.complete-$top-$albums-$mix"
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
        awk -v top="$top" -v albums="$albums" -v mix="$mix" 'BEGIN {
            n = 0
            for (a = 0; a < top; a++)
                for (b = 0; b < 20; b++)
                    for (c = 0; c < albums; c++) {
                        d = sprintf("artist %02d/record %02d/album %03d", a, b, c)
                        if (mix == "scan") {
                            if (c % 4 != 3) {
                                ext = (n++ % 4 == 3) ? "MP3" : "mp3"
                                printf "%s/01 opening song.%s\n", d, ext
                            } else {
                                printf "%s/01 opening song.ogg\n", d
                            }
                            printf "%s/02 Second Song.flac\n%s/03 third song.flac\n", d, d
                            printf "%s/booklet.pdf\n", d
                        } else {
                            printf "%s/01 opening song.mp3\n%s/02 Second Song.MP3\n", d, d
                            printf "%s/03 third song.mp3\n", d
                        }
                        printf "%s/cover.jpg\n%s/back.jpg\n", d, d
                        printf "%s/notes.txt\n%s/lyrics.txt\n%s/album.cue\n", d, d, d
                        if (mix != "scan")
                            printf "%s/01 opening song.flac\n", d
                        printf "%s/.folder.ini\n", d
                    }
        }' | tr '\n' '\0' | xargs -0 touch
    )
    touch "$stamp"
}

count_folders() {
    find "$1" -xdev -mindepth 1 -type d | wc -l | tr -d ' '
}

count_files() {
    find "$1" -xdev -type f ! -name '.complete-*' | wc -l | tr -d ' '
}

now() { echo "${EPOCHREALTIME/,/.}"; }
elapsed() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f", e - s }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Peak resident memory in kB of a command reading stdin from a file.
peak_kb() { # input-file command...
    local input="$1"
    shift
    if [ -x /usr/bin/time ]; then
        local report
        report="$(mktemp)"
        /usr/bin/time -f '%M' -o "$report" "$@" < "$input" > /dev/null 2>&1
        tail -n 1 "$report"
        rm -f "$report"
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

# The benchmark build's knobs for the walks, passed on to the programs timed:
# THREADS, the threads that read folders, the walk's own among them (1: the
# walk reads every folder itself), and READ_DELAY_US, a wait in every folder read, as on a network
# share where each read waits for a round trip. TREE (full or small) says
# which tree is timed; sets timed.
walk_knobs() {
    if [ -n "${THREADS:-}" ]; then export CADENZO_BENCH_READ_THREADS="$THREADS"; fi
    if [ -n "${READ_DELAY_US:-}" ]; then export CADENZO_BENCH_READ_DELAY_US="$READ_DELAY_US"; fi
    case "${TREE:-full}" in
    full | small) timed="$bench_dir/${TREE:-full}" ;;
    *) echo "TREE is full or small" >&2; exit 1 ;;
    esac
    echo "threads: ${THREADS:-one a processor}, folder read delay: ${READ_DELAY_US:-0} us"
}

# The two trees of the drive scan's measurements in $bench_dir, shared by
# walk-vs-find.sh and scan-vs-find.sh: sets full, small and work.
scan_trees() {
    full="$bench_dir/full"
    small="$bench_dir/small"
    make_tree "$full" 20 100 scan
    make_tree "$small" 2 100 scan
    work="$bench_dir/work"
    mkdir -p "$work"
}
