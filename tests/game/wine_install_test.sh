#!/usr/bin/env bash
# Installs the Windows setup program under Wine as a player would, silently: the program in
# %LOCALAPPDATA%\Programs\Talven, a Start-menu shortcut that starts it in the saves folder, an
# entry in Settings > Apps. The installed game saves there; a silent install over the running
# game fails and changes nothing, and so does a silent uninstall; a silent install over a newer
# version refuses unless told to go back; the uninstaller removes the program, the shortcut and
# the entry and keeps the save; installing again loads the same hero; a folder chosen with /D=
# is the one the next install uses, and an install into yet another removes the old copy.
# Usage: wine_install_test.sh path/to/talven-VERSION-win64-setup.exe
set -euo pipefail
# Wine's desktop integration would write menu entries and icons into the real home folder.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
setup=$(realpath "$1")
work=$(mktemp -d)
export WINEDEBUG=-all WINEPREFIX="$work/prefix"
trap 'end_started_processes; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/locales.sh"
source "$(dirname "$0")/../support/installed_game.sh"
build_test_locales "$work/locales"
export LANG=zh_CN.UTF-8

install_silently "$setup"

check "the program is under %LOCALAPPDATA%\\Programs\\Talven" test -f "$programs/talven.exe"
check "with its README and licence" test -f "$programs/README.txt" -a -f "$programs/LICENSE.txt"
check "the saves folder is made" test -d "$saves"
check "the Start menu has the shortcut" test -f "$shortcut"
# A shortcut keeps its paths as UTF-16 strings; the working folder is the install folder, which
# is there whenever the game is (the game enters the saves folder itself).
check "whose working folder is the install folder" \
    bash -c "strings -el '$shortcut' | grep -q 'Programs\\\\Talven\$'"
check "and which starts the game with --saves-folder" bash -c "strings -el '$shortcut' | grep -qx -- --saves-folder"
check "the Start menu has the screen reader's shortcut too" test -f "$reader_shortcut"
check "which starts the game for a screen reader, in the saves folder" \
    bash -c "strings -el '$reader_shortcut' | grep -qx -- '--saves-folder --screen-reader'"

# Started as Windows starts a shortcut, in its working folder, which Windows refuses when it does
# not exist: the game starts once the player has deleted the saves folder, and makes it again.
# (Each of a shortcut's strings comes after its length.)
x86_64-w64-mingw32-g++ -std=c++20 -municode -O1 -static -o "$work/start_in_folder.exe" \
    "$(dirname "$0")/start_in_folder-win32.cpp"
working_folder=$(strings -el "$shortcut" | grep -m1 -oE '[A-Za-z]:\\.*Talven$')
game="$(windows_variable LOCALAPPDATA)\Programs\Talven\talven.exe"
rm -rf "$saves"
printf '3\n' | wine "$work/start_in_folder.exe" "$working_folder" "$game" --saves-folder > /dev/null &&
    status=0 || status=$?
check "the shortcut, started as Windows starts it, starts the game" test "$status" -eq 0
check "which makes the saves folder the player had deleted" test -d "$saves"
rm -rf "$saves"
printf '3\n' | wine "$work/start_in_folder.exe" "$(windows_variable USERPROFILE)\Saved Games\Talven" \
    "$game" --saves-folder > /dev/null 2>&1 && status=0 || status=$?
check "where a shortcut working in that deleted folder would be refused" test "$status" -eq 3
mkdir -p "$saves"

check "no desktop shortcut unless asked for" \
    test ! -e "$(unix_path "$(windows_variable USERPROFILE)\\Desktop")/青岚纪行 (Talven).lnk"
for value in DisplayName DisplayVersion Publisher DisplayIcon InstallLocation UninstallString \
             QuietUninstallString EstimatedSize NoModify NoRepair; do
    check "the Apps entry has $value" entry_has "$value" "$value"
done
check "its name is the game's" entry_has DisplayName "青岚纪行 (Talven)"

# Played from the saves folder, as the shortcut starts it; piped input is GBK, as a Chinese
# console's.
(cd "$saves" && printf '1\n%s\n5\n0\n3\n' "$(printf 勇者 | iconv -f UTF-8 -t GBK)" |
    wine "$programs/talven.exe" > /dev/null)
check "the installed game saves in the saves folder" test -f "$saves/save.txt"

# Over a running game (which holds talven.exe), a silent install fails and leaves the installed
# version and its entry as they were; once the game has ended, it goes through.
mkfifo "$work/typing"
(cd "$saves" && wine "$programs/talven.exe" < "$work/typing" > "$work/title.gbk") &
game=$!
exec 7>"$work/typing"
# The game runs once it has written its title (in GBK, as Windows writes to a file).
title_in_gbk=$(printf '%s' "$QUIT_ENTRY" | iconv -f UTF-8 -t GBK)
has_drawn_its_title() { grep -qF "$title_in_gbk" "$work/title.gbk" 2>/dev/null; }
for _ in $(seq 600); do has_drawn_its_title && break; sleep 0.1; done
check "the installed game runs, and has drawn its title" has_drawn_its_title
wine reg add "$key" /v DisplayVersion /d 0.0.1 /f >/dev/null 2>&1
wine "$setup" /S && status=0 || status=$?
check "a silent install over a running game fails" test "$status" -ne 0
check "and leaves the installed version's entry" entry_has DisplayVersion 0.0.1
check "the entry's silent uninstall runs the uninstaller in place" \
    entry_has QuietUninstallString '"C:\\.*\\Talven\\uninstall.exe" /S _?=C:\\.*\\Programs\\Talven$'
uninstall_as_the_entry_says && status=0 || status=$?
check "a silent uninstall while the game runs fails" test "$status" -eq 2
check "and removes nothing: not the program" test -f "$programs/talven.exe"
check "nor the shortcut" test -f "$shortcut"
check "nor the entry" entry_has DisplayVersion 0.0.1
printf '3\n' >&7
exec 7>&-
wait "$game" || true
wine "$setup" /S && status=0 || status=$?
wineserver -w
entry_has DisplayVersion 0.0.1 && replaced=no || replaced=yes
check "once the game has ended, the install goes through" test "$status" -eq 0 -a "$replaced" = yes

# Over a newer version a silent install refuses, unless told to go back.
wine reg add "$key" /v DisplayVersion /d 9.9.9 /f >/dev/null 2>&1
wine "$setup" /S && status=0 || status=$?
wineserver -w
check "a silent install over a newer version refuses" test "$status" -eq 3
check "and leaves it installed" entry_is DisplayVersion 9.9.9
wine "$setup" /S /ALLOWDOWNGRADE && status=0 || status=$?
wineserver -w
entry_has DisplayVersion 9.9.9 && replaced=no || replaced=yes
check "/ALLOWDOWNGRADE goes back" test "$status" -eq 0 -a "$replaced" = yes

# An entry whose version is no version (edited, or cut short) is older: the install replaces it.
for broken in abc '0.3.0 ' 1; do
    wine reg add "$key" /v DisplayVersion /d "$broken" /f >/dev/null 2>&1
    wine "$setup" /S && status=0 || status=$?
    wineserver -w
    entry_has DisplayVersion "$broken" && replaced=no || replaced=yes
    check "a silent install over the version \"$broken\" goes through" test "$status" -eq 0 -a "$replaced" = yes
done

uninstall_as_the_entry_says && status=0 || status=$?
# The copy that removes the uninstaller's own file is a process of its own.
wineserver -w
check "the entry's uninstall succeeds" test "$status" -eq 0
check "and removes the program" test ! -e "$programs/talven.exe"
check "and its folder, the uninstaller's own file too" test ! -e "$programs"
check "and the shortcuts" test ! -e "$shortcut" -a ! -e "$reader_shortcut"
check "and the Apps entry" bash -c "! wine reg query '$key' >/dev/null 2>&1"
check "and keeps the save" test -f "$saves/save.txt"

wine "$setup" /S
wineserver -w
(cd "$saves" && printf '2\n1\n\n0\n3\n' | wine "$programs/talven.exe" > "$work/panel")
check "installed again, the game loads the same hero" \
    grep -q "${HERO_NAME}勇者" <(iconv -f GBK -t UTF-8 "$work/panel")

# A folder of the player's choosing, kept by the next install.
wine "$programs/uninstall.exe" /S
wineserver -w
wine "$setup" /S '/D=C:\Games\Talven'
wineserver -w
chosen=$(unix_path 'C:\Games\Talven')
check "/D= installs in the folder chosen" test -f "$chosen/talven.exe"
wine "$setup" /S
wineserver -w
check "and the next install goes there too" test -f "$chosen/talven.exe" -a ! -e "$programs/talven.exe"
check "with the one entry naming it" entry_has InstallLocation 'C:\\Games\\Talven'

# An upgrade into another folder leaves one install: the copy in the old folder goes.
wine "$setup" /S '/D=C:\Elsewhere\Talven'
wineserver -w
check "an install into another folder goes there" test -f "$(unix_path 'C:\Elsewhere\Talven')/talven.exe"
check "and removes the copy in the old one, folder and all" test ! -e "$chosen"
check "the entry names the new folder" entry_has InstallLocation 'C:\\Elsewhere\\Talven'
check "and the saves are still there" test -f "$saves/save.txt"

# The installed folder named in another spelling is the same folder: the game stays.
elsewhere=$(unix_path 'C:\Elsewhere\Talven')
for spelling in 'C:\Elsewhere\..\Elsewhere\Talven' "Z:$(realpath "$elsewhere" | tr / '\\')"; do
    wine "$setup" /S "/D=$spelling" && status=0 || status=$?
    wineserver -w
    check "an install into $spelling, the same folder, keeps the game" test "$status" -eq 0 -a -f "$elsewhere/talven.exe"
done

# A game running from the installed folder holds up an install into another one, which would
# remove it.
mkfifo "$work/typing-elsewhere"
(cd "$saves" && wine "$elsewhere/talven.exe" < "$work/typing-elsewhere" > /dev/null) &
game=$!
exec 8>"$work/typing-elsewhere"
for _ in $(seq 100); do pgrep -f 'Elsewhere.Talven.talven.exe' >/dev/null && break; sleep 0.1; done
wine "$setup" /S '/D=C:\Third\Talven' && status=0 || status=$?
check "a silent install elsewhere while the installed game runs fails with status 2" test "$status" -eq 2
check "and leaves the game where it was" test -f "$elsewhere/talven.exe"
check "and its entry" bash -c "! wine reg query '$key' /v InstallLocation 2>/dev/null | grep -q Third"
printf '3\n' >&8
exec 8>&-
wait "$game" || true

finish
