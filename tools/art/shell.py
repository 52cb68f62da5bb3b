#!/usr/bin/env python3
"""Writes assets/Shell.svg: the splash `logo`, the title strip `mainLogo`, the tile sheet
`bg` with the ten activity tiles, and the `btnHome` button.

Run from anywhere: python3 tools/art/shell.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: E401,F403
import tiles

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Shell.svg")
NAME = "Pintalo"
LETTER_COLOURS = [BERRY, ORANGE, SUN, LEAF, SKY, GRAPE, MINT]


# ------------------------------------------------------------- props

def brush(colour):
    """A paintbrush lying along +x from its tip at the origin, dipped in colour."""
    face, dark = colour
    return "".join([
        path("M0 0 C14 -20 40 -26 62 -22 L62 22 C40 26 14 20 0 0 Z", INK),
        path("M0 0 C10 -12 24 -16 36 -15 L36 15 C24 16 10 12 0 0 Z", face),
        rect(60, -24, 46, 48, "#C9CED6", rx=8),
        rect(60, -24, 46, 10, "#E6E9EE", rx=5),
        rect(100, -16, 220, 32, "#F2A541", rx=16),
        rect(100, -16, 220, 12, "#FFC56E", rx=6),
        circle(300, 0, 7, "#B8701F"),
    ])


def crayon(colour, length=230):
    """A crayon lying along +x from its tip at the origin."""
    face, dark = colour
    w = 44
    return "".join([
        path("M0 0 L46 -%s L46 %s Z" % (f(w / 2 - 4), f(w / 2 - 4)), mix(face, "#FFFFFF", 0.25)),
        path("M0 0 L16 -7 L16 7 Z", dark),
        rect(44, -w / 2, length - 44, w, face, rx=10),
        rect(44, w / 2 - 12, length - 44, 12, dark, rx=6),
        rect(80, -w / 2, 18, w, dark),
        rect(length - 60, -w / 2, 18, w, dark),
    ])


def sparkle(r, colour=SUN[0]):
    k = r * 0.28
    return path("M0 %s Q%s %s %s 0 Q%s %s 0 %s Q-%s %s -%s 0 Q-%s -%s 0 -%s Z" % (
        f(-r), f(k), f(-k), f(r), f(k), f(k), f(r), f(k), f(k), f(r), f(k), f(k), f(r)), colour)


def paint_drop(r, colour):
    face, dark = colour
    return (path("M0 %s C%s %s %s %s 0 %s C-%s %s -%s %s 0 %s Z" % (
        f(-r * 1.6), f(r * 0.5), f(-r * 0.9), f(r), f(-r * 0.2), f(r),
        f(r), f(-r * 0.2), f(r * 0.5), f(-r * 0.9), f(-r * 1.6)), face) +
        ellipse(-r * 0.35, -r * 0.1, r * 0.18, r * 0.3, WHITE, opacity="0.55"))


def letter(ch, size, colours, lip=None):
    """One letter with its lip, reference point at its visual centre."""
    y = size * 0.36 if ch in "Pilt" else size * 0.2
    return lip_text(0, y, ch, size, colours, lip=lip)


# ------------------------------------------------------------- logo (splash)

def logo():
    parts = []
    # backdrop: covers the screen whatever its height; exactly 1080 wide
    parts.append(rect(-540, -1300, 1080, 2600, CREAM))
    r = rng(7)
    for row in range(-14, 15):
        for col in range(-6, 7):
            x = col * 96 + (48 if row % 2 else 0)
            y = row * 90
            if abs(x) > 510:
                continue
            parts.append(circle(x, y, 9 + 3 * r.next(), MIST))
    # soft hills along the bottom and clouds at the top frame the name on any screen height
    for k, (y0, amp, col) in enumerate(((700, 60, mix(LEAF[0], "#FFFFFF", 0.62)),
                                         (790, 46, mix(LEAF[0], "#FFFFFF", 0.45)))):
        d = "M-540 1300 L-540 %s" % f(y0)
        n = 4
        for i in range(n):
            x0 = -540 + i * 1080 / n
            x1 = x0 + 1080 / n
            up = amp if (i + k) % 2 == 0 else -amp * 0.4
            d += " Q%s %s %s %s" % (f((x0 + x1) / 2), f(y0 - up * 2), f(x1), f(y0))
        parts.append(path(d + " L540 1300 Z", col))
    for (x, y, sc) in ((-330, -720, 1.0), (300, -820, 0.8), (60, -640, 0.55)):
        puffs = [(-70, 10, 46), (-20, -20, 60), (45, -5, 52), (90, 18, 36), (10, 22, 44)]
        for (px, py, pr) in puffs:
            parts.append(circle(x + px * sc, y + py * sc + 8, pr * sc, "#F3E9D8"))
        for (px, py, pr) in puffs:
            parts.append(circle(x + px * sc, y + py * sc, pr * sc, WHITE))
    parts.append(circle(0, 0, 470, "#FFFFFF", opacity="0.65"))
    parts.append(circle(0, 0, 400, "#FFFFFF"))

    # paint splashes pop in behind the name
    splats = [(-330, -200, 110, SKY, 3), (320, -230, 95, SUN, 5), (-390, 170, 80, LEAF, 8),
              (380, 150, 100, BERRY, 11), (0, -300, 64, GRAPE, 13), (60, 300, 70, ORANGE, 15)]
    for k, (x, y, rr, col, seed) in enumerate(splats):
        v = 1 + k * 2
        body = path(splat(0, 0, rr, seed), mix(col[0], "#FFFFFF", 0.35))
        rnd = rng(seed + 100)
        for d in range(3):
            a = 2 * math.pi * rnd.next()
            dist = rr * (1.35 + 0.3 * rnd.next())
            if abs(x + dist * math.cos(a)) > 500:
                continue
            body += circle(dist * math.cos(a), dist * math.sin(a), rr * (0.1 + 0.08 * rnd.next()),
                           mix(col[0], "#FFFFFF", 0.35))
        parts.append(g(body, transform="translate(%s %s)" % (f(x), f(y)), data_name="splash%d" % (k + 1),
                       data_keys="1 s=0 a=0; %d s=0 a=0; %d s=1.18 a=1; %d s=1" % (v, v + 5, v + 9)))

    # the rainbow swoosh under the name grows from the left
    sw = []
    for k, col in enumerate((BERRY, SUN, SKY)):
        y = k * 26
        sw.append(stroke_path("M0 %s C220 %s 520 %s 760 %s" % (f(y), f(y + 30), f(y - 36), f(y - 6)),
                              col[0], 24))
    parts.append(g("".join(sw), transform="translate(-380 150)", data_name="swoosh",
                   data_keys="1 sx=0 sy=1 a=0; 24 sx=0 a=1; 34 sx=1"))

    # the letters pop in one after another
    size = 250
    xs = word_layout(NAME, size, 0.05)
    for k, (ch, x) in enumerate(zip(NAME, xs)):
        v = 8 + k * 3
        tilt = (-9, 7, -6, 8, -7, 6, -8)[k]
        parts.append(g(letter(ch, size, LETTER_COLOURS[k], lip=15),
                       transform="translate(%s %s)" % (f(x), f(-30 + (8 if k % 2 else -8))),
                       data_name="letter%d" % (k + 1),
                       data_keys="1 s=0 a=0; %d s=0 a=0 r=%d; %d s=1.25 a=1 r=%d; %d s=0.94 r=0; %d s=1" % (
                           v, tilt * 3, v + 5, -tilt, v + 8, v + 11)))

    # the brush swings in from the right, the crayons slide up from below
    parts.append(g(brush(BERRY), transform="translate(236 300) rotate(-28)", data_name="brush",
                   data_keys="1 s=0 a=0 r=50; 30 s=0 a=0 r=50; 36 s=1.1 a=1 r=-8; 40 s=1 r=3; 43 r=0"))
    cr = [(-420, 300, 112, SKY), (-350, 290, 98, LEAF), (-280, 300, 84, SUN)]
    for k, (x, y, a, col) in enumerate(cr):
        v = 33 + k * 2
        parts.append(g(g(crayon(col, 200), transform="rotate(%d)" % a),
                       transform="translate(%s %s)" % (f(x), f(y)), data_name="crayon%d" % (k + 1),
                       data_keys="1 a=0 y=200; %d a=0 y=200; %d a=1 y=-14; %d y=0" % (v, v + 6, v + 9)))

    # sparkles twinkle at the end
    for k, (x, y, rr) in enumerate(((-420, -100, 40), (440, -40, 34), (200, -210, 26), (-120, 250, 30))):
        v = 38 + k * 2
        parts.append(g(sparkle(rr), transform="translate(%s %s)" % (f(x), f(y)), data_name="sparkle%d" % (k + 1),
                       data_keys="1 s=0 a=0 r=0; %d s=0 a=0 r=-45; %d s=1.3 a=1 r=10; %d s=1 r=0" % (
                           v, v + 4, min(48, v + 7))))
    return symbol("logo", parts, views=48, autoplay=True,
                  comment="Splash: 48 views at 24 fps (2 s), plays once and stops on the last view. "
                          "Reference point: centre. 1080 wide; the backdrop runs 1300 above and below.")


# ------------------------------------------------------------- mainLogo

def main_logo():
    parts = []
    W = 540

    def band(dy):
        d = "M-%d %s L%d %s L%d %s" % (W, f(dy), W, f(dy), W, f(186 + dy))
        n = 12
        for k in range(n):
            x0 = W - k * (2 * W / n)
            x1 = W - (k + 1) * (2 * W / n)
            d += " Q%s %s %s %s" % (f((x0 + x1) / 2), f(214 + dy), f(x1), f(186 + dy))
        return d + " Z"

    parts.append(path(band(14), SKY[1]))
    parts.append(path(band(0), SKY[0]))
    # soft confetti on the band
    r = rng(21)
    for k in range(26):
        x = -520 + 1040 * r.next()
        y = 20 + 150 * r.next()
        if abs(x) < 330:
            continue
        parts.append(circle(x, y, 6 + 8 * r.next(), mix(MAIN[k % 7][0], "#FFFFFF", 0.25), opacity="0.9"))
    # the white cloud that carries the name
    cloud = [(-262, 118, 66), (-160, 90, 84), (-40, 92, 86), (80, 94, 86), (196, 94, 82),
             (276, 122, 60), (-200, 150, 52), (-100, 154, 56), (0, 156, 56), (100, 154, 56),
             (200, 150, 52), (-150, 120, 70), (150, 120, 70), (0, 110, 90)]
    for (x, y, rr) in cloud:
        parts.append(circle(x, y + 10, rr, "#D7EEF9"))
    for (x, y, rr) in cloud:
        parts.append(circle(x, y, rr, WHITE))
    size = 150
    for k, (ch, x) in enumerate(zip(NAME, word_layout(NAME, size, 0.05))):
        tilt = (-6, 5, -4, 6, -5, 4, -6)[k]
        parts.append(g(letter(ch, size, LETTER_COLOURS[k], lip=10),
                       transform="translate(%s %s) rotate(%d)" % (f(x), f(122 + (5 if k % 2 else -5)), tilt)))
    # a brush at the left, crayons at the right
    parts.append(g(brush(SUN), transform="translate(-470 150) rotate(-35) scale(0.52)"))
    parts.append(g(paint_drop(16, SUN), transform="translate(-478 178)"))
    parts.append(g(crayon(BERRY, 180), transform="translate(470 46) rotate(130) scale(0.55)"))
    parts.append(g(crayon(LEAF, 180), transform="translate(500 90) rotate(145) scale(0.55)"))
    for (x, y, rr) in ((-330, 40, 20), (340, 160, 18), (-300, 170, 14)):
        parts.append(g(sparkle(rr, SUN[0]), transform="translate(%s %s)" % (f(x), f(y))))
    return symbol("mainLogo", parts,
                  comment="Title strip of the menu. Reference point: top centre; 1080 x 228.")


# ------------------------------------------------------------- bg (tile sheet)

TILE_W, TILE_H = 480, 520
ORDER = ["Placement3d", "StringArt", "KolamArt", "DotsArt", "CopyTheMosaic", "ConnectTheDots",
         "CircuitBoardArt", "PolygonArt", "DoodleArt", "StickArt"]
TITLES = {"Placement3d": "Block Builder", "StringArt": "String Art", "KolamArt": "Kolam Art",
          "DotsArt": "Dots Art", "CopyTheMosaic": "Copy the Mosaic",
          "ConnectTheDots": "Connect the Dots", "CircuitBoardArt": "Circuit Board Art",
          "PolygonArt": "Polygon Art", "DoodleArt": "Doodle Art", "StickArt": "Stick Art"}
# width of each title at font size 100 (Quicksand Bold), to fit the lettering to the tile
TITLE_W100 = {"Block Builder": 627, "String Art": 467, "Kolam Art": 481, "Dots Art": 400,
              "Copy the Mosaic": 789, "Connect the Dots": 833, "Circuit Board Art": 799,
              "Polygon Art": 561, "Doodle Art": 516, "Stick Art": 410}
TILE_COLOURS = {"Placement3d": SKY, "StringArt": BERRY, "KolamArt": GRAPE, "DotsArt": SUN,
                "CopyTheMosaic": MINT, "ConnectTheDots": ORANGE, "CircuitBoardArt": LEAF,
                "PolygonArt": GRAPE, "DoodleArt": LEAF, "StickArt": BERRY}
SHEET_H = 40 + 5 * (TILE_H + 44) + 40


def tile(name):
    face, dark = TILE_COLOURS[name]
    title = TITLES[name]
    size = min(50.0, 410.0 * 100 / TITLE_W100[title])
    return "".join([
        rect(0, 12, TILE_W, TILE_H, dark, rx=46),
        rect(0, 0, TILE_W, TILE_H, face, rx=46),
        rect(10, 10, TILE_W - 20, TILE_H - 20, WHITE, rx=38),
        g(tiles.PICTURES[name](), transform="translate(20 20)"),
        text(TILE_W / 2, 20 + tiles.PH + 80, title, size, INK),
    ])


def bg():
    parts = [rect(0, 0, 1080, SHEET_H, CREAM)]
    r = rng(3)
    for row in range(0, SHEET_H // 60 + 1):
        for col in range(0, 19):
            x = 30 + col * 60 + (30 if row % 2 else 0)
            y = 30 + row * 60
            if x > 1060 or y > SHEET_H - 20:
                continue
            parts.append(circle(x, y, 5 + 2 * r.next(), MIST))
    for k, name in enumerate(ORDER):
        x = 40 + (k % 2) * (TILE_W + 40)
        y = 40 + (k // 2) * (TILE_H + 44)
        parts.append(g(tile(name), transform="translate(%d %d)" % (x, y), data_name=name))
    return symbol("bg", parts, comment="Menu tile sheet. Reference point: top-left; 1080 x %d. "
                                         "Children: the ten tiles, named after their activities." % SHEET_H)


# ------------------------------------------------------------- btnHome

def home_icon():
    return path(rounded_poly_path([(0, -34), (36, -2), (26, -2), (26, 32), (-26, 32), (-26, -2),
                                   (-36, -2)], 5), WHITE) + rect(-9, 8, 18, 24, ORANGE[0], rx=5)


def btn_home():
    return symbol("btnHome", round_button(ORANGE, home_icon()),
                  comment="Home button. Reference point: centre; 120 x 128 with its lip.")


def main():
    defs = [logo(), main_logo(), bg(), btn_home()]
    body = [
        '<!-- Root clip: view 1 menu (mainLogo over the tile sheet), view 2 nothing (an activity '
        'is on screen), view 3 splash. -->',
        use("bg", 0, 228, "bg", data_views="1"),
        use("mainLogo", 540, 0, "mainLogo", data_views="1"),
        use("logo", 540, 960, "logo", data_views="3"),
    ]
    with open(OUT, "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=3, title="Pintalo shell"))


if __name__ == "__main__":
    main()
