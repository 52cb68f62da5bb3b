#!/usr/bin/env python3
"""Writes the Connect the Dots content: assets/ConnectTheDots.xml, the model file (by
model_file.py, from pictures.py), then assets/ConnectTheDots.svg, the package, following
docs/assets.md and docs/art.md; the chooser cards show the model file's dots.

Root view 1: the chooser (sheet `buttons` with `level1` ... `level5`); view 2: play (`board`
with its `dummy` paper first, `tutorial` with `okbtn2`, `overlay` with `backBtnComplete`,
`replayBtn`, `nextBtn`, `victoryAnimation`). `bg` (one view per picture) and `topLogo` are in
both. Symbol made by code: `ConnectTheDotsCircle` (view 1 still, playing from view 1
blinks; its number `txt1`).

    python3 tools/connect_the_dots/generate.py [--preview DIR]
"""
import math
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, HERE)
from svgkit import *  # noqa: E401,F403,E402
from chrome import big_button, button_tray, completion_overlay, lip_star, sparkle, tick, victory_ribbon  # noqa: E402

OVERLAY_BUTTON = dict(r=86, lip=14, icon_scale=1.5)  # the completion overlay's buttons and the ok face
import model_file  # noqa: E402
import pictures  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets", "ConnectTheDots.svg")
MODEL_FILE = os.path.join(ROOT, "assets", "ConnectTheDots.xml")

CARD_COLOURS = [ORANGE, MINT, SKY, GRAPE, BERRY]
THUMB_DOTS = [INK, LEAF[1], SKY[1], MINT[1], BERRY[0], GRAPE[0], ORANGE[1], LEAF[0]]


def read_models():
    root = ET.parse(MODEL_FILE).getroot()
    out = []
    k = 1
    while root.find("level%d" % k) is not None:
        el = root.find("level%d" % k)
        parts = []
        for i in range(1, len(list(el)) + 1):
            p = el.find("part%d" % i)
            parts.append([(float(d.get("xPos")), float(d.get("yPos"))) for d in p.findall("dot")])
        out.append((el.get("name"), int(el.get("background")), parts))
        k += 1
    return out


# ---------------------------------------------------------------- backgrounds

def flower(x, y, r, colours):
    face, dark = colours
    petals = "".join(circle(x + r * math.cos(math.radians(a)), y + r * math.sin(math.radians(a)), r * 0.62,
                            mix(face, "#FFFFFF", 0.35)) for a in range(0, 360, 72))
    return petals + circle(x, y, r * 0.5, SUN[0])


def cloud(x, y, s):
    return "".join(circle(x + dx * s, y + dy * s, r * s, WHITE) for dx, dy, r in
                   [(-40, 8, 34), (0, -10, 44), (44, 6, 32), (10, 20, 30), (-20, 22, 26)])


def grass(x, y, colour):
    return stroke_path("M%s %s q-6 -24 -18 -34 M%s %s q2 -28 0 -44 M%s %s q6 -24 18 -34" % (
        f(x - 6), f(y), f(x), f(y), f(x + 6), f(y)), colour, 8)


def backdrop(theme):
    """One view of `bg`: 1080 x 2600 about the screen's middle, quiet and light."""
    x0, y0, w, h = -540, -1300, 1080, 2600
    if theme == 1:  # savanna: warm sand, a soft sun, grass tufts along the bottom
        base, pattern = mix(SUN[0], "#FFFFFF", 0.8), mix(SUN[0], "#FFFFFF", 0.62)
        extra = [circle(380, -760, 150, mix(SUN[0], "#FFFFFF", 0.55))]
        extra += [grass(-455 + 130 * i, 1000 + 30 * (i % 2), mix(LEAF[0], "#FFFFFF", 0.45)) for i in range(8)]
    elif theme == 2:  # garden: mint with flowers at the edges
        base, pattern = mix(MINT[0], "#FFFFFF", 0.84), mix(MINT[0], "#FFFFFF", 0.7)
        spots = [(-470, -820), (470, -620), (-480, 760), (460, 900), (-420, 1060), (440, -980)]
        extra = [flower(x, y, 34, MAIN[i % len(MAIN)]) for i, (x, y) in enumerate(spots)]
    elif theme == 3:  # sky with clouds and a green hill
        base, pattern = mix(SKY[0], "#FFFFFF", 0.8), mix(SKY[0], "#FFFFFF", 0.68)
        extra = [cloud(-360, -820, 1.2), cloud(330, -980, 1.0), cloud(420, -640, 0.8),
                 ellipse(0, 1250, 900, 300, mix(LEAF[0], "#FFFFFF", 0.6))]
    elif theme == 4:  # lavender night, little stars
        base, pattern = mix(GRAPE[0], "#FFFFFF", 0.84), mix(GRAPE[0], "#FFFFFF", 0.72)
        rnd = rng(4)
        extra = []
        for i in range(16):
            x = -500 + 1000 * rnd.next()
            y = -1200 + 2400 * rnd.next()
            if abs(x) < 330 and abs(y) < 700:
                continue
            extra.append(path(rounded_poly_path(star(x, y, 22, 10), 3), mix(SUN[0], "#FFFFFF", 0.35)))
    else:  # peach with paw prints
        base, pattern = mix(BERRY[0], "#FFFFFF", 0.86), mix(BERRY[0], "#FFFFFF", 0.74)
        extra = []
        for i, (x, y) in enumerate([(-450, -880), (430, -700), (-440, 820), (420, 980), (-380, 1100)]):
            c = mix(BERRY[0], "#FFFFFF", 0.55)
            extra += [ellipse(x, y, 26, 22, c)] + [circle(x + dx, y + dy, 9, c) for dx, dy in
                                                  [(-24, -26), (-8, -38), (10, -38), (26, -26)]]
    return [rect(x0, y0, w, h, base), dot_pattern(x0 + 20, y0 + 20, w - 40, h - 40, 72, 5, pattern)] + extra


def bg_symbol(count):
    views = ['<g data-views="%d">%s</g>' % (k, "".join(backdrop(k))) for k in range(1, count + 1)]
    return symbol("backdrops", views, views=count,
                  comment="`bg`: one backdrop per picture (a model's `background`), 1080 x 2600 about "
                          "the centre.")


# ---------------------------------------------------------------- title strip

def title_strip():
    band = "M-540 0 L540 0 L540 190 Q405 232 270 198 Q135 166 0 200 Q-135 234 -270 198 Q-405 164 -540 196 Z"
    lip = "M-540 0 L540 0 L540 206 Q405 248 270 214 Q135 182 0 216 Q-135 250 -270 214 Q-405 180 -540 212 Z"
    parts = [path(lip, ORANGE[1]), path(band, ORANGE[0]),
             dot_pattern(-520, 20, 1040, 150, 60, 4, mix(ORANGE[0], "#FFFFFF", 0.25)),
             title_lettering(0, 128, "Connect the Dots", 88, (WHITE, ORANGE[1]), lip=7)]
    return parts


# ---------------------------------------------------------------- the dot

def dot_symbol():
    # The still dot at view 1; playing from view 1 it swells and fades in a loop (a blink),
    # never so far that it reaches its number, which then needs no redrawing.
    dot = ('<g data-keys="1 s=1 a=1; 12 s=1.2 a=0.4; 24 s=1 a=1">%s</g>'
           % circle(0, 0, model_file.DOT_R, INK))
    number = ('<text data-name="txt1" x="%d" y="%d" font-size="%d" font-weight="bold" text-anchor="end" '
              'fill="%s"></text>' % (model_file.NUMBER_RIGHT, model_file.NUMBER_TOP + model_file.NUMBER_SIZE,
                                     model_file.NUMBER_SIZE, INK))
    return symbol("ConnectTheDotsCircle", [dot, number], views=24, loop=True,
                  comment="A dot: radius %d about the origin; its number `txt1` left of it (code writes "
                          "the number and may move it above or below). Code tints it in its part's colour."
                  % model_file.DOT_R)


# ---------------------------------------------------------------- chooser

CARD_W, CARD_H = CHOOSER_CARD_W, 520


def thumb(parts, panel):
    px, py, pw, ph = panel
    left, top, right, bottom = pictures.PICTURE
    s = min((pw - 40) / (right - left), (ph - 36) / (bottom - top))
    cx, cy = px + pw / 2, py + ph / 2
    ox, oy = (left + right) / 2, (top + bottom) / 2
    out = []
    for r, pts in enumerate(parts):
        d = " ".join(("M" if i == 0 else "L") + "%s %s" % (f(cx + (x - ox) * s), f(cy + (y - oy) * s))
                     for i, (x, y) in enumerate(pts))
        out.append(stroke_path(d, WHITE, 5))
    for r, pts in enumerate(parts):
        c = THUMB_DOTS[r % len(THUMB_DOTS)]
        out += [circle(cx + (x - ox) * s, cy + (y - oy) * s, 4.2, c) for x, y in pts]
    return "".join(out)


def model_button(k, parts, colours):
    face, dark = colours
    w, h = CARD_W, CARD_H
    x0, y0 = -w / 2, -h / 2
    panel = (x0 + 24, y0 + 24, w - 48, 400)
    card = [rect(x0, y0 + 14, w, h, SHADOW, rx=48), rect(x0, y0, w, h, WHITE, rx=48),
            rect(*panel, mix(face, "#FFFFFF", 0.78), rx=34), '<g data-name="thumb">%s</g>' % thumb(parts, panel)]
    by = y0 + h - 50
    card += [circle(0, by + 5, 36, dark), circle(0, by, 36, face), text(0, by + 15, str(k), 44, WHITE)]
    # a pencil line joining three dots either side of the number
    for sgn in (-1, 1):
        xs = [sgn * 80, sgn * 130, sgn * 180]
        card.append(stroke_path("M%s %s L%s %s L%s %s" % (f(xs[0]), f(by + 8), f(xs[1]), f(by - 8), f(xs[2]), f(by + 8)),
                                PEBBLE, 5))
        card += [circle(x, by + (8 if i != 1 else -8), 9, face) for i, x in enumerate(xs)]
    return symbol("modelButton%d" % k, card,
                  comment="Model button %d: its picture as dots, %d x %d, reference point at the centre." % (k, w, h))


def chooser_sheet(n):
    xs = [CARD_W / 2 + CARD_W / 10, CARD_W / 2 + CARD_W + CARD_W / 5]
    out = [rect(0, 0, 1080, 1780, WHITE, opacity="0")]  # gives the sheet its 1080 width
    for i in range(n):
        y = CARD_H / 2 + CARD_W / 10 + (i // 2) * (CARD_H + CARD_W / 10)
        out.append(use("modelButton%d" % (i + 1), xs[i % 2], y, instance="level%d" % (i + 1)))
    # a sign-off beside the last card: a few numbered dots, one line drawn
    pts = [(640, 1470), (760, 1420), (880, 1500), (800, 1620)]
    out.append(stroke_path("M%s %s L%s %s" % (pts[0] + pts[1]), INK, 8))
    for i, (x, y) in enumerate(pts):
        c = MAIN[(i * 2) % len(MAIN)]
        out += [circle(x, y + 6, 26, c[1]), circle(x, y, 26, c[0]), text(x, y + 14, str(i + 1), 38, WHITE)]
    return '<g data-name="buttons" data-views="1">%s</g>' % "".join(out)


# ---------------------------------------------------------------- board

def board_symbol():
    w, h = pictures.BOARD_W, pictures.BOARD_H
    # Plain paper: nothing on it may look like a dot to join.
    paper = [rect(-w / 2, -h / 2, w, h, CREAM, rx=28 * pictures.UNIT, fill_opacity="0.55")]
    return symbol("dotBoard", ['<g data-name="dummy">%s</g>' % "".join(paper)],
                  comment="The board: %d x %d units about its centre. Its first child `dummy` is the paper, "
                          "where a press starts a pan; code adds the dots and the lines." % (w, h))


# ---------------------------------------------------------------- overlay

def overlay_symbol():
    parts = []
    ry = 150
    parts += victory_ribbon(ry, LEAF)
    parts.append(sparkle(110, ry - 40, 22, SUN[0]))
    parts.append(sparkle(975, ry + 250, 18, SUN[0]))
    parts += button_tray(1580, 250, OVERLAY_BUTTON, back="backBtnComplete")
    return completion_overlay(parts, "Completion overlay, 1080 x 1920, reference point at the centre: ribbon on top, "
                                     "`backBtnComplete`, `replayBtn`, `nextBtn` at the bottom; the picture shows between.")


def victory_symbol():
    views = 30
    kids = []
    rnd = rng(23)
    for i in range(34):
        x = 40 + (i * 373) % 1000
        c = MAIN[i % len(MAIN)][0]
        rest_y = 70 + 80 * rnd.next() if i % 2 else 1860 + 40 * rnd.next()
        start_y = -60 - 300 * rnd.next()
        r0 = int(360 * rnd.next())
        piece = rect(-14, -7, 28, 14, c, rx=5) if i % 3 else circle(0, 0, 10, c)
        kids.append('<g transform="translate(%d %d)" data-keys="1 y=%d r=%d; %d y=0 r=%d">%s</g>' % (
            x, int(rest_y), int(start_y - rest_y), r0, 14 + i % 12, r0 + 200, piece))
    for i, (x, y, r) in enumerate([(90, 520, 44), (990, 600, 40), (80, 1380, 40), (1000, 1330, 50),
                                   (300, 1500, 30), (790, 1510, 32)]):
        v0 = 4 + i * 3
        kids.append('<g transform="translate(%d %d)" data-keys="1 s=0 a=0; %d s=0 a=0; %d s=1.3 a=1 r=12; %d s=1 r=0">%s</g>'
                    % (x, y, v0, v0 + 4, v0 + 7, lip_star(0, 0, r, 6)))
    return symbol("victory", [rect(-540, -960, 1080, 1920, WHITE, opacity="0")] +
                  [k.replace('translate(', 'translate(-540 -960) translate(', 1) for k in kids], views=views,
                  comment="Victory: confetti and stars around the picture, 30 views, rests on the last. "
                          "1080 x 1920, reference point at the centre.")


# ---------------------------------------------------------------- tutorial

def finger(x, y, angle=-20, s=1.0):
    """A pointing hand, its fingertip at (x, y)."""
    hand = "".join([
        path("M-14 0 Q-16 -8 -8 -10 Q0 -12 2 -2 L6 60 Q34 48 52 66 Q70 90 60 130 L20 150 Q-20 150 -36 110 "
             "L-58 64 Q-64 50 -50 46 Q-38 44 -30 58 L-22 74 Z", "#FFD9B8", stroke="#E9A877", stroke_width="5",
             stroke_linejoin="round"),
        rect(-10, 150, 84, 36, SKY[0], rx=12, transform="rotate(-20 32 168)"),
    ])
    return g(hand, transform="translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(angle), f(s)))


def tutorial_symbols():
    views = 60
    card = [rect(0, -400, 1080, 2720, INK, opacity="0.55"),
            rect(110, 420, 860, 1080, SHADOW, rx=80), rect(110, 400, 860, 1080, WHITE, rx=80),
            rect(150, 440, 780, 760, mix(SUN[0], "#FFFFFF", 0.8), rx=60)]
    pts = [(330, 900), (540, 620), (750, 900)]
    kids = list(card)
    # the lines 1-2 and 2-3 appear once the finger has tapped 2 and 3
    kids.append('<g data-views="22-">%s</g>' % stroke_path("M330 900 L540 620", INK, 12))
    kids.append('<g data-views="42-">%s</g>' % stroke_path("M540 620 L750 900", INK, 12))
    colours = [SKY, BERRY, LEAF]
    for i, (x, y) in enumerate(pts):
        face, dark = colours[i]
        kids.append(circle(x, y + 6, 44, dark) + circle(x, y, 44, face) + text(x, y + 22, str(i + 1), 60, WHITE))
    # taps: a ring that swells where the finger presses
    for v, (x, y) in ((18, pts[1]), (38, pts[2])):
        kids.append('<g data-views="%d-%d" transform="translate(%d %d)" data-keys="%d s=0.6 a=1; %d s=1.6 a=0">%s</g>'
                    % (v, v + 6, x, y, v, v + 6, circle(0, 0, 60, "none", stroke=SUN[1], stroke_width="10")))
    # the finger: from below to dot 2, then to dot 3
    kids.append('<g data-keys="1 x=0 y=420 a=0; 6 x=0 y=300 a=1; 16 x=0 y=0; 20 y=14; 24 y=0; 36 x=210 y=280; '
                '40 y=294; 44 y=280; 50 y=420 a=0">%s</g>' % finger(552, 640, -20, 1.1))
    # The go button waits in the band under the picture, switched off (Pebble), until the
    # finger is done; then the live one pops in over it: the band is never empty.
    kids.append('<g data-views="1-53">%s</g>' % big_button("okWaiting", (PEBBLE, SHADOW), tick(), 540, 1320, r=88,
                                                            lip=14, icon_scale=1.5)
                .replace(' data-name="okWaiting"', ""))
    kids.append('<use href="#okButton" xlink:href="#okButton" data-name="okbtn2" data-views="50-" x="540" y="1320"/>')
    ok = big_button("okFace", LEAF, tick(), 0, 0, r=88, lip=14,
                    icon_scale=1.5).replace(' data-name="okFace"', "")
    ok_sym = symbol("okButton", ['<g data-keys="1 s=0 a=0; 5 s=1.2 a=1; 8 s=1">%s</g>' % ok], views=8,
                    autoplay=True, comment="The tutorial's go button: pops in over 8 views.")
    tut = symbol("tutorialAnim", [g(kids, transform="translate(-540 -960)")], views=views,
                 comment="Tutorial: a finger joins dots 1, 2 and 3, then `okbtn2` pops in. 1080 x 1920, "
                         "reference point at the centre; code plays it and stops it on its last view.")
    return [tut, ok_sym]


def main():
    model_file.main()
    models = read_models()
    defs = [bg_symbol(5), dot_symbol(), board_symbol(), overlay_symbol(), victory_symbol(),
            symbol("titleStrip", title_strip(), comment="Title strip `topLogo`: 1080 x 232, reference point top centre.")]
    defs += tutorial_symbols()
    for k, (name, background, parts) in enumerate(models, 1):
        defs.append(model_button(k, parts, CARD_COLOURS[(k - 1) % len(CARD_COLOURS)]))
    body = [
        use("backdrops", 540, 960, instance="bg"),
        chooser_sheet(len(models)),
        use("dotBoard", 540, 960, instance="board", data_views="2"),
        use("victory", 540, 960, instance="victoryAnimation", data_views="2", data_hidden="true"),
        use("titleStrip", 540, 0, instance="topLogo"),
        use("completeOverlay", 540, 960, instance="overlay", data_views="2", data_hidden="true"),
        use("tutorialAnim", 540, 960, instance="tutorial", data_views="2", data_hidden="true"),
    ]
    with open(OUT, "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=2, title="Connect the Dots"))


if __name__ == "__main__":
    main()
