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
