#!/usr/bin/env bash
# Checks what the package ships: the desktop entry, the AppStream metadata and
# the manual pages through their validators, the package's file list, and the
# package itself through lintian (its errors and warnings fail).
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
    ./usr/libexec/cadenzo/cadenzo-look \
    ./usr/lib/cadenzo/modules/cadenzo-artwork.so \
    ./usr/lib/cadenzo/modules/cadenzo-songtags.so \
    ./usr/share/applications/cadenzo.desktop \
    ./usr/share/icons/hicolor/scalable/apps/cadenzo.svg \
    ./usr/share/metainfo/io.example.Cadenzo.metainfo.xml \
    ./usr/share/man/man1/cadenzo.1.gz \
    ./usr/share/man/man1/trackroll.1.gz \
    ./usr/share/doc/cadenzo/changelog.gz \
    ./usr/share/doc/cadenzo/copyright; do
    grep -qxF "$file" <<<"$listing" || fail "package lacks $file"
done
depends=$(dpkg-deb --field "${debs[0]}" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "package depends on no Qt widgets library: $depends"

# As root lintian asks to be told that this is meant.
lintian_options=(--fail-on error,warning)
[ "$(id -u)" -eq 0 ] && lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "${debs[0]}" || fail "lintian rejected ${debs[0]}"

[ $status -eq 0 ] && echo "check-dist: desktop entry, metadata, manual pages and package are fine (lintian too)"
exit $status
