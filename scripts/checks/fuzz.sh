#!/usr/bin/env bash
# Fuzzes the whole game's keyboard for about a minute, from the committed seed corpus, with the
# address and undefined-behaviour sanitizers on. Any crash, hang or report fails the check.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEETSIP_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_game >/dev/null
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# New inputs go to a scratch folder; the committed corpus is only read.
if ! build-fuzz/tests/fuzz/fuzz_game -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$found/" "$found" tests/fuzz/corpus >"$found/log" 2>&1; then
    tail -n 40 "$found/log"
    echo "fuzzing failed; the input that broke the game:" "$found"/crash-* "$found"/timeout-* "$found"/leak-* 2>/dev/null
    exit 1
fi
grep -E '^Done [0-9]+ runs' "$found/log"
