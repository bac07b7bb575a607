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
