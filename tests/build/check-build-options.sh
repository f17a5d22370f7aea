#!/usr/bin/env bash
# The build's switches do what the README says: a plain build warns without stopping, the
# warnings-as-errors and sanitizer switches reach every compile and link, and the scripts
# that build take their job count from BLOCKSHOT_JOBS.
# usage: check-build-options.sh SOURCE_DIR
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "build options: $*"; exit 1; }

configure() { cmake -S "$source" -B "$tmp/build" -G Ninja -DBLOCKSHOT_BUILD_TESTS=OFF -DBLOCKSHOT_BUILD_BENCH=OFF "$@" >/dev/null; }
compiles() { grep -c -- "$1" "$tmp/build/compile_commands.json" || true; }

configure
[ "$(compiles ' -Wall')" -gt 0 ] || fail "a plain build compiles without -Wall"
[ "$(compiles ' -Werror')" -eq 0 ] || fail "a plain build stops on warnings"

configure -DBLOCKSHOT_WERROR=ON -DBLOCKSHOT_SANITIZE=ON
units=$(compiles '"file"')
[ "$(compiles ' -Werror')" -eq "$units" ] || fail "BLOCKSHOT_WERROR=ON leaves some units warning-tolerant"
[ "$(compiles 'float-cast-overflow')" -eq "$units" ] || fail "the sanitizer build does not check float-to-integer casts"
grep -q -- '-fsanitize=[a-z,]*float-cast-overflow' "$tmp/build/build.ninja" || fail "the sanitizer build links without the float-cast check"

# The scripts against stand-ins for cmake and ctest that only note their arguments.
mkdir "$tmp/stubs"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$tmp" >"$tmp/stubs/$tool"
  chmod +x "$tmp/stubs/$tool"
done
run_script() {
  : >"$tmp/calls"
  (PATH="$tmp/stubs:$PATH" BLOCKSHOT_JOBS=3 BLOCKSHOT_BUILD_DIR="$tmp/build" "$source/scripts/$1" "${@:2}" >/dev/null 2>&1) || true
}
run_script test -R Nothing
grep -q '^cmake -S . -B .* -DBLOCKSHOT_WERROR=ON' "$tmp/calls" || fail "scripts/test builds with warnings allowed"
grep -q '^cmake --build .* -j 3$' "$tmp/calls" || fail "scripts/test ignores BLOCKSHOT_JOBS for the build"
grep -q '^ctest .*-j 3 ' "$tmp/calls" || fail "scripts/test ignores BLOCKSHOT_JOBS for the tests"
run_script play --version
grep -q '^cmake --build build -j 3 ' "$tmp/calls" || fail "scripts/play ignores BLOCKSHOT_JOBS"
grep -q 'BLOCKSHOT_WERROR' "$tmp/calls" && fail "scripts/play turns warnings into errors"
echo "build options: as documented"
