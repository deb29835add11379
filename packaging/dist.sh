#!/usr/bin/env bash
# Makes the release in OUTPUT: the Debian packages for amd64 and arm64, the Windows installer
# with its winget manifests and the Windows zip, the web site as a tarball, their SHA256SUMS and
# the COMMIT they were made from. Each is built afresh from this checkout, and the same commit
# always gives the same bytes: times come from the last commit (SOURCE_DATE_EPOCH), and
# the archives hold their members sorted, owned by root, with fixed modes.
# Usage: packaging/dist.sh OUTPUT VERSION   (cmake --workflow --preset dist runs it)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "$1")
version=$2
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
umask 022
work="$source/build/dist-work"
rm -rf "$work" "$output"
mkdir -p "$work" "$output"

build() {  # build PRESET: configured and built in a folder of the release's own
    echo "== building $1"
    (cd "$source" && cmake --preset "$1" -B "$work/$1" >/dev/null)
    cmake --build "$work/$1"
}

# Every folder 755, every file 644 but the programs, every time the last commit's.
normalize() {  # normalize FOLDER PROGRAM...
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -exec chmod 644 {} +
    for program in "${@:2}"; do chmod 755 "$program"; done
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The game's dependency on the C library: the newest symbol version it uses, which is what
# dpkg-shlibdeps finds for it, and which can be read off a cross-built program too.
libc_dependency() {  # libc_dependency OBJDUMP PROGRAM
    local newest
    newest=$("$1" -T "$2" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
    echo "libc6 (>= $newest)"
}

make_deb() {  # make_deb PRESET ARCHITECTURE OBJDUMP
    local root="$work/deb-$2"
    cmake --install "$work/$1" --strip --prefix "$root/usr" >/dev/null
    mkdir -p "$root/DEBIAN"
    cat > "$root/DEBIAN/control" <<CONTROL
Package: talven
Version: $version
Architecture: $2
Maintainer: Talven maintainers <talven@example.org>
Installed-Size: $(du -sk --apparent-size "$root/usr" | cut -f1)
Depends: $(libc_dependency "$3" "$root/usr/games/talven")
Section: games
Priority: optional
Homepage: https://talven.example.org/
Description: text-mode fantasy role-playing game in Chinese
 Qinglan Jixing is a single-player, turn-based fantasy role-playing game for the
 terminal, in Simplified Chinese. Create a hero, travel to the misty forest, the
 dark cave or the demon king's castle, watch each fight play out blow by blow,
 gather experience and gold, rise in level, buy potions and gear in the shop,
 and save the hero to a plain-text file.
CONTROL
    (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum > DEBIAN/md5sums)
    normalize "$root" "$root/usr/games/talven"
    dpkg-deb --root-owner-group -Zxz --build "$root" "$output/talven_${version}_$2.deb" >/dev/null
}

# A tree as an archive: its members sorted, with no owner, times and modes as normalize left them.
# (A zip holds no owner; -X leaves out the extra fields, which would hold the time of the files'
# last change of status, -D the folder entries.)
make_zip() {  # make_zip FOLDER TOP ARCHIVE
    (cd "$1" && find "$2" -type f | LC_ALL=C sort | zip -q -X -D -9 "$3" -@)
}
make_tarball() {  # make_tarball FOLDER TOP ARCHIVE
    tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -C "$1" -cf - "$2" | gzip -9 -n > "$3"
}

build release
make_deb release amd64 objdump
build arm64
make_deb arm64 arm64 aarch64-linux-gnu-objdump

build windows
windows_top="talven-$version-win64"
cmake --install "$work/windows" --strip --prefix "$work/zip/$windows_top" >/dev/null
normalize "$work/zip" "$work/zip/$windows_top/talven.exe"
make_zip "$work/zip" "$windows_top" "$output/$windows_top.zip"
setup="$windows_top-setup.exe"
# The Chinese licence page: the summary, then the licence itself, with Windows' line ends.
{ cat "$source/packaging/windows/LICENSE.zh-CN.txt"; cat "$work/zip/$windows_top/LICENSE.txt"; } |
    sed 's/\r$//; s/$/\r/' > "$work/license-zh-CN.txt"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$work/zip/$windows_top" \
    -DLICENSE_ZH="$work/license-zh-CN.txt" \
    -DICON="$source/packaging/icons/talven.ico" -DOUTFILE="$output/$setup" \
    "$source/packaging/windows/talven.nsi"
bash "$source/packaging/windows/winget.sh" "$version" "$output/$setup" "$output/winget"

build web
web_top="talven-$version-web"
mkdir -p "$work/tar"
cp -R "$work/web/site" "$work/tar/$web_top"
normalize "$work/tar"
make_tarball "$work/tar" "$web_top" "$output/$web_top.tar.gz"

(cd "$output" && sha256sum -- *.deb *.exe *.zip *.tar.gz > SHA256SUMS)
# The commit the release was made from, which is what checking it builds again.
git -C "$source" rev-parse HEAD > "$output/COMMIT"
echo "== the release, in $output"
cat "$output/SHA256SUMS"
