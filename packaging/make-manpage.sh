#!/bin/sh
# Writes the manual page pintalo.1 from the program's own option list (`pintalo --help`), so
# that the page and the program never disagree.
#
#   make-manpage.sh PROGRAM VERSION OUT
# --help prints a usage line, then one line per option: the option and its value, two or more
# spaces, what it does.
set -eu
program=$1 version=$2 out=$3
help=$("$program" --help 2>&1) || true
[ -n "$help" ] || { echo "make-manpage: $program --help printed nothing" >&2; exit 1; }

# groff treats a leading dot or quote as a request and a backslash as an escape.
escape() { sed -e 's/\\/\\e/g' -e "s/^[.']/\\\\\\&&/" -e 's/-/\\-/g'; }

{
    printf '.TH PINTALO 1 "" "pintalo %s" "Games"\n' "$version"
    cat <<'HEAD'
.SH NAME
pintalo \- art games for young children
.SH SYNOPSIS
.B pintalo
[\fIOPTION\fR]...
.SH DESCRIPTION
Ten art games for children of three to seven, in a window that stands for a portrait
phone screen: trace pictures along guides, copy a mosaic, colour by number, build a
block model, trace kolams, lay sticks, wind strings from pin to pin and join numbered
dots. Progress and settings are kept in \fI$XDG_DATA_HOME/pintalo\fR
(usually \fI~/.local/share/pintalo\fR).
HEAD
    echo ".SH OPTIONS"
    printf '%s\n' "$help" | grep -E '^[[:space:]]*-' | while IFS= read -r line; do
        option=$(printf '%s\n' "$line" | sed -E 's/^[[:space:]]*//; s/[[:space:]]{2,}.*$//')
        what=$(printf '%s\n' "$line" | sed -E 's/^[[:space:]]*//' | sed -nE 's/^.*[^[:space:]][[:space:]]{2,}//p')
        echo ".TP"
        printf ".B %s\n" "$(printf "%s\n" "$option" | escape)"
        printf '%s\n' "${what:-}" | escape
    done
    cat <<'FILES'
.SH FILES
.TP
.I /usr/share/pintalo
the pictures, models and sounds of the games
.TP
.I $XDG_DATA_HOME/pintalo
the child's progress, the settings and the debug log
FILES
} >"$out"
grep -q '^\.B \\-' "$out" || { echo "make-manpage: no option lines in $program --help" >&2; exit 1; }
