#!/bin/sh
# Runs one scenario script against the real program, headless, on a fresh storage directory.
#
#   run-scenario.sh PINTALO SCENARIO.script
#
# A scenario may carry directives in comment lines:
#   # args: OPTIONS...     more options for pintalo (--platform android, --seed 3, --size ...)
#   # exit: N              the exit code the run must end with (default 0)
#   # only: KIND...        compare only output lines of these kinds (first field: store,
#                          FAIL, sound, analytics, ads, prompt, url, dump, file)
#   # files: PATH...       after the run, each storage file's lines are added to the output
#                          as `file PATH LINE` lines (tab-separated), then `file PATH (no
#                          newline at end)` when its last line has none, or `file PATH
#                          (missing)`
# When SCENARIO.expected exists, standard output (or its lines of the named kinds) must
# equal it line for line; otherwise the exit code alone decides (a FAIL line makes it 1).
# On a failure the output and the debug log are shown.
set -u
pintalo=$1
script=$2
expected="${script%.script}.expected"

args=$(sed -n 's/^# *args: *//p' "$script" | tr '\n' ' ')
want_exit=$(sed -n 's/^# *exit: *\([0-9][0-9]*\).*/\1/p' "$script" | tail -n 1)
[ -n "$want_exit" ] || want_exit=0
only=$(sed -n 's/^# *only: *//p' "$script" | tr '\n' ' ')
files=$(sed -n 's/^# *files: *//p' "$script" | tr '\n' ' ')

work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-scenario-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

# The expected lines are English, whatever the desktop's language.
# shellcheck disable=SC2086  # the options are meant to split into words
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 \
    "$pintalo" --headless --script "$script" --storage "$work/storage" $args >"$work/out" 2>"$work/log"
code=$?
for f in $files; do
    if [ -f "$work/storage/$f" ]; then
        awk -v p="$f" '{ print "file\t" p "\t" $0 }' "$work/storage/$f"
        [ -z "$(tail -c 1 "$work/storage/$f")" ] || printf 'file\t%s\t(no newline at end)\n' "$f"
    else
        printf 'file\t%s\t(missing)\n' "$f"
    fi
done >>"$work/out"

status=0
if [ "$code" -ne "$want_exit" ]; then
    echo "scenario $(basename "$script"): exit code $code, wanted $want_exit"
    status=1
fi
if [ -n "$only" ]; then
    awk -F '\t' -v kinds="$only" 'BEGIN { n = split(kinds, k, " "); for (i = 1; i <= n; i++) want[k[i]] = 1 }
                                  ($1 in want)' "$work/out" >"$work/compared"
else
    cp "$work/out" "$work/compared"
fi
if [ -f "$expected" ] && ! diff -u "$expected" "$work/compared"; then
    echo "scenario $(basename "$script"): output differs from $(basename "$expected")"
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "--- output"; cat "$work/out"
    echo "--- debug log (last 40 lines)"; tail -n 40 "$work/log"
fi
exit "$status"
