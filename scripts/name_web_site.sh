#!/usr/bin/env bash
# Names a built site (scripts/build_web.sh makes it) for playing offline: the build is named by
# a hash of all its files; its pages (index.html, class.html) and manifest.webmanifest then ask
# for every other file by a name that carries the build ("page.js?v=<build>"), and sw.js, the
# service worker made from web/sw.js, keeps exactly those files under those names, each with its
# SHA-256.
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)

usage() {
    cat <<'EOF'
Usage: scripts/name_web_site.sh SITE
Names the site built in the folder SITE, whose pages still use the plain names, for playing
offline, and prints the build's name. scripts/build_web.sh does this as it builds.
  -h, --help   prints this and exits
EOF
}
refuse() {  # refuse <what is wrong>: the usage on standard error, exit status 2
    echo "name_web_site.sh: $1" >&2
    usage >&2
    exit 2
}

case ${1:-} in
    -h | --help) usage; exit 0 ;;
esac
[ $# -gt 0 ] || refuse "no site given"
[ $# -eq 1 ] || refuse "one site only, not $#"
site=$1
[ -d "$site" ] || refuse "no folder '$site'"
[ -f "$site/index.html" ] && [ -f "$site/manifest.webmanifest" ] ||
    refuse "'$site' is no built site: it has no index.html or no manifest.webmanifest"

# Named again, the page would ask for the old build's names and the worker keep the new ones.
if [ -e "$site/sw.js" ] || grep -q '?v=' "$site/index.html"; then
    echo "name_web_site.sh: $site is already named; build it afresh (scripts/build_web.sh)" >&2
    exit 1
fi
build=$(cd "$site" && sha256sum -- * | sha256sum | cut -c1-16)
hashes=""
# The pages keep their names, which are the site's addresses: the game's, and the teacher's
# (class.html) where the site has it.
is_page() { [ "$1" = index.html ] || [ "$1" = class.html ]; }
naming=("$site/index.html" "$site/manifest.webmanifest")
[ ! -f "$site/class.html" ] || naming+=("$site/class.html")
for file in "$site"/*; do
    name=$(basename "$file")
    is_page "$name" || sed -i "s/\"${name//./\\.}\"/\"$name?v=$build\"/g" "${naming[@]}"
done
for file in "$site"/*; do
    name=$(basename "$file")
    is_page "$name" || name="$name?v=$build"
    hashes+="${hashes:+, }\"$name\": \"$(sha256sum < "$file" | cut -c1-64)\""
done
sed -e "s/^const build = \"BUILD\";/const build = \"$build\";/" -e "s/^const files = FILES;/const files = {$hashes};/" \
    "$web/sw.js" > "$site/sw.js"
grep -q "^const files = {\"" "$site/sw.js" || { echo "name_web_site.sh: web/sw.js has no place for the files" >&2; exit 1; }
echo "$build"
