#!/usr/bin/env python3
"""Writes the Dots Art content from tools/dots_art/pictures.py:

  assets/DotsArt.xml   the model file: ten circle pictures (level1 ... level10)
  assets/DotsArt.svg   the package: chooser buttons showing each picture, the board, the
                       backgrounds, the palette strip, the circle symbol, victory and overlay

A picture is sampled on a grid of circles: a big circle where a cell and its four
neighbours share a colour, a smaller one at the picture's edges and details, so the
pictures read as bead art with soft outlines.

Run from anywhere: python3 tools/dots_art/generate.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, HERE)
from svgkit import *  # noqa: E401,F403,E402
from chrome import button_tray, completion_overlay  # noqa: E402

OVERLAY_BUTTON = dict(r=86, lip=14, icon_scale=1.5)  # the completion overlay's three buttons
from pictures import PICTURES  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")
BIG, SMALL = 0.96, 0.8    # circle widths as fractions of the pitch
HALF = 500           # the board's background `dummy` spans -HALF ... HALF
PALETTE_BUTTONS = 12
BUTTON_PITCH = 150

# The play view fits the board, whose width is its `dummy` card's, to BOARD_FIT x the screen
# width; that scale is also the victory's overview. At that scale every picture spans
# PICTURE_WIDTH of the screen's width (no less than MIN_PICTURE_WIDTH, no more than
# MAX_PICTURE_WIDTH) and its smallest circle is at least MIN_CIRCLE of it, big enough for a
# child's fingertip.
BOARD_FIT = 1.2
PICTURE_WIDTH = 0.92
MIN_PICTURE_WIDTH, MAX_PICTURE_WIDTH = 0.85, 0.97
MIN_CIRCLE = 0.045
COLUMNS = 15         # circles across a picture: more would make them too small
MAX_HEIGHT = 1.0     # a picture's height at most, in screen widths, so that a tall one can be
                     # zoomed out whole between the title strip and the palette even on a square
                     # screen; a taller one is sampled a little squashed
FINE = 120           # samples per side when measuring a picture's outline


def on_screen(units):
    """A length in board units as a fraction of the screen width at the fitted scale."""
    return units * BOARD_FIT / (2 * HALF)


def colour_text(value):
    # "0x" and the hexadecimal digits with leading zeros left out, as the model file allows
    return "0x%X" % value


def colour_at(shapes, u, v):
    got = None
    for cname, shape in shapes:
        if shape(u, v):
            got = cname
    return got


def outline(shapes):
    """The picture's bounding box on the unit square, (u0, v0, u1, v1)."""
    hits = [((i + 0.5) / FINE, (j + 0.5) / FINE) for j in range(FINE) for i in range(FINE)
            if colour_at(shapes, (i + 0.5) / FINE, (j + 0.5) / FINE)]
    us, vs = [u for u, _ in hits], [v for _, v in hits]
    return min(us), min(vs), max(us), max(vs)


def sample(picture):
    """The picture as circles: its outline cut into COLUMNS columns of square cells (fewer
    rows of taller cells where MAX_HEIGHT asks), a circle per painted cell, as wide on the
    board as PICTURE_WIDTH asks."""
    name, background, colours, shapes = picture()
    u0, v0, u1, v1 = outline(shapes)
    w, h = u1 - u0, v1 - v0
    columns = COLUMNS
    cell = w / columns
    pitch = PICTURE_WIDTH * 2 * HALF / BOARD_FIT / (columns - 1 + SMALL)
    rows = max(1, int(math.ceil(h / cell - 1e-9)))
    rows = min(rows, int((MAX_HEIGHT * 2 * HALF / BOARD_FIT) / pitch + SMALL - 1))
    tall = max(cell, h / rows)
    top = (v0 + v1) / 2 - rows * tall / 2
    cells = {}
    for row in range(rows):
        for col in range(columns):
            got = colour_at(shapes, u0 + (col + 0.5) * cell, top + (row + 0.5) * tall)
            if got:
                cells[(row, col)] = got
    circles = []
    for (row, col), cname in sorted(cells.items()):
        same = all(cells.get((row + dr, col + dc)) == cname for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        x = (col - (columns - 1) / 2) * pitch
        y = (row - (rows - 1) / 2) * pitch
        circles.append((x, y, pitch * (BIG if same else SMALL), cname))
    used = []
    for _, _, _, cname in circles:
        if cname not in used:
            used.append(cname)
    return {"name": name, "background": background, "colours": colours, "circles": circles, "used": used}


def extent(m):
    """The picture's width and height on the board, rim to rim."""
    xs0 = min(x - s / 2 for x, _, s, _ in m["circles"])
    xs1 = max(x + s / 2 for x, _, s, _ in m["circles"])
    ys0 = min(y - s / 2 for _, y, s, _ in m["circles"])
    ys1 = max(y + s / 2 for _, y, s, _ in m["circles"])
    return xs1 - xs0, ys1 - ys0


def check(m):
    """The faults of a picture against the size rules for small hands, one line each."""
    faults = []
    width = on_screen(extent(m)[0])
    if not MIN_PICTURE_WIDTH <= width <= MAX_PICTURE_WIDTH:
        faults.append("%s spans %.3f of the screen width, not %.2f to %.2f"
                      % (m["name"], width, MIN_PICTURE_WIDTH, MAX_PICTURE_WIDTH))
    smallest = on_screen(min(s for _, _, s, _ in m["circles"]))
    if on_screen(extent(m)[1]) > MAX_HEIGHT + 0.01:
        faults.append("%s is %.3f screen widths tall, more than %.2f" % (m["name"], on_screen(extent(m)[1]), MAX_HEIGHT))
    if smallest < MIN_CIRCLE:
        faults.append("%s has circles %.4f of the screen width, less than %.3f" % (m["name"], smallest, MIN_CIRCLE))
    if not 60 <= len(m["circles"]) <= 600:
        faults.append("%s has %d circles, not 60 to 600" % (m["name"], len(m["circles"])))
    if not 4 <= len(m["used"]) <= PALETTE_BUTTONS:
        faults.append("%s uses %d colours; the palette has %d buttons" % (m["name"], len(m["used"]), PALETTE_BUTTONS))
    return faults


def write_model_file(models):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by tools/dots_art/generate.py from pictures.py: edit those, not this. -->",
           "<circles>"]
    for k, m in enumerate(models, 1):
        out.append('  <level%d background="%d" name="%s">' % (k, m["background"], m["name"]))
        for x, y, size, cname in m["circles"]:
            out.append('    <circle xPos="%s" yPos="%s" size="%s" colour="%s"/>'
                       % (f(x), f(y), f(size), colour_text(m["colours"][cname])))
        out.append("  </level%d>" % k)
    out.append("</circles>")
    with open(os.path.join(ASSETS, "DotsArt.xml"), "w") as fh:
        fh.write("\n".join(out) + "\n")


def rgb(value):
    return "#%06X" % value


# ------------------------------------------------------------------ package parts

CARD_W, CARD_H = CHOOSER_CARD_W, 520
CARD_COLOURS = [BERRY, SKY, ORANGE, GRAPE, MINT, LEAF, SUN, BERRY, SKY, ORANGE]


def mini_picture(m, size):
    s = size / max(extent(m))
    return "".join(circle(x * s, y * s, w * s / 2, rgb(m["colours"][c])) for x, y, w, c in m["circles"])


def model_button(k, m):
    face, dark = CARD_COLOURS[(k - 1) % len(CARD_COLOURS)]
    w, h = CARD_W, CARD_H
    x0, y0 = -w / 2, -h / 2
    parts = [
        rect(x0, y0 + 14, w, h, SHADOW, rx=48),
        rect(x0, y0, w, h, WHITE, rx=48),
        rect(x0 + 24, y0 + 24, w - 48, 400, mix(face, "#FFFFFF", 0.82), rx=34),
        g(mini_picture(m, 360), transform="translate(0 %s)" % f(y0 + 224)),
    ]
    by = y0 + h - 50
    parts += [circle(0, by + 5, 34, dark), circle(0, by, 34, face), text(0, by + 15, str(k), 42, WHITE)]
    for i, dx in enumerate((-120, -70, 70, 120)):
        col = MAIN[(k + i) % len(MAIN)]
        parts += [circle(dx, by + 4, 16, col[1]), circle(dx, by, 16, col[0])]
    return symbol("dotsButton%d" % k, parts,
                  comment="Model button %d (%s), %d x %d, reference point at the centre." % (k, m["name"], w, h))


def chooser_sheet(n):
    xs = [CARD_W / 2 + CARD_W / 10, CARD_W / 2 + CARD_W + CARD_W / 5]
    rows = (n + 1) // 2
    # Nearly clear rather than clear: a fully transparent drawing takes no touches, and a
    # swipe that starts between two cards must still scroll the sheet.
    out = [rect(0, 0, 1080, CARD_W / 10 + rows * (CARD_H + CARD_W / 10) + 40, WHITE, fill_opacity="0.01")]
    for i in range(n):
        x = xs[i % 2]
        y = CARD_H / 2 + CARD_W / 10 + (i // 2) * (CARD_H + CARD_W / 10)
        out.append(use("dotsButton%d" % (i + 1), x, y, instance="level%d" % (i + 1)))
    return '<g data-name="buttons" data-views="1">%s</g>' % "".join(out)


BACKGROUNDS = [
    # (paper, pattern) per view: sky, meadow, sea, dusk
    (mix(SKY[0], "#FFFFFF", 0.8), mix(SKY[0], "#FFFFFF", 0.6)),
    (mix(LEAF[0], "#FFFFFF", 0.8), mix(LEAF[0], "#FFFFFF", 0.6)),
    (mix(MINT[0], "#FFFFFF", 0.78), mix(MINT[0], "#FFFFFF", 0.58)),
    (mix(GRAPE[0], "#FFFFFF", 0.8), mix(GRAPE[0], "#FFFFFF", 0.62)),
]


def backgrounds():
    """`bg`: 1080 x 2600 about the screen's centre, one view per background, and `design`, a
    ring of soft dots along the edges that shows while the child plays."""
    views = []
    for i, (paper, pattern) in enumerate(BACKGROUNDS, 1):
        views.append('<g data-views="%d">%s</g>' % (i, rect(-560, -1300, 1120, 2600, paper) +
                                                     dot_pattern(-540, -1280, 1080, 2560, 72, 5, pattern)))
    design = []
    rnd = rng(7)
    for i in range(26):
        side = i % 2
        x = -500 + 1000 * side + (rnd.next() - 0.5) * 60
        y = -1100 + i * 88
        col = MAIN[i % len(MAIN)][0]
        design.append(circle(x, y, 16 + 14 * rnd.next(), mix(col, "#FFFFFF", 0.35), opacity="0.8"))
    views.append('<g data-name="design">%s</g>' % "".join(design))
    return symbol("dotsBackground", views, views=len(BACKGROUNDS),
                  comment="Backgrounds, one per view, with `design`. 1080 x 2600, reference point at the centre.")


def title_strip():
    band = "M-540 0 L540 0 L540 190 Q405 232 270 198 Q135 166 0 200 Q-135 234 -270 198 Q-405 164 -540 196 Z"
    lip = "M-540 0 L540 0 L540 206 Q405 248 270 214 Q135 182 0 216 Q-135 250 -270 214 Q-405 180 -540 212 Z"
    parts = [path(lip, GRAPE[1]), path(band, GRAPE[0]),
             dot_pattern(-520, 20, 1040, 150, 60, 4, mix(GRAPE[0], "#FFFFFF", 0.25)),
             title_lettering(0, 128, "Dots Art", 96, (WHITE, GRAPE[1]), lip=7)]
    for i, (x, y) in enumerate([(-300, 100), (-250, 140), (300, 100), (250, 140)]):
        col = MAIN[i * 2 % len(MAIN)]
        parts += [circle(x, y + 4, 18, col[1]), circle(x, y, 18, col[0])]
    return symbol("titleStrip", parts, comment="Title strip `topLogo`: 1080 x 232, reference point top centre.")


def board():
    """`board`: the picture's ground `dummy`, a soft card where a press pans the board."""
    card = rect(-HALF, -HALF, 2 * HALF, 2 * HALF, WHITE, rx=90, fill_opacity="0.55")
    return '<g data-name="board" data-views="2" transform="translate(540 960)">%s</g>' % (
        '<g data-name="dummy">%s</g>' % card)


def circle_symbol():
    """`dotArtsCircles`: 100 units wide about its centre: the rim, the inner disc `bg`, the
    number `txt1` and the wrong mark `wrong`. Filling tints the whole circle one colour."""
    wrong = g([stroke_path("M-18 -18 L18 18 M18 -18 L-18 18", BERRY[0], 9)], data_name="wrong")
    return symbol("dotArtsCircles", [
        circle(0, 0, 50, PEBBLE),
        '<g data-name="bg">%s</g>' % circle(0, 0, 43, WHITE),
        '<text data-name="txt1" x="0" y="16" font-size="44" font-weight="bold" text-anchor="middle" '
        'fill="%s">1</text>' % INK,
        wrong,
    ], comment="A circle of a picture, 100 x 100 about its centre (code sizes it).")


def palette():
    """`colors`: the palette buttons `color1` ... in a row, each with the disc `bg` that code
    tints and a small number badge, and the selection ring `border`. Reference point top-left."""
    parts = []
    for n in range(1, PALETTE_BUTTONS + 1):
        cx = 80 + (n - 1) * BUTTON_PITCH
        body = [circle(0, 8, 66, SHADOW), circle(0, 0, 66, WHITE),
                '<g data-name="bg">%s</g>' % circle(0, 0, 56, WHITE),
                circle(0, -50, 24, WHITE), text(0, -38, str(n), 30, INK)]
        parts.append(g(body, transform="translate(%d 80)" % cx, data_name="color%d" % n))
    parts.append(g([circle(0, 0, 74, "none", stroke=INK, stroke_width="10"),
                    circle(0, 0, 82, "none", stroke=WHITE, stroke_width="6")],
                   transform="translate(80 80)", data_name="border"))
    return '<g data-name="colors" data-views="2">%s</g>' % "".join(parts)


def colour_strip():
    """`colorbg`: the strip behind the palette, 1100 x 200 about its centre: a mid-tone of the
    activity's colour, so that the white rings show every swatch, a white one too."""
    return ('<g data-name="colorbg" data-views="2" transform="translate(540 1820)">%s</g>'
            % (rect(-550, -100, 1100, 220, GRAPE[1], rx=60) + rect(-550, -88, 1100, 220, mix(GRAPE[0], WHITE, 0.45), rx=60)))


def overlay_symbol():
    return completion_overlay(button_tray(1560, 260, OVERLAY_BUTTON),
                              "Completion overlay, 1080 x 1920 about its centre: `backBtn`, `replayBtn`, `nextBtn`.",
                              name="dotsOverlay")


def victory_symbol():
    views = 30
    kids = []
    rnd = rng(3)
    # bubbles of every colour rise from the bottom and settle along the top and the sides,
    # clear of the picture in the middle and of the overlay's buttons at the bottom
    for i in range(30):
        col = MAIN[i % len(MAIN)]
        if i % 3 == 0:
            x, rest_y = 60 + (i * 97) % 960, 120 + 110 * rnd.next()
        else:
            x = 40 + 60 * rnd.next() if i % 3 == 1 else 980 + 60 * rnd.next()
            rest_y = 300 + (i * 131) % 1150
        start = 2000 - rest_y + 200 * rnd.next()
        r = 14 + 16 * rnd.next()
        kids.append('<g transform="translate(%d %d)" data-keys="1 y=%d s=0.4 a=0; %d y=0 s=1 a=1">%s</g>' % (
            x, int(rest_y), int(start), 10 + i % 16, circle(0, 3, r, col[1]) + circle(0, 0, r, col[0])))
    for i, (x, y, r) in enumerate([(150, 300, 50), (930, 330, 44), (540, 240, 58), (90, 1320, 40), (990, 1380, 48)]):
        v0 = 6 + i * 4
        kids.append('<g transform="translate(%d %d)" data-keys="1 s=0 a=0; %d s=0 a=0; %d s=1.3 a=1 r=12; %d s=1 r=0">%s</g>'
                    % (x, y, v0, v0 + 4, v0 + 7, lip_star(0, 0, r, 7)))
    return symbol("dotsVictory", [g([rect(0, 0, 1080, 1920, WHITE, opacity="0")] + kids,
                                    transform="translate(-540 -960)")], views=views,
                  comment="Victory: coloured dots rise and stars pop, 30 views, rests on the last. "
                          "1080 x 1920, reference point at the centre.")


def lip_star(cx, cy, r, lip=8, colours=SUN):
    pts = star(cx, cy, r, r * 0.48, 5)
    return (poly([(x, y + lip) for x, y in pts], colours[1], stroke=colours[1], stroke_width=f(r * 0.2)) +
            poly(pts, colours[0], stroke=colours[0], stroke_width=f(r * 0.2)))


def write_package(models):
    defs = [circle_symbol(), backgrounds(), title_strip(), overlay_symbol(), victory_symbol()]
    defs += [model_button(k, m) for k, m in enumerate(models, 1)]
    body = [
        "<!-- Root clip: view 1 the chooser, view 2 the play view, view 3 empty (passing through it "
        "rebuilds the play view). -->",
        use("dotsBackground", 540, 960, instance="bg"),
        chooser_sheet(len(models)),
        board(),
        use("dotsVictory", 540, 960, instance="victoryAnimation", data_views="2", data_hidden="true"),
        colour_strip(),
        palette(),
        use("dotsOverlay", 540, 960, instance="overlay", data_views="2", data_hidden="true"),
        use("titleStrip", 540, 0, instance="topLogo"),
    ]
    with open(os.path.join(ASSETS, "DotsArt.svg"), "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=3, title="Dots Art"))


def main():
    models = [sample(p) for p in PICTURES]
    for m in models:
        w, h = extent(m)
        print("%-14s %3d circles, %2d colours, %.3f x %.3f of the screen width, circles from %.4f" % (
            m["name"], len(m["circles"]), len(m["used"]), on_screen(w), on_screen(h),
            on_screen(min(s for _, _, s, _ in m["circles"]))))
    faults = [fault for m in models for fault in check(m)]
    if faults:
        sys.exit("\n".join(faults))
    write_model_file(models)
    write_package(models)


if __name__ == "__main__":
    main()
