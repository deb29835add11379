#!/usr/bin/env bash
# Plays the 64-bit ARM build under qemu-user through pipes beside the x86-64 build, each in a
# folder of its own, and compares what each wrote and saved, byte for byte. The plays take no
# random draw (no fight), so both must give the same bytes. The ARM game runs on the cross
# toolchain's own C library (ARM_ROOT, /usr/aarch64-linux-gnu by default), which has no
# conversion modules: the game needs none for its save.
# Usage: arm64_test.sh path/to/arm64/talven path/to/amd64/talven [ARM_ROOT]
set -euo pipefail
arm_game=$(realpath "$1")
amd_game=$(realpath "$2")
arm_root=$(realpath "${3:-/usr/aarch64-linux-gnu}")
work=$(mktemp -d)
trap 'end_started_processes; rm -rf "$work"' EXIT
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
play "a name outside GBK, saved" '1\n勇者𠀀\n5\n0\n3\n'
check "the ARM game saves it in GB18030" \
    test "$(head -n 1 "$work/arm64/save.txt" | od -An -tx1 | tr -d ' \n')" = d3c2d5df953282360d0a
play "loaded, the panel, the shop, the bag, saved again" '2\n1\n\n4\n1\n3\n0\n2\n\n5\n0\n3\n'
play "answers that are no choice" 'x\n99\n-1\n2\n12345678901\n1\n\n0\n3\n'
printf 'Rich\r\n2147483647 2147483647 2147483647 -2147483648\r\n2147483647 1 2147483647 2\r\n' > "$work/arm64/save.txt"
cp "$work/arm64/save.txt" "$work/amd64/save.txt"
play "a save at the limits" '2\n1\n\n4\n2\n0\n5\n0\n3\n'
finish
