#!/usr/bin/env bash
# Makes the release twice, from two clones of this commit in folders of different names, under
# a different umask, time zone and locale and at a different time, and checks that every file
# is the same to the byte; where one is not, diffoscope (Debian: diffoscope-minimal) shows how.
# Usage: tests/reproducible_test.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$source/tests/support/checks.sh"

release_in() {  # release_in FOLDER UMASK TZ LC_ALL
    git clone --quiet "$source" "$1"
    (cd "$1" && umask "$2" && unset SOURCE_DATE_EPOCH &&
        TZ=$3 LC_ALL=$4 cmake --workflow --preset dist > "$1.log" 2>&1) ||
        { tail -n 30 "$1.log"; return 1; }
}
release_in "$work/first" 022 UTC C.UTF-8
sleep 2  # a second later at least: no time of the build's own may show
release_in "$work/a-second-clone-elsewhere" 077 Asia/Shanghai POSIX

first="$work/first/build/dist"
second="$work/a-second-clone-elsewhere/build/dist"
files() { (cd "$1" && find . -type f | LC_ALL=C sort); }
check "both releases hold the same files" test "$(files "$first")" = "$(files "$second")"
for file in $(files "$first"); do
    if cmp -s "$first/$file" "$second/$file"; then
        pass "$file is the same to the byte"
    else
        fail "$file differs"
        if command -v diffoscope >/dev/null; then diffoscope "$first/$file" "$second/$file" || true; fi
    fi
done
finish
