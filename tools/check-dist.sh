#!/usr/bin/env bash
# Checks what the package ships: the desktop entry, the AppStream metadata and
# the manual pages through their validators, and the package's file list.
#   tools/check-dist.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
status=0
fail() { echo "check-dist: $*" >&2; status=1; }

desktop-file-validate dist/cadenzo.desktop || fail "desktop entry rejected"
appstreamcli validate --no-net --pedantic dist/io.example.Cadenzo.metainfo.xml ||
    fail "AppStream metadata rejected"
for page in dist/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

shopt -s nullglob
debs=("$build"/cadenzo_*.deb)
[ ${#debs[@]} -eq 1 ] || { fail "expected one package in $build, found ${#debs[@]}"; exit 1; }
listing=$(dpkg-deb --contents "${debs[0]}" | awk '{print $NF}')
for file in \
    ./usr/bin/cadenzo \
    ./usr/bin/trackroll \
    ./usr/share/applications/cadenzo.desktop \
    ./usr/share/icons/hicolor/scalable/apps/cadenzo.svg \
    ./usr/share/metainfo/io.example.Cadenzo.metainfo.xml \
    ./usr/share/man/man1/cadenzo.1 \
    ./usr/share/man/man1/trackroll.1 \
    ./usr/share/doc/cadenzo/copyright; do
    grep -qxF "$file" <<<"$listing" || fail "package lacks $file"
done
depends=$(dpkg-deb --field "${debs[0]}" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "package depends on no Qt widgets library: $depends"

[ $status -eq 0 ] && echo "check-dist: desktop entry, metadata, manual pages and package are fine"
exit $status
