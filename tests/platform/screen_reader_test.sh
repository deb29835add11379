#!/usr/bin/env bash
# Plays the game with --screen-reader under yasr, a screen reader for the terminal, in tmux. Its
# speech goes to a synthesizer of the test's own that writes down every phrase it is given
# (yasr's "emacspeak server" protocol: `q {text}` queues a phrase), so what a blind player hears
# is checked word for word: the title once, the logo by its name and caption, each blow once, no
# decoration, and nothing heard twice after a resize.
# Usage: screen_reader_test.sh path/to/talven
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/tmux.sh"
pane=reader

printf 'Strong\r\n80 80 1000 1000\r\n0 10 0 0\r\n' > "$work/save.txt"
printf '#!/bin/sh\nexec cat >> "%s/spoken"\n' "$work" > "$work/synthesizer"
# yasr takes every option for its own, so the game's come from a script; seed 12345 meets the
# slime first.
printf '#!/bin/sh\nexec "%s" --screen-reader --seed 12345\n' "$game" > "$work/game"
chmod +x "$work/synthesizer" "$work/game"
tmux -S "$socket" new-session -d -s reader -x 100 -y 40 \
    "cd '$work' && LC_ALL=C.UTF-8 yasr -s 'emacspeak server' -p '|$work/synthesizer' '$work/game'; touch '$work/ended'"

# The phrases heard so far, one a line.
heard() { sed -n 's/^q {\(.*\)}$/\1/p' "$work/spoken" 2>/dev/null; }
# Waits until TEXT has been heard COUNT times: an answer the game gave to what the test typed.
heard_times() { heard | grep -cxF -- "$1" || true; }
await_heard() {  # await_heard DESCRIPTION TEXT COUNT
    for _ in $(seq 100); do
        [ "$(heard_times "$2")" -ge "$3" ] && { pass "$1"; return; }
        sleep 0.1
    done
    fail "$1 (waited 10 s to hear \"$2\" $3 times; heard it $(heard_times "$2"))"
}

await_heard "the title is heard, the logo by its name" "〔图：青岚纪行〕" 1
await_heard "and the caption under it" "【 青 岚 纪 行 】" 1
await_heard "the title asks" "${TITLE_PROMPT}" 1
type_keys 2 Enter
await_heard "the save is loaded" "${LOADED}" 1
await_heard "the game menu asks" "${MENU_PROMPT}" 1
type_keys 3 Enter
await_heard "the map is heard by its title alone" "探索地图" 1
type_keys 1 Enter
await_heard "the fight is heard" "遭遇了【软泥史莱姆】！" 1
await_heard "and its blow" "你对 软泥史莱姆 造成 998 点伤害！" 1
await_heard "and the key it waits for" "${KEY_REQUEST}" 1
tmux -S "$socket" resize-window -t "$pane" -x 80 -y 30
type_keys x
await_heard "the map again after the key" "${AREA_PROMPT}" 2
type_keys 0 Enter
await_heard "the game menu again" "${MENU_PROMPT}" 2
type_keys 0 Enter
await_heard "the title again" "${TITLE_PROMPT}" 2
type_keys 3 Enter
for _ in $(seq 100); do [ -e "$work/ended" ] && break; sleep 0.1; done
check "the game ends" test -e "$work/ended"

check "the blow was heard once, the resize repeated nothing" \
    test "$(heard_times "你对 软泥史莱姆 造成 998 点伤害！")" -eq 1
check "the logo was heard once a banner: the title, the menu, the menu, the title" \
    test "$(heard_times "〔图：青岚纪行〕")" -eq 4
check "no rule or header's signs were heard" bash -c "! grep -q '==' <<<\"\$(sed -n 's/^q {\(.*\)}\$/\1/p' '$work/spoken')\""
check "no escape's debris was heard" bash -c "! grep -q \$'\\x1b' '$work/spoken'"
finish
