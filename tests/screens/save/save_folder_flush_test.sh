#!/usr/bin/env bash
# A save whose folder cannot be flushed (EIO, injected by strace into the folder's fsync, the
# second of the save): the new name may not be on the disk, so the game does not say it saved,
# and the game menu comes back as after any failed save.
# Usage: save_folder_flush_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../../support/checks.sh"
source "$here/../../support/traced_save.sh"
save_traced screen -e trace=fsync -e inject=fsync:error=EIO:when=2

check "the file was flushed" grep -qE 'fsync\([0-9]+\) += 0$' trace
check "and the folder's flush failed" grep -q 'fsync(.*= -1 EIO' trace
check "the game does not say it saved" bash -c "! grep -q '${SAVED}' screen"
check "the game menu comes back" test "$(grep -o "${MENU_PROMPT}" screen | wc -l)" -eq 2
check "no temporary file is left" bash -c "! ls save.txt.talven-partial-* 2>/dev/null"
finish
