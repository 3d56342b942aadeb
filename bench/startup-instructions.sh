#!/usr/bin/env bash
# Instructions (valgrind's callgrind) that cadenzo and the bare window run
# from their start until their window is mapped, and until their first picture
# is handed to the X server (the first paint), with the ratios. Unlike the
# times of startup-time.py, these hardly move with the machine's load, so
# they show a change of a percent. Needs valgrind; starts its own Xvfb.
#   bench/startup-instructions.sh BUILD_BIN_DIR
set -euo pipefail
bin=$(cd "${1:?usage: $0 BUILD_BIN_DIR}" && pwd)
command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and names it in the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/cadenzo" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[Play]\r\nPlayer=/usr/bin/true\r\nDrive=c\r\n' >"$XDG_CONFIG_HOME/cadenzo/zelt.ini"
cd "$work"

# A first run keeps the pictures, so that the runs measured are ordinary starts.
"$bin/cadenzo" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
    sleep 0.1
    [ "$(ls "$XDG_CACHE_HOME/cadenzo/pictures" 2>/dev/null | wc -l)" -ge 6 ] && break
done
sleep 0.5
kill "$first"
wait "$first" 2>/dev/null || true

# Instructions of `program` until the first call of `function`.
until_first() { # program function
    local out="$work/callgrind.$(basename "$1").$2"
    valgrind --tool=callgrind --callgrind-out-file="$out.%p" --dump-before="$2" \
        "$1" >/dev/null 2>&1 &
    local pid=$! part=
    for _ in $(seq 300); do
        sleep 0.2
        part=$(ls "$out".*.1 2>/dev/null | head -1)
        [ -n "$part" ] && break
    done
    sleep 0.3
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    [ -n "$part" ] || { echo "$1 never called $2" >&2; exit 1; }
    sed -n 's/^summary: //p' "$part"
}

for moment in "mapped:xcb_map_window" "first paint:xcb_shm_put_image"; do
    name=${moment%%:*} function=${moment#*:}
    cadenzo=$(until_first "$bin/cadenzo" "$function")
    bare=$(until_first "$bin/bare-window" "$function")
    awk -v n="$name" -v c="$cadenzo" -v b="$bare" 'BEGIN {
        printf "%-12s cadenzo %6.2f M  bare window %6.2f M  ratio %.3f\n", n ":", c / 1e6, b / 1e6, c / b
    }'
done
