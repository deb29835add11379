# Driving a program in tmux, for the test scripts; sourced after checks.sh, once `work` names the
# test's folder. The script sets `pane`, the target its keys go to and its screen comes from.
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
expect_screen() { if shows "$2" "${3:-10}"; then pass "$1"; else fail "$1"; fi; }
expect_not() { if screen | grep -qF -- "$2"; then fail "$1"; else pass "$1"; fi; }
expect_line() { if screen | grep -qxF -- "$2"; then pass "$1"; else fail "$1"; fi; }
