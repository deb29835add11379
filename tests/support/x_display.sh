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

# newest_window --class NAME | --name TEXT: the newest visible window that matches, once one
# shows; nothing when none shows within ten seconds.
newest_window() { timeout 10 xdotool search --sync --onlyvisible "$@" | tail -n 1; }

# focus_window --class NAME | --name TEXT: the newest visible window that matches gets the keys,
# and the pointer; false when none shows within ten seconds.
focus_window() {
    local window
    window=$(newest_window "$@")
    [ -n "$window" ] && focus_window_id "$window"
}

# focus_window_id WINDOW: that window gets the keys, and the pointer; false once it has gone, or
# when the window manager has not handed it the focus within five seconds.
focus_window_id() {
    xdotool mousemove --window "$1" 40 40 2>/dev/null || return 1
    for _ in $(seq 50); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
        sleep 0.1
    done
    return 1
}

# The whole display as a PNG at PATH, where ImageMagick is installed.
snapshot_display() {
    if command -v xwd >/dev/null && command -v convert >/dev/null; then
        xwd -root -silent | convert xwd:- "$1"
    fi
}
