#!/usr/bin/env bash
# Installs the game with `cmake --install` and checks where the files land, then builds the
# Debian package with CPack, passes it through lintian, installs it with dpkg into a scratch
# root (the machine's own dpkg database is not touched), checks the installed game's hardening
# and plays a one-day game with it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/check_helpers.sh
build=build-package
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

quietly cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSWEETSIP_TESTS=OFF
quietly cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

# cmake --install: the game in <prefix>/games, its manual page in section 6, the licence and
# the changelog in <prefix>/share/doc/sweetsipcorner.
quietly env DESTDIR="$scratch/staged" cmake --install "$build" --prefix /usr/local
for file in usr/local/games/sweetsipcorner usr/local/share/man/man6/sweetsipcorner.6.gz \
            usr/local/share/doc/sweetsipcorner/copyright usr/local/share/doc/sweetsipcorner/changelog.gz; do
    [ -f "$scratch/staged/$file" ] || fail "cmake --install did not install /$file"
done
[ -x "$scratch/staged/usr/local/games/sweetsipcorner" ] || fail "the installed game is not executable"

rm -f "$build"/sweetsipcorner_*.deb
(cd "$build" && quietly cpack -G DEB)
packages=("$build"/sweetsipcorner_*.deb)
[ -f "${packages[0]}" ] || fail "cpack made no Debian package"
package=${packages[0]}
[ "$(dpkg-deb -f "$package" Package)" = sweetsipcorner ] || fail "wrong package name"
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package is not in section games"
dpkg-deb -f "$package" Depends | grep -q libc6 || fail "the package does not depend on libc6"
lint_package "$package"

# A scratch root with an empty dpkg database of its own. Dependencies are those of the
# machine's libraries, which the scratch database does not list.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
quietly env PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" \
    dpkg --root="$root" --log=/dev/null --force-not-root --force-depends -i "$package"
listed=$(dpkg --root="$root" -L sweetsipcorner)
for file in /usr/games/sweetsipcorner /usr/share/man/man6/sweetsipcorner.6.gz \
            /usr/share/doc/sweetsipcorner/copyright /usr/share/doc/sweetsipcorner/changelog.gz; do
    grep -qx "$file" <<<"$listed" || fail "the package does not install $file"
done

# Every hardening feature is there but control flow integrity, which Debian 12's own start
# files (crt1.o and the rest carry no CET marking) keep from any program linked with them.
# Stack-clash protection reads "unknown" when no stack frame is large enough to need probing.
hardening=$(hardening-check --nocfprotection "$root/usr/games/sweetsipcorner") || {
    echo "$hardening"
    fail "the installed game lacks some of the hardening"
}
echo "$hardening"

# One day with the installed binary.
status=0
printf "$one_day_answers" | timeout 120 "$root/usr/games/sweetsipcorner" >"$scratch/output" 2>&1 || status=$?
# The goal line shows that the day was played through to the results.
if [ "$status" -ne 0 ] || ! grep -q 'Your goal was \$5 and you made \$' "$scratch/output" ||
    ! grep -q "Thanks for playing!" "$scratch/output"; then
    echo "The installed game's output:"
    tail -c 2000 "$scratch/output" | cat -v
    echo
    fail "the one-day game ended with status $status, without the goal line or the farewell"
fi
