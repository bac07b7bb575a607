#!/usr/bin/env bash
# Cross-compiles the game and its in-process tests for 64-bit ARM with Debian's
# aarch64-linux-gnu toolchain, warnings as errors, and runs the tests under qemu-aarch64. Then
# plays the same games with the arm64 and the x86-64 binary, at a few pinned start times (the
# start time seeds the game) and with a few seeds given by --seed, and compares their whole
# output byte for byte, and builds the arm64 Debian package with CPack and passes it through
# lintian.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh
build=build-arm64
native=build
jobs=$(nproc 2>/dev/null || echo 2)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sysroot=/usr/aarch64-linux-gnu

quietly cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
    -DSWEETSIP_TESTS=ON
quietly cmake --build "$build" -j "$jobs"
file "$build/sweetsipcorner" | grep -q "ARM aarch64" || fail "$build/sweetsipcorner is not an arm64 program"

# The in-process tests. The journeys, the key floods and the command-line tests start the game
# binary themselves, which the emulator cannot follow; the x86-64 run covers them, and the
# games below play the arm64 binary.
log=$(ctest --test-dir "$build" -j "$jobs" --output-on-failure -E 'Journey|CommandLine|KeyFlood' 2>&1) || {
    echo "$log" | tail -n 60
    fail "the tests failed under qemu-aarch64"
}
grep -q "100% tests passed" <<<"$log" || fail "ctest ran no tests"

# The x86-64 game as the test command builds it.
# The native game to compare with; scripts/test.sh has built it, and runs the other checks that
# use build/ beside this one, so it is built here only when it is missing.
if [ ! -x "$native/sweetsipcorner" ]; then
    quietly cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DSWEETSIP_TESTS=ON
    quietly cmake --build "$native" -j "$jobs" --target sweetsipcorner
fi

# The one-day game of the other checks, and the two days of trading. Pauses go on at once
# without a terminal; libfaketime pins the clock, and with it the seed, in both programs.
play() {  # play <answers> <start time> <output> <arm64|x86-64> [arguments of the game...]
    local answers=$1 clock="FAKETIME=@$2" output=$3 machine=$4
    shift 4
    if [ "$machine" = arm64 ]; then
        printf "$answers" | timeout 120 qemu-aarch64 -L "$sysroot" \
            -E LD_PRELOAD=/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1 -E "$clock" \
            "$build/sweetsipcorner" "$@" >"$output" 2>&1
    else
        printf "$answers" | env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 "$clock" \
            timeout 120 "$native/sweetsipcorner" "$@" >"$output" 2>&1
    fi
}
games=()
# play_both <name> <answers> <start time> [arguments of the game...], in the background.
play_both() {
    local name=$1 answers=$2 start=$3
    shift 3
    games+=("$name")
    for machine in arm64 x86-64; do
        (status=0; play "$answers" "$start" "$scratch/$name.$machine" "$machine" "$@" || status=$?
         echo "$status" >"$scratch/$name.$machine.status") &
    done
}
for start in "2026-01-01 00:00:00" "2026-03-14 15:09:26" "2027-07-07 07:07:07"; do
    for game in one_day_answers two_day_answers; do
        play_both "$game ${start// /_}" "${!game}" "$start"
    done
done
# A seed given plays its own game whatever the clock says.
seeds=(0 42 4294967295)
for seed in "${seeds[@]}"; do
    play_both "two_day_answers seed_$seed" "$two_day_answers" "2026-01-01 00:00:00" --seed "$seed"
done
play "$two_day_answers" "2027-07-07 07:07:07" "$scratch/seed_42.later" x86-64 --seed 42 &
wait
for name in "${games[@]}"; do
    for machine in arm64 x86-64; do
        [ "$(cat "$scratch/$name.$machine.status")" = 0 ] || {
            tail -c 1500 "$scratch/$name.$machine" | cat -v
            fail "the $machine game ($name) ended with status $(cat "$scratch/$name.$machine.status")"
        }
        grep -q "Thanks for playing!" "$scratch/$name.$machine" || fail "the $machine game ($name) did not reach the farewell"
    done
    if ! cmp -s "$scratch/$name.arm64" "$scratch/$name.x86-64"; then
        diff <(cat -v "$scratch/$name.x86-64") <(cat -v "$scratch/$name.arm64") | head -n 20
        fail "the arm64 game ($name) differs from the x86-64 game"
    fi
done
# The seeded games are whole two-day games, and the seed, not the clock, chose them.
for seed in "${seeds[@]}"; do
    played_two_days "$(game_facts "$scratch/two_day_answers seed_$seed.x86-64")" ||
        fail "the game of seed $seed did not play two days to the results"
done
cmp -s "$scratch/two_day_answers seed_42.x86-64" "$scratch/seed_42.later" ||
    fail "--seed 42 played another game at another time"

# The arm64 Debian package, from the same cross build.
rm -f "$build"/sweetsipcorner_*.deb
(cd "$build" && quietly cpack -G DEB)
packages=("$build"/sweetsipcorner_*_arm64.deb)
[ -f "${packages[0]}" ] || fail "cpack made no arm64 Debian package"
package=${packages[0]}
[ "$(dpkg-deb -f "$package" Architecture)" = arm64 ] || fail "the package is not for arm64"
dpkg-deb -f "$package" Depends | grep -q libc6 || fail "the package does not depend on libc6"
contents=$(dpkg-deb -c "$package")
for file in /usr/games/sweetsipcorner /usr/share/doc/sweetsipcorner/copyright /usr/share/doc/sweetsipcorner/changelog.gz; do
    grep -q "$file$" <<<"$contents" || fail "the package does not hold $file"
done
lint_package "$package"
echo "$package: $(dpkg-deb -f "$package" Depends)"
awk '{print "  " $6}' <<<"$contents"
