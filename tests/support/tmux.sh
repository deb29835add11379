# Driving a program in tmux, for the test scripts; sourced after checks.sh. It makes the test's
# folder, `work` (unless the script has named one), and however the test ends it stops tmux and
# removes the folder. The script sets `pane`, the target its keys go to and its screen comes from.
work=${work:-$(mktemp -d)}
trap 'end_started_processes; stop_tmux; rm -rf "$work"' EXIT
socket="$work/tmux.socket"
stop_tmux() { tmux -S "$socket" kill-server 2>/dev/null || true; }
screen() { tmux -S "$socket" capture-pane -p -t "$pane" 2>/dev/null || true; }
type_keys() { tmux -S "$socket" send-keys -t "$pane" "$@"; }
type_line() { type_keys -l "$1"; type_keys Enter; }
show_failure() { screen | sed 's/^/  | /'; }

# Waits until the screen shows TEXT (a fixed string); false after SECONDS (default ten).
shows() {
    for _ in $(seq $((${2:-10} * 10))); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
expect_screen() {  # expect_screen DESCRIPTION TEXT [SECONDS]
    if shows "$2" "${3:-10}"; then pass "$1"; else fail "$1 (waited ${3:-10} s for \"$2\")"; fi
}
# Waits until TEXT shows below the first line with ANCHOR: something new on a screen that already
# showed TEXT above it (a terminal that keeps what was written, where a clear clears nothing).
shows_below() {  # shows_below ANCHOR TEXT
    for _ in $(seq 100); do
        screen | awk -v anchor="$1" 'seen; index($0, anchor) { seen = 1 }' | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    return 1
}
expect_below() {  # expect_below DESCRIPTION ANCHOR TEXT
    if shows_below "$2" "$3"; then pass "$1"; else fail "$1 (waited 10 s for \"$3\" below \"$2\")"; fi
}
expect_not() { if screen | grep -qF -- "$2"; then fail "$1 (\"$2\" is on the screen)"; else pass "$1"; fi; }
expect_line() { if screen | grep -qxF -- "$2"; then pass "$1"; else fail "$1 (no line \"$2\")"; fi; }

# Waits for the shell to write the terminal's settings to FILE; true when they are sane.
terminal_is_sane() {
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] && grep -qw icanon "$1" && grep -qw echo "$1" &&
        ! grep -qw -- -icanon "$1" && ! grep -qw -- -echo "$1"
}
expect_sane() {
    type_line "stty -a > '$work/$2'"
    if terminal_is_sane "$work/$2"; then pass "$1"; else fail "$1"; cat "$work/$2" 2>/dev/null || true; fi
}

# Whether the terminal shows its alternate screen, as tmux sees it; waits up to five seconds.
alternate_is() { tmux -S "$socket" display-message -p -t "$pane" '#{alternate_on}'; }
expect_alternate() {  # expect_alternate DESCRIPTION 0|1
    for _ in $(seq 50); do [ "$(alternate_is)" = "$2" ] && { pass "$1"; return; }; sleep 0.1; done
    fail "$1 (alternate_on is $(alternate_is))"
}
# The shell's word on its jobs, written to FILE; true when it has a line matching PATTERN.
jobs_say() {  # jobs_say FILE PATTERN
    rm -f "$work/$1"
    type_line "jobs > '$work/$1'"
    for _ in $(seq 50); do [ -e "$work/$1" ] && break; sleep 0.1; done
    sleep 0.2
    grep -q -- "$2" "$work/$1"
}
# The game as started in the pane: other tests may run the same program at the same time.
pane_tty() { tmux -S "$socket" display-message -p -t "$pane" '#{pane_tty}' | sed 's|^/dev/||'; }
# Matched with its arguments, if any: the program's path, then a space or the end.
game_command() { printf '^%s( |$)' "$(printf '%s' "$game" | sed 's/[][\.*^$+?(){}|]/\\&/g')"; }
game_runs() { pgrep -t "$(pane_tty)" -f "$(game_command)" >/dev/null; }
signal_game() { pkill "-$1" -t "$(pane_tty)" -f "$(game_command)"; }  # signal_game SIGNAL
game_is_gone() {  # game_is_gone [SECONDS]: waits up to SECONDS (default five) for the game to end
    for _ in $(seq $((${1:-5} * 10))); do game_runs || return 0; sleep 0.1; done
    return 1
}

