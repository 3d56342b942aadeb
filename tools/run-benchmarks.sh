#!/usr/bin/env bash
# Runs every benchmark program (bench_*) in the given bin folder. Extra
# arguments go to each program, e.g. --benchmark_filter=Read.
#   tools/run-benchmarks.sh build-bench/bin [--benchmark_repetitions=5]
set -euo pipefail

bin=${1:?usage: run-benchmarks.sh <bin folder> [benchmark arguments]}
shift

shopt -s nullglob
benchmarks=("$bin"/bench_*)
if [ ${#benchmarks[@]} -eq 0 ]; then
    echo "No benchmarks in $bin; build them with 'make bench'." >&2
    exit 1
fi
for program in "${benchmarks[@]}"; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    "$program" "$@"
done
