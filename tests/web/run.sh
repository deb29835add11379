#!/usr/bin/env bash
# Installs the browser test's libraries, pinned by package-lock.json here, into a folder of the
# build, and plays the site in headless Chromium (Debian's chromium, or the one CHROMIUM names).
# Usage: tests/web/run.sh SITE_FOLDER NATIVE_GAME SCREENSHOT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath "$1")
native_game=$(realpath "$2")
screenshots=$(realpath -m "$3")
# A folder of its own for each script, so that the two can run side by side.
export TALVEN_TEST_NPM="$site/../test-npm-$(basename "$0" .sh)"
mkdir -p "$TALVEN_TEST_NPM"
cp "$here/package.json" "$here/package-lock.json" "$TALVEN_TEST_NPM/"
npm ci --no-audit --no-fund --prefix "$TALVEN_TEST_NPM" >/dev/null
node "$here/browser_test.cjs" "$site" "$native_game" "$screenshots"
