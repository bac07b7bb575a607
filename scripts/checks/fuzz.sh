#!/usr/bin/env bash
# Fuzzes for about a minute each, the four side by side, from the committed seed corpora, with the address and
# undefined-behaviour sanitizers on: the whole game with typed lines, the keyboard alone with raw
# bytes of up to a megabyte, the transcript alone with random writes, moves, clears and banners,
# and whole games through the plain lines (--screen-reader), typed or piped in pieces of random
# size. Any crash, hang or report fails the check.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWEETSIP_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_game fuzz_keyboard fuzz_transcript fuzz_plain_lines >/dev/null
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT

# fuzz TARGET CORPUS [libFuzzer options]: new inputs go to a scratch folder; the committed
# corpus is only read.
fuzz() {
    local target=$1 corpus=$2
    shift 2
    mkdir -p "$found/$target"
    if ! "build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$@" \
            -artifact_prefix="$found/$target-" "$found/$target" "$corpus" >"$found/$target.log" 2>&1; then
        tail -n 40 "$found/$target.log"
        echo "fuzzing $target failed; the input that broke it:" "$found/$target"-crash-* "$found/$target"-timeout-* \
            "$found/$target"-leak-* 2>/dev/null
        exit 1
    fi
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$found/$target.log")"
}

# Side by side: a minute each, whatever the number of cores, in a minute of the check's time.
fuzz fuzz_game tests/fuzz/corpus &
game=$!
fuzz fuzz_keyboard tests/fuzz/keyboard_corpus -max_len=1048576 -len_control=0 &
keyboard=$!
fuzz fuzz_transcript tests/fuzz/transcript_corpus &
transcript=$!
fuzz fuzz_plain_lines tests/fuzz/plain_lines_corpus &
plain=$!
failed=0
for fuzzer in "$game" "$keyboard" "$transcript" "$plain"; do
    wait "$fuzzer" || failed=1
done
exit "$failed"
