#!/usr/bin/env bash
# Builds the site, installs the benchmark's libraries (pinned by package-lock.json here) and
# measures the page's cold load and Lighthouse's audit (Debian's chromium, or CHROMIUM).
# Usage: bench/page/page_benchmark.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
cmake --workflow --preset web >/dev/null
npm_folder=build/web/bench-npm
mkdir -p "$npm_folder"
cp "$here/package.json" "$here/package-lock.json" "$npm_folder/"
npm ci --no-audit --no-fund --prefix "$npm_folder" >/dev/null
node "$here/page_benchmark.cjs" build/web/site "$npm_folder"
