#!/usr/bin/env bash
# Plays the real game in tmux from an interactive SHELL (bash or zsh): typing and erasing at its
# prompts in UTF-8 and in a GBK terminal (luit), taken to the foreground from the background,
# stopped and brought back again and again, started in a session of its own, on a dumb terminal
# and on one found with its echo off, resized, and ended with keys still typed ahead.
# Usage: terminal_typing_test.sh SHELL path/to/talven
set -euo pipefail
shell=$1
game=$(realpath "$2")
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/tmux.sh"
pane=game
echo "== in $shell"

case $shell in
    bash) start_shell="exec bash --norc --noprofile -i" ;;
    zsh) start_shell="exec zsh -f -i" ;;
    *) echo "no such shell: $shell"; exit 2 ;;
esac
stopped='Stopped\|suspended'
play="LC_ALL=C.UTF-8 '$game'"
has_written_its_title() {
    for _ in $(seq 100); do grep -q "退出游戏" "$1" 2>/dev/null && return 0; sleep 0.1; done
    return 1
}
first_line_of_save() { head -n 1 "$work/save.txt" | od -An -tx1 | tr -d ' \n'; }
in_utf8() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
in_gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n'; }

tmux -S "$socket" new-session -d -s game -x 120 -y 50 "cd '$work' && PS1='$ ' $start_shell"
type_line 'echo "shell: $((40 + 2))"'
expect_screen "the shell is ready" "shell: 42"

# Started in the background, the game must read the terminal's modes once it has the foreground,
# not those of the shell's line editor; the name then echoes and erases as typed.
type_line "$play &"
check "started in the background, the game stops until it has the terminal" game_is_stopped
type_line fg
expect_screen "fg brings the title" "${QUIT_ENTRY}"
type_keys 1 Enter
expect_screen "the name prompt" "${NAME_PROMPT}"
type_keys abcd
expect_screen "typing echoes after fg" "${NAME_PROMPT}abcd"
# The screen drawn anew, after a stop or a resize, has the name typed so far beside its prompt.
type_keys C-z
expect_alternate "Ctrl-Z while typing gives the terminal back" 0
type_line fg
expect_line "fg draws the name typed so far again" "${NAME_PROMPT}abcd"
mark_what_is_written
tmux -S "$socket" resize-window -t game -x 100 -y 50
check "a resize while typing draws the screen again" writes "${NAME_PROMPT}"
expect_line "with the name typed so far" "${NAME_PROMPT}abcd"
tmux -S "$socket" resize-window -t game -x 120 -y 50
type_keys BSpace BSpace XY
expect_screen "two erases took two letters" "${NAME_PROMPT}abXY"
type_keys Enter
expect_screen "the game menu" "${MENU_PROMPT}"
type_keys 5 Enter
expect_screen "saved" "${SAVED}"
check "the name saved is the one on the screen" test "$(first_line_of_save)" = "$(in_utf8 abXY)0d0a"
type_keys C-z
expect_alternate "Ctrl-Z still stops the game" 0
check "the shell has it as a stopped job" jobs_say jobs.stopped "$stopped"

type_line fg
expect_screen "fg once more" "${MENU_PROMPT}"
type_keys 0 Enter
expect_screen "the title" "${QUIT_ENTRY}"
type_keys 3 Enter
check "the game quits" game_is_gone

# Every fg draws the game again at once: the stop handler stays one that interrupts the read.
type_line "$play"
expect_screen "the title, in the foreground" "${QUIT_ENTRY}"
for round in 1 2 3 4 5 6 7 8 9 10; do
    type_keys C-z
    expect_alternate "Ctrl-Z number $round gives the terminal back" 0
    type_line fg
    expect_alternate "fg number $round gives the game the terminal" 1
    expect_screen "and its screen" "${QUIT_ENTRY}"
done

# Erasing a wide character takes both its columns.
type_keys 1 Enter
expect_screen "the name prompt again" "${NAME_PROMPT}"
type_keys 李逍遥 BSpace 婆
expect_screen "the erase took the whole character" "${NAME_PROMPT}李逍婆"
expect_not "and both its columns" "李逍 婆"
type_keys Enter
expect_screen "the menu for 李逍婆" "${MENU_PROMPT}"
type_keys 5 Enter
expect_screen "saved again" "${SAVED}"
check "the name saved is 李逍婆" test "$(first_line_of_save)" = "$(in_gbk 李逍婆)0d0a"

# The window shrunk and grown again: the screen is drawn again at the new size.
type_keys 1 Enter
expect_screen "the hero panel" "${KEY_REQUEST}"
mark_what_is_written
tmux -S "$socket" resize-window -t game -x 20 -y 50
check "after a shrink the game draws its screen again" writes "角色信息"
mark_what_is_written
tmux -S "$socket" resize-window -t game -x 120 -y 50
check "and after it grows again" writes "角色信息"
type_keys x
expect_screen "a key leaves the panel" "${MENU_PROMPT}"
type_keys 0 Enter
expect_screen "the title" "${QUIT_ENTRY}"
type_keys 3 Enter
check "the game quits" game_is_gone
expect_sane "the terminal is as it was" stty.after_fg

# Keys typed during a fight that is lost must not reach the shell once the game has ended.
printf 'Weak\r\n1 1 1 0\r\n0 1 0 0\r\n' > "$work/save.txt"
type_line "$play"
expect_screen "the title for a weak hero" "${QUIT_ENTRY}"
type_keys 2 Enter
expect_screen "the weak hero is loaded" "${MENU_PROMPT}"
type_keys 3 Enter
expect_screen "the map" "${AREA_PROMPT}"
type_keys 1 Enter
expect_screen "the fight is under way" "${EXPLORING}"
type_line "touch '$work/leaked'"
check "the weak hero loses and the game ends" game_is_gone 30
type_line 'echo "after the fight: $((40 + 3))"'
expect_screen "the shell is back" "after the fight: 43"
check "what was typed during the fight did not run" test ! -e "$work/leaked"

# A terminal that is not the game's controlling terminal is never changed.
type_line "setsid -w env LC_ALL=C.UTF-8 '$game'"
expect_screen "in a session of its own the game still plays" "${QUIT_ENTRY}"
expect_alternate "but does not take the terminal's alternate screen" 0
type_keys 3 Enter
type_line 'echo "after setsid: $((40 + 4))"'
expect_screen "and quits" "after setsid: 44"
expect_sane "the terminal's modes are as they were" stty.setsid

# TERM=dumb: no escape sequences at all.
type_line clear
type_line "TERM=dumb $play > '$work/dumb'"
check "on a dumb terminal the game shows its title" has_written_its_title "$work/dumb"
type_keys 3 Enter
check "and quits" game_is_gone
check "having written no escape" bash -c "! grep -q $'\\033' '$work/dumb'"

# A terminal found with its echo off (Emacs' shell, which shows what it sends itself): the
# kernel reads the lines and the game echoes nothing, so no answer shows twice there.
type_line clear
type_line "stty -echo; $play; stty echo"
expect_screen "with the echo off, the title" "${QUIT_ENTRY}"
type_keys 1 Enter
expect_screen "the name prompt" "${NAME_PROMPT}"
mark_what_is_written
send_keys Knight Enter
expect_screen "the game menu" "${MENU_PROMPT}"
check "the game did not echo the name" bash -c "! grep -q Knight <<< \"\$1\"" - "$(written_since_mark)"
type_keys 1 Enter
expect_screen "the name arrived whole" "${HERO_NAME}Knight"
type_keys x
expect_screen "back at the menu" "${MENU_PROMPT}"
type_keys 0 Enter 3 Enter
check "and the game quits" game_is_gone

# The echo shows what the name keeps, typed as raw bytes: a Tab takes a column as a space does,
# a stray byte shows as the name's "?", a cut-off character as soon as it is known to be one, and
# Enter ends the line inside an unfinished escape sequence too.
name_typed_as() {  # name_typed_as BYTES SHOWN KEPT
    type_keys 1 Enter
    expect_screen "the name prompt for $1" "${NAME_PROMPT}"
    # shellcheck disable=SC2086 # the bytes go as separate arguments
    type_keys -H $1
    if [ -n "$2" ]; then
        expect_screen "$1 shows as $2" "${NAME_PROMPT}$2"
        type_keys Enter
    fi
    expect_screen "$1 ends the line" "${MENU_PROMPT}"
    type_keys 1 Enter
    expect_screen "$1 keeps $3" "${HERO_NAME}$3"
    type_keys x
    expect_screen "the menu after $1" "${MENU_PROMPT}"
    type_keys 0 Enter
    expect_screen "the title after $1" "${QUIT_ENTRY}"
}
type_line clear
type_line "$play"
expect_screen "the title, for typed bytes" "${QUIT_ENTRY}"
name_typed_as "61 09 62 7f 7f 63" ac ac
name_typed_as "61 62 ff 7f 7f 63" ac ac
name_typed_as "61 e4 62" 'a?b' 'a?b'
name_typed_as "61 1b 5b 0d" "" a

# At a row's edge a wide character that does not fit wraps to the next row; erasing back past it
# returns to the prompt's row. (18 columns of prompt in a window of 20.)
tmux -S "$socket" resize-window -t game -x 20 -y 50
type_keys 1 Enter
expect_screen "the name prompt in a narrow window" "${NAME_PROMPT}"
type_keys a勇 BSpace BSpace b
expect_screen "b stands beside the prompt" "${NAME_PROMPT}b"
expect_line "erasing back across the wrap left nothing on the prompt's row" "${NAME_PROMPT}b"
expect_not "nor on the row below" "勇"
type_keys Enter
expect_screen "the menu after the wrap" "${MENU_PROMPT}"
type_keys 0 Enter
# An empty Enter leaves the prompt on the row above: the name typed then starts at the row's
# start, and its erases stay on its own row.
type_keys 1 Enter
expect_screen "the name prompt for an empty Enter" "${NAME_PROMPT}"
type_keys Enter abc BSpace BSpace BSpace d
expect_line "the name typed after an empty Enter stands alone on its row" "d"
expect_line "and the prompt is whole on the row above" "${NAME_PROMPT}"
type_keys Enter
expect_screen "the menu for d" "${MENU_PROMPT}"
type_keys 0 Enter
tmux -S "$socket" resize-window -t game -x 120 -y 50
expect_screen "the title after the wrap" "${QUIT_ENTRY}"
type_keys 3 Enter
check "the game quits after the typed bytes" game_is_gone

# A GBK terminal (luit between tmux's UTF-8 and the game): an erase takes a whole character.
build_gbk_locale() {
    mkdir -p "$work/locales"
    localedef -i zh_CN -f GBK "$work/locales/zh_CN.GBK" 2>/dev/null || true
    [ -e "$work/locales/zh_CN.GBK" ]
}
if command -v luit >/dev/null && build_gbk_locale; then
    type_line "LC_ALL=C.UTF-8 luit -encoding GBK -- env LOCPATH='$work/locales' LC_ALL=zh_CN.GBK '$game'"
    expect_screen "the title in a GBK terminal" "${QUIT_ENTRY}"
    type_keys 1 Enter
    expect_screen "the name prompt in GBK" "${NAME_PROMPT}"
    type_keys 李逍婆 BSpace 遥
    expect_screen "the GBK erase took one character" "${NAME_PROMPT}李逍遥"
    type_keys Enter
    expect_screen "the game menu in GBK" "${MENU_PROMPT}"
    type_keys 5 Enter
    expect_screen "saved in the GBK terminal" "${SAVED}"
    check "the name saved is 李逍遥" test "$(first_line_of_save)" = "$(in_gbk 李逍遥)0d0a"
    type_keys 0 Enter
    expect_screen "the title in GBK again" "${QUIT_ENTRY}"
    type_keys 3 Enter
    check "the game quits from the GBK terminal" game_is_gone
else
    fail "a GBK terminal needs luit (x11-utils) and the zh_CN locale sources"
fi

# A GB18030 terminal: the echo is the name the game keeps of each four-byte code, and a
# one-column one (¥) is erased as one column, leaving the prompt whole.
localedef -i zh_CN -f GB18030 "$work/locales/zh_CN.GB18030" 2>/dev/null || true
if command -v luit >/dev/null && [ -e "$work/locales/zh_CN.GB18030" ]; then
    type_line "LC_ALL=C.UTF-8 luit -encoding GB18030 -- env LOCPATH='$work/locales' LC_ALL=zh_CN.GB18030 '$game'"
    expect_screen "the title in a GB18030 terminal" "${QUIT_ENTRY}"
    type_keys 1 Enter
    expect_screen "the name prompt in GB18030" "${NAME_PROMPT}"
    type_keys a
    type_keys -H c2 9b
    type_keys b ¥ BSpace
    expect_screen "a four-byte control shows as its ?, and ¥ is erased as one column" "${NAME_PROMPT}a?b"
    type_keys Enter
    expect_screen "the game menu in GB18030" "${MENU_PROMPT}"
    type_keys 1 Enter
    expect_screen "the panel keeps what the echo showed" "${HERO_NAME}a?b"
    type_keys x
    expect_screen "the menu after the panel" "${MENU_PROMPT}"
    type_keys 0 Enter
    expect_screen "the title in GB18030 again" "${QUIT_ENTRY}"
    type_keys 3 Enter
    check "the game quits from the GB18030 terminal" game_is_gone
else
    fail "a GB18030 terminal needs luit (x11-utils) and the zh_CN locale sources"
fi

finish
