# Counting checks for the test scripts, sourced by them. Each check prints "ok: …" or
# "FAILED: …"; `finish` prints the closing "N passed, M failed" line and exits with the verdict.
passes=0 failures=0
source "$(dirname "${BASH_SOURCE[0]}")/screen_texts.sh"
# A script may define `show_failure` to show what it saw when a check fails.
pass() { echo "ok: $1"; passes=$((passes + 1)); }
fail() {
    echo "FAILED: $1"
    if declare -F show_failure >/dev/null; then show_failure; fi
    failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
    if "${@:2}"; then pass "$1"; else fail "$1"; fi
}
# within SECONDS CONDITION...: true as soon as CONDITION holds, false once SECONDS have passed.
within() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    return 1
}
# Ends every process the test started that still runs, each child before its parent, so that
# none is left without the one that would end it (a terminal's child outlives a terminal killed
# first). The scripts' EXIT traps call it, whatever the outcome; a stopped one is woken to end.
end_started_processes() {  # end_started_processes [PARENT]
    local child
    for child in $(pgrep -P "${1:-$$}"); do
        end_started_processes "$child"
        kill -TERM "$child" 2>/dev/null && kill -CONT "$child" 2>/dev/null
    done
    return 0
}
end_process_tree() { end_started_processes "$1"; kill -TERM "$1" 2>/dev/null || true; }  # PID
finish() {
    echo "$passes passed, $failures failed"
    exit $((failures > 0))
}
