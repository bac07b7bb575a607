#!/usr/bin/env bash
# The browser site's scripts on what they are given: build_web.sh's usage, and its refusal of
# words it does not take, before any building; name_web_site.sh refusing a site already named;
# and build_web.sh --zip --serve on every network, which builds the site again (browser.sh has
# built it, so little is left to do), packs it whole, prints each address it serves at with the
# browsers' rule for plain HTTP, and serves the site there.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh

out=${SWEETSIP_WEB_BUILD:-build-web}  # the build folder, as build_web.sh takes it
work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

# The usage, and no build.
never_built=$work/never-built
SWEETSIP_WEB_BUILD=$never_built scripts/build_web.sh --help > "$work/help" || fail "--help did not exit 0"
grep -q '^Usage: scripts/build_web.sh ' "$work/help" || fail "--help printed no usage"
for words in "--bogus" "--zip extra" "--serve 65536" "--serve --host" "--host 0.0.0.0"; do
    status=0
    # shellcheck disable=SC2086  # the words are meant to be split
    SWEETSIP_WEB_BUILD=$never_built scripts/build_web.sh $words > "$work/out" 2> "$work/err" || status=$?
    [ "$status" = 2 ] || fail "build_web.sh $words exited $status, not 2"
    [ ! -s "$work/out" ] && grep -q '^Usage: ' "$work/err" || fail "build_web.sh $words did not print the usage on standard error"
done
[ ! -e "$never_built" ] || fail "build_web.sh built where it should only have printed its usage"

# A site is named once: named again, its page would ask for one build's files and its worker keep another's.
site=$work/site
mkdir "$site"
echo '<script src="page.js"></script>' > "$site/index.html"
echo '{ "icons": [{ "src": "icon.svg" }] }' > "$site/manifest.webmanifest"
echo '"use strict";' > "$site/page.js"
echo '<svg xmlns="http://www.w3.org/2000/svg"/>' > "$site/icon.svg"
scripts/name_web_site.sh "$site" > /dev/null
grep -q 'page.js?v=' "$site/index.html" || fail "name_web_site.sh did not name the page's files"
cp -r "$site" "$work/named"
status=0
scripts/name_web_site.sh "$site" > /dev/null 2> "$work/err" || status=$?
[ "$status" = 1 ] && grep -q "already named" "$work/err" || fail "name_web_site.sh named a site a second time"
diff -r "$work/named" "$site" > /dev/null || fail "name_web_site.sh changed a site it refused"

# Built, zipped and served on every network of this machine; fetched from 127.0.0.1 alone.
scripts/build_web.sh --zip --serve 0 --host 0.0.0.0 > "$work/served" 2>&1 &
server=$!
for _ in $(seq 1200); do
    grep -q '^  http://127\.0\.0\.1:[0-9]*/$' "$work/served" && break
    kill -0 "$server" 2>/dev/null || { cat "$work/served"; fail "build_web.sh --serve ended"; }
    sleep 0.5
done
address=$(grep -o '^  http://127\.0\.0\.1:[0-9]*/$' "$work/served" | tr -d ' ') || { cat "$work/served"; fail "no address printed"; }
port=${address##*:}
for other in $(hostname -I 2>/dev/null); do
    [[ $other == *:* ]] || grep -qxF "  http://$other:$port" "$work/served" || fail "the address $other is not printed"
done
grep -q "need HTTPS or 127.0.0.1" "$work/served" || fail "nothing said of offline play over plain HTTP"
python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=10).read())' \
    "${address}index.html" | cmp -s - "$out/site/index.html" || fail "$address does not serve the site"
version=$(sed -n 's/^project(sweetsipcorner VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zipped=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' \
         "$out/sweetsipcorner-web-$version.zip") || fail "no $out/sweetsipcorner-web-$version.zip"
[ "$zipped" = "$(cd "$out/site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" ] || fail "the zip does not hold the site"
echo "build_web.sh: usage, refusals, zip and every address served; name_web_site.sh: a site named once"
