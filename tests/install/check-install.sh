#!/usr/bin/env bash
# The game installed into a fresh prefix runs from any folder, ships nothing of the build,
# carries a valid desktop entry and metainfo, and packs into a .deb with the same layout that
# lintian (where installed) finds nothing to say about.
# usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "install: $*"; exit 1; }
# Many steps here fail quietly (a grep -q, a tool whose output goes nowhere): say which one.
trap 'echo "install: failed at line $LINENO: $BASH_COMMAND"' ERR

cmake --install "$build" --prefix "$prefix" >/dev/null
leftovers=$(find "$prefix" \( -name CMakeFiles -o -name '*stamp' -o -name 'cmake_install.cmake' -o -name '*.o' \
                               -o -name CMakeCache.txt -o -name '.keep' \))
[ -z "$leftovers" ] || fail "build leftovers installed: $leftovers"
for file in games/blockshot games/blockshot-savetool share/blockshot/Scenes/Main.json share/blockshot/Data/Enemy.xml \
            share/applications/org.blockshot.blockshot.desktop share/metainfo/org.blockshot.blockshot.metainfo.xml \
            share/man/man6/blockshot.6.gz share/man/man6/blockshot-savetool.6.gz share/man/man6/blockshot-server.6.gz \
            share/doc/blockshot/copyright share/doc/blockshot/changelog.gz \
            share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/blockshot.png; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done
[ ! -e "$prefix/games/savetool" ] || fail "the save tool is installed under its build name too"

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/games/blockshot" --headless --frames 5 --data-dir "$tmp/data"
"$prefix/games/blockshot-savetool" check "$tmp/data/GameInfo.txt"
"$prefix/games/blockshot" --version | grep -q '^blockshot [0-9]'

desktop=$prefix/share/applications/org.blockshot.blockshot.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.blockshot.blockshot.metainfo.xml" >/dev/null ||
  fail "$(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.blockshot.blockshot.metainfo.xml")"

# The desktop matches a window to its entry by the window's class.
if command -v xvfb-run >/dev/null && command -v xprop >/dev/null; then
  wm_class=$(grep '^StartupWMClass=' "$desktop" | cut -d= -f2)
  seen=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1000x24" sh -c '
    "$1" --frames 120 --data-dir "$2" >/dev/null 2>&1 &
    game=$!
    for try in $(seq 200); do
      window=$(xwininfo -root -tree 2>/dev/null | awk "/\"Blockshot\"/ {print \$1; exit}")
      [ -n "$window" ] && { xprop -id "$window" WM_CLASS; break; }
      sleep 0.1
    done
    wait "$game" || true' sh "$prefix/games/blockshot" "$tmp/data")  # only the class is judged here
  grep -q "\"$wm_class\"" <<<"$seen" || fail "the window's class ($seen) is not StartupWMClass=$wm_class"
fi

cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null
deb=$(ls "$tmp"/package/blockshot_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/blockshot ./usr/games/blockshot-savetool ./usr/share/blockshot/Scenes/Main.json \
            ./usr/share/applications/org.blockshot.blockshot.desktop ./usr/share/man/man6/blockshot.6.gz \
            ./usr/share/doc/blockshot/changelog.gz; do
  grep -q " $file\$" <<<"$contents" || fail "not in the package: $file"
done
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core
if command -v lintian >/dev/null; then
  # As root lintian adds a line of its own about that; anything else is a finding.
  findings=$(lintian --pedantic "$deb" 2>&1 | grep -v '^running with root privileges is not recommended!$' || true)
  [ -z "$findings" ] || fail "lintian: $findings"
fi
echo "install: prefix and package hold the game, and it runs from $tmp/elsewhere"
