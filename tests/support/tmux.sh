# Driving a program in tmux, for the test scripts; sourced after checks.sh. It makes the test's
# folder, `work` (unless the script has named one), and however the test ends it stops tmux and
# removes the folder. The script sets `pane`, the target its keys go to and its screen comes from.
work=${work:-$(mktemp -d)}
trap 'end_started_processes; stop_tmux; rm -rf "$work"' EXIT
socket="$work/tmux.socket"
stop_tmux() { tmux -S "$socket" kill-server 2>/dev/null || true; }
screen() { tmux -S "$socket" capture-pane -p -t "$pane" 2>/dev/null || true; }
show_failure() { screen | sed 's/^/  | /'; }

# Everything the pane's program writes is kept as well, so that a wait after keys waits for an
# answer to them: a screen that showed the text before the keys does not count.
pane_id() { tmux -S "$socket" display-message -p -t "$pane" '#{pane_id}'; }
written() { printf '%s/written.%s.%s' "$work" "$(basename "$socket")" "$(pane_id)"; }
keep_what_is_written() {
    local file
    file=$(written)
    [ -e "$file" ] && return
    : > "$file"
    tmux -S "$socket" pipe-pane -t "$pane" "cat >> '$file'"
}
written_size() { stat -c %s "$(written)" 2>/dev/null || echo 0; }
mark_what_is_written() { keep_what_is_written; typed_in=$(written); typed_at=$(written_size); }
# True too before any keys reach the pane: then what it shows came from starting it.
answered() { [ "${typed_in:-}" != "$(written)" ] || [ "$(written_size)" -gt "$typed_at" ]; }
# What was written since the last mark.
written_since_mark() { tail -c +$((${typed_at:-0} + 1)) "$(written)" 2>/dev/null; }
# Waits until what was written since the last mark has TEXT in it; false after ten seconds.
writes() {
    for _ in $(seq 100); do
        written_since_mark | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
send_keys() { tmux -S "$socket" send-keys -t "$pane" "$@"; }
type_keys() { mark_what_is_written; send_keys "$@"; }
type_line() { mark_what_is_written; send_keys -l "$1"; send_keys Enter; }

# Waits until the program has written something since the last keys and the screen shows TEXT
# (a fixed string); false after SECONDS (default ten).
shows() {
    for _ in $(seq $((${2:-10} * 10))); do
        answered && screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
expect_screen() {  # expect_screen DESCRIPTION TEXT [SECONDS]
    if shows "$2" "${3:-10}"; then pass "$1"; else fail "$1 (waited ${3:-10} s for \"$2\" after the keys)"; fi
}
# Waits until TEXT shows below the first line with ANCHOR: something new on a screen that already
# showed TEXT above it (a terminal that keeps what was written, where a clear clears nothing).
shows_below() {  # shows_below ANCHOR TEXT
    for _ in $(seq 100); do
        answered && screen | awk -v anchor="$1" 'seen; index($0, anchor) { seen = 1 }' | grep -qF -- "$2" &&
            return 0
        sleep 0.1
    done
    return 1
}
expect_below() {  # expect_below DESCRIPTION ANCHOR TEXT
    if shows_below "$2" "$3"; then pass "$1"; else fail "$1 (waited 10 s for \"$3\" below \"$2\")"; fi
}
expect_not() { if screen | grep -qF -- "$2"; then fail "$1 (\"$2\" is on the screen)"; else pass "$1"; fi; }
# Waits up to ten seconds for a line that is exactly TEXT, once the program has answered the keys.
shows_line() {
    for _ in $(seq 100); do
        answered && screen | grep -qxF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
expect_line() { if shows_line "$2"; then pass "$1"; else fail "$1 (waited 10 s for the line \"$2\")"; fi; }

# Waits for the shell to write the terminal's settings to FILE; true when they are sane.
terminal_is_sane() {
    for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] && grep -qw icanon "$1" && grep -qw echo "$1" &&
        ! grep -qw -- -icanon "$1" && ! grep -qw -- -echo "$1"
}
expect_sane() {
    type_line "stty -a > '$work/$2.part' && mv '$work/$2.part' '$work/$2'"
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
    # Renamed once written, so that the file is whole once it is there.
    type_line "jobs > '$work/$1.part' && mv '$work/$1.part' '$work/$1'"
    for _ in $(seq 50); do [ -e "$work/$1" ] && break; sleep 0.1; done
    grep -q -- "$2" "$work/$1"
}
# The game as started in the pane: other tests may run the same program at the same time.
pane_tty() { tmux -S "$socket" display-message -p -t "$pane" '#{pane_tty}' | sed 's|^/dev/||'; }
# Matched with its arguments, if any: the program's path, then a space or the end.
game_command() { printf '^%s( |$)' "$(printf '%s' "$game" | sed 's/[][\.*^$+?(){}|]/\\&/g')"; }
game_runs() { [ -n "$(game_pid)" ]; }
signal_game() { pkill "-$1" -t "$(pane_tty)" -f "$(game_command)"; }  # signal_game SIGNAL
game_pid() { pgrep -t "$(pane_tty)" -f "$(game_command)" | head -n 1; }
# Waits up to ten seconds for the game to be stopped, as a job is that needs its terminal.
game_is_stopped() {
    for _ in $(seq 100); do [[ "$(ps -o stat= -p "$(game_pid)" 2>/dev/null)" == T* ]] && return 0; sleep 0.1; done
    return 1
}
# Waits up to ten seconds for the game to wait on its terminal, in read or poll (as /proc names
# the system call it is in): what it was typed before then, it has taken.
game_waits_for_typing() {
    local call pid
    for _ in $(seq 100); do
        pid=$(game_pid)
        call=$(cut -d ' ' -f 1 "/proc/$pid/syscall" 2>/dev/null || true)
        case "$(uname -m):$call" in x86_64:0 | x86_64:7 | aarch64:63 | aarch64:73) return 0 ;; esac
        sleep 0.1
    done
    return 1
}
game_is_gone() {  # game_is_gone [SECONDS]: waits up to SECONDS (default five) for the game to end
    for _ in $(seq $((${1:-5} * 10))); do game_runs || return 0; sleep 0.1; done
    return 1
}

