#!/usr/bin/env bash
# A save where the file system keeps no locks (NFS without its lock daemon): every flock fails
# with ENOLCK, injected by strace. The save is made all the same, leaves no temporary file of its
# own, and removes none of another game's, which it cannot tell from one being written.
# Usage: save_without_locks_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../../support/checks.sh"
source "$here/../../support/traced_save.sh"
printf 'another game' > save.txt.talven-partial-Ab12Cd
save_traced screen -e trace=flock -e inject=flock:error=ENOLCK

check "every lock was refused" grep -q 'flock(.*= -1 ENOLCK' trace
check "the game says it saved" grep -q "${SAVED}" screen
check "and it did" grep -q '^Knight' save.txt
check "no temporary file of its own is left" test "$(ls save.txt.talven-partial-* | wc -l)" -eq 1
check "another game's is kept" test -e save.txt.talven-partial-Ab12Cd
finish
