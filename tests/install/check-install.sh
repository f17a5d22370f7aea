#!/usr/bin/env bash
# The game installed into a fresh prefix runs from any folder, ships nothing of the build,
# carries a valid desktop entry and metainfo, and packs into a .deb with the same layout.
# usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
leftovers=$(find "$prefix" \( -name CMakeFiles -o -name '*stamp' -o -name 'cmake_install.cmake' -o -name '*.o' \
                               -o -name CMakeCache.txt \))
if [ -n "$leftovers" ]; then echo "build leftovers installed: $leftovers"; exit 1; fi
for file in bin/blockshot bin/blockshot-savetool share/blockshot/Scenes/Main.json share/blockshot/Data/Enemy.xml \
            share/applications/org.blockshot.Blockshot.desktop share/metainfo/org.blockshot.Blockshot.metainfo.xml \
            share/man/man6/blockshot.6 share/doc/blockshot/copyright \
            share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/blockshot.png; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/blockshot" --headless --frames 5 --data-dir "$tmp/data"
"$prefix/bin/blockshot-savetool" check "$tmp/data/GameInfo.txt"
"$prefix/bin/blockshot" --version | grep -q '^blockshot [0-9]'

desktop-file-validate "$prefix/share/applications/org.blockshot.Blockshot.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.blockshot.Blockshot.metainfo.xml" >/dev/null

cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null
deb=$(ls "$tmp"/package/blockshot_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/blockshot ./usr/bin/blockshot-savetool ./usr/share/blockshot/Scenes/Main.json \
            ./usr/share/applications/org.blockshot.Blockshot.desktop; do
  grep -q " $file\$" <<<"$contents" || { echo "not in the package: $file"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core
echo "install: prefix and package hold the game, and it runs from $tmp/elsewhere"
