#!/bin/sh
# The window's figures under a virtual X server, for both ways of presenting a frame (the
# window surface, updated where a frame changed, and the renderer's texture):
#   - when the first frame is presented after the program starts, and the time each
#     present takes (from the program's debug log);
#   - the processor time a 5 s drag through the menu costs (a run with the drag less a
#     run that waits as long), in cores, also for a window resized to WxH from a stage of
#     half that size (drawn at the window's pixels: "resized");
#   - the peak resident memory with each activity open, a picture played to its end.
#
#   bench/window/measure.sh BUILD_DIR [WxH]
set -eu
build=${1:?usage: measure.sh BUILD_DIR [WxH]}
size=${2:-1080x1920}
w=${size%x*}
h=${size#*x}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screen="-screen 0 $((w + 100))x$((h + 100))x24"

# run NAME MODE SCRIPT [STAGE]: the program in a window; prints user+system seconds and peak
# KB. With STAGE (WxH) the stage has that size and the window is resized to the measured size
# a second after it opens (as a parent resizing it would), so it is drawn at the window's
# pixels; MODE "resized" presents through the window surface.
run() {
    rm -rf "$work/storage"
    present=$2
    [ "$present" = resized ] && present=surface
    stage=${4:-$size}
    resize=""
    [ -n "${4:-}" ] && resize="(sleep 1; xdotool search --sync --name Pintalo windowsize --sync $w $h) >/dev/null 2>&1 &"
    PINTALO_WINDOW_PRESENT=$present SDL_AUDIODRIVER=dummy xvfb-run -a -s "$screen" sh -c "$resize
        /usr/bin/time -f '%U %S %M' -o '$work/$1.time' \
        '$build/pintalo' --size '$stage' --storage '$work/storage' --seed 7 --log '$work/$1.log' \
        --script '$3'" >/dev/null 2>&1 || true
    cat "$work/$1.time" | tail -n 1
}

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

echo
echo "| activity | peak RSS, window surface | peak RSS, texture |"
echo "|---|---|---|"
for pair in DoodleArt:level1 CircuitBoardArt:level1 CopyTheMosaic:_1 PolygonArt:_0 Placement3d:_0 \
            KolamArt:level1 StickArt:level1 StringArt:level1 ConnectTheDots:level1 DotsArt:level2; do
    name=${pair%%:*}
    model=${pair#*:}
    cp "$work/start.script" "$work/$name.script"
    printf 'reveal %s\ntap %s\nwait 2500\nreveal %s\ntap %s\nwait 3000\nsolve\nwait 4000\nquit\n' \
        "$name" "$name" "$model" "$model" >>"$work/$name.script"
    line="| $name |"
    for mode in surface texture; do
        r=$(run "$name-$mode" $mode "$work/$name.script")
        line="$line $(echo "$r" | awk '{ printf "%.0f MB", $3 / 1024 }') |"
    done
    echo "$line"
done
