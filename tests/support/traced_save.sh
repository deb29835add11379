# One save by the real game under strace, for the save tests; sourced once `game` names the game.
# The game plays in a folder of its own, `work`, the current one, removed however the test ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# save_traced SCREEN STRACE_OPTION...: a new hero, Knight, saved and the game quit; the screen
# goes to SCREEN and the trace to `trace`.
save_traced() {
    # LeakSanitizer cannot run under a tracer; a sanitized build checks its leaks elsewhere.
    printf '1\nKnight\n5\n0\n3\n' | ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -o trace "${@:2}" "$game" > "$1"
}
