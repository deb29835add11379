#!/usr/bin/env bash
# Replays a fuzz target's corpus from a folder that holds a player's save, and checks that the
# folder is left exactly as it was.
# Usage: replay_test.sh path/to/TARGET_fuzz path/to/corpus
set -euo pipefail
target=$(realpath "$1")
corpus=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf 'Player\r\n80 80 12 6\r\n0 1 1569325056 0\r\n' > "$folder/save.txt"
before=$(cd "$folder" && stat -c %y . && ls -lA --time-style=full-iso && sha256sum save.txt)
(cd "$folder" && "$target" "$corpus")
after=$(cd "$folder" && stat -c %y . && ls -lA --time-style=full-iso && sha256sum save.txt)
source "$(dirname "$0")/../tests/support/checks.sh"
show_failure() { diff <(echo "$before") <(echo "$after") || true; }
check "the replay left the folder it was started from as it was" test "$before" = "$after"
finish
