#!/bin/sh
# Builds the Debian package from a Release build into a scratch folder and checks it: its
# files, its dependencies, a stripped program, no lintian error. As root, where dpkg may
# install and no pintalo package is installed already, it also installs the package, runs the
# installed program, purges it and finds none of its files left.
#
#   deb-package.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-deb-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
fail() { echo "debian package: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/pintalo_"$version"_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { ls "$work/out"; fail "no pintalo_${version}_ARCH.deb"; }

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/pintalo /usr/share/pintalo/Shell.svg /usr/share/pintalo/manifest.xml \
         /usr/share/pintalo/Sounds/Bg.mp3 /usr/share/applications/com.pintalo.Pintalo.desktop \
         /usr/share/metainfo/com.pintalo.Pintalo.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/com.pintalo.Pintalo.png \
         /usr/share/icons/hicolor/scalable/apps/com.pintalo.Pintalo.svg \
         /usr/share/man/man1/pintalo.1.gz /usr/share/doc/pintalo/copyright /usr/share/doc/pintalo/changelog.gz; do
    grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
! grep -qiE '\.(ttf|otf)$' "$work/files" || fail "the package ships font files (it depends on fonts-quicksand)"

dpkg-deb -f "$deb" Depends >"$work/depends"
for d in fonts-quicksand libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 libpango-1.0-0 libsqlite3-0 libpugixml1v5; do
    grep -q "$d" "$work/depends" || { cat "$work/depends"; fail "no dependency on $d"; }
done

dpkg-deb -x "$deb" "$work/root"
readelf -S "$work/root/usr/bin/pintalo" | grep -qE '\.symtab|\.debug_' && fail "the program in the package is not stripped"
zcat "$work/root/usr/share/man/man1/pintalo.1.gz" | grep -qF -- '\-\-storage' || fail "the manual page has no option list"

if command -v lintian >/dev/null 2>&1; then
    lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1
    grep -E '^E: ' "$work/lintian" && fail "lintian reports errors"
else
    echo "lintian is not installed: the package's lint is not checked"
fi

if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null 2>&1; then
    echo "not root: the package is not installed"
    exit 0
fi
if dpkg-query -W -f='${Status}' pintalo 2>/dev/null | grep -q 'ok installed'; then
    echo "a pintalo package is installed on this machine already: left alone, not installed"
    exit 0
fi
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; dpkg --purge pintalo >/dev/null 2>&1; fail "dpkg -i failed"; }
purge() { dpkg --purge pintalo >"$work/purge.log" 2>&1; }
out=$(/usr/bin/pintalo --version 2>&1)
[ "$out" = "pintalo $version" ] || { purge; fail "pintalo --version printed '$out'"; }
printf 'wait 4000\nreveal CopyTheMosaic\ntap CopyTheMosaic\nwait 1500\nexpect view CopyTheMosaic 1\nquit\n' >"$work/script"
/usr/bin/pintalo --headless --storage "$work/storage" --script "$work/script" >"$work/run.out" 2>"$work/run.log"
code=$?
[ "$code" -eq 0 ] || { cat "$work/run.out" "$work/run.log"; purge; fail "the installed program exited $code"; }
grep -q "assets /usr/share/pintalo" "$work/run.log" || { head -5 "$work/run.log"; purge; fail "the assets did not come from /usr/share/pintalo"; }
purge || { cat "$work/purge.log"; fail "dpkg --purge failed"; }
while IFS= read -r f; do
    [ -d "$f" ] && continue
    [ -e "$f" ] && fail "$f is left after the purge"
done <"$work/files"
[ -e /usr/share/pintalo ] && fail "/usr/share/pintalo is left after the purge"
exit 0
