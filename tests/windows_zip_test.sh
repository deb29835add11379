#!/usr/bin/env bash
# The release's Windows zip holds the game, its licence and its README in one folder, and no more.
# Usage: tests/windows_zip_test.sh build/dist
set -euo pipefail
source "$(dirname "$0")/support/checks.sh"
zip=$(echo "$1"/talven-*-win64.zip)
top=$(basename "$zip" .zip)
contents=$(unzip -Z1 "$zip" | tr '\n' ' ')
check "the Windows zip holds $top/ with LICENSE.txt, README.txt and talven.exe" \
    test "$contents" = "$top/LICENSE.txt $top/README.txt $top/talven.exe "
[ "$failures" = 0 ] || echo "  | it holds: $contents"
finish
