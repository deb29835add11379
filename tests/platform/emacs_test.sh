#!/usr/bin/env bash
# The game in Emacs, inside tmux: in M-x term, a terminal that needs a wide character rubbed out
# column by column, and in M-x shell, a buffer that shows what it sends, where the game must
# echo nothing of its own.
# Usage: emacs_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/tmux.sh"
pane=emacs
emacs_with() { tmux -S "$socket" new-session -d -s emacs -x 120 -y 45 \
    "cd '$work' && LC_ALL=C.UTF-8 SHELL=/bin/bash emacs -nw -Q --eval '$1'"; }

emacs_with "(ansi-term \"$game\")"
expect_screen "M-x term: the title" "${QUIT_ENTRY}"
type_keys 1 Enter
expect_screen "M-x term: the name prompt" "${NAME_PROMPT}"
type_keys 李逍遥 BSpace 婆
expect_screen "M-x term: the erase took the whole character" "${NAME_PROMPT}李逍婆"
expect_not "M-x term: and both its columns" "李逍 婆"
type_keys Enter
expect_screen "M-x term: the menu for 李逍婆" "${MENU_PROMPT}"
stop_tmux
socket="$work/tmux-shell.socket"  # a server of its own: the last one may still be going away

emacs_with "(shell)"
expect_screen "M-x shell: the shell's prompt" "$work"
type_line "LC_ALL=C.UTF-8 '$game'"
expect_screen "M-x shell: the title" "${QUIT_ENTRY}"
type_line 1
expect_screen "M-x shell: the name prompt" "${NAME_PROMPT}"
type_line ab
expect_screen "M-x shell: the menu" "${MENU_PROMPT}"
expect_line "M-x shell: the name shows once" "${NAME_PROMPT}ab"
type_line 0
# The buffer keeps the first title's prompt: the title again is the one below the menu's answer.
expect_below "M-x shell: the title again" "${MENU_PROMPT}0" "${TITLE_PROMPT}"
type_line 3
expect_screen "M-x shell: the game quits" "${TITLE_PROMPT}3"
finish
