#!/usr/bin/env bash
# The browser site's scripts on what they are given: the usage of build_web.sh, name_web_site.sh
# and benchmark_web.py, and their refusal of words they do not take, before any work;
# name_web_site.sh refusing a site already named;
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

# The usage, and no work: --help prints it on standard output with status 0; words a script
# does not take are told on standard error with the usage, status 2. A build or a benchmark
# begun would pass the time allowed (the benchmark takes some 25 minutes).
never_built=$work/never-built
while IFS='|' read -r expected told command; do
    status=0
    # shellcheck disable=SC2086  # the words are meant to be split
    SWEETSIP_WEB_BUILD=$never_built timeout 60 $command > "$work/out" 2> "$work/err" || status=$?
    [ "$status" = "$expected" ] || fail "$command exited $status, not $expected"
    if [ "$expected" = 0 ]; then
        grep -qi '^usage: ' "$work/out" && [ ! -s "$work/err" ] || fail "$command did not print its usage alone"
    else
        [ ! -s "$work/out" ] && grep -qi '^usage: ' "$work/err" || fail "$command did not print its usage on standard error"
        grep -qF -- "$told" "$work/err" || fail "$command did not say \"$told\""
    fi
done <<EOF
0||scripts/build_web.sh --help
2|unknown argument '--bogus'|scripts/build_web.sh --bogus
2|unknown argument 'extra'|scripts/build_web.sh --zip extra
2|no port '65536': a port is a number from 1 to 65535|scripts/build_web.sh --serve 65536
2|no port '1234567': a port is a number from 1 to 65535|scripts/build_web.sh --serve 1234567
2|--host needs an address|scripts/build_web.sh --serve --host
2|--host needs an address|scripts/build_web.sh --serve --host -h
2|--host goes with --serve|scripts/build_web.sh --host 0.0.0.0
0||scripts/name_web_site.sh --help
2|no site given|scripts/name_web_site.sh
2|one site only|scripts/name_web_site.sh $work $work
2|no folder '$never_built/site'|scripts/name_web_site.sh $never_built/site
2|is no built site|scripts/name_web_site.sh $work
0||/usr/bin/python3 scripts/benchmark_web.py --help
2|unrecognized arguments: --bogus|/usr/bin/python3 scripts/benchmark_web.py --bogus
EOF
[ ! -e "$never_built" ] || fail "a script built where it should only have printed its usage"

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
echo "the web scripts: usage and refusals before any work; build_web.sh: zip and every address served; name_web_site.sh: a site named once"
