#!/usr/bin/env bash
# Builds the game for a browser tab into build-web/site/ (or $SWEETSIP_WEB_BUILD/site/):
# index.html, the game's .js and .wasm, xterm.js with its stylesheet, the page's scripts,
# LICENSES.txt, the app's manifest and icons, and the service worker that keeps them all for
# playing offline. The folder works from any static server.
# With --serve it then serves the folder on 127.0.0.1 (port 8015, or the one given after it)
# and prints the address.
#
# Needs Debian's emscripten and librsvg2-bin (rsvg-convert), and npm, whose `npm ci` fetches
# xterm.js from the npm registry the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # where Debian's emscripten finds its node modules
out=${SWEETSIP_WEB_BUILD:-build-web}  # the build folder; the site goes into its site/

if ! configured=$(emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release 2>&1); then
    echo "$configured"
    exit 1
fi
cmake --build "$out" -j 2 --target sweetsipcorner
(cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$out"/sweetsipcorner.js "$out"/sweetsipcorner.wasm web/index.html web/page.js web/transcript.js web/page.css "$site"/
cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css "$site"/

# The notices the site's parts ask to travel with them: the game's own licence, xterm.js's, and
# those of the runtime and C library that emscripten compiles into the game.
xterm_version=$(sed -n 's/^ *"version": "\(.*\)",$/\1/p' web/node_modules/@xterm/xterm/package.json)
emscripten_root=$(em-config EMSCRIPTEN_ROOT)
{
    echo "Sweetsipcorner: the game and its page (index.html, page.js, transcript.js, page.css, sweetsipcorner.js,"
    echo "sweetsipcorner.wasm), but for the parts named further down."
    echo
    cat LICENSE
    echo
    echo "== xterm.js $xterm_version (xterm.js, xterm.css)"
    echo
    cat web/node_modules/@xterm/xterm/LICENSE
    echo
    echo "== Emscripten $(emcc -dumpversion): its runtime, in sweetsipcorner.js and sweetsipcorner.wasm"
    echo
    echo "Emscripten is available under the MIT licence and the University of Illinois/NCSA Open"
    echo "Source Licence; this site takes it under the MIT licence."
    echo
    echo "Copyright (c) 2010-2022 The Emscripten Authors"
    echo
    sed -n '/^Permission/,$p' LICENSE
    echo
    echo "== musl, the C library, in sweetsipcorner.wasm"
    echo
    cat "$emscripten_root/system/lib/libc/musl/COPYRIGHT"
    echo
    echo "== libc++ and libc++abi, the C++ library, in sweetsipcorner.wasm"
    echo
    echo "Under the Apache License 2.0 with LLVM Exceptions, which asks for no notice with code"
    echo "compiled into a program."
} > "$site/LICENSES.txt"

# What installing the page asks for: the manifest and the icon, drawn in web/icon.svg and made
# into the PNG sizes here.
cp web/manifest.webmanifest web/icon.svg "$site"/
for size in 192 512; do
    rsvg-convert --width "$size" --height "$size" web/icon.svg --output "$site/icon-$size.png"
done

# Offline: the build named by its files, and the service worker that keeps them.
build=$(scripts/name_web_site.sh "$site")
echo "== built $site (build $build)"

if [ "${1:-}" = "--serve" ]; then
    port=${2:-8015}
    echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
