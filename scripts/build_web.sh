#!/usr/bin/env bash
# Builds the game for a browser tab into build-web/site/ (or $SWEETSIP_WEB_BUILD/site/):
# index.html, the game's .js and .wasm, xterm.js with its stylesheet, the page's scripts,
# LICENSES.txt, the app's manifest and icons, and the service worker that keeps them all for
# playing offline. The folder works from any static server. --zip packs it as one zip too, and
# --serve then serves it and prints its addresses (--help tells the options).
#
# Needs Debian's emscripten and librsvg2-bin (rsvg-convert), and npm, whose `npm ci` fetches
# xterm.js from the npm registry the first time; python3 to serve and to zip.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # where Debian's emscripten finds its node modules
out=${SWEETSIP_WEB_BUILD:-build-web}  # the build folder; the site goes into its site/
version=$(sed -n 's/^project(sweetsipcorner VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip_file=$out/sweetsipcorner-web-$version.zip

usage() {
    cat <<EOF
Usage: scripts/build_web.sh [--zip] [--serve [PORT] [--host ADDR]] [-h | --help]
Builds the game for a browser tab into $out/site/, static files for any web server.
  --zip           also writes the site as one zip, $zip_file
  --serve [PORT]  then serves the site on port PORT, 1 to 65535 (8015 unless given; 0 takes
                  any free port), and prints its addresses
  --host ADDR     serves on ADDR instead of 127.0.0.1; 0.0.0.0 serves every network of this
                  machine (a classroom's), where offline play and installing need HTTPS
  -h, --help      prints this and exits
EOF
}
refuse() {  # refuse <what is wrong>: the usage on standard error, exit status 2
    echo "build_web.sh: $1" >&2
    usage >&2
    exit 2
}

zip=false serve=false port=8015 host=127.0.0.1 host_given=false
while [ $# -gt 0 ]; do
    case $1 in
        -h | --help) usage; exit 0 ;;
        --zip) zip=true ;;
        --serve)
            serve=true
            # A word after it that is no option is its port.
            if [ -n "${2:-}" ] && [[ $2 != -* ]]; then
                [[ $2 =~ ^0*([0-9]{1,5})$ ]] && [ "$((10#${BASH_REMATCH[1]}))" -le 65535 ] ||
                    refuse "no port '$2': a port is a number from 1 to 65535"
                port=$((10#${BASH_REMATCH[1]}))
                shift
            fi ;;
        --host)
            [ $# -ge 2 ] && [ -n "$2" ] && [[ $2 != -* ]] || refuse "--host needs an address"
            host=$2 host_given=true
            shift ;;
        *) refuse "unknown argument '$1'" ;;
    esac
    shift
done
[ "$serve" = true ] || [ "$host_given" = false ] || refuse "--host goes with --serve"

if ! configured=$(emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release 2>&1); then
    echo "$configured"
    exit 1
fi
cmake --build "$out" -j 2 --target sweetsipcorner
(cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$out"/sweetsipcorner.js "$out"/sweetsipcorner.wasm web/index.html web/page.js web/transcript.js web/session.js web/page.css "$site"/
cp web/node_modules/@xterm/xterm/lib/xterm.js web/node_modules/@xterm/xterm/css/xterm.css "$site"/
# The teacher's page (class.html), which alone loads the QR code and CSV libraries, and the
# game page's ledger, which shares the chart and the ledger's reading with it.
cp web/class.html web/class.css web/class.js web/board.js web/check_worker.js web/ledger_file.js web/chart.js \
    web/ledger.js "$site"/
cp web/node_modules/qrcode-generator/dist/qrcode.js web/node_modules/papaparse/papaparse.min.js "$site"/

# The notices the site's parts ask to travel with them: the game's own licence, xterm.js's, and
# those of the runtime and C library that emscripten compiles into the game.
xterm_version=$(sed -n 's/^ *"version": "\(.*\)",$/\1/p' web/node_modules/@xterm/xterm/package.json)
emscripten_root=$(em-config EMSCRIPTEN_ROOT)
{
    echo "Sweetsipcorner: the game and its page (index.html, page.js, transcript.js, session.js, page.css,"
    echo "sweetsipcorner.js, sweetsipcorner.wasm), but for the parts named further down."
    echo
    cat LICENSE
    echo
    echo "== xterm.js $xterm_version (xterm.js, xterm.css)"
    echo
    cat web/node_modules/@xterm/xterm/LICENSE
    echo
    echo "== papaparse $(node -p 'require("./web/node_modules/papaparse/package.json").version') (papaparse.min.js)"
    echo
    cat web/node_modules/papaparse/LICENSE
    echo
    echo "== qrcode-generator $(node -p 'require("./web/node_modules/qrcode-generator/package.json").version') (qrcode.js)"
    echo
    sed -n 's|^// *||; /^Copyright/p' web/node_modules/qrcode-generator/dist/qrcode.js | head -n 1
    echo
    echo "Under the MIT licence:"
    echo
    sed -n '/^Permission/,$p' LICENSE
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
# The icon browsers ask for beside a file with no icon link of its own (LICENSES.txt), as
# favicon.ico: the sizes of a tab and a bookmark as PNGs, which an ICO may hold whole.
favicon_sizes=()
for size in 16 32 48; do
    rsvg-convert --width "$size" --height "$size" web/icon.svg --output "$out/favicon-$size.png"
    favicon_sizes+=("$out/favicon-$size.png")
done
python3 - "$site/favicon.ico" "${favicon_sizes[@]}" <<'EOF'
import struct, sys
path, pngs = sys.argv[1], [open(name, "rb").read() for name in sys.argv[2:]]
entries, offset = b"", 6 + 16 * len(pngs)
for png in pngs:
    width, height = struct.unpack(">II", png[16:24])  # the PNG's own header tells its size
    entries += struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
with open(path, "wb") as icon:
    icon.write(struct.pack("<HHH", 0, 1, len(pngs)) + entries + b"".join(pngs))
EOF

# Offline: the build named by its files, and the service worker that keeps them.
build=$(scripts/name_web_site.sh "$site")
echo "== built $site (build $build)"

if [ "$zip" = true ]; then
    # The site's files at the top of the zip: unpacked into the folder a host serves, it is the site.
    python3 - "$site" "$zip_file" <<'EOF'
import os, sys, zipfile
site, path = sys.argv[1:]
with zipfile.ZipFile(path + ".part", "w", zipfile.ZIP_DEFLATED) as packed:
    for folder, _, names in sorted(os.walk(site)):
        for name in sorted(names):
            packed.write(os.path.join(folder, name), os.path.relpath(os.path.join(folder, name), site))
os.replace(path + ".part", path)
EOF
    echo "== zipped $zip_file"
fi

if [ "$serve" = true ]; then
    exec python3 - "$site" "$host" "$port" <<'EOF'
# Serves the site and prints each address it is reached at: on every network of this machine
# for 0.0.0.0 (or ::), with the browsers' rule for service workers where it bites.
import functools, http.server, ipaddress, socket, subprocess, sys

site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
try:
    family = socket.getaddrinfo(host, port, type=socket.SOCK_STREAM)[0][0]
    server_class = type("Server", (http.server.ThreadingHTTPServer,), {"address_family": family})
    server = server_class((host, port), functools.partial(http.server.SimpleHTTPRequestHandler, directory=site))
except OSError as error:
    sys.exit(f"build_web.sh: cannot serve on {host} port {port}: {error.strerror or error}")
port = server.server_address[1]


def loopback(name):
    try:
        return ipaddress.ip_address(name).is_loopback
    except ValueError:
        return name == "localhost"


if host in ("0.0.0.0", "::"):
    names = ["127.0.0.1"] if family == socket.AF_INET else ["::1"]
    try:
        found = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout.split()
    except (OSError, subprocess.SubprocessError):
        found = []
    names += [name for name in found if family == socket.AF_INET6 or ":" not in name]
else:
    names = [host]
print("Serving the game (Ctrl-C stops it) at")
for name in names:
    print(f"  http://[{name}]:{port}/" if ":" in name else f"  http://{name}:{port}/")
if not loopback(host):  # served for other machines, whatever addresses this one has now
    print("Offline play and installing the game as an app need HTTPS or 127.0.0.1 (the browsers'")
    print("rule for service workers): at any other address, over plain HTTP, the game still plays, online.")
sys.stdout.flush()
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
fi
