#!/bin/sh
# The window's frames beside the headless benchmark's, in one run.
#
# Each scenario of the frames benchmark (bench/frames/*.script) runs in a real window under
# a virtual X server, in real time, with real sound on SDL's dummy audio driver, and writes
# one line per presented frame (PINTALO_FRAME_LOG). The same scenarios then run headless
# through pintalo_frames. For each scenario the table gives the median, the 99th percentile
# and the worst frame's work in ms (the input, the loop's turn and the render; in the window
# from the loop's wake-up to the present), the window's worst present, and the window's
# peak resident memory.
#
# Then, for both ways of presenting a frame (the window surface, updated where a frame
# changed, and the renderer's texture): when the first frame is presented after the program
# starts, the presents' times, and the processor time a 5 s drag through the menu costs
# (a run with the drag less a run that waits as long), in cores, also for a window resized
# to WxH from a stage of half that size (drawn at the window's pixels: "resized").
#
#   bench/window/measure.sh BUILD_DIR [WxH] [KEEP_DIR]
#
# Finished pictures are kept in the run's own folder, as a window keeps them in the user's.
# KEEP_DIR, when given, keeps each scenario's frame log, debug log and output there. Run it under
# `taskset -c 0-1` to see a machine of two cores.
set -eu
build=${1:?usage: measure.sh BUILD_DIR [WxH] [KEEP_DIR]}
size=${2:-1080x1920}
keep=${3:-}
here=$(cd "$(dirname "$0")/../.." && pwd)
w=${size%x*}
h=${size#*x}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screen="-screen 0 $((w + 100))x$((h + 100))x24"

# run NAME MODE SCRIPT [STAGE]: the program in a window, writing its frame log; prints
# user+system seconds and peak KB. With STAGE (WxH) the stage has that size and the window is
# resized to the measured size a second after it opens (as a parent resizing it would), so it
# is drawn at the window's pixels; MODE "resized" presents through the window surface.
run() {
    rm -rf "$work/storage"
    present=$2
    [ "$present" = resized ] && present=surface
    stage=${4:-$size}
    resize=""
    [ -n "${4:-}" ] && resize="(sleep 1; xdotool search --sync --name Pintalo windowsize --sync $w $h) >/dev/null 2>&1 &"
    PINTALO_FRAME_LOG="$work/$1.frames" PINTALO_WINDOW_PRESENT=$present SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "$screen" sh -c "$resize
        /usr/bin/time -f '%U %S %M' -o '$work/$1.time' \
        '$build/pintalo' --size '$stage' --storage '$work/storage' --seed 7 --log '$work/$1.log' \
        --pictures '$work/pictures' --script '$3'" >"$work/$1.out" 2>&1 || true
    tail -n 1 "$work/$1.time"
}

# A benchmark script for this size: its {x:F} and {y:F} as pixels, ending the run.
placed() {
    awk -v w="$w" -v h="$h" '{
        line = $0
        while (match(line, /\{[xy]:[0-9.]+\}/)) {
            token = substr(line, RSTART, RLENGTH)
            f = substr(token, 4, RLENGTH - 4) + 0
            px = int(f * (substr(token, 2, 1) == "x" ? w : h) + 0.5)
            line = substr(line, 1, RSTART - 1) px substr(line, RSTART + RLENGTH)
        }
        print line
    } END { print "quit" }' "$1"
}

# median, p99 and worst of a column of numbers (the benchmark's percentiles).
figures() {
    sort -g | awk '{ v[n++] = $1 } END {
        if (n == 0) { printf "0 | - | - | -"; exit }
        m = int(0.5 * (n - 1) + 0.5); p = int(0.99 * (n - 1) + 0.5)
        printf "%d | %.2f | %.2f | %.2f", n, v[m], v[p], v[n - 1] }'
}

"$build/pintalo_frames" --sizes "$size" --frames "$work/headless.tsv" >"$work/headless.md" 2>"$work/headless.err" || true

echo "| scenario | window frames | median ms | p99 ms | worst ms | worst present ms | headless frames | median ms | p99 ms | worst ms | peak RSS |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for script in "$here"/bench/frames/*.script; do
    name=$(basename "$script" .script)
    if grep -q '^# sizes:' "$script" && ! grep '^# sizes:' "$script" | grep -q "$size"; then continue; fi
    placed "$script" >"$work/$name.script"
    r=$(run "$name" surface "$work/$name.script")
    window=$(tail -n +2 "$work/$name.frames" | cut -f 5 | figures)
    present=$(tail -n +2 "$work/$name.frames" | cut -f 6 | sort -g | tail -n 1)
    headless=$(awk -F '\t' -v s="$name" '$1 == s { print $5 + $6 + $7 }' "$work/headless.tsv" | figures)
    rss=$(echo "$r" | awk '{ printf "%.0f MB", $3 / 1024 }')
    # A scenario whose script stopped short measured only part of itself: said in its row.
    failed=$(grep -m 1 '^FAIL' "$work/$name.out" | tr '\t|' '  ' || true)
    echo "| $name${failed:+ (stopped: $failed)} | $window | ${present:-?} | $headless | $rss |"
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        cp "$work/$name.frames" "$work/$name.log" "$work/$name.out" "$keep/" 2>/dev/null || true
    fi
done
[ -n "$keep" ] && cp "$work/headless.tsv" "$keep/"
if [ -s "$work/headless.err" ]; then
    echo
    sed 's/^/headless: /' "$work/headless.err"
fi

printf 'wait 4500\n' >"$work/start.script"
cp "$work/start.script" "$work/idle.script"
cp "$work/start.script" "$work/drag.script"
printf 'wait 5000\nquit\n' >>"$work/idle.script"
y0=$((h * 8 / 10))
y1=$((h * 3 / 10))
x=$((w / 2))
for i in 1 2; do
    printf 'drag %s %s %s %s 75\ndrag %s %s %s %s 75\n' $x $y0 $x $y1 $x $y1 $x $y0 >>"$work/drag.script"
done
printf 'quit\n' >>"$work/drag.script"
# The same drag on a stage of half the size (the window resized to the full size draws it).
half="$((w / 2))x$((h / 2))"
cp "$work/start.script" "$work/drag-half.script"
for i in 1 2; do
    printf 'drag %s %s %s %s 75\ndrag %s %s %s %s 75\n' $((x / 2)) $((y0 / 2)) $((x / 2)) $((y1 / 2)) \
        $((x / 2)) $((y1 / 2)) $((x / 2)) $((y0 / 2)) >>"$work/drag-half.script"
done
printf 'quit\n' >>"$work/drag-half.script"

echo
echo "| present | first frame after start | present ms mean / worst (drag) | cpu during a 5 s drag | peak RSS menu |"
echo "|---|---|---|---|---|"
for mode in surface texture resized; do
    if [ $mode = resized ]; then
        idle=$(run idle-$mode $mode "$work/idle.script" "$half")
        drag=$(run drag-$mode $mode "$work/drag-half.script" "$half")
    else
        idle=$(run idle-$mode $mode "$work/idle.script")
        drag=$(run drag-$mode $mode "$work/drag.script")
    fi
    first=$(grep -o 'first frame presented .*' "$work/idle-$mode.log" | sed 's/.*, \([0-9.]*\) ms after the program started/\1/' | head -n 1)
    present=$(grep -o '[0-9.]* ms each on average, the longest [0-9.]* ms' "$work/drag-$mode.log" | head -n 1)
    cores=$(echo "$idle $drag" | awk '{ printf "%.2f", (($4 + $5) - ($1 + $2)) / 5 }')
    rss=$(echo "$drag" | awk '{ printf "%.0f MB", $3 / 1024 }')
    echo "| $mode | ${first:-?} ms | ${present:-?} | $cores cores | $rss |"
done
