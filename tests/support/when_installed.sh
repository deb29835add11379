#!/usr/bin/env bash
# Runs a test of another build (the page's, Wine's, the release's) when what it needs is here,
# and otherwise says what is missing and is skipped (ctest counts exit status 77 so). With
# TALVEN_NO_SKIPS=1, as CI sets it, something missing is a failure instead.
# Usage: when_installed.sh "PROGRAM..." -- COMMAND...   (the word root: it must run as root)
set -uo pipefail
missing=()
for program in $1; do
    if [ "$program" = root ]; then
        [ "$(id -u)" = 0 ] || missing+=("root, since it installs a package")
    else
        command -v "$program" >/dev/null || missing+=("$program")
    fi
done
shift 2  # the programs and --
if ((${#missing[@]})); then
    if [ "${TALVEN_NO_SKIPS:-}" = 1 ]; then
        echo "FAILED: this test needs ${missing[*]}"
        exit 1
    fi
    echo "skipped: this test needs ${missing[*]}"
    exit 77
fi
exec "$@"
