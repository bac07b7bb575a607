#!/usr/bin/env bash
# Installs what the tests need, builds the game and runs every test: the in-process and
# end-to-end suite, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, a
# bounded fuzzing run, and the packaging checks. The last lines are the test runner's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

packages=(cmake make g++ pkg-config libgtest-dev libvterm-dev clang libclang-rt-14-dev faketime
          mandoc file dpkg-dev lintian devscripts g++-mingw-w64-x86-64 wine64 python3
          g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libvterm-dev:arm64 libstdc++6:arm64
          libfaketime:arm64 emscripten librsvg2-bin chromium chromium-driver python3-selenium
          firefox-esr python3-websocket xvfb xdotool dbus-x11 at-spi2-core orca python3-pyatspi
          speech-dispatcher webkit2gtk-driver libwebkit2gtk-4.1-0 libreoffice-calc-nogui)
# npm comes with some Node.js packages (and then conflicts with Debian's own npm).
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "== installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        # The arm64 libraries of the cross build come from Debian's multiarch.
        dpkg --print-foreign-architectures | grep -qx arm64 || dpkg --add-architecture arm64
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "These Debian packages are needed; install them as root, then run this again:"
        echo "  dpkg --add-architecture arm64 && apt-get update"
        echo "  apt-get install -y ${missing[*]}"
        exit 1
    fi
fi

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSWEETSIP_TESTS=ON >/dev/null
cmake --build build -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSWEETSIP_TESTS=ON -DSWEETSIP_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest -j "$jobs" --output-on-failure -E 'Journey' | tail -n 3)

# run_check NAME: one check of scripts/checks/, its output, then how long it took.
run_check() {
    local started=$SECONDS
    echo "== $1"
    bash "scripts/checks/$1.sh" || return 1
    echo "   ($((SECONDS - started)) s)"
}
# The checks that only compute (the arm64 build with its tests under qemu, the fuzzers) run beside
# the others at a lower priority: the browser and console checks mostly wait for their pages and
# programs. Their output is shown once they are done.
computing=(arm64_build fuzz)
lane=$(mktemp)
trap 'rm -f "$lane"' EXIT
(
    renice -n 10 "$BASHPID" >/dev/null
    for name in "${computing[@]}"; do
        run_check "$name" || exit 1
    done
) >"$lane" 2>&1 &
computing_pid=$!
for check in scripts/checks/*.sh; do
    name=$(basename "$check" .sh)
    [[ " ${computing[*]} " == *" $name "* ]] && continue
    run_check "$name"
done
computing_status=0
wait "$computing_pid" || computing_status=$?
cat "$lane"
[ "$computing_status" -eq 0 ] || { echo "a check failed: ${computing[*]}"; exit 1; }

echo "== tests"
cd build
ctest -j "$jobs" --output-on-failure
