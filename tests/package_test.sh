#!/usr/bin/env bash
# Builds the Debian package, installs it, plays the title from the installed game and removes
# the package again. Needs root; CI runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release
cmake --build --preset release
(cd build/release && rm -f talven_*.deb && cpack)
dpkg -i build/release/talven_*.deb
trap 'dpkg -r talven >/dev/null' EXIT

work=$(mktemp -d)
output=$(cd "$work" && printf '3\n' | LC_ALL=C.UTF-8 talven) && status=0 || status=$?
rm -rf "$work"
if [ "$status" -eq 0 ] && [ "$(command -v talven)" = /usr/bin/talven ] &&
    grep -qF "1. 开始新游戏    2. 读取存档    3. 退出游戏" <<<"$output"; then
    echo "1 passed, 0 failed"
else
    echo "FAILED: the installed game (status $status) did not show its title"
    echo "0 passed, 1 failed"
    exit 1
fi
