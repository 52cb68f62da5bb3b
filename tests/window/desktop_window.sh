#!/usr/bin/env bash
# The desktop window with real key presses, wheel turns and clicks through the X server
# (xdotool), under a window manager (openbox) so that full screen is honoured. Run inside
# xvfb-run with a 1280x1024 screen:  desktop_window.sh PINTALO_BINARY
# The app reads its driver script from a pipe, so each check runs after the input before it.
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'kill $wm $app 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; echo "--- app output:"; cat "$work/out" 2>/dev/null; exit 1; }
export SDL_AUDIODRIVER=dummy

openbox >/dev/null 2>&1 &
wm=$!
sleep 1

mkfifo "$work/in"
"$bin" --storage "$work/s" --size 540x960 --seed 2 --script - --log "$work/log" <"$work/in" >"$work/out" 2>"$work/err" &
app=$!
exec 3>"$work/in"
say() { echo "$*" >&3; }
# Waits for the driver to have answered everything sent so far (a `store` line as a marker).
n=0
sync() {
    n=$((n + 1))
    say "store sync m$n"
    for _ in $(seq 100); do grep -q "m$n" "$work/out" && return 0; sleep 0.1; done
    fail "the app did not answer (step $n)"
}
window() { xdotool search --pid "$app" 2>/dev/null | head -1; }
key() { xdotool key --window "$win" "$@"; sleep 0.3; }
failed() { grep -q "^FAIL" "$work/out"; }

say "wait 3500"
say "expect view Shell 1"
sync
win=$(window)
[ -n "$win" ] || fail "no window"
xdotool windowactivate --sync "$win" 2>/dev/null; xdotool windowfocus --sync "$win"

# Escape on the menu does nothing: the menu stays and the app runs on.
key Escape
say "wait 300"; say "expect view Shell 1"; sync
kill -0 $app 2>/dev/null || fail "Escape on the menu quit the app"

# The wheel scrolls the menu: the tile sheet moves up under the mouse.
say "dump $work/before.json"; sync
xdotool mousemove --window "$win" 270 500
xdotool click --repeat 3 --delay 50 5
say "wait 300"; say "dump $work/after.json"; sync
python3 - "$work/before.json" "$work/after.json" <<'PY' || fail "the wheel did not scroll the menu"
import json, sys
def find(node, name):
    if node.get("name") == name: return node
    for c in node.get("children", []):
        r = find(c, name)
        if r: return r
# A tile's own bounds (the sheet's are clipped to the view port).
def top(path): return find(find(json.load(open(path)), "maincontainer"), "StickArt")["bounds"]["y"]
before, after = top(sys.argv[1]), top(sys.argv[2])
print("menu sheet top", before, "->", after)
sys.exit(0 if after < before - 50 else 1)
PY

# The window keeps its id through a resize and full screen; F11 covers the screen.
xdotool windowsize "$win" 700 900; sleep 0.5
say "wait 300"; sync
[ "$(window)" = "$win" ] || fail "the window was re-created by a resize"
key F11
sleep 0.5
say "wait 300"; sync
[ "$(window)" = "$win" ] || fail "the window was re-created by full screen"
geometry=$(xdotool getwindowgeometry "$win" | grep Geometry | awk '{print $2}')
[ "$geometry" = "1280x1024" ] || fail "full screen is $geometry, not the screen's 1280x1024"

# A click lands on the tile under it: the stage is shown whole and centred, scaled to fit.
say "reveal bg/DotsArt"; say "dump $work/tiles.json"; sync
read -r cx cy < <(python3 - "$work/tiles.json" <<'PY'
import json, sys
def find(node, name):
    if node.get("name") == name: return node
    for c in node.get("children", []):
        r = find(c, name)
        if r: return r
b = find(json.load(open(sys.argv[1])), "DotsArt")["bounds"]
x, y, w, h = b["x"], b["y"], b["width"], b["height"]
scale = min(1280 / 540, 1024 / 960)
ox, oy = (1280 - 540 * scale) / 2, (1024 - 960 * scale) / 2
print(int(ox + (x + w / 2) * scale), int(oy + (y + h / 2) * scale))
PY
)
xdotool mousemove --window "$win" "$cx" "$cy" click 1
say "wait 1500"; say "expect view Shell 2"; say "expect view DotsArt 1"; sync
failed && fail "the click in full screen did not open the tile under it"

# Escape in the play view goes back to the chooser, in the chooser home to the menu.
say "reveal level2"; say "tap level2"; say "wait 600"; say "expect view DotsArt 2"; sync
key Escape
say "wait 2500"; say "expect view DotsArt 1"; sync
failed && fail "Escape in the play view did not go back to the chooser"
key Escape
say "wait 600"; say "expect view Shell 1"; sync
failed && fail "Escape in the chooser did not go home"

# A second start on the same storage leaves the first one and its files alone, and exits 0.
sums() { (cd "$work/s" && find . -type f ! -name pintalo.log -exec md5sum {} + | sort); }
before=$(sums)
"$bin" --storage "$work/s" >"$work/second.out" 2>"$work/second.err"
code=$?
[ $code -eq 0 ] || fail "the second start exited $code"
[ -s "$work/second.out" ] && fail "the second start wrote to standard output"
grep -q "already running" "$work/second.err" || fail "the second start did not say why it left"
[ "$(sums)" = "$before" ] || fail "the second start changed the first one's files"
[ "$(xdotool search --name '^Pintalo$' | wc -l)" -eq 1 ] || fail "more than one window"

say "quit"
exec 3>&-
wait $app || fail "the scripted window run failed"

# A window run without a script writes nothing to standard output; a kiosk asks the
# grown-ups' gate at Ctrl+Q and Alt+F4 instead of quitting, and a signal still ends it.
"$bin" --storage "$work/k" --kiosk --log "$work/klog" >"$work/kout" 2>"$work/kerr" &
app=$!
sleep 4
win=$(window)
[ -n "$win" ] || fail "no kiosk window"
geometry=$(xdotool getwindowgeometry "$win" | grep Geometry | awk '{print $2}')
[ "$geometry" = "1280x1024" ] || fail "the kiosk is $geometry, not full screen"
xdotool windowfocus --sync "$win"
key ctrl+q
sleep 0.5
kill -0 $app 2>/dev/null || fail "Ctrl+Q quit the kiosk"
grep -q "prompt gate show" "$work/klog" || fail "Ctrl+Q did not bring up the grown-ups' gate"
key alt+F4
sleep 0.5
kill -0 $app 2>/dev/null || fail "Alt+F4 quit the kiosk"
kill -TERM $app
wait $app
[ -s "$work/kout" ] && fail "the window run wrote to standard output: $(head -3 "$work/kout")"
echo "desktop window: all checks passed"
