#!/usr/bin/env bash
# Plays the 64-bit ARM build under qemu-user through pipes beside the x86-64 build, each in a
# folder of its own, and compares what each wrote and saved, byte for byte. The plays take no
# random draw (no fight), so both must give the same bytes. The ARM game runs on Debian's own
# arm64 C library, unpacked in ARM_ROOT, whose conversion modules give the save its GBK: the
# cross-compiler's copy has none. To make one:
#   dpkg --add-architecture arm64 && apt-get update && apt-get download libc6:arm64 &&
#   dpkg-deb -x libc6_*_arm64.deb ARM_ROOT
# Usage: arm64_test.sh path/to/arm64/talven path/to/amd64/talven ARM_ROOT
set -euo pipefail
arm_game=$(realpath "$1")
amd_game=$(realpath "$2")
arm_root=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

mkdir "$work/arm64" "$work/amd64"
play() {  # play DESCRIPTION INPUT: the same input to both, then their output and save compared
    printf '%b' "$2" > "$work/input"
    (cd "$work/arm64" && LC_ALL=C.UTF-8 qemu-aarch64 -L "$arm_root" "$arm_game" < "$work/input" > output) &&
        arm_status=0 || arm_status=$?
    (cd "$work/amd64" && LC_ALL=C.UTF-8 "$amd_game" < "$work/input" > output) && amd_status=0 || amd_status=$?
    check "$1: the same exit status ($arm_status)" test "$arm_status" -eq "$amd_status"
    check "$1: the same screens" cmp "$work/arm64/output" "$work/amd64/output"
    check "$1: the same save" cmp "$work/arm64/save.txt" "$work/amd64/save.txt"
}

play "a new hero, saved" '1\n勇者\n5\n0\n3\n'
play "loaded, the panel, the shop, the bag, saved again" '2\n1\n\n4\n1\n3\n0\n2\n\n5\n0\n3\n'
play "answers that are no choice" 'x\n99\n-1\n2\n12345678901\n1\n\n0\n3\n'
printf 'Rich\r\n2147483647 2147483647 2147483647 -2147483648\r\n2147483647 1 2147483647 2\r\n' > "$work/arm64/save.txt"
cp "$work/arm64/save.txt" "$work/amd64/save.txt"
play "a save at the limits" '2\n1\n\n4\n2\n0\n5\n0\n3\n'
finish
