#!/usr/bin/env bash
# Builds the game for a browser tab into build-web/site/: index.html, the game's .js and .wasm,
# xterm.js with its stylesheet and the page's script. The folder works from any static server.
# With --serve it then serves the folder on 127.0.0.1 (port 8015, or the one given after it)
# and prints the address.
#
# Needs Debian's emscripten and npm (apt-get install emscripten npm).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # where Debian's emscripten finds its node modules

if ! configured=$(emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release 2>&1); then
    echo "$configured"
    exit 1
fi
cmake --build build-web -j 2 --target sweetsipcorner
(cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp build-web/sweetsipcorner.js build-web/sweetsipcorner.wasm web/index.html web/page.js web/page.css "$site"/
cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css "$site"/
echo "== built $site"

if [ "${1:-}" = "--serve" ]; then
    port=${2:-8015}
    echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
