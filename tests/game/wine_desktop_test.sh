#!/usr/bin/env bash
# The installer's questions and the Start menu's shortcut as a player meets them, under Wine on a
# virtual display: keys answer each question, Wine's trace of the message boxes shows what each
# asked, and its trace of the console shows when the game reads. The shortcut starts the game in
# the saves folder even once the player has deleted it; a repair asks first and skips the
# licence and the folder; going back to an older version asks first; the installer and the
# uninstaller wait while the game runs, and the uninstaller's Retry goes on once it has ended.
# Usage: wine_desktop_test.sh path/to/talven-VERSION-win64-setup.exe [SCREENSHOT_FOLDER]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/checks.sh"
source "$here/../support/x_display.sh"
# Wine's desktop integration would write menu entries and icons into the real home folder.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
setup=$(realpath "$1")
# The version the installer calls itself, from its name.
version=$(basename "$setup" | sed "s/^talven-\(.*\)-win64-setup\.exe$/\1/")
screenshots=${2:-}
work=$(mktemp -d)
# The installer speaks English on a system in any other language.
export LANG=C.UTF-8 WINEDEBUG=-all WINEPREFIX="$work/prefix"
trap 'end_started_processes; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
start_display

source "$here/../support/installed_game.sh"
version_is() { entry_has DisplayVersion "REG_SZ *$1\$"; }
show_failure() { [ -f "$work/asked" ] && grep -v ':console:' "$work/asked" | sed 's/^/  | /'; }

# The text of the message boxes a program shows, as Wine's trace writes it (characters beyond
# ASCII as \XXXX, so the English texts read as they are), and the console reads of the game it
# starts.
run_asking() {  # run_asking PROGRAM ARGUMENT...: in the background, its status in $work/status
    rm -f "$work/asked" "$work/status"
    answered[$work/asked]=0
    (WINEDEBUG=trace+msgbox,trace+console wine "$@" 2>"$work/asked"; echo $? >"$work/status") &
}
declare -A answered  # per trace file: the game's reads that this test has typed a line for
box=  # the message box last asked, as the display knows its window
asks() {  # asks TEXT: waits up to twenty seconds for a message box with TEXT, and for it to show
    box=
    within 20 grep -qs "MSGBOX_OnInit.*$1" "$work/asked" || return 1
    # The box comes before any page of the program's, so it is the program's only window.
    box=$(newest_window --name "Talven")
    [ -n "$box" ]
}
box_shows() { xdotool search --onlyvisible --name "Talven" | grep -qx "$box"; }
box_has_gone() { ! box_shows; }
# answer_box KEY: presses KEY in the message box until it has gone, three times at most, ten
# seconds apart: a key pressed while Wine is still handing the box its focus is lost.
answer_box() {
    for _ in 1 2 3; do
        focus_window_id "$box" && xdotool key "$1"
        within 10 box_has_gone && return 0
    done
    echo "  | the message box still showed after $1 was pressed three times"
    return 1
}
answer() {  # answer KEY: presses KEY in the installer's newest window
    focus_window --name "Talven" && xdotool key "$1"
}
# press_until KEY CONDITION...: presses KEY in the installer's window until CONDITION holds, three
# times at most, ten seconds apart: a key pressed while a page is still on its way is lost.
press_until() {
    local key=$1
    shift
    for _ in 1 2 3; do
        answer "$key"
        within 10 "$@" && return 0
    done
    return 1
}
# The installed game running in this test's prefix (another test's may run beside it).
game_runs() {
    local pid
    for pid in $(pgrep -f 'Talven.talven\.exe'); do
        grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && return 0
    done
    return 1
}
game_has_ended() { ! game_runs; }
game_ends() { within 10 game_has_ended; }
program_is_removed() { test ! -e "$programs/talven.exe"; }
has_ended() { test -s "$work/status"; }
ended_with() {  # ended_with STATUS: waits up to thirty seconds for the program to end with STATUS
    if ! within 30 has_ended; then
        echo "  | the program still ran after thirty seconds"
        return 1
    fi
    local status
    status=$(cat "$work/status")
    [ "$status" = "$1" ] || { echo "  | the program ended with $status"; return 1; }
}
snapshot() { [ -z "$screenshots" ] || { mkdir -p "$screenshots" && snapshot_display "$screenshots/$1.png"; }; }
# The game's reads of its console so far, in the Wine trace at TRACE (the programs it starts,
# the command processor's pause among them, write there too).
reads_in() { cat "$1" 2>/dev/null | grep -c 'trace:console:ReadConsoleW'; }
reads_beyond() { [ "$(reads_in "$1")" -gt "$2" ]; }
# type_into_game TRACE LINE...: types each LINE and Enter into the game's console window once the
# game reads a line it has not been given, and once the window has the focus: a window that
# closes meanwhile (the installer's) may hand it elsewhere. (The installer's windows have the
# game's name in theirs.) The reads before the first LINE are ones this test answered already.
type_into_game() {
    local trace=$1 line
    shift
    for line in "$@"; do
        if ! within 20 reads_beyond "$trace" "${answered[$trace]:-0}"; then
            echo "  | the game did not read again, for $line, within twenty seconds"
            return 1
        fi
        answered[$trace]=$(( ${answered[$trace]:-0} + 1 ))
        focus_window --name '^青岚纪行$' || return 1
        xdotool type "$line"
        xdotool key Return
    done
}

install_silently "$setup"

# The shortcut as Explorer starts it, from another folder, once the player has deleted the saves
# folder. (A copy by an ASCII name: start takes its path in the locale's encoding.)
rm -rf "$saves"
cp "$shortcut" "$work/game.lnk"
mkdir "$work/caller"
(cd "$work/caller" && WINEDEBUG=trace+console wine start /unix "$work/game.lnk" 2>"$work/reads") &
type_into_game "$work/reads" 1 a 5
within 10 test -f "$saves/save.txt"
snapshot shortcut-saved
check "the shortcut's game saves in the saves folder the player had deleted" test -f "$saves/save.txt"
check "and not in the folder it was started from" test ! -e "$work/caller/save.txt"
type_into_game "$work/reads" 0 3
check "and it ends at the title's 3" game_ends

# The same version: the installer asks whether to repair. No leaves everything as it was.
rm "$programs/README.txt"
run_asking "$setup"
check "the same version asks whether to repair" asks "$version is installed already. Install it again, to repair it?"
snapshot repair-asked
answer_box n
check "No cancels the installer" ended_with 1
check "and repairs nothing" test ! -e "$programs/README.txt"

# Yes goes straight to the sections (no licence, no folder) and repairs; the finish page starts
# the game, which Enter leaves ticked.
rm "$shortcut"
install_is_whole() { test -f "$programs/README.txt" -a -f "$shortcut"; }
run_asking "$setup"
asks "to repair it?" && answer_box y
focus_window --name "Talven"
snapshot repair-first-page
check "Yes and one Next repair the install" press_until Return install_is_whole
check "the finish page starts the game" press_until Return game_runs
snapshot repair-game-started
check "and the installer ends" ended_with 0
type_into_game "$work/asked" 3
check "the game ends at its title's 3" game_ends

# An older version asks before going back; No keeps the newer one.
wine reg add "$key" /v DisplayVersion /d 9.9.9 /f >/dev/null 2>&1
run_asking "$setup"
check "an older version asks before going back" \
    asks "A newer .* (Talven), 9.9.9, is installed. Replace it with the older $version?"
answer_box n
check "No cancels the installer" ended_with 1
check "and keeps the newer version" version_is 9.9.9
wine reg add "$key" /v DisplayVersion /d "$version" /f >/dev/null 2>&1

# The installer and the uninstaller while the game runs: Cancel changes nothing; the
# uninstaller's Retry, once the game has ended, goes on to its pages. (Run where it is, _?=, so that its own status is seen.)
mkfifo "$work/typing"
(cd "$saves" && wine "$programs/talven.exe" <"$work/typing" >/dev/null) &
exec 7>"$work/typing"
within 10 game_runs
run_asking "$setup"
check "the installer says the game is running, as it starts" \
    asks "(Talven) is running. Quit the game, then click Retry; Cancel stops the installation."
answer_box Escape
check "Cancel ends the installer with a failure" ended_with 2
uninstall_here="_?=$(windows_variable LOCALAPPDATA)\\Programs\\Talven"
run_asking "$programs/uninstall.exe" "$uninstall_here"
check "the uninstaller says the game is running" \
    asks "(Talven) is running. Quit the game, then click Retry; Cancel stops the removal."
snapshot uninstall-asked
answer_box Escape
check "Cancel ends the uninstaller with a failure" ended_with 2
check "and removes nothing" test -f "$programs/talven.exe" -a -f "$shortcut"
run_asking "$programs/uninstall.exe" "$uninstall_here"
asks "Cancel stops the removal"
printf '3\n' >&7
exec 7>&-
game_ends
answer_box r
check "Retry after the game has ended goes on, and removes the program" press_until Return program_is_removed
press_until Return has_ended
check "the uninstaller ends once closed" ended_with 0
check "and keeps the save" test -f "$saves/save.txt"
finish
