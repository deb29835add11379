#!/usr/bin/env bash
# The pictures in real terminals, under a virtual display: xterm as it comes (line characters one
# column wide: the pictures as drawn), xterm with CJK widths and mlterm in GBK (two columns: the
# pictures in ASCII, each character one column, so the shapes hold). The game runs under
# `script`, which passes the terminal through and keeps what the game wrote; xdotool types.
# Usage: tests/platform/wide_line_characters_test.sh TALVEN [SCREENSHOT_FOLDER]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/checks.sh"
source "$here/../support/x_display.sh"
talven=$(realpath "$1")
screenshots=${2:-}
work=$(mktemp -d)
trap 'end_started_processes; rm -rf "$work"' EXIT

start_display

# Waits until what the game wrote (as UTF-8) has TEXT, after its first SKIP bytes (default
# none); false after ten seconds.
log_has() {
    for _ in $(seq 100); do
        tail -c +$((${2:-0} + 1)) "$log" 2>/dev/null | iconv -c -f "$encoding" -t UTF-8 2>/dev/null |
            grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
# answer KEYS TEXT: types KEYS and Enter until what the game writes next has TEXT. A key that a
# busy terminal lost is typed again, twice at most.
answer() {
    local size
    for _ in 1 2 3; do
        size=$(stat -c %s "$log")
        if [ "$1" = " " ]; then xdotool key space; else xdotool type --delay 40 -- "$1"; xdotool key Return; fi
        log_has "$2" "$size" && return 0
    done
    return 1
}
# What the game wrote last, as text, when a check fails.
show_failure() { iconv -c -f "$encoding" -t UTF-8 "$log" 2>/dev/null | tail -n 12 | sed 's/^/  | /'; }
snapshot() {
    if [ -n "$screenshots" ]; then mkdir -p "$screenshots" && snapshot_display "$screenshots/$1.png"; fi
}

# play NAME ENCODING WINDOW_CLASS COMMAND...: to the hero panel and into the cave, whose box the
# map draws.
play() {
    local name=$1
    encoding=$2
    log="$work/$name.log"
    (cd "$work" && exec "${@:4}" -e script -f -q -c "$talven" "$log" >/dev/null 2>&1) &
    terminal=$!
    log_has "请选择" || { fail "$name: the title"; end_process_tree "$terminal"; return 1; }
    focus_window --class "$3" || true
    snapshot "$name-title"
    answer 1 "角色名" && answer Ava "请输入功能编号" && answer 1 "按任意键" &&
        snapshot "$name-panel" && answer " " "请输入功能编号" && answer 3 "幽暗洞穴" &&
        answer 2 "进入【幽暗洞穴】" || fail "$name: the way to the cave"
    snapshot "$name-cave"
    end_process_tree "$terminal"
    wait "$terminal" 2>/dev/null
    rm -f "$work/save.txt"
}

fonts=(-fa "DejaVu Sans Mono" -fd "WenQuanYi Zen Hei Mono" -fs 12 -geometry 100x40)
export LC_ALL=C.UTF-8
play xterm UTF-8 xterm xterm -u8 "${fonts[@]}"
check "xterm: the logo as drawn" grep -qF "████████╗" "$log"
check "xterm: the cave's box as drawn" grep -qF "┌─────────────────────┐" "$log"
check "xterm: the hero's face as drawn" grep -qF "|  ⌒⌒  |" "$log"
play xterm-cjk UTF-8 xterm xterm -u8 -cjk_width "${fonts[@]}"
check "xterm -cjk_width: the logo in ASCII" grep -qF "   ########+ #####+ ##+" "$log"
check "xterm -cjk_width: the cave's box in ASCII" grep -qF "+---------------------+" "$log"
check "xterm -cjk_width: the hero's face in ASCII" grep -qF "|  ^^  |" "$log"
# But for the two the game asks the terminal about.
no_line_characters() { ! sed 's/─\x1b\[6n//g' "$log" | grep -qE '[─│┌┐└┘█╗╔╚╝═║]'; }
check "xterm -cjk_width: no line or block character left" no_line_characters

if command -v mlterm >/dev/null && localedef -i zh_CN -f GBK "$work/zh_CN.GBK" 2>/dev/null; then
    play mlterm-gbk GBK mlterm env LOCPATH="$work" LC_ALL=zh_CN.GBK mlterm -E GBK -g 100x40
    check "mlterm -E GBK: the logo in ASCII" log_has "   ########+ #####+ ##+"
    check "mlterm -E GBK: the cave's box in ASCII" log_has "+---------------------+"
    check "mlterm -E GBK: the hero's face in ASCII" log_has "|  ^^  |"
else
    echo "skipped: mlterm in GBK (no mlterm, or no zh_CN GBK locale)"
fi
finish
