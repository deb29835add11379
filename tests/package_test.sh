#!/usr/bin/env bash
# Holds the release's Debian packages to Debian's checker, installs the one for this machine,
# plays a short game from the installed binary and removes the package again, unless talven was
# installed before. Needs root; CI runs it on what `cmake --workflow --preset dist` made.
# Usage: tests/package_test.sh build/dist
set -euo pipefail
cd "$(dirname "$0")/.."
dist=$(realpath "$1")
package=$(ls "$dist"/talven_*_amd64.deb)
source tests/support/checks.sh

for deb in "$dist"/talven_*.deb; do
    check "lintian finds no error and no warning in $(basename "$deb")" \
        lintian --allow-root --fail-on error,warning "$deb"
done
contents=$(dpkg-deb -c "$package")
check "the game is in /usr/games" grep -q ' \./usr/games/talven$' <<<"$contents"
check "the manual page is in section 6" grep -q ' \./usr/share/man/man6/talven\.6\.gz$' <<<"$contents"
check "and in Chinese beside it" grep -q ' \./usr/share/man/zh_CN/man6/talven\.6\.gz$' <<<"$contents"
check "the copyright file is packaged" grep -q ' \./usr/share/doc/talven/copyright$' <<<"$contents"
check "and the Chinese player's guide, which the Chinese manual page names" \
    grep -q ' \./usr/share/doc/talven/README\.zh-CN\.md$' <<<"$contents"
check "the desktop entry is packaged" grep -q ' \./usr/share/applications/talven\.desktop$' <<<"$contents"
check "and the icon" grep -q ' \./usr/share/icons/hicolor/scalable/apps/talven\.svg$' <<<"$contents"
check "and the AppStream data" grep -q ' \./usr/share/metainfo/org\.example\.talven\.metainfo\.xml$' <<<"$contents"

unpacked=$(mktemp -d)
dpkg-deb -x "$package" "$unpacked"
check "desktop-file-validate finds nothing to report" \
    test -z "$(desktop-file-validate "$unpacked/usr/share/applications/talven.desktop" 2>&1)"
check "appstreamcli validate --pedantic finds nothing to report" \
    appstreamcli validate --pedantic --no-net "$unpacked/usr/share/metainfo/org.example.talven.metainfo.xml"
rm -rf "$unpacked"

# The test installs its own package and removes it after, so it must not meet the player's: a
# talven already there (installed, or unpacked or configured only in part) stays as it is, and the
# rest is skipped. Removed (n) or with its configuration files alone left (c), it is not there.
present=$(dpkg-query -W -f='${db:Status-Abbrev}' talven 2>/dev/null | cut -c2) || true
if [ -n "$present" ] && [ "$present" != n ] && [ "$present" != c ]; then
    echo "skipped: talven $(dpkg-query -W -f='${Version}' talven) is installed here, and stays;" \
         "the installed game's checks run where none is"
    finish
fi
trap 'dpkg -r talven >/dev/null' EXIT
dpkg -i "$package" >/dev/null
version=$(dpkg-deb -f "$package" Version)
check "--version names the packaged version" test "$(/usr/games/talven --version | head -n 1)" = "talven $version"
check "and says there is no warranty" grep -q "NO WARRANTY" <(/usr/games/talven --version)
check "the manual page reads" grep -q 'talven - a text-mode fantasy role-playing game' \
    <(MANWIDTH=100 man 6 talven 2>/dev/null)
check "in Chinese for a Chinese locale" grep -q 'talven - 青岚纪行' \
    <(LANGUAGE= LC_ALL=C.UTF-8 MANWIDTH=100 man -L zh_CN 6 talven 2>/dev/null)
check "--help speaks Chinese there too" grep -q '^用法：talven' <(LANG=zh_CN.UTF-8 /usr/games/talven --help)

work=$(mktemp -d)
output=$(cd "$work" && printf '1\nKnight\n5\n0\n3\n' | LC_ALL=C.UTF-8 /usr/games/talven) && status=0 || status=$?
check "the installed game plays and quits with status 0" test "$status" -eq 0
check "it shows its title" grep -qF "${TITLE_MENU_ENTRIES}" <<<"$output"
check "it saves the hero" cmp -s "$work/save.txt" <(printf 'Knight\r\n80 80 12 6\r\n0 1 1569325056 0\r\n')
rm -rf "$work"

# The menu's entry starts the game in the player's data folder, made when missing, where the save
# is found again whichever folder the menu was in. Its Exec line, unescaped as a desktop file's
# string, quotes as a shell does.
home=$(mktemp -d)
exec_line=$(grep '^Exec=' /usr/share/applications/talven.desktop | cut -d= -f2- | sed 's/\\\\/\\/g')
launch() { (cd / && env "$@" EXEC_LINE="$exec_line" PATH="/usr/games:$PATH" LC_ALL=C.UTF-8 bash -c 'eval "$EXEC_LINE"' >/dev/null); }
printf '1\nKnight\n5\n0\n3\n' | launch -u XDG_DATA_HOME HOME="$home"
check "the desktop entry starts the game in ~/.local/share/talven" test -s "$home/.local/share/talven/save.txt"
printf '3\n' | launch XDG_DATA_HOME="$home/data" HOME="$home"
check "or in \$XDG_DATA_HOME/talven" test -d "$home/data/talven"
rm -rf "$home"

finish
