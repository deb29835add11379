#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time from its committed corpus.
# A finding stops with a non-zero status and leaves its input in build/fuzz/findings; add that
# file to the target's corpus folder so the tests replay it from then on.
# Usage: fuzz/run.sh [seconds per target, default 90]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-90}
cmake --preset fuzz
cmake --build --preset fuzz
findings=$(pwd)/build/fuzz/findings
mkdir -p "$findings"
for target in save_reader game line_editor; do
    echo "== fuzzing $target for $seconds s"
    # New inputs go to a scratch corpus folder: the committed corpus is only read. The game
    # target plays in a folder of its own, so every path it is given is absolute.
    scratch=$(mktemp -d)
    "build/fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" \
        -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$scratch" "$(pwd)/fuzz/corpus/$target"
    rm -rf "$scratch"
done
