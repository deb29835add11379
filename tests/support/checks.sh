# Counting checks for the test scripts, sourced by them. Each check prints "ok: …" or
# "FAILED: …"; `finish` prints the closing "N passed, M failed" line and exits with the verdict.
passes=0 failures=0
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
finish() {
    echo "$passes passed, $failures failed"
    exit $((failures > 0))
}
