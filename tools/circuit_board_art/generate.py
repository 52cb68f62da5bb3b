#!/usr/bin/env python3
"""Writes the Circuit Board Art content: assets/CircuitBoardArt.xml, the figure file (by
figure_file.py, from figures.py), then assets/CircuitBoardArt.svg, the package.

Root view 1 is the chooser (`bg`, `topLogo`, the sheet `buttons` with `level1` ... `level5`,
each with its `thumb` and `rewardBtn`), root view 2 the play view (`bg`, the board `grid`
with its own `bg`, `topLogo`, `victoryAnimation`, `starAnim`, `overlay` with `backBtn`,
`replayBtn` and `nextBtn`, and the tutorial `onBoarding` with `prev`, `next1` and, on its
page 3, `tut` holding `okStart`). The code makes `cDot`, the pad marker with its `hitobj`.

The thumbnails are drawn from the figure file, which is written first.
Run from anywhere: python3 tools/circuit_board_art/generate.py
"""
import math
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from svgkit import *  # noqa: E401,F403,E402
import chrome  # noqa: E402
import figure_file  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")
OUT = os.path.join(ASSETS, "CircuitBoardArt.svg")
FIGURE_FILE = os.path.join(ASSETS, "CircuitBoardArt.xml")

# The board: a dark green circuit board, copper pads, tracks that glow when traced.
BOARD_W, BOARD_H, BOARD_LIP = 400, 480, 12
PCB = ("#1D6B47", "#114A30")
PCB_SILK = "#2C8A5E"
PCB_HOLE = "#0C3522"
COPPER = ("#F2A541", "#B8701F")
GLOW = "#50FDBD"        # the line the child draws (the code draws it in this colour)
TRACK = "#00B672"       # the track guides (ditto)
PASTEL = mix(LEAF[0], WHITE, 0.80)
PASTEL_DARK = mix(LEAF[0], WHITE, 0.64)
GLOVE = (WHITE, SHADOW)

BTN_W, BTN_H, BTN_LIP = 470, 506, 14     # model buttons: 470 x 520 with the lip
BTN_COLOURS = [BERRY, ORANGE, SKY, GRAPE, MINT]
LOGO_H = HEADER_H + 14


# ------------------------------------------------------------------ figures

def read_figures():
    """The models of the figure file as lists of parts (traceable parts only)."""
    root = ET.parse(FIGURE_FILE).getroot()
    models = []
    for dots in root.findall("dots"):
        parts = []
        for i in range(1, len(list(dots)) + 1):
            el = dots.find("part%d" % i)
            if el is None:
                continue
            pts = [(float(d.get("xPos")), float(d.get("yPos"))) for d in el.findall("dot")]
            if len(pts) >= 2:
                parts.append(pts)
        models.append((dots.get("name"), parts))
    return models


def poly_d(points):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)


# ------------------------------------------------------------------ the board

def mounting_hole(x, y, r=11):
    return circle(x, y, r, "none", stroke=mix(PCB[0], WHITE, 0.35), stroke_width=5) + circle(x, y, r - 5, PCB_HOLE)


def board(w=BOARD_W, h=BOARD_H, lip=BOARD_LIP, rx=26, detail=True):
    """The circuit board centred on the origin: lip, face, silk border, dot grid, holes."""
    out = [rect(-w / 2, -h / 2 + lip, w, h, PCB[1], rx=rx),
           rect(-w / 2, -h / 2, w, h, PCB[0], rx=rx)]
    if detail:
        out.append(rect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, "none", rx=rx - 12,
                        stroke=PCB_SILK, stroke_width=2.5))
        step = 40
        for gx in range(int(-w / 2 + step), int(w / 2), step):
            for gy in range(int(-h / 2 + step), int(h / 2), step):
                if abs(gx) > w / 2 - 30 and abs(gy) > h / 2 - 30:
                    continue
                out.append(circle(gx, gy, 2, PCB_SILK))
        for sx in (-1, 1):
            for sy in (-1, 1):
                out.append(mounting_hole(sx * (w / 2 - 30), sy * (h / 2 - 30)))
    return "".join(out)


def pad(x, y, r=10, colour=COPPER[0], hole=PCB_HOLE):
    """A copper pad with its drill hole; a glowing pad (as the board shows them) is solid."""
    if colour == GLOW:
        return circle(x, y, r, colour)
    return circle(x, y, r, colour) + circle(x, y, r * 0.42, hole)


def traced_figure(parts, glow_w=6, track_w=3, pad_r=10):
    """A finished figure: tracks, glowing lines over them, pads at the ends of each part."""
    out = []
    for p in parts:
        out.append(stroke_path(poly_d(p), TRACK, glow_w + 6, opacity="0.55"))
    for p in parts:
        out.append(stroke_path(poly_d(p), GLOW, glow_w))
    for p in parts:
        for (x, y) in (p[0], p[-1]):
            out.append(pad(x, y, pad_r))
    return "".join(out)


# ------------------------------------------------------------------ the chooser

def lock_icon():
    return "".join([
        path(arc_d(0, -6, 20, 180, 360), stroke=WHITE, stroke_width="9", stroke_linecap="round"),
        rect(-27, -8, 54, 42, WHITE, rx=10),
        circle(0, 10, 6, SUN[1]),
    ])


def model_button(index, name, parts):
    face, dark = BTN_COLOURS[index % len(BTN_COLOURS)]
    w, h = BTN_W, BTN_H
    x0, y0 = -w / 2, -h / 2
    scale = 0.9
    thumb = g([board(), traced_figure(parts)],
              transform="translate(0 %s) scale(%s)" % (f(-4), f(scale)), data_name="thumb")
    card = "".join([
        rect(x0, y0 + BTN_LIP, w, h, dark, rx=48),
        rect(x0, y0, w, h, face, rx=48),
        rect(x0 + 14, y0 + 12, w - 28, h - 24, "none", rx=38, stroke=WHITE, stroke_width=4, stroke_opacity="0.5"),
    ])
    lock = g(round_button(SUN, lock_icon(), r=46), transform="translate(%s %s)" % (f(w / 2 - 58), f(-h / 2 + 58)),
             data_name="rewardBtn")
    return g([card, thumb, lock], data_name="level%d" % (index + 1))


def chooser_layout(n, w=BTN_W, h=BTN_H + BTN_LIP):
    """Where the frame lays the buttons out: two columns, as the chooser code does."""
    out = []
    for i in range(n):
        x = w / 2 + w / 10 if i % 2 == 0 else w / 2 + w + w / 5
        y = h / 2 + w / 10 if i < 2 else out[i - 2][1] + h + w / 10
        out.append((x, y))
    return out


def trace_pattern(seed, x0, y0, w, h, colour, n, width=5, pad_r=8, avoid=None):
    """Quiet circuit traces for backgrounds: bent polylines ending in small round pads."""
    r = rng(seed)
    out = []
    for _ in range(n):
        m = pad_r + width
        x = x0 + m + (w - 2 * m) * r.next()
        y = y0 + m + (h - 2 * m) * r.next()
        if avoid and avoid[0] < x < avoid[2] and avoid[1] < y < avoid[3]:
            continue
        pts = [(x, y)]
        d = int(r.next() * 4)
        for _k in range(2 + int(r.next() * 2)):
            length = 60 + 90 * r.next()
            ang = math.radians(d * 90 + (45 if r.next() < 0.4 else 0))
            # keep inside the area, so the drawing's bounds stay the area's
            m = pad_r + width
            x = min(max(x + length * math.cos(ang), x0 + m), x0 + w - m)
            y = min(max(y + length * math.sin(ang), y0 + m), y0 + h - m)
            if (x, y) != pts[-1]:
                pts.append((x, y))
        if len(pts) < 2:
            continue
        out.append(stroke_path(poly_d(pts), colour, width))
        for (px, py) in (pts[0], pts[-1]):
            out.append(circle(px, py, pad_r, colour))
            out.append(circle(px, py, pad_r * 0.4, PASTEL))
    return "".join(out)


def chooser_sheet(models):
    n = len(models)
    pos = chooser_layout(n)
    height = pos[-1][1] + (BTN_H + BTN_LIP) / 2 + BTN_W / 10 + 40
    backing = rect(0, 0, 1080, height, PASTEL) + trace_pattern(5, 0, 0, 1080, height, PASTEL_DARK, 34)
    # a little chip in the free cell beside the last button, so the sheet ends finished
    last = pos[-1]
    chip = ""
    if n % 2 == 1:
        cx, cy = pos[1][0], last[1]
        chip = g([
            stroke_path("M-150 -60 L-60 -60 M-150 0 L-60 0 M-150 60 L-60 60 M60 -60 L150 -60 "
                        "M60 0 L150 0 M60 60 L150 60", COPPER[1], 14),
            stroke_path("M-150 -60 L-60 -60 M-150 0 L-60 0 M-150 60 L-60 60 M60 -60 L150 -60 "
                        "M60 0 L150 0 M60 60 L150 60", COPPER[0], 9),
            rect(-95, -105 + 14, 190, 210, "#26304A", rx=26),
            rect(-95, -105, 190, 210, "#3A4566", rx=26),
            circle(-55, -65, 12, "#26304A"),
            path(rounded_poly_path(star(20, 20, 44, 20), 5), SUN[0]),
            circle(-170, -60, 14, GLOW), circle(-170, 0, 14, GLOW), circle(-170, 60, 14, GLOW),
            circle(170, -60, 14, GLOW), circle(170, 0, 14, GLOW), circle(170, 60, 14, GLOW),
        ], transform="translate(%s %s)" % (f(cx), f(cy)), data_input="false")
    # each button stands where the chooser lays it out, so the package looks as the app does
    buttons = []
    for i, (name, parts) in enumerate(models):
        b = model_button(i, name, parts)
        b = b.replace('<g data-name="level%d"' % (i + 1),
                      '<g transform="translate(%s %s)" data-name="level%d"' % (f(pos[i][0]), f(pos[i][1]), i + 1), 1)
        buttons.append(b)
    # drawn just under the title strip, where the chooser shows it
    return g([backing, chip] + buttons, data_name="buttons", data_views="1", transform="translate(0 %d)" % (LOGO_H + 14))


# ------------------------------------------------------------------ title, backgrounds

def top_logo():
    W = 540
    deco = []
    # traces running in from both sides towards the name plate, under the chrome buttons
    for sx in (-1, 1):
        for k, yy in enumerate((40, 76, 112)):
            x_out = sx * (W + 10)
            x_in = sx * (HEADER_PILL_W / 2 + 26 + 8 * k)
            bend = sx * (HEADER_PILL_W / 2 + 90 + 24 * k)
            y_in = HEADER_PILL_Y + HEADER_PILL_H / 2 + (yy - 76) * 0.45
            d = "M%s %s L%s %s L%s %s" % (f(x_out), f(yy), f(bend), f(yy), f(x_in), f(y_in))
            deco.append(stroke_path(d, TRACK, 8))
            deco.append(stroke_path(d, GLOW, 3, opacity="0.8"))
            deco.append(pad(x_in, y_in, 10))
    for k in range(9):
        x = -500 + k * 125
        deco.append(circle(x, 12, 3, PCB_SILK))
    return g(header_strip("Circuit Board Art", PCB, size=48, decoration="".join(deco)),
             data_name="topLogo", transform="translate(540 0)")


def backdrop(view, seed, with_traces):
    w, h = 1080, 2600
    parts = [rect(-w / 2, -h / 2, w, h, PASTEL)]
    r = rng(seed)
    for gy in range(-h // 2 + 30, h // 2, 60):
        for gx in range(-w // 2 + 30, w // 2, 60):
            if r.next() < 0.5:
                parts.append(circle(gx, gy, 4, PASTEL_DARK))
    if with_traces:
        parts.append(trace_pattern(seed + 1, -w / 2, -h / 2, w, h, PASTEL_DARK, 60, width=6, pad_r=10,
                                   avoid=(-230, -300, 230, 300)))
    return g(parts, data_name="bg", data_views=str(view), transform="translate(540 960)")


def grid():
    return g([g(board(), data_name="bg")], data_name="grid", data_views="2", transform="translate(540 960)")


# ------------------------------------------------------------------ the pad marker

def c_dot():
    # A round solder pad, 20 x 20 units, centred. The code tints it solid, so only its
    # outline counts on the board; the copper shades show wherever it is left untinted.
    pad_art = circle(0, 0, 10, COPPER[1]) + circle(0, -1, 9, COPPER[0]) + circle(0, -1, 4, COPPER[1])
    return symbol("cDot", [g(pad_art, data_name="hitobj")],
                  comment="Pad marker, 20 x 20 units, reference point at its centre; `hitobj` is the "
                          "target a traced line must reach.")


# ------------------------------------------------------------------ overlay

def overlay():
    parts = [rect(-1000, -960, 2000, 1920, INK, opacity="0.18")]
    cy = 770
    w, h = 780, 260
    parts.append(rect(-w / 2, cy - h / 2 + 16, w, h, SHADOW, rx=80))
    parts.append(rect(-w / 2, cy - h / 2, w, h, WHITE, rx=80))
    parts.append(chrome.big_button("backBtn", SKY, chrome.back_icon(), -240, cy - 6))
    parts.append(chrome.big_button("replayBtn", ORANGE, chrome.replay_icon(), 0, cy - 6))
    parts.append(chrome.big_button("nextBtn", LEAF, chrome.next_icon(), 240, cy - 6))
    return g(parts, data_name="overlay", data_views="2", data_hidden="true", transform="translate(540 960)")


# ------------------------------------------------------------------ celebration

def sparkle(r, colour):
    k = r * 0.28
    return path("M0 %s Q%s %s %s 0 Q%s %s 0 %s Q%s %s %s 0 Q%s %s 0 %s Z" % (
        f(-r), f(k), f(-k), f(r), f(k), f(k), f(r), f(-k), f(k), f(-r), f(-k), f(-k), f(-r)), colour)


def big_star(x, y, r, start, comment_tilt=8):
    face, dark = SUN
    body = (path(rounded_poly_path(star(0, 10, r, r * 0.5), r * 0.12), dark) +
            path(rounded_poly_path(star(0, 0, r, r * 0.5), r * 0.12), face) +
            path(arc_d(0, 0, r * 0.42, 200, 260), stroke=WHITE, stroke_width=f(r * 0.1),
                 stroke_linecap="round", stroke_opacity="0.5"))
    keys = "%d s=0 a=0 r=-%d; %d s=1.25 a=1 r=%d; %d s=1 r=0" % (start, comment_tilt, start + 5, comment_tilt // 2,
                                                                 start + 9)
    return g(body, transform="translate(%s %s)" % (f(x), f(y)), data_keys=keys)


def burst(cx, cy, start, colour, n=8, reach=150, seed=0):
    out = []
    r = rng(seed)
    for k in range(n):
        a = 2 * math.pi * k / n + r.next() * 0.4
        dx, dy = reach * math.cos(a), reach * math.sin(a)
        shape = sparkle(16, colour) if k % 2 == 0 else circle(0, 0, 10, colour)
        keys = "%d s=0 a=0; %d x=%s y=%s s=1.2 a=1; %d x=%s y=%s s=0.3 a=0" % (
            start, start + 5, f(dx * 0.6), f(dy * 0.6), start + 14, f(dx), f(dy))
        out.append(g(shape, transform="translate(%s %s)" % (f(cx), f(cy)), data_keys=keys))
    # the flash at the burst's centre
    out.append(g(circle(0, 0, 40, GLOW, opacity="0.7"), transform="translate(%s %s)" % (f(cx), f(cy)),
                 data_keys="%d s=0 a=0; %d s=1 a=1; %d s=1.6 a=0" % (start, start + 3, start + 9)))
    return out


def victory_animation():
    views = 40
    parts = [rect(-540, -960, 1080, 1920, WHITE, opacity="0")]   # the fitted frame
    spots = [(-380, -520, 1, BERRY[0]), (380, -480, 4, SUN[0]), (-400, 420, 8, SKY[0]),
             (390, 460, 11, GRAPE[0]), (0, -600, 14, GLOW), (-300, 0, 17, ORANGE[0]), (320, 40, 20, GLOW)]
    for i, (x, y, s, c) in enumerate(spots):
        parts += burst(x, y, s, c, seed=i + 3)
    # three stars between the title and the board, the middle one a little higher and bigger
    parts.append(big_star(-170, -680, 62, 18))
    parts.append(big_star(0, -700, 78, 22))
    parts.append(big_star(170, -680, 62, 26))
    # sparkles that stay beside the stars
    for (x, y, s, c, st) in ((-280, -730, 22, WHITE, 30), (285, -640, 18, WHITE, 32), (90, -790, 14, GLOW, 34)):
        parts.append(g(sparkle(s, c), transform="translate(%s %s)" % (f(x), f(y)),
                       data_keys="%d s=0 a=0; %d s=1.3 a=1; %d s=1" % (st, st + 4, st + 6)))
    return parts, views


def victory_symbol():
    parts, views = victory_animation()
    return symbol("victoryBurst", parts, views=views,
                  comment="Victory: bursts of sparks, then three stars pop in; rests on its last view. "
                          "1080 x 1920 frame, reference point at the centre.")


def star_anim_symbol():
    parts = [rect(-540, -960, 1080, 1920, WHITE, opacity="0")]
    for k in range(6):
        a = 2 * math.pi * k / 6
        parts.append(g(sparkle(30, SUN[0]), transform="translate(%s %s)" % (f(200 * math.cos(a)), f(200 * math.sin(a))),
                       data_keys="1 s=0 a=0; 6 s=1.2 a=1; 12 s=0 a=0"))
    return symbol("starBurst", parts, views=12, comment="Spare star burst (not shown by this activity).")


# ------------------------------------------------------------------ tutorial

def glove(scale=1.0):
    return tutorial_hand(scale)


def mini_board(w, h, content):
    return g([board(w, h, lip=14, rx=36), content])


def page_dots(active):
    out = []
    for k in range(3):
        c = LEAF[0] if k + 1 == active else PEBBLE
        out.append(circle(-40 + 40 * k, 0, 12 if k + 1 == active else 9, c))
    return g(out, transform="translate(0 290)")


def tap_hint():
    """Page 1: a glowing pad pulses and the glove presses it."""
    glow_pad = g(circle(0, 0, 26, GLOW), transform="translate(-170 60)",
                 data_keys="1 s=1; 12 s=1.6; 24 s=1")
    ring = g(circle(0, 0, 34, "none", stroke=GLOW, stroke_width=6), transform="translate(-170 60)",
             data_keys="1 s=0.8 a=0; 8 s=1 a=0; 14 s=1.3 a=0.9; 22 s=2 a=0; 24 s=2 a=0")
    hand = g(glove(1.1), transform="translate(-170 60)",
             data_keys="1 x=70 y=90; 9 x=0 y=10; 14 x=0 y=0; 20 x=40 y=60; 24 x=70 y=90")
    track = stroke_path("M-170 60 L-170 -120 L170 -120 L170 60", TRACK, 8)
    other = pad(170, 60, 24, GLOW)
    return symbol("tapHint", [track, other, glow_pad, ring, hand], views=24, autoplay=True, loop=True,
                  comment="Tutorial page 1: press the glowing pad.")


def drag_hint():
    """Page 2: the glove draws the glowing line along a track from pad to pad."""
    track = stroke_path("M-170 100 L-170 -100 L170 -100", TRACK, 8)
    line1 = g(stroke_path("M0 0 L0 -200", GLOW, 14), transform="translate(-170 100)",
              data_keys="1 sy=0.01 a=1; 14 sy=1; 40 sy=1 a=1; 44 a=0; 48 a=0")
    line2 = g(stroke_path("M0 0 L340 0", GLOW, 14), transform="translate(-170 -100)",
              data_keys="1 sx=0.01 a=0; 14 sx=0.01 a=0; 15 a=1; 30 sx=1; 40 sx=1 a=1; 44 a=0; 48 a=0")
    pads = pad(-170, 100, 24, GLOW) + pad(-170, -100, 24, GLOW) + pad(170, -100, 24, GLOW)
    hand = g(glove(1.1), transform="translate(-170 100)",
             data_keys="1 x=0 y=0; 14 x=0 y=-200; 30 x=340 y=-200; 40 x=340 y=-200; 44 x=200 y=-40 a=0; "
                       "46 x=0 y=0 a=0; 48 x=0 y=0 a=1")
    return symbol("dragHint", [track, line1, line2, pads, hand], views=48, autoplay=True, loop=True,
                  comment="Tutorial page 2: keep the finger down and follow the track from pad to pad.")


def ok_start():
    body = chrome.big_button("face", LEAF, chrome.tick(), 0, 0, r=90)
    return symbol("okStartButton", [g(body, data_keys="1 s=0 a=0; 6 s=1.2 a=1 r=6; 10 s=1 r=0")], views=10,
                  comment="The start button of the tutorial's last page: pops in over 10 views.")


def tut():
    """Page 3: a little rocket lights up track by track, sparkles, then the start button."""
    rocket = [[(0, -170), (60, -90), (60, 90), (-60, 90), (-60, -90), (0, -170)],
              [(-60, 30), (-120, 100), (-120, 150), (-60, 90)],
              [(60, 30), (120, 100), (120, 150), (60, 90)]]
    out = []
    for p in rocket:
        out.append(stroke_path(poly_d(p), TRACK, 8))
    start = 1
    for p in rocket:
        for a, b in zip(p, p[1:]):
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
            seg = g(stroke_path("M0 0 L%s 0" % f(length), GLOW, 12),
                    transform="translate(%s %s) rotate(%s)" % (f(a[0]), f(a[1]), f(ang)),
                    data_keys="1 sx=0.01 a=0; %d sx=0.01 a=0; %d a=1; %d sx=1 a=1" % (start, start + 1, start + 3))
            out.append(seg)
            start += 2
    for p in rocket:
        for (x, y) in (p[0], p[-1]):
            out.append(pad(x, y, 16, GLOW))
    for k, (x, y) in enumerate(((-170, -140), (170, -60), (-150, 160))):
        out.append(g(sparkle(26, SUN[0]), transform="translate(%d %d)" % (x, y),
                     data_keys="1 s=0 a=0; %d s=0 a=0; %d s=1.3 a=1; %d s=1" % (start + k * 2, start + k * 2 + 4,
                                                                               start + k * 2 + 6)))
    views = start + 10
    out.append(use("okStartButton", 0, 590, instance="okStart"))
    return symbol("tutRocket", out, views=views,
                  comment="Tutorial page 3: the finished picture lights up; holds the start button `okStart`.")


def on_boarding():
    parts = [rect(-540, -1300, 1080, 2600, INK, opacity="0.55", data_name="dim")]
    w, h = 880, 1200
    cy = -20
    parts.append(rect(-w / 2, cy - h / 2 + 20, w, h, SHADOW, rx=80))
    parts.append(rect(-w / 2, cy - h / 2, w, h, WHITE, rx=80))
    bw, bh = 720, 760
    board_at = "translate(0 %s)" % f(cy - 150)
    parts.append(g(mini_board(bw, bh, ""), transform=board_at))
    for view, hint in ((1, "tapHint"), (2, "dragHint")):
        parts.append(g([use(hint)], transform=board_at, data_views=str(view)))
        parts.append(g(page_dots(view), data_views=str(view)))
    parts.append(g([use("tutRocket", instance="tut")], transform=board_at, data_views="3"))
    parts.append(g(page_dots(3), data_views="3"))
    parts.append(chrome.big_button("prev", SKY, chrome.back_icon(), -290, 420, r=64))
    parts.append(chrome.big_button("next1", LEAF, chrome.next_icon(), 290, 420, r=64))
    return parts


# ------------------------------------------------------------------ document

def main():
    figure_file.main()
    models = read_figures()
    vic = victory_symbol()
    defs = [c_dot(), vic, star_anim_symbol(), tap_hint(), drag_hint(), ok_start(), tut()]
    defs.append(symbol("onBoardingPages", on_boarding(), views=3,
                       comment="The three tutorial pages; `prev` and `next1` stay on every page."))
    body = [
        backdrop(1, 11, False),
        backdrop(2, 23, True),
        chooser_sheet(models),
        grid(),
        top_logo(),
        use("victoryBurst", 540, 960, instance="victoryAnimation", data_views="2", data_hidden="true"),
        use("starBurst", 540, 960, instance="starAnim", data_views="2", data_hidden="true"),
        overlay(),
        use("onBoardingPages", 540, 960, instance="onBoarding", data_views="2", data_hidden="true"),
    ]
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=2, title="Circuit Board Art"))
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
