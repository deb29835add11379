# A virtual display of the test's own (Xvfb) with a window manager (openbox), which hands the
# keys to the window that has the focus; sourced after checks.sh, with `work` set. The test's
# exit trap ends both with the rest of what it started.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    openbox >/dev/null 2>&1 &
    # Keys reach a window only once the window manager has it.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# focus_window --class NAME | --name TEXT: the newest visible window that matches gets the keys,
# and the pointer; false when none shows within ten seconds.
focus_window() {
    local window
    window=$(timeout 10 xdotool search --sync --onlyvisible "$@" | tail -n 1)
    [ -n "$window" ] || return 1
    xdotool mousemove --window "$window" 40 40
    for _ in $(seq 50); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        sleep 0.1
    done
}

# The whole display as a PNG at PATH, where ImageMagick is installed.
snapshot_display() {
    if command -v xwd >/dev/null && command -v convert >/dev/null; then
        xwd -root -silent | convert xwd:- "$1"
    fi
}
