#!/usr/bin/env bash
# Copies a list of generated songs and the list into an empty folder on the
# same disk as "Copy List and Songs To…" does (build-bench/bin/copy-list: the
# songs' folders kept, #EXTINF titles read from every song, the file system
# flushed at the end) and with `cp -a` of the same songs followed by
# `sync -f`, in one run: a warm-up of each, then alternating timed runs into
# emptied folders, medians and the ratio. Then a second copy into the full
# target, where nothing changed, against the first.
#
#   bench/copy-vs-cp.sh              (build first: make bench)
#
# Environment: COPY_LIST (the binary, default build-bench/bin/copy-list),
# BENCH_DIR (default $TMPDIR/copy-list-bench; the songs are kept and reused),
# SONGS (default 1000), SONG_MB (megabytes a song, default 1; 4 for a list of
# about 4 GB), RUNS (timed runs of each, default 5).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
copy="${COPY_LIST:-$here/build-bench/bin/copy-list}"
bench_dir="${BENCH_DIR:-${TMPDIR:-/tmp}/copy-list-bench}"
songs="${SONGS:-1000}"
song_mb="${SONG_MB:-1}"
runs="${RUNS:-5}"

[ -x "$copy" ] || { echo "no copy-list at $copy; run 'make bench' first" >&2; exit 1; }
. "$here/bench/common.sh"

# SONGS files of about SONG_MB megabytes, ten an album: silent MPEG frames
# (128 kbit/s, 44.1 kHz) and an ID3v1 tag with the song's own title, so no two
# are alike and the titles come from the tags; and the list naming them.
music="$bench_dir/music-$songs-$song_mb"
list="$music/list.m3u"
if [ ! -e "$music/.complete" ]; then
    echo "generating $songs songs of $song_mb MB in $music ..." >&2
    rm -rf "$music"
    mkdir -p "$bench_dir"
    python3 - "$music" "$songs" "$song_mb" <<'PY'
import os, sys
music, songs, mb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
frame = b"\xff\xfb\x90\x64" + bytes(413)
audio = frame * (mb * 1024 * 1024 // len(frame))
os.makedirs(music)
with open(os.path.join(music, "list.m3u"), "wb") as m3u:
    for i in range(songs):
        folder = f"artist {i // 100}/album {i // 10}"
        os.makedirs(os.path.join(music, folder), exist_ok=True)
        name = f"{folder}/{i:04d} song.mp3"
        title = f"Song {i:04d}".encode().ljust(30, b"\0")
        tag = b"TAG" + title + b"Bench".ljust(30, b"\0") + bytes(30 + 4 + 30) + b"\x11"
        with open(os.path.join(music, name), "wb") as song:
            song.write(audio + tag)
        m3u.write(name.encode() + b"\r\n")
PY
    touch "$music/.complete"
fi

target="$bench_dir/target"
cp_target="$bench_dir/cp-target"
empty() { rm -rf "$1"; mkdir -p "$1"; }
run_copy() { "$copy" "$list" "$target" > "$bench_dir/copy.said"; }
run_cp() { cp -a "$music/." "$cp_target/" && sync -f "$cp_target"; }
timed() { # command...
    local s e
    s="$(now)"; "$@"; e="$(now)"
    elapsed "$s" "$e"
}

echo "songs: $songs of $song_mb MB in $music ($(du -sh "$music" | cut -f1))"
empty "$target"
empty "$cp_target"
run_copy
run_cp
echo "copy-list: $(cat "$bench_dir/copy.said")"
songs_in() { (cd "$1" && find . -name '*.mp3' -printf '%f %s %T@\n' | LC_ALL=C sort); }
if ! cmp -s <(songs_in "$music") <(songs_in "$target"); then
    echo "the copy's songs differ from the list's in name, size or time" >&2
    exit 1
fi

c_times=()
p_times=()
for ((i = 0; i < runs; i++)); do
    empty "$target"; sync -f "$bench_dir"
    c_times+=("$(timed run_copy)")
    empty "$cp_target"; sync -f "$bench_dir"
    p_times+=("$(timed run_cp)")
done
c_med="$(printf '%s\n' "${c_times[@]}" | median)"
p_med="$(printf '%s\n' "${p_times[@]}" | median)"
echo "copy-list: median ${c_med}s of $runs runs (${c_times[*]})"
echo "cp -a + sync -f: median ${p_med}s of $runs runs (${p_times[*]})"
echo "ratio copy-list/cp: $(ratio "$c_med" "$p_med") (the goal: at most 1.10)"

# The target is whole from the last run: a second copy finds every song there.
s_times=()
for ((i = 0; i < runs; i++)); do
    s_times+=("$(timed run_copy)")
done
s_med="$(printf '%s\n' "${s_times[@]}" | median)"
echo "second copy-list into the same target: median ${s_med}s of $runs runs (${s_times[*]})"
echo "  $(cat "$bench_dir/copy.said")"
echo "ratio second/first: $(ratio "$s_med" "$c_med") (the goal: at most 0.01)"
