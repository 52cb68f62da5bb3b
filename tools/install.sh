#!/bin/sh
# Installs a Release build stripped into a prefix, or removes what it installed there.
#
#   install.sh install BUILD_DIR PREFIX
#   install.sh uninstall BUILD_DIR PREFIX
# Which files belong to the app comes from the build's own install rules, installed into a
# scratch folder first; so uninstall removes exactly those files. The folders an install made
# are noted in share/pintalo/installed-folders, and uninstall removes them again once empty.
set -eu
action=$1 build=$2 prefix=$3
case "$prefix" in /*) ;; *) prefix=$(pwd)/$prefix ;; esac
stage=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-stage-XXXXXX")
trap 'rm -rf "$stage"' EXIT INT TERM
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >"$stage.log" 2>&1 ||
    { cat "$stage.log" >&2; rm -f "$stage.log"; echo "install.sh: cannot install from $build" >&2; exit 1; }
rm -f "$stage.log"
staged=$stage$prefix
note=share/pintalo/installed-folders

case "$action" in
install)
    (cd "$staged" && find . -type d | sed 's|^\./||') | while IFS= read -r dir; do
        [ -d "$prefix/$dir" ] || printf '%s\n' "$dir"
    done >"$stage/made"
    cmake --install "$build" --prefix "$prefix" --strip
    cp "$stage/made" "$prefix/$note"
    ;;
uninstall)
    (cd "$staged" && find . ! -type d | sed 's|^\./||') | while IFS= read -r file; do
        rm -f "$prefix/$file"
    done
    if [ -f "$prefix/$note" ]; then
        # Deepest first, so that a folder is empty when its parent is tried.
        sort -r "$prefix/$note" >"$stage/made"
        rm -f "$prefix/$note"
        while IFS= read -r dir; do
            if [ "$dir" = . ]; then rmdir "$prefix"; else rmdir "$prefix/$dir"; fi 2>/dev/null || true
        done <"$stage/made"
    fi
    echo "removed pintalo from $prefix"
    ;;
*)
    echo "usage: install.sh install|uninstall BUILD_DIR PREFIX" >&2
    exit 2
    ;;
esac
