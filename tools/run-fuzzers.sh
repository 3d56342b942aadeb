#!/usr/bin/env bash
# Runs every libFuzzer target (fuzz_*) in the given bin folder for FUZZ_SECONDS
# seconds each (60 unless set). New inputs are kept in fuzz-corpus/ beside the
# bin folder; a crash, sanitizer report or broken property fails the run and
# leaves its input in fuzz-artifacts/.
#   tools/run-fuzzers.sh build-fuzz/bin
set -euo pipefail

bin=${1:?usage: run-fuzzers.sh <bin folder>}
seconds=${FUZZ_SECONDS:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "$bin/.." && pwd)
fuzz_dir="$source_dir/tests/fuzz"

shopt -s nullglob
targets=("$bin"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "No fuzz targets in $bin; build them with 'make fuzz'." >&2
    exit 1
fi

# UBSan reports count as crashes, not as warnings.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=()
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build_dir/fuzz-corpus/$name"
    artifacts="$build_dir/fuzz-artifacts/$name"
    log="$artifacts/run.log"
    mkdir -p "$corpus" "$artifacts"

    args=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1
          -artifact_prefix="$artifacts/")
    [ -f "$fuzz_dir/dict/$name.dict" ] && args+=(-dict="$fuzz_dir/dict/$name.dict")
    dirs=("$corpus")
    [ -d "$fuzz_dir/seeds/$name" ] && dirs+=("$fuzz_dir/seeds/$name")
    # The playlist readers also start from playlists that other programs wrote.
    case $name in
        fuzz_m3u_reader | fuzz_pls_reader) dirs+=("$source_dir/tests/data/playlists/peers") ;;
    esac

    echo "== $name (${seconds} s)"
    if "$target" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
        echo "   corpus: $(find "$corpus" -type f | wc -l) inputs"
    else
        tail -n 60 "$log"
        echo "!! $name failed; its input is in $artifacts/, the whole output in $log" >&2
        failed+=("$name")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
echo "All ${#targets[@]} fuzz targets ran ${seconds} s each without a failure."
