#!/usr/bin/env bash
# Traces the system calls of one save by the real game: the new file is created exclusively
# beside the save, the folder opened (so that nothing is left to fail once the new file has the
# name), the file written and flushed to disk, renamed over save.txt, the folder flushed, and
# only then "存档成功！" written.
# Usage: save_sync_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/../../support/checks.sh"
source "$here/../../support/traced_save.sh"
save_traced /dev/null -x -s 64 -e trace=openat,write,fsync,fdatasync,rename,renameat,renameat2
success=$(printf '%s' "${SAVED}" | od -An -tx1 | tr -d '\n' | sed 's/ /\\x/g')

# Each step must follow the one before it, in this order, in the one traced process.
steps=$(SUCCESS="$success" awk '
    step == 0 && /openat\(.*"save\.txt\.talven-partial-[^"]*", .*O_CREAT\|O_EXCL/ { file = $NF; step = 1; next }
    step == 1 && /openat\(AT_FDCWD, "\.", .*O_DIRECTORY/ { folder = $NF; step = 2; next }
    step == 2 && $0 ~ "write\\(" file ", \"Knight" { step = 3; next }
    step == 3 && $0 ~ "fsync\\(" file "\\)" && / = 0$/ { step = 4; next }
    step == 4 && /rename.*\("save\.txt\.talven-partial-[^"]*", "save\.txt"\) = 0$/ { step = 5; next }
    step == 5 && $0 ~ "fsync\\(" folder "\\)" && / = 0$/ { step = 6; next }
    step == 6 && index($0, "write(1, \"" ENVIRON["SUCCESS"]) { step = 7; next }
    END { print step }' trace)

names=("created exclusively beside the save" "the folder opened" "written" "flushed to disk"
       "renamed over save.txt" "the folder flushed" "and only then the success line")
for i in "${!names[@]}"; do
    check "${names[$i]}" test "$steps" -gt "$i"
done
((failures == 0)) || sed 's/^/  | /' trace | grep -E 'save|fsync|rename|write\(1' | head -40
finish
