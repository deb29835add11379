#!/usr/bin/env bash
# Plays the site in Firefox ESR and in WebKitGTK: the test's libraries installed as run.sh installs
# them, and WebKit's window on a virtual display of its own (Xvfb) with a window manager (openbox),
# so that keys reach the focused page.
# Usage: tests/web/engines.sh SITE_FOLDER SCREENSHOT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath "$1")
screenshots=$(realpath -m "$2")
# A folder of its own for each script, so that the two can run side by side.
export TALVEN_TEST_NPM="$site/../test-npm-$(basename "$0" .sh)"
mkdir -p "$TALVEN_TEST_NPM" "$screenshots"
cp "$here/package.json" "$here/package-lock.json" "$TALVEN_TEST_NPM/"
npm ci --no-audit --no-fund --prefix "$TALVEN_TEST_NPM" >/dev/null

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "${openbox:-}" "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
openbox >/dev/null 2>&1 &
openbox=$!
node "$here/engines_test.cjs" "$site" "$screenshots" firefox webkit
