#!/usr/bin/env bash
# The real game fed a hundred thousand visits to the hero panel through a pipe, against the floor
# that flushing every line sets: a program that writes the same bytes with one write per line.
# Then the game's peak memory after a thousand and after a million transitions.
# Usage: bench/pipe_benchmark.sh   (builds the bench preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
game_binary=build/bench/talven
tools=build/bench/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Writes input for VISITS visits to the hero panel: two transitions each.
make_input() {
    awk -v visits="$1" 'BEGIN { print 1; print "Knight"; for (i = 0; i < visits; i++) print 1; print 0; print 3 }' > "$2"
}

fastest() {  # fastest RUNS COMMAND...: the least wall time of RUNS runs
    local best=""
    for _ in $(seq "$1"); do
        local seconds
        seconds=$("${@:2}" | cut -d' ' -f1)
        if [ -z "$best" ] || awk "BEGIN { exit !($seconds < $best) }"; then best=$seconds; fi
    done
    echo "$best"
}

make_input 100000 "$work/input"
here=$(pwd)
(cd "$work" && "$here/$game_binary" < input > output)
game=$(cd "$work" && fastest 5 "$here/$tools/run_measured" input "$here/$game_binary")
floor=$(fastest 5 "$tools/run_measured" /dev/null "$tools/line_writer" "$work/output")
echo "100000 panel visits: game ${game} s, one write per line ${floor} s," \
     "ratio $(awk "BEGIN { printf \"%.3f\", $game / $floor }")"
echo "output: $(stat -c %s "$work/output") bytes in $(wc -l < "$work/output") lines"

for visits in 500 500000; do
    make_input "$visits" "$work/input"
    kib=$(cd "$work" && "$here/$tools/run_measured" input "$here/$game_binary" | cut -d' ' -f2)
    echo "peak memory after $((2 * visits)) transitions: ${kib} KiB"
done
