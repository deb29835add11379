#!/usr/bin/env bash
# Replays every recorded run of the corpus (tests/replays, made by tools/make_replay_corpus.py)
# with a build of the game, and checks that each one's transcript is the one its run played: the
# native game, the Windows build under Wine, any build that runs here.
# Usage: replays_test.sh CORPUS GAME [ARGUMENT...]   (GAME wine talven.exe, say)
set -euo pipefail
corpus=$(realpath "$1")
shift
work=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d" WINEPREFIX="$work/prefix"
trap 'end_started_processes; wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/checks.sh"

records=$(cd "$corpus" && ls [0-9]*.txt)
check "the corpus holds at least 100 runs" test "$(echo "$records" | wc -l)" -ge 100
# Each argument that names a file, by its full path: the replays run in folders of their own.
game=()
for argument in "$@"; do
    if [ -e "$argument" ]; then game+=("$(realpath "$argument")"); else game+=("$argument"); fi
done
# Each run in a folder of its own, so that a replay that wrote a save would show.
for name in $records; do
    folder="$work/${name%.txt}"
    mkdir "$folder"
    cp "$corpus/$name" "$folder/run.txt"
    # Eight at a time: Wine's start is most of a replay's time.
    (cd "$folder" && TALVEN_PAUSES=record "${game[@]}" --replay run.txt --transcript transcript.txt \
        </dev/null >output 2>errors || echo "exit status $?" >> errors) &
    if (($(jobs -rp | wc -l) >= 8)); then wait -n; fi
done
wait

differing=() failed=() saved=()
while read -r digest name; do
    folder="$work/${name%.txt}"
    [ "$(sha256sum < "$folder/transcript.txt" 2>/dev/null | cut -d' ' -f1)" = "$digest" ] || differing+=("$name")
    grep -q "exit status" "$folder/errors" && failed+=("$name")
    [ -e "$folder/save.txt" ] && saved+=("$name")
done < "$corpus/transcripts.sha256"
show_failure() {
    local name=${differing[0]:-${failed[0]:-}}
    [ -n "$name" ] || return 0
    echo "  the first: $name, $(cat "$corpus/$name")"
    sed 's/^/  | /' "$work/${name%.txt}/errors" | tail -5
}
check "every replay ends as its run did (${failed[*]:-})" test ${#failed[@]} -eq 0
check "every replay's transcript is its run's (${differing[*]:-})" test ${#differing[@]} -eq 0
check "no replay wrote a save (${saved[*]:-})" test ${#saved[@]} -eq 0
finish
