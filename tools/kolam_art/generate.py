#!/usr/bin/env python3
"""Writes the Kolam Art content: assets/KolamArt.xml, the model file (by kolams.py), then
assets/KolamArt.svg, the package, following docs/assets.md and docs/art.md; the chooser
buttons show their own kolams, drawn from the model file.

Root view 1: the chooser (`bg`, sheet `buttons` with `level1` ... `level20`, each with its
lock icon `rewardBtn`); view 2: play (`bg`, the floor; `grid` with its frame `bg`;
`starAnim`; `overlay` with `backBtn`, `replayBtn`, `nextBtn`). `topLogo` is in both.
Symbol made by code: `Kdots`, one dot of the lattice.

The kolams are drawn as kolams are: white lines on a red-oxide doorstep floor. The lattice's
dots and strokes are made in code above the floor and below the frame, so the frame is
see-through inside.

Run from anywhere: python3 tools/kolam_art/generate.py
"""
import math
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, HERE)
from svgkit import *  # noqa: E401,F403,E402
from chrome import button_tray, completion_overlay, lip_star, sparkle, tick, victory_ribbon  # noqa: E402

OVERLAY_BUTTON = dict(r=86, lip=14, icon_scale=1.5)  # the completion overlay's buttons and the ok face
from lattice import Lattice  # noqa: E402
import kolams  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets", "KolamArt.svg")
MODEL_FILE = os.path.join(ROOT, "assets", "KolamArt.xml")

# The doorstep floor: red oxide, the traditional ground of a white kolam; both the white
# start mark and the black target mark stand out on it.
FLOOR = ("#C04C3F", "#9E3A30")
FLOOR_DOT = "#B54436"
CARD_COLOURS = [BERRY, ORANGE, SUN, LEAF, SKY, GRAPE, MINT]

BOARD_HALF = 305       # the frame's outer half width, in grid units
FRAME_INNER = 280      # where the see-through inside begins
LATTICE_HALF = 250     # the lattice spans -250 .. 250


def read_models():
    root = ET.parse(MODEL_FILE).getroot()
    out = []
    for m in root.findall("model"):
        size = int(m.get("size"))
        lat = Lattice(size, m.get("type") == "true")
        parts = []
        for part in m.findall("part"):
            dots = [tuple(int(v) for v in d.text.split(",")) for d in part.findall("dots")]
            parts.append(dots)
        out.append((lat, parts))
    return out


def kolam_drawing(lat, parts, half, dot_r=None, line_w=None, colour=WHITE, dot_opacity="0.55"):
    """A kolam drawn about the origin, its lattice spanning -half .. half."""
    p = 2.0 * half / (lat.size - 1)

    def at(d):
        x, y = lat.xy(d)
        return x * p, y * p

    dot_r = dot_r if dot_r is not None else max(1.6, p * 0.16)
    line_w = line_w if line_w is not None else max(3.0, p * 0.22)
    out = []
    dots = []
    for r in range(lat.size):
        for c in range(lat.size):
            x, y = at((r, c))
            dots.append("M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0" % (
                f(x - dot_r), f(y), f(dot_r), f(dot_r), f(2 * dot_r), f(dot_r), f(dot_r), f(-2 * dot_r)))
    out.append(path("".join(dots), colour, opacity=dot_opacity))
    d = ""
    for part in parts:
        d += "".join(("M" if k == 0 else "L") + "%s %s" % tuple(f(v) for v in at(q)) for k, q in enumerate(part))
    out.append(stroke_path(d, colour, line_w))
    return "".join(out)


def marigold(cx, cy, r, colours=ORANGE):
    """A round marigold: a ring of soft petals, a darker heart."""
    face, dark = colours
    out = [circle(cx, cy + r * 0.12, r, dark)]
    for i in range(10):
        a = 2 * math.pi * i / 10
        out.append(circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.42, face))
    out.append(circle(cx, cy, r * 0.45, SUN[0]))
    out.append(circle(cx, cy, r * 0.22, dark))
    return "".join(out)


def diya(cx, cy, s=1.0):
    """A little clay lamp with its flame."""
    def P(x, y):
        return "%s %s" % (f(cx + x * s), f(cy + y * s))
    bowl_lip = "M%s Q%s %s Q%s %s Z" % (P(-60, 4), P(-40, 50), P(0, 50), P(40, 50), P(60, 4))
    bowl = "M%s Q%s %s Q%s %s Z" % (P(-60, -4), P(-40, 42), P(0, 42), P(40, 42), P(60, -4))
    flame = "M%s C%s %s %s C%s %s %s Z" % (P(0, -80), P(26, -44), P(18, -10), P(0, -10), P(-18, -10),
                                             P(-26, -44), P(0, -80))
    inner = "M%s C%s %s %s C%s %s %s Z" % (P(0, -56), P(12, -36), P(8, -18), P(0, -18), P(-8, -18),
                                             P(-12, -36), P(0, -56))
    return "".join([
        path(bowl_lip, ORANGE[1]), path(bowl, ORANGE[0]),
        ellipse(cx, cy - 4 * s, 60 * s, 10 * s, mix(ORANGE[0], "#FFFFFF", 0.35)),
        path(flame, SUN[0]), path(inner, WHITE),
    ])


# ---------------------------------------------------------------- backgrounds


def chooser_background():
    """Cream paper with a faint pattern, 1080 x 2600 about the screen's centre."""
    return [rect(-40, -340, 1160, 2600, CREAM),
            dot_pattern(-20, -320, 1120, 2560, 64, 5, MIST, row_gap=1, path_a_row=True)]


def garland(n=9):
    """A string of marigolds with mango leaves between them, hung across the top of the
    floor. Its ends are high, where a 3:4 screen's title strip hides them, and its middle
    comes down to y 430, clear of the board's frame (y 479 on every screen of 9:21 to 3:4):
    on a phone it hangs free under the strip, on a tablet it hangs from it."""
    def y_at(t):
        return 330 + 400 * t * (1 - t)
    out = [stroke_path("M-20 330 Q540 530 1100 330", LEAF[1], 6)]
    for i in range(n):
        t = (i + 0.5) / n
        x = -20 + 1120 * t
        yy = y_at(t)
        if i % 2:
            leaf = "M%s %s q-16 20 0 42 q16 -22 0 -42Z" % (f(x), f(yy))
            out.append(path(leaf, LEAF[0]))
            out.append(stroke_path("M%s %s v34" % (f(x), f(yy + 4)), LEAF[1], 3))
        else:
            out.append(marigold(x, yy, 22, ORANGE if i % 4 == 0 else SUN))
    return "".join(out)


# Where the floor shows round the board, in the floor's units (1080 wide, the screen's centre
# at y 960): the board's frame spans 474 .. 1446 on every screen (0.9 of the width, centred),
# a 3:4 screen moves it down to 571 .. 1533 (clear of the reset button) and ends at 1673.
LAMPS_Y = 1665


def play_background():
    """The doorstep floor, 1080 x 2600 about the screen's centre: red oxide with a soft
    pattern, a garland above the kolam and lamps below it, both shown on every screen from
    9:21 to 3:4 (a square one has no floor left round the board)."""
    parts = [rect(-40, -340, 1160, 2600, FLOOR[0]),
             dot_pattern(-20, -320, 1120, 2560, 60, 4, FLOOR_DOT, row_gap=1, path_a_row=True)]
    parts.append(garland())
    for x in [150, 400, 680, 930]:
        parts.append(diya(x, LAMPS_Y, 0.82))
    for x, y, r in [(275, 1625, 15), (805, 1630, 15), (540, 1685, 12),
                    (120, 1790, 18), (960, 1820, 16), (420, 1900, 12), (700, 1960, 14), (260, 2080, 12),
                    (860, 2100, 14)]:
        parts.append(sparkle(x, y, r, SUN[0]))
    return parts


def title_strip():
    """`topLogo`: the family's strip in Berry, its band sprinkled with the dots a kolam is
    drawn round."""
    dots = dot_pattern(-520, 18, 1040, 120, 60, 4, mix(BERRY[0], "#FFFFFF", 0.22), row_gap=1, path_a_row=True)
    return [header_strip("Kolam Art", BERRY, decoration=dots)]


# ---------------------------------------------------------------- chooser

CARD_W, CARD_H = CHOOSER_CARD_W, 520


def lock_icon(x0, y0):
    return ('<g data-name="rewardBtn">%s</g>' % "".join([
        circle(x0 + 52, y0 + 54, 46, BERRY[1]), circle(x0 + 52, y0 + 46, 46, BERRY[0]),
        rect(x0 + 30, y0 + 42, 44, 34, WHITE, rx=8),
        path("M%s %s v-10 a14 14 0 0 1 28 0 v10" % (f(x0 + 38), f(y0 + 44)), stroke=WHITE, stroke_width="8"),
        circle(x0 + 52, y0 + 58, 5, BERRY[1])]))


def model_button(k, lat, parts):
    colours = CARD_COLOURS[(k - 1) % len(CARD_COLOURS)]
    face, dark = colours
    w, h = CARD_W, CARD_H
    x0, y0 = -w / 2, -h / 2
    panel = (x0 + 24, y0 + 24, w - 48, 396)
    card = [
        rect(x0, y0 + 14, w, h, SHADOW, rx=48),
        rect(x0, y0, w, h, WHITE, rx=48),
        rect(panel[0], panel[1] + 6, panel[2], panel[3], FLOOR[1], rx=34),
        rect(*panel, FLOOR[0], rx=34),
    ]
    cx, cy = 0, panel[1] + panel[3] / 2
    half = 160 if not lat.staggered else 152
    pic = g(kolam_drawing(lat, parts, half, dot_opacity="0.5"), transform="translate(%s %s)" % (f(cx), f(cy)))
    by = y0 + h - 56
    num = [circle(0, by + 6, 40, dark), circle(0, by, 40, face), text(0, by + 17, str(k), 46, WHITE)]
    dots = [circle(-120 + 240 * i / 4.0, by, 7, face) for i in range(5) if i != 2]
    return symbol("modelButton%d" % k, card + [pic] + num + dots + [lock_icon(x0, y0)],
                  comment="Model button %d: a %s lattice of %d; %d x %d, reference point at the centre." % (
                      k, "staggered" if lat.staggered else "square", lat.size, w, h))


def chooser_sheet(n):
    xs = [CARD_W / 2 + CARD_W / 10, CARD_W / 2 + CARD_W + CARD_W / 5]
    rows = (n + 1) // 2
    height = CARD_H / 2 + CARD_W / 10 + rows * (CARD_H + CARD_W / 10) + 80
    # Gives the sheet its 1080 width, and something to touch between the cards, so that a
    # swipe that starts there scrolls (a fully transparent drawing takes no touches).
    out = [rect(0, 0, 1080, height, WHITE, opacity="0.01")]
    for i in range(n):
        x = xs[i % 2]
        y = CARD_H / 2 + CARD_W / 10 + (i // 2) * (CARD_H + CARD_W / 10)
        out.append(use("modelButton%d" % (i + 1), x, y, instance="level%d" % (i + 1)))
    return '<g data-name="buttons" data-views="1">%s</g>' % "".join(out)


# ---------------------------------------------------------------- board


def board_symbol():
    """The grid's frame: a painted border of coloured dots and petals, see-through inside
    (strokes are drawn under it)."""
    o, i = BOARD_HALF, FRAME_INNER
    ring = "M%s %s H%s V%s H%s Z M%s %s V%s H%s V%s Z" % (
        f(-o), f(-o), f(o), f(o), f(-o), f(-i), f(-i), f(i), f(i), f(-i))
    parts = [path(ring, WHITE, fill_rule="evenodd", opacity="0.92")]
    mid = (o + i) / 2.0
    n = 13
    colours = [BERRY[0], SUN[0], LEAF[0], SKY[0], GRAPE[0], ORANGE[0], MINT[0]]
    k = 0
    for side in range(4):
        for j in range(n):
            t = -o + 2 * o * (j + 0.5) / n
            x, y = [(t, -mid), (mid, t), (-t, mid), (-mid, -t)][side]
            parts.append(circle(x, y, 7, colours[k % len(colours)]))
            k += 1
    for sx in (-1, 1):
        for sy in (-1, 1):
            parts.append(circle(sx * mid, sy * mid, 15, BERRY[0]))
            parts.append(circle(sx * mid, sy * mid, 7, SUN[0]))
    return symbol("kolamBoard", ['<g data-name="bg">%s</g>' % "".join(parts)],
                  comment="The board `grid`: %d x %d units about its centre, the lattice spanning -250 .. 250. "
                          "Its `bg` is a painted frame, see-through inside." % (2 * o, 2 * o))


def kdots_symbol():
    """One lattice dot. Its solid disc fills 0.56 of the box, so that the finished kolam's
    lines show between the dots with nothing pale over them, and a ring that swells in the
    ripple grows by as much as can be seen; the rest of the box is a touch area a hundredth
    opaque (invisible, whatever the tint), so a target dot is as easy to reach as its box."""
    body = "".join([circle(0, 0, 50, WHITE, opacity="0.01"), circle(0, 0, 28, WHITE)])
    return symbol("Kdots", [body], comment="One dot of the lattice, 100 x 100 about its centre (code sizes and "
                                          "tints it): a solid dot in an invisible touch area.")


# ---------------------------------------------------------------- overlay and stars


def overlay_symbol():
    parts = []
    ry = 250
    parts += victory_ribbon(ry, MINT)
    parts += button_tray(1560, 260, OVERLAY_BUTTON)
    return completion_overlay(parts, "Completion overlay, 1080 x 1920, reference point at the centre: ribbon on top, "
                                     "buttons `backBtn`, `replayBtn`, `nextBtn` at the bottom; the kolam shows between.")


def star_anim_symbol():
    """Stars and sparkles round the finished kolam, twinkling one after another: each swells
    and turns a little in a few views of its own and rests the rest of the time, so that only
    one or two change at once. 48 views (two seconds), looping; the middle stays clear."""
    views = 48
    kids = []
    spots = [(120, 560, 40), (780, 470, 30), (990, 1290, 42), (260, 1480, 28),
             (960, 610, 34), (300, 440, 26), (90, 1330, 36), (820, 1500, 26)]
    for i, (x, y, r) in enumerate(spots):
        v = 1 + i * 6
        keys = "%d s=1 r=0; %d s=1.35 r=14; %d s=1 r=0" % (v, v + 3, v + 6)
        kids.append('<g transform="translate(%d %d)" data-keys="%s">%s</g>' % (x - 540, y - 960, keys,
                                                                             lip_star(0, 0, r, 6)))
    for i, (x, y) in enumerate([(200, 700), (880, 760), (180, 1180), (900, 1140), (540, 400), (540, 1540)]):
        v = 4 + i * 8
        keys = "%d s=0.5 a=0.4; %d s=1.2 a=1; %d s=0.5 a=0.4" % (v, v + 3, v + 6)
        kids.append('<g transform="translate(%d %d)" data-keys="%s">%s</g>' % (x - 540, y - 960, keys,
                                                                             sparkle(0, 0, 22, WHITE)))
    return symbol("starTwinkle", [rect(-540, -960, 1080, 1920, WHITE, opacity="0")] + kids, views=views,
                  autoplay=True, loop=True,
                  comment="Stars twinkling one after another round the finished kolam: 48 views, loops. "
                          "1080 x 1920, reference point at the centre.")


def main():
    kolams.main()
    models = read_models()
    assert len(models) == 20
    defs = [kdots_symbol(), board_symbol(), overlay_symbol(), star_anim_symbol(),
            symbol("titleStrip", title_strip(), comment="Title strip `topLogo`: 1080 x 168, reference point top centre.")]
    for k, (lat, parts) in enumerate(models, 1):
        defs.append(model_button(k, lat, parts))
    body = [
        '<g data-name="bg" data-views="1" transform="translate(540 960)"><g transform="translate(-540 -960)">%s</g></g>'
        % "".join(chooser_background()),
        '<g data-name="bg" data-views="2" transform="translate(540 960)"><g transform="translate(-540 -960)">%s</g></g>'
        % "".join(play_background()),
        chooser_sheet(len(models)),
        use("kolamBoard", 540, 960, instance="grid", data_views="2"),
        use("titleStrip", 540, 0, instance="topLogo"),
        use("starTwinkle", 540, 960, instance="starAnim", data_views="2", data_hidden="true"),
        use("completeOverlay", 540, 960, instance="overlay", data_views="2", data_hidden="true"),
    ]
    with open(OUT, "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=2, title="Kolam Art"))


if __name__ == "__main__":
    main()
