#!/usr/bin/env bash
# The real game fed through a pipe: the writes of one trip from the game menu to the hero panel
# and back, the time of a hundred thousand such trips against a floor program that writes the
# same bytes with one write per wait, start-up to the title and out against a minimal C program,
# and the game's peak memory after a thousand and after a million transitions.
# Usage: bench/pipe_benchmark.sh   (builds the bench preset first; strace for the writes)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
here=$(pwd)
game_binary=$here/build/bench/talven
tools=$here/build/bench/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Writes input for VISITS visits to the hero panel, two transitions each, after the one pause
# that making a hero costs.
make_input() {
    awk -v visits="$1" 'BEGIN { print 1; print "Knight"; for (i = 0; i < visits; i++) print 1; print 0; print 3 }' > "$2"
}

seconds_of() { "$@" | cut -d' ' -f1; }
fastest() {  # fastest RUNS COMMAND...: the least wall time of RUNS runs
    local best=""
    for _ in $(seq "$1"); do
        local seconds
        seconds=$(seconds_of "${@:2}")
        if [ -z "$best" ] || awk "BEGIN { exit !($seconds < $best) }"; then best=$seconds; fi
    done
    echo "$best"
}
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

make_input 0 none
make_input 1000 thousand
make_input 100000 many
"$game_binary" < none > none.output
"$game_binary" < many > many.output

if command -v strace >/dev/null; then
    writes_of() {
        strace -f -c -e trace=write -o "$2.strace" "$game_binary" < "$1" > /dev/null
        awk '$NF == "write" { print $4 }' "$2.strace"
    }
    trips=$(awk "BEGIN { printf \"%.2f\", ($(writes_of thousand t) - $(writes_of none n)) / 1000 }")
    echo "writes per trip from the game menu to the panel and back: $trips"
fi

# The trips alone: the same run without them, which holds the hero's creation and its pause,
# is taken off each figure. Both write into a pipe that a reader empties.
game_of() { "$tools/run_measured" "$1" sh -c "'$game_binary' | cat > /dev/null"; }
game=$(awk "BEGIN { print $(fastest 5 game_of many) - $(fastest 5 game_of none) }")
floor_of() { "$tools/wait_writer" "$1" 2>&1 > >(cat > /dev/null); }
floor=$(awk "BEGIN { print $(fastest 5 floor_of many.output) - $(fastest 5 floor_of none.output) }")
echo "100000 trips: game ${game} s, one write per wait ${floor} s," \
     "ratio $(awk "BEGIN { printf \"%.3f\", $game / $floor }")"
echo "output: $(stat -c %s many.output) bytes in $(wc -l < many.output) lines"

# Start-up: pairs of runs, one of each, so that both meet the same machine; the medians.
printf '3\n' > quit
: > game.times
: > minimal.times
for _ in $(seq 300); do
    seconds_of "$tools/run_measured" quit "$game_binary" >> game.times
    seconds_of "$tools/run_measured" quit "$tools/minimal_program" >> minimal.times
done
game_start=$(median < game.times)
minimal_start=$(median < minimal.times)
echo "start-up to the title and out: game ${game_start} s, minimal C program ${minimal_start} s," \
     "ratio $(awk "BEGIN { printf \"%.3f\", $game_start / $minimal_start }")"

for visits in 500 500000; do
    make_input "$visits" input
    kib=$("$tools/run_measured" input "$game_binary" | cut -d' ' -f2)
    echo "peak memory after $((2 * visits)) transitions: ${kib} KiB"
done
