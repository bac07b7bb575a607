#!/usr/bin/env bash
# Names a built site (scripts/build_web.sh makes it) for playing offline: the build is named by
# a hash of all its files; its index.html and manifest.webmanifest then ask for every other file
# by a name that carries the build ("page.js?v=<build>"), and sw.js, the service worker made from
# web/sw.js, keeps exactly those files under those names, each with its SHA-256.
# Usage: scripts/name_web_site.sh SITE (a folder whose pages still use the plain names)
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
site=$1

# Named again, the page would ask for the old build's names and the worker keep the new ones.
if [ -e "$site/sw.js" ] || grep -q '?v=' "$site/index.html"; then
    echo "name_web_site.sh: $site is already named; build it afresh (scripts/build_web.sh)" >&2
    exit 1
fi
build=$(cd "$site" && sha256sum -- * | sha256sum | cut -c1-16)
hashes=""
for file in "$site"/*; do
    name=$(basename "$file")
    [ "$name" = index.html ] || sed -i "s/\"${name//./\\.}\"/\"$name?v=$build\"/g" "$site/index.html" "$site/manifest.webmanifest"
done
for file in "$site"/*; do
    name=$(basename "$file")
    [ "$name" = index.html ] || name="$name?v=$build"
    hashes+="${hashes:+, }\"$name\": \"$(sha256sum < "$file" | cut -c1-64)\""
done
sed -e "s/^const build = \"BUILD\";/const build = \"$build\";/" -e "s/^const files = FILES;/const files = {$hashes};/" \
    "$web/sw.js" > "$site/sw.js"
grep -q "^const files = {\"" "$site/sw.js" || { echo "name_web_site.sh: web/sw.js has no place for the files" >&2; exit 1; }
echo "$build"
