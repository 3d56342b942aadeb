#!/bin/sh
# A stand-in player: records its arguments (NUL-separated, its own path first)
# and its working directory into $CADENZO_TEST_RECORD, then ends. The record
# appears whole or not at all, so a test can wait for it.
out=${CADENZO_TEST_RECORD:?}
{
    printf '%s\0' "$0" "$@"
} > "$out.part" && pwd > "$out.cwd" && mv "$out.part" "$out"
