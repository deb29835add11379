#!/usr/bin/env bash
# Plays the real game in a real terminal (tmux), started from an interactive shell as a player
# starts it: what the screen shows, the key wait taking exactly one key, and a terminal given
# back as it was found, whether the game quits, is stopped with Ctrl-Z, or ends by a signal.
# Usage: terminal_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/tmux.sh"
pane=game

# A hero too strong to lose, far from a level: every fight is one blow and a key wait.
printf 'Strong\r\n80 80 1000 1000\r\n0 10 0 0\r\n' > "$work/save.txt"

tmux -S "$socket" new-session -d -s game -x 120 -y 50 \
    "cd '$work' && PS1='$ ' exec bash --norc --noprofile -i"
# What the shell showed before the game: the output, not the typed command, holds the sum.
type_line 'echo "before the game: $((40 + 2))"'
expect_screen "the shell is ready" "before the game: 42"
type_line "LC_ALL=C.UTF-8 '$game'"

expect_screen "the title shows the game's name" "【 青 岚 纪 行 】"
expect_screen "the logo is drawn whole" "████████╗ █████╗ ██╗     ██╗   ██╗███████╗███╗   ██╗"
expect_not "the game has a screen of its own" "before the game: 42"
type_keys 1 Enter
expect_screen "the new-hero screen" "新建角色"
expect_not "the screen was cleared" "开始新游戏"
type_keys Knight Enter
expect_screen "the game menu" "${MENU_PROMPT}"

type_keys 1 Enter
expect_screen "the hero panel waits for a key" "${KEY_REQUEST}"
type_keys x
expect_screen "one key leaves the panel" "5. 保存游戏"
expect_line "the key is used up, not typed at the next prompt" "${MENU_PROMPT}"

type_keys 1 Enter
expect_screen "the panel again" "${KEY_REQUEST}"
type_keys Up
expect_screen "an arrow key leaves the panel" "5. 保存游戏"
type_keys 2 Enter
expect_screen "the arrow key was used up whole, so 2 opens the bag" "${EMPTY_BAG}"
type_keys Enter
expect_screen "back at the menu" "${MENU_PROMPT}"

# Back to the title and the strong hero's save; then a fight, with a key struck while it plays.
type_keys 0 Enter
expect_screen "the title" "${QUIT_ENTRY}"
type_keys 2 Enter
expect_screen "the save is loaded" "${MENU_PROMPT}"
type_keys 3 Enter
expect_screen "the map" "${AREA_PROMPT}"
type_keys 1 Enter
expect_screen "the fight is under way" "${EXPLORING}"
type_keys z
expect_screen "the fight ends in a key wait" "${KEY_REQUEST}"
expect_not "the key struck during the fight is not shown" "z"
check "the key wait waits for a key" game_waits_for_typing
expect_not "nor does it end the key wait" "${AREA_PROMPT}"
type_keys x
expect_screen "a fresh key ends it" "${AREA_PROMPT}"
type_keys 0 Enter
expect_screen "back at the menu" "${MENU_PROMPT}"

# Ctrl-Z at the key wait gives the shell its terminal; fg gives the wait back.
type_keys 1 Enter
expect_screen "the panel" "${KEY_REQUEST}"
type_keys C-z
expect_screen "Ctrl-Z stops the game" "Stopped"
expect_sane "the stopped game left echo and line editing on" stty.stopped
type_line fg
expect_screen "fg brings the panel back" "${KEY_REQUEST}"
type_keys x
expect_screen "after fg one key ends the wait" "5. 保存游戏"

type_keys 0 Enter
expect_screen "the title" "${QUIT_ENTRY}"
type_keys 3 Enter
expect_screen "after quitting the shell's earlier output is there again" "before the game: 42"
expect_sane "after quitting the terminal is as it was" stty.quit

# A signal whose default ends the program, at the key wait.
type_line "LC_ALL=C.UTF-8 '$game'"
expect_screen "the title once more" "${QUIT_ENTRY}"
type_keys 2 Enter
type_keys 1 Enter
expect_screen "the panel once more" "${KEY_REQUEST}"
signal_game USR1 || true
expect_screen "after SIGUSR1 the shell's output is there again" "before the game: 42"
expect_sane "SIGUSR1 during the wait leaves echo and line editing on" stty.usr1

# Ctrl-C at the key wait.
type_line "LC_ALL=C.UTF-8 '$game'"
expect_screen "the title yet again" "${QUIT_ENTRY}"
type_keys 2 Enter
type_keys 1 Enter
expect_screen "the panel yet again" "${KEY_REQUEST}"
type_keys C-c
expect_screen "after Ctrl-C the shell's output is there again" "before the game: 42"
expect_sane "Ctrl-C during the wait leaves echo and line editing on" stty.interrupted

# A job in the background leaves the terminal alone and waits to be brought to the foreground.
type_line "LC_ALL=C.UTF-8 '$game' &"
check "started in the background, the game stops until it has the terminal" game_is_stopped
expect_alternate "started in the background, the game does not take the terminal" 0
check "it waits, stopped, as a job does" jobs_say jobs.started Stopped
type_line fg
expect_alternate "fg gives it the terminal" 1
expect_screen "and it draws its title" "${QUIT_ENTRY}"
type_keys C-z
expect_alternate "Ctrl-Z gives the terminal back" 0
type_line bg
check "after bg it stops again" game_is_stopped
expect_alternate "after bg it leaves the terminal alone" 0
check "and waits again, stopped" jobs_say jobs.bg Stopped
type_line fg
expect_alternate "fg once more gives it the terminal" 1
expect_screen "with its screen drawn anew" "${QUIT_ENTRY}"
type_keys C-z
expect_alternate "stopped again" 0
type_line "kill %1"
check "kill %1 ends the stopped game" game_is_gone
expect_alternate "without taking the terminal on its way out" 0
expect_sane "the terminal is as it was" stty.killed

# A signal the parent ignores stays ignored.
type_line "(trap '' INT; LC_ALL=C.UTF-8 '$game'); echo \"ended with \$?\""
expect_screen "the title, with Ctrl-C ignored" "${QUIT_ENTRY}"
type_keys C-c
type_keys 3 Enter
expect_screen "an ignored Ctrl-C leaves the game playing, to quit at the title's 3" "ended with 0"

# A lost fight stays on the shell's screen once the game has ended.
printf 'Weak\r\n1 1 1 0\r\n0 1 0 0\r\n' > "$work/save.txt"
type_line clear
type_line "LC_ALL=C.UTF-8 '$game'"
expect_screen "the title for a weak hero" "${QUIT_ENTRY}"
type_keys 2 Enter
type_keys 3 Enter
type_keys 1 Enter
check "the weak hero loses and the game ends" game_is_gone 30
expect_alternate "the terminal is given back" 0
expect_screen "with the lost fight still on the screen" "你被击败了...游戏结束"

# --ascii: every picture plain, in a terminal that would draw them.
type_line clear
type_line "LC_ALL=C.UTF-8 '$game' --ascii"
expect_screen "--ascii: the logo in ASCII" "   ########+ #####+ ##+"
expect_not "--ascii: no block character" "████"
type_keys 3 Enter
check "--ascii: the game quits" game_is_gone

whole_history() { tmux -S "$socket" capture-pane -p -S - -t "$pane"; }
# --screen-reader: the shell's screen and the game's lines together, as a reader reviews them,
# with no decoration to read out; the game edits the typed line itself, erasing a character with
# a backspace, a space and a backspace, and writes nothing again when it is resized or continued.
type_line clear
type_line 'echo "before the game: $((40 + 2))"'
type_line "LC_ALL=C.UTF-8 '$game' --screen-reader"
expect_screen "--screen-reader: the logo as its name" "〔图：青岚纪行〕"
expect_line "--screen-reader: the caption after it" "【 青 岚 纪 行 】"
expect_alternate "--screen-reader: no screen of its own" 0
expect_screen "--screen-reader: what was there stays" "before the game: 42"
expect_not "--screen-reader: no rule" "=="
type_keys 1 Enter
expect_screen "--screen-reader: the new-hero header" "${NAME_PROMPT}"
expect_line "--screen-reader: the header is its title alone" "新建角色"
expect_screen "--screen-reader: the title above it, uncleared" "${QUIT_ENTRY}"
type_keys 大侠客 BSpace 士 Enter
expect_screen "--screen-reader: the name is taken" "角色创建成功！欢迎来到青岚纪行！"
expect_screen "--screen-reader: the game menu" "${MENU_PROMPT}"
type_keys 1 Enter
expect_screen "--screen-reader: the panel shows the name as it was left" "${HERO_NAME}大侠士"
expect_screen "--screen-reader: the typed line showed it so" "${NAME_PROMPT}大侠士"
type_keys x
tmux -S "$socket" resize-window -t "$pane" -x 100 -y 50
type_keys 2 Enter
expect_screen "--screen-reader: the bag after a resize" "${EMPTY_BAG}"
check "--screen-reader: the resize wrote nothing again: the panel is there once" \
    test "$(whole_history | grep -cxF "${HERO_NAME}大侠士")" -eq 1
type_keys C-z
expect_screen "--screen-reader: Ctrl-Z stops the game" "Stopped"
type_line fg
check "--screen-reader: and fg continues it" game_runs
type_keys x
expect_below "--screen-reader: the key wait still takes its key" "${EMPTY_BAG}" "${MENU_PROMPT}"
check "--screen-reader: the stop and the continue wrote nothing again" \
    test "$(whole_history | grep -cxF "${EMPTY_BAG}")" -eq 1
expect_screen "--screen-reader: the menu asks" "${MENU_PROMPT}"
signal_game TERM
check "--screen-reader: a SIGTERM ends the game" game_is_gone
expect_screen "--screen-reader: the shell says so" "Terminated"
expect_line "--screen-reader: on a line of its own, not the prompt's" "Terminated"
expect_sane "--screen-reader: the terminal is as it was" stty.reader

# A replay plays its record with nothing typed, and a key stops it where it is. The record looks at
# the hero panel twelve times before it goes back to the title and quits with 3.
printf 'talven-run 1 seed=0 1 Knight%s 0 3\n' "$(printf ' 1%.0s' {1..12})" > "$work/run.txt"
type_line "clear; LC_ALL=C.UTF-8 '$game' --replay run.txt --transcript replayed.txt"
expect_screen "a replay types the name itself" "${NAME_PROMPT}Knight"
expect_screen "and reaches the hero panel" "${HERO_NAME}Knight"
type_keys x
check "a key stops the replay" game_is_gone 60
type_line 'echo "the replay ended with status $?"'
expect_screen "stopped by the player, it ends well" "the replay ended with status 0"
check "where it was: its transcript never reaches the title's last answer" \
    bash -c "grep -qF '${NAME_PROMPT}Knight' '$work/replayed.txt' && ! grep -qF '请选择：3' '$work/replayed.txt'"
expect_sane "after a replay the terminal is as it was" stty.replay

finish
