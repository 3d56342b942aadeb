#!/usr/bin/env bash
# Runs a command while every processor is kept busy, as on a loaded machine:
# one busy loop per processor, ended when this script ends, however it ends.
#   tools/with-load.sh ctest --repeat until-fail:5 -j 4
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: with-load.sh <command> [argument...]" >&2
    exit 2
fi

loops=()
stop_load() {
    if [ ${#loops[@]} -gt 0 ]; then
        kill "${loops[@]}" 2>/dev/null
        wait "${loops[@]}" 2>/dev/null
    fi
    loops=()
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Each loop also ends by itself once this script is gone (killed outright).
script=$$
for _ in $(seq "$(nproc)"); do
    (while kill -0 "$script" 2>/dev/null; do :; done) &
    loops+=($!)
done
echo "Load: ${#loops[@]} busy loops, one per processor."

start=$(date +%s)
"$@"
status=$?
echo "Under load: $(($(date +%s) - start)) s, exit status $status."
exit "$status"
