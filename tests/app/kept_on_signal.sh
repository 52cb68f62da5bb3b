#!/bin/sh
# SIGTERM ends a headless run the way the session ending would: the app keeps the child's work
# before the process exits (with 128 + 15). Paints 30 cells of a mosaic, sends SIGTERM while the
# driver waits for its next line, then a new run on the same storage finishes that mosaic: it
# paints only the rest, one paint sound per cell, as many as a fresh run paints in all.
#   kept_on_signal.sh PINTALO
set -u
pintalo=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/pintalo-signal-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

open='wait 4000
reveal CopyTheMosaic
tap CopyTheMosaic
wait 1500
reveal _1
tap _1
wait 300'

mkfifo "$work/fifo"
"$pintalo" --headless --script - --storage "$work/kept" --size 1080x1920 --seed 3 <"$work/fifo" >"$work/out1" 2>"$work/log1" &
pid=$!
exec 3>"$work/fifo"
printf '%s\nsolve 30\nstore IsometricSound sfx\n' "$open" >&3
# The run has painted when it answers the store line; then it waits for more script.
i=0
while ! grep -q '^store' "$work/out1" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 3000 ] && { echo "the first run did not paint"; cat "$work/log1"; exit 1; }
    sleep 0.1
done
kill -TERM $pid
wait $pid
code=$?
exec 3>&-
if [ $code -ne 143 ]; then
    echo "the run ended with $code, not 143"
    tail -n 20 "$work/log1"
    exit 1
fi

finish() {  # <storage> <out>
    printf '%s\nsolve\n' "$open" | "$pintalo" --headless --script - --storage "$1" --size 1080x1920 --seed 3 >"$2" 2>/dev/null
}
finish "$work/kept" "$work/out2"
finish "$work/fresh" "$work/out3"
kept=$(grep -c "$(printf 'sound\tplay\tSounds/type2.mp3')" "$work/out2")
fresh=$(grep -c "$(printf 'sound\tplay\tSounds/type2.mp3')" "$work/out3")
if [ "$kept" -ne $((fresh - 30)) ]; then
    echo "after SIGTERM the solver painted $kept cells; a fresh mosaic takes $fresh, so the 30 were not kept"
    exit 1
fi
echo "kept: $kept cells left of $fresh"
