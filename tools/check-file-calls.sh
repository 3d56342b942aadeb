#!/usr/bin/env bash
# Fails, naming file and line, where cadenzo's own code calls the file system
# itself: that is the file layer's work (libs/fileio), once for both programs.
#   tools/check-file-calls.sh [source-dir]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Allowed, each for its reason:
#   cadenzo/filelook/   the look for missing files' own probe: it runs in helper
#                       processes and is made to survive dead mounts, so its
#                       calls are chosen one by one for that.
allowed='^cadenzo/filelook/'

calls='stat|lstat|fstat|fstatat|statx|statfs|fstatfs|statvfs|open|openat|creat|opendir|fdopendir|readdir|closedir|scandir|access|faccessat|euidaccess|realpath|readlink|readlinkat|mkdir|mkdirat|mkfifo|mknod|rename|renameat|renameat2|unlink|unlinkat|remove|rmdir|link|linkat|symlink|symlinkat|chmod|fchmod|fchmodat|chown|lchown|fchown|truncate|ftruncate|utimensat|futimens|fopen|nftw|ftw|glob'
# Written as system calls are here, "::name(", or as a bare call of a name
# that nothing else in the code uses; std::filesystem and <dirent.h> as well.
qualified="(^|[^[:alnum:]_:])::($calls)[[:space:]]*\\("
bare="(^|[^[:alnum:]_.>:])(stat|lstat|fstatat|opendir|fdopendir|readdir|faccessat|realpath|readlink|mkdir|unlink|rmdir|symlink|chmod|ftruncate)[[:space:]]*\\("
other='std::filesystem|#include[[:space:]]*<(filesystem|dirent\.h|ftw\.h)>'

found=$(grep -rnE --include='*.cpp' --include='*.h' "$qualified|$bare|$other" cadenzo \
    | grep -vE "$allowed" | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$found" ]; then
    echo "File-system calls outside the file layer (move them into libs/fileio):"
    echo "$found"
    exit 1
fi
