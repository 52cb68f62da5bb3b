#!/bin/sh
# Installs the build into a temporary prefix, checks the desktop app's files, and runs the
# installed program headless on a short script: it must find its assets beside itself.
#
#   run-installed.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-install-XXXXXX") || exit 2
trap 'rm -rf "$prefix"' EXIT INT TERM
fail() { echo "installed program: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; fail "cmake --install failed"; }
id=com.pintalo.Pintalo
for f in bin/pintalo share/pintalo/Shell.svg share/pintalo/icon.png share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png \
         share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
         share/locale/es/LC_MESSAGES/pintalo.mo share/locale/ar/LC_MESSAGES/pintalo.mo; do
    [ -e "$prefix/$f" ] || fail "$f is missing"
done
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$prefix/validate.log" 2>&1 ||
        { cat "$prefix/validate.log"; fail "the metainfo does not validate"; }
fi

printf 'wait 4000\nreveal CopyTheMosaic\ntap CopyTheMosaic\nwait 1500\nexpect view CopyTheMosaic 1\nquit\n' >"$prefix/script"
"$prefix/bin/pintalo" --headless --storage "$prefix/storage" --script "$prefix/script" >"$prefix/out" 2>"$prefix/log"
code=$?
[ "$code" -eq 0 ] || { cat "$prefix/out" "$prefix/log"; fail "exit code $code"; }
grep -q "$(printf 'analytics\tGame Opened\tCopyTheMosaic')" "$prefix/out" || { cat "$prefix/out"; fail "no activity opened"; }
grep -q "assets $prefix/share/pintalo" "$prefix/log" || { head -5 "$prefix/log"; fail "the assets did not come from the prefix"; }
grep -q "^Name\[es\]=" "$prefix/share/applications/$id.desktop" || fail "the desktop entry has no translated names"

# The installed program speaks the desktop's language from the catalogues beside it.
LANGUAGE= LC_ALL= LC_MESSAGES=ru_RU.UTF-8 "$prefix/bin/pintalo" --headless --storage "$prefix/storage" \
    --script "$prefix/script" >"$prefix/out" 2>"$prefix/log" || { cat "$prefix/log"; fail "the Russian run failed"; }
grep -q "translations: ru from $prefix/share/locale/ru/" "$prefix/log" ||
    { grep translations "$prefix/log"; fail "the translations did not come from the prefix"; }
exit 0
