#!/usr/bin/env bash
# Plays the Windows build in a real console: Wine inside tmux, once on a Chinese console (code
# page 936) and once on an English one (code page 437). On both the Chinese text and the logo
# must read right, the window must be titled 青岚纪行, a name typed in Chinese must arrive
# whole, and the save must hold it in GBK.
# Usage: wine_console_test.sh path/to/talven.exe
set -euo pipefail
# Wine's desktop integration would write menu entries and icons into the real home folder.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
game=$(realpath "$1")
work=$(mktemp -d)
export WINEDEBUG=-all
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/tmux.sh"
trap 'end_started_processes; stop_tmux; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/locales.sh"
build_test_locales "$work/locales"

# Each command gets a console of its own, a new tmux session; the screen is that session's.
# tmux starts it with the environment of its server, so the language and prefix go along.
session=0
start_in_console() {
    session=$((session + 1))
    pane="game$session"
    tmux -S "$socket" new-session -d -s "$pane" -x 120 -y 50 \
        "export LANG='$LANG' LOCPATH='$LOCPATH' WINEPREFIX='$WINEPREFIX' WINEDLLOVERRIDES='$WINEDLLOVERRIDES' WINEDEBUG=-all; $1"
}

pause_runs() { pgrep -t "$(pane_tty)" -f 'cmd\.exe /c pause$' >/dev/null; }

play_on() {  # play_on LANG CODE_PAGE
    local lang=$1 code_page=$2 folder="$work/$1"
    mkdir -p "$folder"
    export LANG=$lang WINEPREFIX="$folder/prefix"
    echo "== a console on code page $code_page ($lang)"
    # The console's own word on its code page; this also sets up the new prefix, which is slow.
    start_in_console "wine cmd /c chcp; sleep 60"
    expect_screen "the console is on code page $code_page" ": $code_page" 60

    start_in_console "cd '$folder' && wine '$game'; echo \$? > '$folder/status'; sleep 60"
    expect_screen "the game's name reads right" "【 青 岚 纪 行 】" 30
    expect_screen "the title's menu reads right" "${TITLE_MENU_ENTRIES}"
    expect_screen "the logo's blocks read right" "████████╗ █████╗ ██╗     ██╗   ██╗███████╗███╗   ██╗"
    # Wine's console hands the window's title on to the terminal, here tmux's pane.
    if [ "$(tmux -S "$socket" display -p -t "$pane" '#{pane_title}')" = 青岚纪行 ]; then
        pass "the console's title is 青岚纪行 while the game plays"
    else
        fail "the console's title is 青岚纪行 while the game plays"
    fi

    type_keys 1 Enter
    expect_screen "the new-hero screen" "${NAME_PROMPT}"
    type_keys -l "勇者"
    type_keys Enter
    expect_screen "the game menu" "${MENU_PROMPT}"
    type_keys 5 Enter
    expect_screen "the save says so" "${SAVED}"
    if [ "$(head -c 6 "$folder/save.txt" | od -An -tx1 | tr -d ' \n')" = d3c2d5df0d0a ]; then
        pass "the save begins with the name in GBK and CR LF"
    else
        fail "the save begins with the name in GBK and CR LF"
    fi

    type_keys 1 Enter
    expect_screen "the hero panel shows the typed name" "${HERO_NAME}勇者"
    # The key wait is the command processor's pause: the game goes on only once it has ended.
    if within 10 pause_runs && screen | grep -qF "${HERO_NAME}勇者" &&
        ! screen | grep -qF "${MENU_PROMPT}"; then
        pass "the panel waits for a key"
    else
        fail "the panel waits for a key (the command processor's pause, with the panel still shown)"
    fi
    type_keys x
    expect_screen "a key leads back to the game menu" "${MENU_PROMPT}"
    type_keys 0 Enter
    expect_screen "back at the title" "${QUIT_ENTRY}"
    type_keys 3 Enter
    for _ in $(seq 100); do [ -s "$folder/status" ] && break; sleep 0.1; done
    if [ "$(cat "$folder/status" 2>/dev/null)" = 0 ]; then pass "quitting ends with status 0"
    else fail "quitting ends with status 0"; fi
}

# An error before the game (a file where the saves folder should be) stays readable in a console
# of the game's own, as a shortcut opens one, until a key is pressed; from a command prompt, whose
# window stays, the game ends at once.
refuses_readably() {
    local folder="$work/en_US.UTF-8" saves
    export LANG=en_US.UTF-8 WINEPREFIX="$folder/prefix"
    saves=$(winepath -u "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')")/Saved\ Games
    mkdir -p "$saves"
    rm -rf "$saves/Talven"
    echo "not a folder" > "$saves/Talven"
    start_in_console "wine '$game' --saves-folder; echo \$? > '$folder/alone'; sleep 60"
    expect_screen "alone in its console, the error is shown" "the saves folder cannot be made or entered" 30
    expect_screen "and waits for a key" "Press any key"
    check "the game has not ended before the key" test ! -e "$folder/alone"
    type_keys x
    for _ in $(seq 100); do [ -s "$folder/alone" ] && break; sleep 0.1; done
    check "a key ends it, with status 1" test "$(cat "$folder/alone" 2>/dev/null)" = 1
    start_in_console "wine cmd /c '$(winepath -w "$game")' --saves-folder; echo \$? > '$folder/prompt'; sleep 60"
    for _ in $(seq 600); do [ -s "$folder/prompt" ] && break; sleep 0.1; done
    check "from a command prompt it ends at once, with status 1 (not \"$(cat "$folder/prompt" 2>/dev/null)\")" \
        test "$(cat "$folder/prompt" 2>/dev/null)" = 1
    rm -f "$saves/Talven"
}

play_on zh_CN.UTF-8 936
play_on en_US.UTF-8 437
refuses_readably

finish
