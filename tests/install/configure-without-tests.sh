#!/bin/sh
# Configures the source tree as a machine without GoogleTest would (find_package(GTest) made
# to fail) and checks that the build then holds the program and the package viewer only.
#
#   configure-without-tests.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-notests-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
fail() { echo "configure without tests: $*"; exit 1; }

cmake -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
      >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "cmake failed"; }
grep -q "GoogleTest not found" "$work/configure.log" || { cat "$work/configure.log"; fail "no configure message"; }
cmake --build "$work" --target help >"$work/targets" 2>&1 || fail "no target list"
for t in pintalo pintalo-assets; do
    grep -qE "\.\.\. $t\$" "$work/targets" || fail "no $t target"
done
grep -qE '\.\.\. pintalo_(tests|bench|frames)$' "$work/targets" && fail "test targets without GoogleTest"
exit 0
