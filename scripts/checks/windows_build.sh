#!/usr/bin/env bash
# Cross-compiles the game for Windows with Debian's mingw-w64 toolchain, warnings as errors,
# packs the Windows zip, and plays a one-day game with the .exe under wine (once more with an
# empty line and a burst of Escapes at the sugar question, to the same results), then two-day
# games with a few seeds given by --seed, whose forecasts, prices, events, sales and results
# must be those of the x86-64 Linux game of the same seed, and seeded games with --screen-reader,
# whose plain lines must be the Linux game's. Wine runs in a scratch prefix and home directory
# that are removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh
build=build-windows
scratch=$(mktemp -d)
# Debian's wine64 package has the loader here; the `wine` command comes from another package.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine
wineserver=/usr/lib/wine/wineserver
# Everything wine keeps (prefix, server socket, menus) goes under the scratch directory.
wine_env=(HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_CONFIG_HOME="$scratch/home/.config"
          XDG_DATA_HOME="$scratch/home/.local/share" XDG_CACHE_HOME="$scratch/home/.cache"
          WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=")
cleanup() {
    # The wine server of the scratch prefix lingers a few seconds after the game; wait for it
    # to end before its prefix goes.
    if [ -d "$scratch/prefix" ] && [ -x "$wineserver" ]; then
        env "${wine_env[@]}" "$wineserver" -w 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

quietly cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DSWEETSIP_TESTS=OFF
quietly cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
exe="$build/sweetsipcorner.exe"
file "$exe" | grep -q "PE32+ executable (console) x86-64" || fail "$exe is not a 64-bit Windows console program"
# It needs no DLLs besides these of Windows' own (ADVAPI32 for the stack protector's random
# guard), so it runs where it is copied.
others=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}' |
         grep -viE '^(kernel32|msvcrt|advapi32)\.dll$' || true)
[ -z "$others" ] || fail "$exe needs other DLLs:" $others

rm -f "$build"/sweetsipcorner-*.zip
(cd "$build" && quietly cpack)
zips=("$build"/sweetsipcorner-*.zip)
[ -f "${zips[0]}" ] || fail "cpack made no zip"
# The listing is read whole first: grep -q leaving early would end tar with SIGPIPE, a failure
# under pipefail.
listing=$(cmake -E tar tf "${zips[0]}")
for file in sweetsipcorner.exe LICENSE.txt; do
    grep -qE "(^|/)$file$" <<<"$listing" || fail "the zip does not hold $file"
done

# The command line: --version, --help and -h print and exit 0, anything else is refused with 2.
run_exe() { env "${wine_env[@]}" timeout 180 "$wine" "$exe" "$@" </dev/null 2>>"$scratch/wine.log"; }
mkdir -p "$scratch/home" "$scratch/tmp"
version=$(run_exe --version) || fail "--version ended with status $?"
[[ "$version" == "sweetsipcorner "[0-9]* ]] || fail "--version printed: $version"
for option in --help -h; do
    help=$(run_exe "$option") || fail "$option ended with status $?"
    [[ "$help" == "Usage: sweetsipcorner"* ]] || fail "$option printed no usage"
done
status=0
run_exe --bogus >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"

# The one-day game; without a console on stdin the pauses go on at once. The goal line shows that
# the day was played through to the results.
play_one_day() {  # play_one_day <answers, as printf's format> <output>: the game of seed 42 under wine
    local status=0
    printf "$1" | env "${wine_env[@]}" timeout 180 "$wine" "$exe" --seed 42 >"$2" 2>"$scratch/wine.log" || status=$?
    if [ "$status" -ne 0 ] || ! grep -q 'Your goal was \$5 and you made \$' "$2" || ! grep -q "Thanks for playing!" "$2"; then
        echo "The game's output under wine:"
        tail -c 2000 "$2" | cat -v
        echo
        tail -n 20 "$scratch/wine.log"
        fail "the one-day game under wine ended with status $status, without the goal line or the farewell"
    fi
}
play_one_day "$one_day_answers" "$scratch/output"

# The same game with an empty line and a burst of Escapes before the sugar answer: the empty line
# is passed over, the burst is a word that the sugar question rejects once, and the game goes on
# to the same results.
escapes=$(printf '\033%.0s' {1..4000})
play_one_day "${one_day_answers/0 0 0/\\n${escapes}\\n0 0 0}" "$scratch/burst"
[ "$(grep -c 'Please enter a Valid number\.' "$scratch/burst")" = 1 ] ||
    fail "the burst of Escapes at the sugar question was not rejected exactly once"
if ! cmp -s <(game_facts "$scratch/output") <(game_facts "$scratch/burst"); then
    diff <(game_facts "$scratch/output") <(game_facts "$scratch/burst")
    fail "an empty line and a burst of Escapes at the sugar question changed the game"
fi

# Piped answers are read as bytes: a Ctrl-Z byte in the name is a character like any other, not
# the end of the input, and CR LF ends a line as LF does; the game plays to the same results.
crlf_answers=${one_day_answers//\\n/\\r\\n}
play_one_day "${crlf_answers/Tester/Tes\\x1ater}" "$scratch/ctrl_z"
if ! cmp -s <(game_facts "$scratch/output") <(game_facts "$scratch/ctrl_z"); then
    diff <(game_facts "$scratch/output") <(game_facts "$scratch/ctrl_z")
    fail "a Ctrl-Z byte in a piped name, or CR LF line ends, changed the game"
fi

# The same seed and answers play the same game as on Linux. The Windows console takes no
# escape sequences when it is not a terminal, so the games' facts are compared, not their bytes.
native=build
quietly cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DSWEETSIP_TESTS=ON
quietly cmake --build "$native" -j "$(nproc 2>/dev/null || echo 2)" --target sweetsipcorner
for seed in 42 4294967295; do
    status=0
    printf "$two_day_answers" | env "${wine_env[@]}" timeout 180 "$wine" "$exe" --seed "$seed" \
        >"$scratch/windows.$seed" 2>"$scratch/wine.log" || status=$?
    [ "$status" -eq 0 ] || fail "the two-day game of seed $seed under wine ended with status $status"
    printf "$two_day_answers" | timeout 120 "$native/sweetsipcorner" --seed "$seed" >"$scratch/linux.$seed" 2>&1 ||
        fail "the two-day game of seed $seed on x86-64 ended with status $?"
    game_facts "$scratch/linux.$seed" >"$scratch/linux.$seed.facts"
    game_facts "$scratch/windows.$seed" >"$scratch/windows.$seed.facts"
    played_two_days "$(cat "$scratch/linux.$seed.facts")" ||
        fail "the x86-64 game of seed $seed did not play two days to the results"
    if ! cmp -s "$scratch/linux.$seed.facts" "$scratch/windows.$seed.facts"; then
        diff "$scratch/linux.$seed.facts" "$scratch/windows.$seed.facts" | head -n 20
        fail "the Windows game of seed $seed differs from the x86-64 game"
    fi
done

# --screen-reader: with the answers piped in, the plain lines under wine are the x86-64 game's,
# line for line (Windows ends them with a carriage return): once with the rules read, a word at
# the days question and an empty line at the sugar question, written to a file; once two days
# to the results, through a pipe.
play_plain() {  # play_plain <seed> <answers, as printf's format> <file | pipe>
    local status=0 windows="$scratch/plain.windows" linux="$scratch/plain.linux"
    if [ "$3" = file ]; then
        printf "$2" | env "${wine_env[@]}" timeout 180 "$wine" "$exe" --seed "$1" --screen-reader \
            >"$windows" 2>"$scratch/wine.log" || status=$?
    else
        printf "$2" | env "${wine_env[@]}" timeout 180 "$wine" "$exe" --seed "$1" --screen-reader \
            2>"$scratch/wine.log" | cat >"$windows" || status=$?
    fi
    [ "$status" -eq 0 ] || fail "--screen-reader, seed $1, under wine ended with status $status"
    printf "$2" | timeout 120 "$native/sweetsipcorner" --seed "$1" --screen-reader >"$linux" ||
        fail "--screen-reader, seed $1, on x86-64 ended with status $?"
    grep -q "^Thanks for playing!" "$linux" || fail "--screen-reader, seed $1, did not play to the end"
    if ! cmp -s "$linux" <(sed 's/\r$//' "$windows"); then
        diff "$linux" <(sed 's/\r$//' "$windows") | head -n 20
        fail "the plain lines of seed $1 (to a $3) under wine differ from the x86-64 game's"
    fi
}
play_plain 7 'yes\nTester\nten\n1\n5\neasy\nno\n1\n\n0 0 0\n300\nno\n' file
play_plain 4294967295 "$two_day_answers" pipe
# A Ctrl-Z byte in the name and CR LF line ends: the name is shown with a ? and the day played,
# as on Linux.
play_plain 7 'no\r\nA\x1ann\r\n1\r\n100\r\nEasy\r\nno\r\n5\r\n1\r\n1\r\n1\r\n50\r\nno\r\n' pipe
grep -q "^Please enter a name: A?nn$" "$scratch/plain.linux" || fail "--screen-reader showed a piped Ctrl-Z byte otherwise than as ?"

# A pipe whose reader has gone ends the plain lines with status 1, not 200 days later.
many_days=$( { printf 'no\nTester\n200\n5\neasy\n'; for _ in {1..100}; do printf 'no\n1\n0 0 0\n300\nno\n2\n0 0 0\n300\n'; done; } )
status=0
env "${wine_env[@]}" timeout 180 "$wine" "$exe" --seed 42 --screen-reader <<<"$many_days" 2>"$scratch/wine.log" |
    head -n 3 >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "--screen-reader to a pipe closed by its reader ended with status $status, not 1"

# --screen-reader at a console (wine's, in a pseudo-terminal): each answer typed with the
# console's own line editing and sent with Enter, each pause gone on at one key (x, then a
# blank), none of which reaches an answer, and the day played to the farewell.
status=0
env "${wine_env[@]}" timeout 300 python3 scripts/checks/console_journey.py 120 \
    "hear the rules?" 'no\r' "enter a name:" 'Tester\r' "run the stand for?" '1\r' "like to make?" '5\r' \
    "amount of money." 'easy\r' "for today?" 'no\r' "5. Work" '1\r' "Press any key" 'x' "bags of sugar" '0 0 0\r' \
    "in cents" '300\r' "Press any key" 'x' "Press any key" ' ' "play again?" 'no\r' \
    -- "$wine" "$exe" --seed 42 --screen-reader >"$scratch/console" 2>"$scratch/wine.log" || status=$?
if [ "$status" -ne 0 ] || ! grep -q "Thanks for playing!" "$scratch/console" || grep -q "Valid number" "$scratch/console"; then
    tail -c 2000 "$scratch/console" | cat -v
    fail "--screen-reader at wine's console ended with status $status, short of the farewell or with a key of a pause in an answer"
fi

# --ledger: the .exe writes the same bytes as the x86-64 game for the same seed and answers (a
# closed day, the paper route, a name with a letter beyond ASCII, "2.5" read as 2 with ".5"
# left for the next question, an empty line), with and without --screen-reader; it appends a
# second run to its own ledger, and refuses a file that is not a ledger, leaving it as it was.
ledger_answers='no\nZo\xc3\xab\n2\n5\neasy\nyes\nno\n5\n2.5 1\n\n3\n300\nno\n1\n0 0 0\n25\nno\n'
for plain in "" --screen-reader; do
    rm -f "$scratch/ledger.windows" "$scratch/ledger.linux"
    for run in 1 2; do
        status=0
        printf "$ledger_answers" | (cd "$scratch" && env "${wine_env[@]}" timeout 180 "$wine" "$OLDPWD/$exe" --seed 42 \
            --ledger ledger.windows $plain >/dev/null 2>"$scratch/wine.log") || status=$?
        [ "$status" -eq 0 ] || fail "the game with --ledger $plain under wine ended with status $status"
        printf "$ledger_answers" | "$native/sweetsipcorner" --seed 42 --ledger "$scratch/ledger.linux" $plain >/dev/null ||
            fail "the game with --ledger $plain on x86-64 ended with status $?"
    done
    grep -q '^2,1,42,Zoë,Easy,2,5,1,' "$scratch/ledger.linux" || fail "the x86-64 ledger $plain has no second run"
    if ! cmp -s "$scratch/ledger.linux" "$scratch/ledger.windows"; then
        diff <(cat -A "$scratch/ledger.linux") <(cat -A "$scratch/ledger.windows") | head -n 20
        fail "the ledger $plain under wine differs from the x86-64 game's"
    fi
done
printf 'name,score\r\n' >"$scratch/scores.csv"
status=0
(cd "$scratch" && env "${wine_env[@]}" timeout 180 "$wine" "$OLDPWD/$exe" --ledger scores.csv </dev/null \
    >"$scratch/refused.out" 2>"$scratch/refused.err") || status=$?
[ "$status" -eq 2 ] || fail "a ledger file that is no ledger ended the .exe with status $status, not 2"
grep -q "scores.csv" "$scratch/refused.err" || fail "the .exe's refusal of a file that is no ledger does not name it"
[ ! -s "$scratch/refused.out" ] || fail "the .exe showed the game before refusing a file that is no ledger"
[ "$(cat "$scratch/scores.csv")" = $'name,score\r' ] || fail "the .exe changed a file that is no ledger"
