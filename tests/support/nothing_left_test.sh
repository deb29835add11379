#!/usr/bin/env bash
# Run after every test that starts the real game: nothing any of them started still runs. Each
# carries MARK in its environment (ctest gives it to them), and so does every process they start,
# so a game someone plays from the same build meanwhile is not counted. What is left is listed
# and ended, so that it does not outlive the suite.
# Usage: nothing_left_test.sh MARK
set -uo pipefail
source "$(dirname "$0")/checks.sh"
mark=$1

marked_processes() {
    # A process may end while it is read, and the system's own may not be read at all.
    grep -lzxF -- "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
    return 0
}

# A game given its hangup a moment ago may still be ending.
for _ in $(seq 50); do
    [ -z "$(marked_processes)" ] && break
    sleep 0.1
done
left=$(marked_processes)
if [ -z "$left" ]; then
    pass "no test left a process running"
else
    fail "the tests left these running"
    # shellcheck disable=SC2086 # one argument a process
    ps -o pid=,etime=,args= -p "$(echo $left | tr ' ' ,)" | sed 's/^/  | /'
    # shellcheck disable=SC2086
    kill -TERM $left 2>/dev/null
fi
finish
