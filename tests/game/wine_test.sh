#!/usr/bin/env bash
# Runs the Windows build under Wine with piped input and checks it against the Linux build:
# the same screens in GBK with CR LF line ends, the same save file, exit status 0. Redirected
# output is the same whatever the console's code page, so it runs on a Chinese (936) and on an
# English (437) system.
# Usage: wine_test.sh path/to/talven.exe path/to/talven
set -euo pipefail
# Wine's desktop integration would write menu entries and icons into the real home folder.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
windows_game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
linux_game=$(realpath "$2")
work=$(mktemp -d)
export WINEDEBUG=-all
trap 'end_started_processes; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/locales.sh"
build_test_locales "$work/locales"

input=$'1\nKnight\n5\n0\n3\n'
mkdir "$work/linux"
(cd "$work/linux" && printf '%s' "$input" | LC_ALL=C.UTF-8 "$linux_game" > output)
# What the Windows build writes into a pipe for the Linux build's output FILE: GBK with CR LF,
# and no clears, since the Windows console clears through "cls", which writes nothing there.
as_windows_writes_it() {
    sed 's/\x1b\[H\x1b\[2J\x1b\[3J//g' "$1" | iconv -f UTF-8 -t GBK | perl -pe 's/\n/\r\n/'
}
as_windows_writes_it "$work/linux/output" > "$work/expected"

compare_on() {  # compare_on LANG
    local folder="$work/$1"
    mkdir "$folder"
    export LANG=$1 WINEPREFIX="$folder/prefix"
    echo "== $1"
    local status
    (cd "$folder" && printf '%s' "$input" | wine "$windows_game" > output) && status=0 || status=$?
    check "exit status 0 under Wine" test "$status" -eq 0
    check "screens are the GBK bytes with CR LF" cmp "$work/expected" "$folder/output"
    check "save.txt is the same 38 bytes" cmp "$work/linux/save.txt" "$folder/save.txt"
    check "save.txt is 38 bytes" test "$(stat -c %s "$folder/save.txt")" -eq 38

    # A second run loads that save, shows it in the hero panel and saves it over the old file.
    (cd "$folder" && printf '2\n1\n5\n0\n3\n' | wine "$windows_game" > panel) && status=0 || status=$?
    check "loading and saving again under Wine exits 0" test "$status" -eq 0
    check "the panel shows the loaded hero" grep -q "$(printf '%s' "${HERO_NAME}Knight" | iconv -f UTF-8 -t GBK)" "$folder/panel"
    check "saving again says so" grep -q "$(printf '%s' "${SAVED}" | iconv -f UTF-8 -t GBK)" "$folder/panel"
    check "the new save replaced the old one whole" cmp "$work/linux/save.txt" "$folder/save.txt"
    check "no temporary file is left" test -z "$(cd "$folder" && ls -d save.txt.* 2>/dev/null)"

    # The help speaks the language of Windows, names the README beside the game, and answers
    # Windows' own /? too.
    (cd "$folder" && wine "$windows_game" --help > help && wine "$windows_game" '/?' > slash-help)
    if [ "${1%%_*}" = zh ]; then
        check "--help is in Chinese on a Chinese system" grep -q "$(printf '用法：talven' | iconv -f UTF-8 -t GBK)" "$folder/help"
    else
        check "--help is in English elsewhere" grep -q "^Usage: talven" "$folder/help"
    fi
    check "and names README.txt, not a manual page" bash -c "grep -q README.txt '$folder/help' && ! grep -q 'man 6' '$folder/help'"
    check "/? gives the same help" cmp -s "$folder/help" "$folder/slash-help"

    # A name piped in as GBK bytes is taken as GBK, whatever the console's code page.
    (cd "$folder" && printf '1\n\xD3\xC2\xD5\xDF\n5\n0\n3\n' | wine "$windows_game" > /dev/null)
    check "a piped GBK name is saved as it came" \
        test "$(head -c 6 "$folder/save.txt" | od -An -tx1 | tr -d ' \n')" = d3c2d5df0d0a
}

# A key wait takes nothing from piped input, however much of it there is: past the game's first
# 4 KiB a "pause" would take the byte after the game's last read, the "5" that saves here.
check_key_waits_in_a_pipe() {
    local folder="$work/key-waits"
    mkdir -p "$folder/linux" "$folder/windows"
    local long_input
    long_input="1"$'\n'"Knight"$'\n'"$(printf '%*s' 5000 '')"$'\n1\n5\n0\n3\n'
    (cd "$folder/linux" && printf '%s' "$long_input" | LC_ALL=C.UTF-8 "$linux_game" > output)
    (cd "$folder/windows" && printf '%s' "$long_input" | LANG=zh_CN.UTF-8 WINEPREFIX="$work/zh_CN.UTF-8/prefix" \
        wine "$windows_game" > output)
    as_windows_writes_it "$folder/linux/output" > "$folder/expected"
    check "past 4 KiB of piped input the key wait takes nothing: the same screens as on Linux" \
        cmp "$folder/expected" "$folder/windows/output"
    check "and the 5 after it saves" cmp "$folder/linux/save.txt" "$folder/windows/save.txt"
}

# Another program holds save.txt open, sharing only reading, until half a second after the save
# began: the save waits for it and is made.
check_a_held_save() {
    local folder="$work/held"
    mkdir -p "$folder"
    x86_64-w64-mingw32-g++ -O2 -static -o "$work/hold_file.exe" "$here/hold_file-win32.cpp"
    printf 'Old\r\n1 2 3 4\r\n5 6 7 0\r\n' > "$folder/save.txt"
    local prefix="$work/zh_CN.UTF-8/prefix"
    (cd "$folder" && LANG=zh_CN.UTF-8 WINEPREFIX="$prefix" wine "$work/hold_file.exe" save.txt held) &
    local holder=$!
    for _ in $(seq 200); do [ -e "$folder/held" ] && break; sleep 0.1; done
    check "the other program has the file" test -e "$folder/held"
    (cd "$folder" && printf '1\nKnight\n5\n0\n3\n' | LANG=zh_CN.UTF-8 WINEPREFIX="$prefix" wine "$windows_game" > output)
    wait "$holder"
    check "a save held open by another program waits for it and says it saved" \
        grep -q "$(printf '%s' "${SAVED}" | iconv -f UTF-8 -t GBK)" "$folder/output"
    check "and save.txt is the new hero" grep -q '^Knight' "$folder/save.txt"
    check "with no temporary file left" test -z "$(cd "$folder" && ls -d save.txt.* 2>/dev/null)"
}

# Only a regular file is a save, and only its first 65 KiB are read; a name keeps 65,536 bytes.
check_loading() {
    local folder="$work/loading"
    mkdir -p "$folder/save.txt"
    (cd "$folder" && printf '2\n3\n' | wine "$windows_game" > output)
    check "a folder named save.txt is no save" grep -q "$(printf '未找到存档文件！' | iconv -f UTF-8 -t GBK)" "$folder/output"
    rmdir "$folder/save.txt"
    { head -c 70000 /dev/zero | tr '\0' A; printf '\r\n1 2 3 4\r\n5 6 7 8\r\n'; } > "$folder/save.txt"
    (cd "$folder" && printf '2\n1\n\n0\n3\n' | wine "$windows_game" > output)
    local shown
    shown=$(iconv -f GBK -t UTF-8 "$folder/output" | sed -n 's/^'"${HERO_NAME}"'\(A*\)\r$/\1/p' | tr -d '\n' | wc -c)
    check "a name past its bound in a save keeps its first 65,536 bytes" test "$shown" -eq 65536
}

# A typed name past its bound is cut to it, and the save loads back the same hero; a save clears
# the temporary files that saves cut short left behind.
check_long_name_and_leftovers() {
    local folder="$work/long"
    mkdir -p "$folder"
    touch "$folder/save.txt.talven-partial-1234-5678-9.tmp" "$folder/save.txt.notes" \
          "$folder/save.txt.1.tmp" "$folder/save.txt.2024-12-18.tmp"
    local name
    name=$(head -c 70000 /dev/zero | tr '\0' B)
    (cd "$folder" && printf '1\n%s\n5\n0\n3\n' "$name" | wine "$windows_game" > /dev/null)
    check "a long typed name is saved to its bound" test "$(head -n 1 "$folder/save.txt" | tr -d '\r\n' | wc -c)" -eq 65536
    (cd "$folder" && printf '2\n1\n\n0\n3\n' | wine "$windows_game" > output)
    check "and loads back whole" test "$(iconv -f GBK -t UTF-8 "$folder/output" | sed -n 's/^'"${HERO_NAME}"'\(B*\)\r$/\1/p' | tr -d '\n' | wc -c)" -eq 65536
    check "with its gold" grep -q "$(printf '金币：1569325056' | iconv -f UTF-8 -t GBK)" "$folder/output"
    check "the save removed the temporary file left behind" \
        test ! -e "$folder/save.txt.talven-partial-1234-5678-9.tmp"
    check "and none of the player's files" \
        test -e "$folder/save.txt.notes" -a -e "$folder/save.txt.1.tmp" -a -e "$folder/save.txt.2024-12-18.tmp"
}

# The names of tests/support/odd_names.tsv, loaded and saved again: the new save holds the name
# as the game read it, which must be the name the table shows, as on Linux.
check_odd_names() {
    local folder="$work/odd"
    mkdir -p "$folder"
    while IFS=$'\t' read -r hex shown; do
        case $hex in '#'* | '') continue ;; esac
        printf "$(printf '\\x%s' $hex)"'\r\n1 2 3 4\r\n5 6 7 0\r\n' > "$folder/save.txt"
        (cd "$folder" && printf '2\n5\n0\n3\n' | wine "$windows_game" > /dev/null)
        check "$hex reads as $shown" \
            test "$(head -n 1 "$folder/save.txt" | od -An -tx1 | tr -d ' \n')" = \
                 "$(printf '%s\r\n' "$shown" | iconv -f UTF-8 -t GB18030 | od -An -tx1 | tr -d ' \n')"
    done < "$(dirname "$0")/../support/odd_names.tsv"
}

# Each seed of tests/support/seed_draws.tsv meets its monsters under Wine too, with the Linux
# build's screens byte for byte; the pauses are recorded, not waited through. A seed that is no
# number is refused as on Linux.
check_seeds() {
    local folder="$work/seeds"
    mkdir -p "$folder/linux" "$folder/windows"
    printf 'Strong\r\n80 80 1000 1000\r\n0 10 0 0\r\n' > "$folder/strong.txt"
    local seed monsters fights
    while IFS=$'\t' read -r seed monsters; do
        case $seed in '#'* | '') continue ;; esac
        fights=$(printf '1\n%.0s' $monsters)
        for build in linux windows; do cp "$folder/strong.txt" "$folder/$build/save.txt"; done
        (cd "$folder/linux" && printf '2\n3\n%s' "$fights" |
            LC_ALL=C.UTF-8 TALVEN_PAUSES=record "$linux_game" --seed "$seed" > output 2> /dev/null)
        (cd "$folder/windows" && printf '2\n3\n%s' "$fights" |
            TALVEN_PAUSES=record LANG=zh_CN.UTF-8 WINEPREFIX="$work/zh_CN.UTF-8/prefix" \
            wine "$windows_game" --seed "$seed" > output 2> /dev/null)
        check "seed $seed meets $monsters" \
            test "$(iconv -f GBK -t UTF-8 "$folder/windows/output" | sed -n 's/^遭遇了【\(.*\)】！\r$/\1/p' | tr '\n' ' ')" = "$monsters "
        as_windows_writes_it "$folder/linux/output" > "$folder/expected"
        check "and plays the Linux build's screens byte for byte" cmp "$folder/expected" "$folder/windows/output"
    done < "$here/../support/seed_draws.tsv"
    local status
    LANG=zh_CN.UTF-8 WINEPREFIX="$work/zh_CN.UTF-8/prefix" wine "$windows_game" --seed 4294967296 \
        > /dev/null 2> "$folder/refused" && status=0 || status=$?
    check "a seed past 32 bits is refused with status 2" test "$status" -eq 2
    check "in the player's language" \
        grep -q "$(printf '种子必须是 0 到 4294967295 之间的整数' | iconv -f UTF-8 -t GBK)" "$folder/refused"
}

# --screen-reader in the Windows build: the same plain lines as on Linux, byte for byte.
check_screen_reader() {
    local folder="$work/reader"
    mkdir -p "$folder/linux" "$folder/windows"
    local keys=$'1\nKnight\n1\n3\n0\n0\n3\n'
    (cd "$folder/linux" && printf '%s' "$keys" |
        LC_ALL=C.UTF-8 TALVEN_PAUSES=record "$linux_game" --screen-reader > output 2> /dev/null)
    (cd "$folder/windows" && printf '%s' "$keys" | TALVEN_PAUSES=record LANG=zh_CN.UTF-8 \
        WINEPREFIX="$work/zh_CN.UTF-8/prefix" wine "$windows_game" --screen-reader > output 2> /dev/null)
    as_windows_writes_it "$folder/linux/output" > "$folder/expected"
    check "--screen-reader writes the Linux build's lines under Wine" cmp "$folder/expected" "$folder/windows/output"
    check "with no rule in them" bash -c "! grep -q '==' '$folder/windows/output'"
}

# The save as Windows runs it, through the build whose calls behave as Microsoft documents where
# Wine is lenient (strict_kernel32-win32.h): the rename with POSIX semantics taken, as on NTFS from
# Windows 10 1607, and refused, as before it and on FAT. Either way 存档成功！ is said exactly when
# save.txt is the new hero.
check_save_as_windows_runs_it() {
    local build strict
    build=$(dirname "$windows_game")
    cmake --build "$build" --target talven_strict > /dev/null
    strict="$build/talven_strict.exe"
    local rename
    for rename in taken refused; do
        local folder="$work/strict-$rename"
        mkdir -p "$folder"
        printf 'Old\r\n1 2 3 4\r\n5 6 7 0\r\n' > "$folder/save.txt"
        (cd "$folder" && printf '1\nKnight\n5\n0\n3\n' | TALVEN_STRICT_RENAME=$rename TALVEN_PAUSES=record \
            LANG=zh_CN.UTF-8 WINEPREFIX="$work/zh_CN.UTF-8/prefix" wine "$strict" > output 2> /dev/null)
        check "the rename $rename: save.txt is the new hero" grep -q '^Knight' "$folder/save.txt"
        check "and the game says it saved" grep -q "$(printf '%s' "${SAVED}" | iconv -f UTF-8 -t GBK)" "$folder/output"
        check "with no temporary file left" test -z "$(cd "$folder" && ls -d save.txt.* 2>/dev/null)"
    done
}

compare_on zh_CN.UTF-8
compare_on en_US.UTF-8
check_save_as_windows_runs_it
check_seeds
check_screen_reader
check_key_waits_in_a_pipe
check_a_held_save
check_loading
check_long_name_and_leftovers
check_odd_names

finish
