#!/usr/bin/env python3
"""Writes the Doodle Art content: assets/DoodleArt.xml, the figure file (by figures.py),
then assets/DoodleArt.svg, the package, following docs/assets.md and docs/art.md; the
chooser thumbnails are drawn from the figure file.

Root view 1: the chooser (sheet `buttons` with `level1` ... `level5`); view 2: play
(`grid` with its `bg`, `overlay`, `onBoarding`, `victoryAnimation`, `starAnim`).
`bg` and `topLogo` are in both. Symbols made by code: `cDot`.

Run from anywhere: python3 tools/doodle_art/generate.py
"""
import math
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from svgkit import *  # noqa: E401,F403,E402
from chrome import back_icon, big_button, button_tray, completion_overlay, lip_star, next_icon, sparkle, tick, victory_ribbon  # noqa: E402
import figures as figure_file  # noqa: E402

OVERLAY_BUTTON = dict(r=86, lip=14, icon_scale=1.5)  # the completion overlay's buttons and the ok face

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets", "DoodleArt.svg")
FIGURE_FILE = os.path.join(ROOT, "assets", "DoodleArt.xml")

MODEL_COLOURS = [BERRY, SKY, ORANGE, GRAPE, MINT]
BOARD_W, BOARD_H = 300, 340   # the board's paper, in board units
GLOW = "#50FDBD"              # the start marker's tint in code


def read_figures():
    root = ET.parse(FIGURE_FILE).getroot()
    out = []
    for dots in root.findall("dots"):
        parts = []
        for i in range(1, len(list(dots)) + 1):
            el = dots.find("part%d" % i)
            pts = [(float(d.get("xPos")), float(d.get("yPos"))) for d in el.findall("dot")] if el is not None else []
            if len(pts) >= 2:
                parts.append(pts)
        out.append((dots.get("name"), parts))
    return out


def polyline_d(pts, scale=1.0):
    return " ".join(("M" if i == 0 else "L") + "%s %s" % (f(x * scale), f(y * scale)) for i, (x, y) in enumerate(pts))


def figure_strokes(parts, colour, width, scale=1.0, **kw):
    return "".join(stroke_path(polyline_d(p, scale), colour, width, **kw) for p in parts)


def pencil(x, y, angle, colours, length=170, width=34):
    """A fat crayon-pencil drawn along +x, then rotated."""
    face, dark = colours
    w = width / 2
    body = [
        rect(0, -w + 5, length, width, dark, rx=10),
        rect(0, -w, length, width, face, rx=10),
        rect(length * 0.08, -w, 14, width, WHITE, opacity="0.35"),
        poly([(length, -w), (length + 44, 0), (length, w)], "#F6D7A7"),
        poly([(length + 30, -w * 0.32), (length + 44, 0), (length + 30, w * 0.32)], dark),
        rect(-20, -w, 26, width, PEBBLE, rx=8),
    ]
    return g(body, transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(angle)))


# ---------------------------------------------------------------- backgrounds

def play_background():
    # 1080 x 2600 about the screen's centre, so tall screens are covered too.
    parts = [rect(-40, -340, 1160, 2600, CREAM), dot_pattern(-20, -320, 1120, 2560, 72, 5, MIST)]
    # a few soft doodles near the edges, quiet enough to sit behind the board
    rnd = rng(5)
    for i, (x, y) in enumerate([(70, 300), (1010, 420), (60, 1620), (1000, 1720), (110, 2000), (980, 120)]):
        c = MAIN[i % len(MAIN)][0]
        parts.append(path(splat(x, y, 46 + 10 * rnd.next(), i + 3), mix(c, "#FFFFFF", 0.72)))
    return parts


def title_strip():
    """`topLogo`: the shared title strip, reference point at the top centre."""
    dots = dot_pattern(-520, 14, 1040, 120, 60, 4, mix(SKY[0], "#FFFFFF", 0.25))
    return [header_strip("Doodle Art", SKY, decoration=dots)]


# ---------------------------------------------------------------- chooser

CARD_W, CARD_H = CHOOSER_CARD_W, 520


def model_button(k, name, parts, colours):
    face, dark = colours
    pastel = mix(face, "#FFFFFF", 0.8)
    w, h = CARD_W, CARD_H
    x0, y0 = -w / 2, -h / 2
    panel = (x0 + 24, y0 + 24, w - 48, 390)
    card = [
        rect(x0, y0 + 14, w, h, SHADOW, rx=48),
        rect(x0, y0, w, h, WHITE, rx=48),
        rect(*panel, pastel, rx=34),
    ]
    # the picture: scaled to fit the panel, centred on it
    cx, cy = 0, panel[1] + panel[3] / 2
    s = min((panel[2] - 50) / 280.0, (panel[3] - 40) / 300.0)
    done_pic = g([figure_strokes(parts, dark, 12 / s, transform=None)], transform="translate(%s %s) scale(%s)" % (
        f(cx), f(cy + 4), f(s))) + g([figure_strokes(parts, face, 12 / s)], transform="translate(%s %s) scale(%s)" % (
        f(cx), f(cy), f(s)))
    first = parts[0][0]
    todo_pic = g([figure_strokes(parts, PEBBLE, 7 / s),
                  circle(first[0], first[1], 14 / s, GLOW), circle(first[0], first[1], 6 / s, WHITE)],
                 transform="translate(%s %s) scale(%s)" % (f(cx), f(cy), f(s)))
    thumb_done = '<g data-name="thumb" data-views="1">%s</g>' % done_pic
    thumb_todo = '<g data-name="thumb" data-views="2">%s</g>' % todo_pic
    # bottom strip: the number, and three stars that light up once the picture is done
    by = y0 + h - 58
    num = [circle(0, by + 5, 40, mix(face, "#000000", 0.12)), circle(0, by, 40, face),
           text(0, by + 17, str(k), 48, WHITE)]
    stars_off = g([lip_star(-130, by, 30, 5, (MIST, SHADOW)), lip_star(130, by, 30, 5, (MIST, SHADOW))],
                  data_views="2")
    stars_on = g([lip_star(-130, by, 30, 5), lip_star(130, by, 30, 5)], data_views="1")
    badge = g([circle(w / 2 - 60, y0 + 64, 54, SUN[1]), circle(w / 2 - 60, y0 + 56, 54, WHITE),
               circle(w / 2 - 60, y0 + 56, 46, SUN[0]),
               stroke_path("M%s %s l16 16 l30 -32" % (f(w / 2 - 86), f(y0 + 58)), WHITE, 12)], data_views="1")
    lock = ('<g data-name="rewardBtn">%s</g>' % "".join([
        circle(x0 + 50, y0 + 52, 44, BERRY[1]), circle(x0 + 50, y0 + 46, 44, BERRY[0]),
        rect(x0 + 28, y0 + 42, 44, 34, WHITE, rx=8),
        path("M%s %s v-10 a14 14 0 0 1 28 0 v10" % (f(x0 + 36), f(y0 + 44)), stroke=WHITE, stroke_width="8")]))
    return symbol("modelButton%d" % k, card + [thumb_done, thumb_todo] + num + [stars_off, stars_on, badge, lock],
                  views=2, comment="Model button %d (%s): view 1 completed, view 2 not yet. %d x %d, "
                                   "reference point at the centre." % (k, name, w, h))


def chooser_sheet(n):
    xs = [CARD_W / 2 + CARD_W / 10, CARD_W / 2 + CARD_W + CARD_W / 5]
    out = [rect(0, 0, 1080, 1780, WHITE, opacity="0")]  # gives the sheet its 1080 width
    for i in range(n):
        x = xs[i % 2]
        y = CARD_H / 2 + CARD_W / 10 + (i // 2) * (CARD_H + CARD_W / 10)
        out.append(use("modelButton%d" % (i + 1), x, y, instance="level%d" % (i + 1)))
    # a friendly sign-off under the last card: pencils
    out.append(pencil(600, 1560, -18, GRAPE))
    out.append(pencil(640, 1640, -8, LEAF))
    out.append(pencil(660, 1490, -30, SUN))
    return '<g data-name="buttons" data-views="1">%s</g>' % "".join(out)


# ---------------------------------------------------------------- board

def board_symbol():
    w, h = BOARD_W, BOARD_H
    # The paper lets the guides show through: they are drawn under it, at the board's bottom.
    paper = [
        rect(-w / 2, -h / 2 + 5, w, h, SHADOW, rx=16, opacity="0.9"),
        rect(-w / 2, -h / 2, w, h, WHITE, rx=16, fill_opacity="0.42"),
        rect(-w / 2 + 1.5, -h / 2 + 1.5, w - 3, h - 3, "none", rx=15, stroke=mix(SKY[0], "#FFFFFF", 0.4),
             stroke_width="3"),
    ]
    # Only the lip is opaque; keep it outside the paper so nothing covers the guides.
    paper[0] = path("M%s %s L%s %s A16 16 0 0 0 %s %s H%s A16 16 0 0 0 %s %s L%s %s A16 16 0 0 1 %s %s H%s "
                    "A16 16 0 0 1 %s %s Z" % (
                        f(-w / 2), f(h / 2 - 16), f(-w / 2), f(h / 2 - 10), f(-w / 2 + 16), f(h / 2 + 6),
                        f(w / 2 - 16), f(w / 2), f(h / 2 - 10), f(w / 2), f(h / 2 - 16), f(w / 2 - 16), f(h / 2),
                        f(-w / 2 + 16), f(-w / 2), f(h / 2 - 16)), SHADOW)
    corners = "".join([
        sparkle(-w / 2 + 16, -h / 2 + 16, 9, SUN[0]),
        sparkle(w / 2 - 16, h / 2 - 22, 9, SUN[0]),
    ])
    return symbol("board", ['<g data-name="bg">%s</g>' % ("".join(paper) + corners)],
                  comment="The board `grid`: %d x %d board units about its centre. Its `bg` is the paper; "
                          "its interior is see-through, since guides are drawn under it." % (w, h))


def cdot_symbol():
    body = "".join([circle(0, 0, 50, BERRY[0]), circle(0, 0, 32, WHITE), circle(0, 0, 16, BERRY[0])])
    return symbol("cDot", ['<g data-name="hitobj">%s</g>' % body],
                  comment="Tracing marker, 100 x 100 about its centre (code sizes it). Child `hitobj`.")


# ---------------------------------------------------------------- overlay

def overlay_symbol():
    parts = []
    # a ribbon with three stars across the top, where the title strip was
    ry = 250
    parts += victory_ribbon(ry, BERRY)
    parts.append(sparkle(110, ry - 30, 22, SUN[0]))
    parts.append(sparkle(980, ry + 230, 18, SUN[0]))
    # the tray of buttons at the bottom
    parts += button_tray(1560, 260, OVERLAY_BUTTON)
    return completion_overlay(parts, "Completion overlay, 1080 x 1920, reference point at the centre: ribbon on top, "
                                     "buttons `backBtn`, `replayBtn`, `nextBtn` at the bottom; the picture shows between.")


# ---------------------------------------------------------------- tutorial

def finger(x, y, angle=-20, s=1.0):
    """The family's tutorial hand, its fingertip at (x, y), turned by `angle`."""
    return g(tutorial_hand(s * 0.9), transform="translate(%s %s) rotate(%s)" % (f(x), f(y), f(angle)))


def tutorial_card(content):
    cx, cy, w, h = 540, 900, 860, 1120
    x0, y0 = cx - w / 2, cy - h / 2
    return [rect(x0, y0 + 20, w, h, SHADOW, rx=80), rect(x0, y0, w, h, WHITE, rx=80),
            rect(x0 + 30, y0 + 30, w - 60, 760, mix(SUN[0], "#FFFFFF", 0.8), rx=60)] + content


def page_dots(active):
    out = []
    for i in range(3):
        x = 480 + i * 60
        out.append(circle(x, 1270, 16 if i + 1 == active else 12, GRAPE[0] if i + 1 == active else PEBBLE))
    return "".join(out)


def tutorial_symbols():
    # page 1: press the glowing dot
    line_pts = [(330, 760), (750, 480)]
    p1 = [stroke_path(polyline_d(line_pts), "#999999", 8),
          circle(330, 760, 70, mix(GLOW, "#FFFFFF", 0.5)), circle(330, 760, 46, GLOW),
          circle(750, 480, 34, BERRY[0]), circle(750, 480, 20, WHITE), circle(750, 480, 10, BERRY[0]),
          finger(336, 766, -15, 1.3), page_dots(1)]
    # page 2: slide along the line to the next dot
    p2 = [stroke_path(polyline_d(line_pts), "#999999", 8), stroke_path("M330 760 L560 607", INK, 14),
          circle(330, 760, 30, INK), circle(750, 480, 34, BERRY[0]), circle(750, 480, 20, WHITE),
          circle(750, 480, 10, BERRY[0]), finger(566, 613, -15, 1.3),
          stroke_path("M420 820 Q520 770 600 700", SKY[0], 10), poly([(610, 690), (590, 730), (628, 716)], SKY[0]),
          page_dots(2)]
    # page 3: the `tut` animation draws a little house, then `okStart` pops in
    p3 = ['<use href="#tutAnim" xlink:href="#tutAnim" data-name="tut"/>', page_dots(3)]
    pages = [g(tutorial_card(p), data_views=str(i + 1)) for i, p in enumerate([p1, p2, p3])]
    dim = rect(0, -400, 1080, 2720, INK, opacity="0.55")
    prev = big_button("prev", SKY, back_icon(), 250, 1360, r=70, lip=14, icon_scale=1.2)
    nxt = big_button("next1", LEAF, next_icon(), 830, 1360, r=70, lip=14, icon_scale=1.2)
    tutorial = symbol("tutorial", [g(dim, transform="translate(-540 -960)", data_name="dim")] +
                      ['<g transform="translate(-540 -960)" %s' % p[3:] for p in pages] +
                      [prev.replace('translate(', 'translate(-540 -960) translate(', 1),
                       nxt.replace('translate(', 'translate(-540 -960) translate(', 1)], views=3,
                      comment="Three-page tutorial `onBoarding`: 1080 x 1920, reference point at the centre; "
                              "`prev`, `next1`; page 3 holds `tut` with `okStart`.")

    # tut: a house drawn stroke by stroke over 36 views, okStart beneath it
    house = [[(400, 720), (400, 560), (680, 560), (680, 720), (400, 720)], [(370, 580), (540, 440), (710, 580)],
             [(510, 720), (510, 640), (570, 640), (570, 720)]]
    views = 36
    kids = [stroke_path(polyline_d(p), "#BBBBBB", 8) for p in house]
    segs = [(p[i], p[i + 1]) for p in house for i in range(len(p) - 1)]
    per = (views - 8) / len(segs)
    for i, (a, b) in enumerate(segs):
        v0 = 1 + int(i * per)
        # each segment appears from its view on, growing from its start in two views
        d = "M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1]))
        kids.append('<g data-views="%d-">%s</g>' % (v0 + 1, stroke_path(d, INK, 14)))
    for i, (x, y) in enumerate([(330, 470), (760, 660), (430, 420)]):
        kids.append('<g data-views="%d-" transform="translate(%d %d)" data-keys="%d s=0; %d s=1.3; %d s=1">%s</g>' % (
            views - 6 + i, x, y, views - 6 + i, views - 3 + i, views, lip_star(0, 0, 30, 5)))
    kids.append('<use href="#okStartBtn" xlink:href="#okStartBtn" data-name="okStart" x="540" y="1060"/>')
    tut = symbol("tutAnim", kids, views=views, comment="Page 3 animation: a house drawn line by line; holds `okStart`.")

    ok = big_button("okFace", LEAF, tick(), 0, 0, r=88, lip=14,
                    icon_scale=1.5).replace(' data-name="okFace"', "")
    ok_sym = symbol("okStartBtn", ['<g data-keys="1 s=0 a=0; 5 s=1.2 a=1; 8 s=1">%s</g>' % ok], views=8,
                    comment="The start button of the tutorial: pops in over 8 views; reference point at its centre.")
    return [tutorial, tut, ok_sym]


# ---------------------------------------------------------------- victory

def victory_symbol():
    views = 30
    kids = []
    rnd = rng(11)
    # confetti falling from the top, coming to rest along the top and bottom edges
    for i in range(34):
        x = 40 + (i * 373) % 1000
        c = MAIN[i % len(MAIN)][0]
        rest_y = 150 + 110 * rnd.next() if i % 2 else 1852 + 50 * rnd.next()
        start_y = -60 - 300 * rnd.next()
        r0 = int(360 * rnd.next())
        piece = rect(-14, -7, 28, 14, c, rx=5) if i % 3 else circle(0, 0, 10, c)
        kids.append('<g transform="translate(%d %d)" data-keys="1 y=%d r=%d; %d y=0 r=%d">%s</g>' % (
            x, int(rest_y), int(start_y - rest_y), r0, 14 + i % 12, r0 + 200, piece))
    # stars pop around the board
    for i, (x, y, r) in enumerate([(130, 470, 54), (950, 560, 46), (110, 1380, 44), (960, 1330, 58),
                                   (540, 330, 40), (300, 1520, 34), (800, 1540, 36)]):
        v0 = 4 + i * 3
        kids.append('<g transform="translate(%d %d)" data-keys="1 s=0 a=0; %d s=0 a=0; %d s=1.3 a=1 r=12; %d s=1 r=0">%s</g>'
                    % (x, y, v0, v0 + 4, v0 + 7, lip_star(0, 0, r, 7)))
    for i, (x, y) in enumerate([(250, 600), (850, 440), (200, 1200), (880, 1180)]):
        v0 = 8 + i * 4
        kids.append('<g transform="translate(%d %d)" data-keys="1 s=0; %d s=0; %d s=1.4; %d s=1">%s</g>' % (
            x, y, v0, v0 + 3, v0 + 6, sparkle(0, 0, 24, SUN[0])))
    return symbol("victory", [rect(-540, -960, 1080, 1920, WHITE, opacity="0")] +
                  [k.replace('translate(', 'translate(-540 -960) translate(', 1) for k in kids], views=views,
                  comment="Victory: confetti and stars around the picture, 30 views, rests on the last. "
                          "1080 x 1920, reference point at the centre.")


def star_anim_symbol():
    return symbol("starBurst", ['<g data-keys="1 s=0.8 r=0; 12 s=1.1 r=20; 24 s=0.8 r=0">%s</g>' % lip_star(0, 0, 60, 8)],
                  views=24, loop=True, comment="A star that breathes; kept hidden by Doodle Art.")


def main():
    figure_file.main()
    figures = read_figures()
    defs = [board_symbol(), cdot_symbol(), overlay_symbol(), victory_symbol(), star_anim_symbol(),
            symbol("titleStrip", title_strip(), comment="Title strip `topLogo`: 1080 wide, reference point top centre.")]
    defs += tutorial_symbols()
    for k, (name, parts) in enumerate(figures, 1):
        defs.append(model_button(k, name, parts, MODEL_COLOURS[(k - 1) % len(MODEL_COLOURS)]))
    body = [
        '<g data-name="bg" transform="translate(540 960)"><g transform="translate(-540 -960)">%s</g></g>'
        % "".join(play_background()),
        chooser_sheet(len(figures)),
        use("board", 540, 960, instance="grid", data_views="2"),
        use("titleStrip", 540, 0, instance="topLogo"),
        use("victory", 540, 960, instance="victoryAnimation", data_views="2", data_hidden="true"),
        use("starBurst", 540, 960, instance="starAnim", data_views="2", data_hidden="true"),
        use("completeOverlay", 540, 960, instance="overlay", data_views="2", data_hidden="true"),
        use("tutorial", 540, 960, instance="onBoarding", data_views="2", data_hidden="true"),
    ]
    with open(OUT, "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=2, title="Doodle Art"))


if __name__ == "__main__":
    main()
