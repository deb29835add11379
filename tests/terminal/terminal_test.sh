#!/usr/bin/env bash
# Plays the real game in a real terminal (tmux): what the screen shows, the clear, the key wait
# taking exactly one key, and a terminal left sane when Ctrl-C ends the game during the wait.
# Usage: terminal_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
work=$(mktemp -d)
socket="$work/tmux.socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

passes=0 failures=0
pass() { echo "ok: $1"; passes=$((passes + 1)); }
fail() { echo "FAILED: $1"; screen | sed 's/^/  | /'; failures=$((failures + 1)); }

screen() { tmux -S "$socket" capture-pane -p -t game 2>/dev/null || true; }
type_keys() { tmux -S "$socket" send-keys -t game "$@"; }

# Waits until the screen shows TEXT (a fixed string); false after ten seconds.
shows() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
expect_screen() { if shows "$2"; then pass "$1"; else fail "$1"; fi; }
expect_not() { if screen | grep -qF -- "$2"; then fail "$1"; else pass "$1"; fi; }

start_game() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    # The shell survives the Ctrl-C and records the terminal's state once the game has gone.
    tmux -S "$socket" new-session -d -s game -x 120 -y 50 \
        "cd '$work' && trap : INT; LC_ALL=C.UTF-8 '$game'; stty -a > '$work/stty'; sleep 30"
}

start_game
expect_screen "the title shows the game's name" "【 青 岚 纪 行 】"
expect_screen "the logo is drawn whole" "████████╗ █████╗ ██╗     ██╗   ██╗███████╗███╗   ██╗"
type_keys 1 Enter
expect_screen "the new-hero screen" "新建角色"
expect_not "the screen was cleared" "开始新游戏"
type_keys Knight Enter
expect_screen "the game menu" "请输入功能编号："

type_keys 1 Enter
expect_screen "the hero panel waits for a key" "请按任意键继续. . ."
type_keys x
expect_screen "one key leaves the panel" "5. 保存游戏"
if screen | grep -qE '^请输入功能编号：$'; then
    pass "the key is used up, not typed at the next prompt"
else
    fail "the key is used up, not typed at the next prompt"
fi

type_keys 1 Enter
expect_screen "the panel again" "请按任意键继续. . ."
type_keys Up
expect_screen "an arrow key leaves the panel" "5. 保存游戏"
type_keys 2 Enter
expect_screen "the arrow key was used up whole, so 2 opens the bag" "背包空空如也..."
type_keys Enter
expect_screen "back at the menu" "请输入功能编号："

type_keys 1 Enter
expect_screen "the panel once more" "请按任意键继续. . ."
type_keys C-c
for _ in $(seq 100); do [ -s "$work/stty" ] && break; sleep 0.1; done
if [ -s "$work/stty" ] && grep -qw icanon "$work/stty" && grep -qw echo "$work/stty" &&
    ! grep -qw -- -icanon "$work/stty" && ! grep -qw -- -echo "$work/stty"; then
    pass "Ctrl-C during the wait leaves echo and line editing on"
else
    fail "Ctrl-C during the wait leaves echo and line editing on"
    cat "$work/stty" 2>/dev/null || true
fi

echo "$passes passed, $failures failed"
exit $((failures > 0))
