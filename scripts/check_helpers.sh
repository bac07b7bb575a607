# What the checks in scripts/checks/ share; each sources this after moving to the top of the
# clone.

# Ends the check with a message that names it.
fail() { echo "$(basename "$0" .sh): $*"; exit 1; }

# Runs a command silently; shows its output only if it fails.
quietly() {
    local log
    if ! log=$("$@" 2>&1); then
        echo "$log"
        fail "failed: $*"
    fi
}

# The answers of a one-day game: no rules, a name, 1 day, a goal of $5, easy; keep the stand
# open, go to school, buy nothing, a price of 300 cents, and no second game. Without a
# terminal the pauses go on at once.
one_day_answers='no\nTester\n1\n5\neasy\nno\n1\n0 0 0\n300\nno\n'

# Debian's package checker on a .deb: its whole report is shown, and any error or warning fails
# the check, as does any informational tag but those below, each kept for the reason given.
lintian_kept_tags=(
    # GCC builds the difficulty menu's "... a random amount of money." from overlapping 16-byte
    # pieces ("... a random am" and "mount of money.\n"), which lintian's scan of the binary's
    # strings reads as "ammount"; the game's text is spelled right.
    "I: sweetsipcorner: spelling-error-in-binary ammount amount [usr/games/sweetsipcorner]"
)
lint_package() {  # lint_package <package.deb>
    local report tags unexpected
    report=$(lintian --display-info --fail-on none "$1" 2>&1) || {
        echo "$report"
        fail "lintian could not check $1"
    }
    tags=$(grep -E '^[EWI]: ' <<<"$report" || true)
    echo "lintian $1:"
    echo "${tags:-  (no tags)}"
    unexpected=$(grep -vxF -f <(printf '%s\n' "${lintian_kept_tags[@]}") <<<"$tags" || true)
    [ -z "$unexpected" ] || fail "lintian reported $(wc -l <<<"$unexpected") tag(s) that lintian_kept_tags does not keep"
}

# Two days of trading that buy, sell and carry fractional stock into the second day's board and
# capacity; then no second game.
two_day_answers='no\nTester\n2\n5\neasy\nno\n1\n1 4 2\n30\nno\n1\n0 0 0\n150\nno\n'

# The facts of a game, one a line, from the game's output on any platform: the forecasts and the
# boards' weather, the market prices, the sales count-up and takings, the results line, then the
# day's events. A Windows console that is not a terminal takes no colours, cursor moves or
# escape sequences and ends its lines with a carriage return, so none of these count.
game_facts() {
    local plain
    plain=$(sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\r$//' "$1")
    grep -oE 'weather today is: [A-Za-z ]+|(Sugar|Water|Lemons) :   \$[0-9.]+|Sales for the day:[0-9]+|income for the day:\$[0-9.e+]+|Your goal was .*' <<<"$plain" || true
    awk '/EVENTS FOR THE DAY\./ { events = 1; shown = 0; next }
         events && /^=+$/ { next }
         events && /^$/ { if (shown) events = 0; next }
         events { print "event: " $0; shown = 1 }' <<<"$plain"
}

# Whether game facts (as game_facts prints them) are those of two days played to the results.
played_two_days() {  # played_two_days <facts>
    [ "$(grep -c "^Sales for the day:" <<<"$1")" = 2 ] && grep -q "^Your goal was" <<<"$1"
}
