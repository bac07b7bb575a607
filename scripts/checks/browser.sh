#!/usr/bin/env bash
# The game in a browser tab: builds the site with emscripten and xterm.js, then plays it in
# headless Chromium and holds its screens to the terminal build's (tests/browser/). Needs the
# native build with its tests (build/), as scripts/test.sh makes it before the checks.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh

[ -x build/tests/expected_screens ] || fail "build/ has no expected_screens: build with -DSWEETSIP_TESTS=ON first"
quietly scripts/build_web.sh
# Debian's selenium belongs to Debian's python, which may not be the first on PATH.
if ! log=$(SWEETSIP_SITE=build-web/site SWEETSIP_BUILD=build SWEETSIP_SHOTS=build-web/screenshots \
           /usr/bin/python3 tests/browser/test_browser.py 2>&1); then
    echo "$log"
    fail "the browser tests failed"
fi
echo "$log" | tail -n 3
# The page at every window size and on touch screens (tests/browser/test_mobile.py).
if ! log=$(SWEETSIP_SITE=build-web/site SWEETSIP_BUILD=build /usr/bin/python3 tests/browser/test_mobile.py 2>&1); then
    echo "$log"
    fail "the window size and touch screen tests failed"
fi
echo "$log" | tail -n 3
# The page installed, played offline from its service worker and updated to a new build whole.
if ! log=$(SWEETSIP_SITE=build-web/site SWEETSIP_BUILD=build /usr/bin/python3 tests/browser/test_offline.py 2>&1); then
    echo "$log"
    fail "the offline tests failed"
fi
echo "$log" | tail -n 3
# The page as assistive technology meets it, with axe-core from the tests' own lock file.
(cd tests/browser && quietly npm ci --no-audit --no-fund --loglevel=error)
if ! log=$(SWEETSIP_SITE=build-web/site SWEETSIP_BUILD=build /usr/bin/python3 tests/browser/test_accessibility.py 2>&1); then
    echo "$log"
    fail "the accessibility tests failed"
fi
echo "$log" | tail -n 3
