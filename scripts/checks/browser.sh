#!/usr/bin/env bash
# The game in a browser tab: builds the site with emscripten and xterm.js, then plays it in
# headless Chromium, and in Firefox ESR and WebKitGTK, and holds its screens to the terminal
# build's (tests/browser/). Needs the native build with its tests (build/), as scripts/test.sh
# makes it before the checks.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh

[ -x build/tests/expected_screens ] || fail "build/ has no expected_screens: build with -DSWEETSIP_TESTS=ON first"
quietly scripts/build_web.sh
# Runs one file of tests/browser/ with Debian's python (Debian's selenium belongs to it, and it
# may not be the first on PATH); its whole log is shown only if it fails.
browser_tests() {  # browser_tests <file> <what failed>
    local log
    if ! log=$(SWEETSIP_SITE=build-web/site SWEETSIP_BUILD=build SWEETSIP_SHOTS=build-web/screenshots \
               /usr/bin/python3 "tests/browser/$1" 2>&1); then
        echo "$log"
        fail "$2 failed"
    fi
    echo "$log" | tail -n 3
}

browser_tests test_browser.py "the browser tests"
# A game kept through a reload, only in its tab; New game asks first.
browser_tests test_kept_game.py "the kept game tests"
# The page at every window size and on touch screens.
browser_tests test_mobile.py "the window size and touch screen tests"
# The page installed, played offline from its service worker and updated to a new build whole.
browser_tests test_offline.py "the offline tests"
# The page as assistive technology meets it, with axe-core from the tests' own lock file.
(cd tests/browser && quietly npm ci --no-audit --no-fund --loglevel=error)
browser_tests test_accessibility.py "the accessibility tests"
# The page's ledger, and the teacher's page: the class link's QR code read back (jsQR, from the
# same lock file), the class's ledgers read and checked against the terminal build's.
browser_tests test_class.py "the ledger and class page tests"
# The seeded day, the Answer field and offline play in Firefox ESR and WebKitGTK too.
browser_tests test_engines.py "the Firefox and WebKit tests"
# The page played in Firefox ESR with the Orca screen reader listening, on a display of its own.
browser_tests test_screen_reader.py "the screen reader test"
