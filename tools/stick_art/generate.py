#!/usr/bin/env python3
"""Writes the Stick Art content: assets/StickArt.xml, the model file (by pictures.py), then
assets/StickArt.svg, the package (docs/assets.md, docs/art.md); the chooser pictures are drawn
from the model file.

Root view 1: the chooser (`bg`, `topLogo`, sheet `buttons` with `level1` ... `level5`, each
with its `rewardBtn`). Root view 2: play (`bg`, the board `kite` with its own `bg`, a park
lawn 1200 x 1200 units about its centre; `topLogo`, `victoryAnimation`, `starAnim`,
`overlay` with `backBtn`, `replayBtn`, `nextBtn`, and the three-page `Tutorial` with
`next1`; `next2`, `back1`; `back2`, `stopTut`). Code makes `dots`, the stick end.

Run from anywhere: python3 tools/stick_art/generate.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pin_board"))
from pinart import *  # noqa: E401,F403,E402
import pictures  # noqa: E402

OUT = os.path.join(ASSETS, "StickArt.svg")
MODEL_FILE = os.path.join(ASSETS, "StickArt.xml")

BOARD = 1200                     # the board's own width and height, in board units
STICK = "#FBDEA0"                # the stick colour the code draws with
STICK_LIP = "#D9B56E"
GRASS = "#5DBB63"
GRASS_DARK = "#4AA653"
GRASS_LIGHT = "#72C977"
BTN_COLOURS = [SKY, ORANGE, GRAPE, BERRY, MINT]


# ---------------------------------------------------------------- lawn

def blade(bx, by, cx, cy, tx, ty, base):
    """One blade of grass, filled: from a base `base` wide at (bx, by), bent towards the
    control point (cx, cy) (relative to the base), to a sharp tip at (tx, ty) (relative). Up
    the left side and down the right, as every blade goes, so blades that overlap add up."""
    h = base / 2
    return "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(bx - h), f(by), f(bx + cx - h * 0.6), f(by + cy), f(bx + tx), f(by + ty),
        f(bx + cx + h * 0.6), f(by + cy), f(bx + h), f(by))


def tuft(x, y, s, colour):
    """Three blades, as filled shapes: a lawn of hundreds draws several times faster than
    stroked lines of the same look."""
    base = 4.2 * s
    d = (blade(x - 6 * s, y, -2 * s, -10 * s, -8 * s, -16 * s, base) +
         blade(x, y, 0, -12 * s, 1 * s, -20 * s, base) +
         blade(x + 6 * s, y, 2 * s, -10 * s, 8 * s, -15 * s, base))
    return path(d, colour)


def daisy(x, y, r, petal=WHITE, heart=SUN[0]):
    out = []
    for k in range(6):
        a = math.radians(60 * k)
        out.append(ellipse(x + r * 0.9 * math.cos(a), y + r * 0.9 * math.sin(a), r * 0.62, r * 0.62, petal))
    out.append(circle(x, y, r * 0.58, heart))
    return "".join(out)


def lawn(x0, y0, w, h, seed, density=1.0, flowers=True, keep_clear=None):
    """A mown lawn: soft stripes, grass tufts and a few daisies (none inside `keep_clear`)."""
    out = [rect(x0, y0, w, h, GRASS)]
    # Tufts and daisies stay inside the lawn: one sticking out would widen the drawing, which
    # is then fitted to the screen with strips of nothing at its edges.
    inset = 44
    stripe = 120
    k = 0
    x = x0
    while x < x0 + w:
        if k % 2:
            out.append(rect(x, y0, min(stripe, x0 + w - x), h, GRASS_LIGHT, opacity="0.45"))
        x += stripe
        k += 1
    rnd = rng(seed)
    n = int(w * h / 5200 * density)
    for i in range(n):
        tx, ty = x0 + inset + (w - 2 * inset) * rnd.next(), y0 + inset + (h - 2 * inset) * rnd.next()
        out.append(tuft(tx, ty, 1.0 + 0.6 * rnd.next(), GRASS_DARK))
    if flowers:
        for i in range(int(n / 14) + 1):
            fx, fy = x0 + 30 + (w - 60) * rnd.next(), y0 + 30 + (h - 60) * rnd.next()
            if keep_clear and keep_clear[0] <= fx <= keep_clear[2] and keep_clear[1] <= fy <= keep_clear[3]:
                continue
            colour = [WHITE, mix(BERRY[0], WHITE, 0.4), mix(SUN[0], WHITE, 0.3)][i % 3]
            out.append(daisy(fx, fy, 7 + 4 * rnd.next(), colour))
    return "".join(out)


def stick_end_symbol(views=24):
    """`dots`, a stick end: 100 x 100 about its centre. The code tints the whole of it one
    colour, so it is drawn as one solid disc filling its box (no rim, no shine: they would
    vanish in the tint and only make the disc smaller), with a half-opaque ring round its
    middle that still shows through any tint. Its pulse: a halo ring, inside the box at rest,
    grows out and fades while the disc swells a little; view 1 is the resting pose."""
    def ring(r_out, r_in):
        d = "M%s 0a%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (f(-r_out), f(r_out), f(r_out), f(2 * r_out), f(r_out),
                                                        f(r_out), f(-2 * r_out))
        d += "M%s 0a%s %s 0 1 1 %s 0a%s %s 0 1 1 %s 0Z" % (f(-r_in), f(r_in), f(r_in), f(2 * r_in), f(r_in),
                                                         f(r_in), f(-2 * r_in))
        return d
    disc = "".join([path(ring(50, 31), STICK, fill_rule="evenodd"),
                    path(ring(31, 19), STICK, fill_rule="evenodd", opacity="0.45"), circle(0, 0, 19, STICK)])
    halo = circle(0, 0, 42, "none", stroke=STICK, stroke_width="16")
    mid = views // 2
    kids = [
        g(halo, data_keys="1 s=1 a=0; 2 s=1 a=0.95; %d s=2.2 a=0.45; %d s=2.8 a=0" % (mid + 4, views)),
        g(disc, data_keys="1 s=1; %d s=1.18; %d s=1" % (mid, views)),
    ]
    return symbol("dots", kids, views=views, loop=True,
                  comment="Stick end `dots`: 100 x 100 about its centre; the code tints it and plays its "
                          "%d-view pulse." % views)


def board_symbol():
    half = BOARD / 2
    # A quiet lawn: no daisies, and fewer, darker-only tufts, so that nothing on it outshines
    # the stick ends the child has to find.
    body = lawn(-half, -half, BOARD, BOARD, 7, density=0.6, flowers=False)
    return symbol("board", ['<g data-name="bg">%s</g>' % body],
                  comment="The board `kite`: a lawn %d x %d board units about its centre; its `bg` is the lawn."
                          % (BOARD, BOARD))


def view_background():
    return view_bg(lawn(-560, -1300, 1120, 2600, 31, density=0.6))


# ---------------------------------------------------------------- sticks

def stick_art(a, b, width, lip=True):
    out = ""
    if lip:
        out += line(a[0], a[1] + width * 0.35, b[0], b[1] + width * 0.35, STICK_LIP, width)
    out += line(a[0], a[1], b[0], b[1], STICK, width)
    return out


def picture(parts, box, width):
    """The sticks of a model fitted into the box (x, y, w, h)."""
    xs = [p[0] for _, pts in parts for p in pts]
    ys = [p[1] for _, pts in parts for p in pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    s = min(box[2] / (max(xs) - min(xs) + 40), box[3] / (max(ys) - min(ys) + 40))
    out = [stick_art(pts[0], pts[1], width / s) for _, pts in parts]
    return g(out, transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        f(box[0] + box[2] / 2), f(box[1] + box[3] / 2), f(s), f(-cx), f(-cy)))


# Five models: cards low enough for all five to show on a phone without a scroll.
STICK_CARD_H = card_height_to_fit(5)


def model_button(k, name, parts):
    def panel(p):
        x, y, w, h = p
        grass = "".join([rect(x, y, w, h, GRASS, rx=34)] +
                        [tuft(x + 30 + (w - 60) * r1, y + 30 + (h - 60) * r2, 1.3, GRASS_DARK)
                         for r1, r2 in ((0.1, 0.2), (0.85, 0.15), (0.2, 0.9), (0.9, 0.8), (0.5, 0.05), (0.05, 0.55))])
        return grass + picture(parts, (x + 16, y + 14, w - 32, h - 28), 11)
    return symbol("modelButton%d" % k, [card(BTN_COLOURS[(k - 1) % len(BTN_COLOURS)], panel, k, h=STICK_CARD_H)],
                  comment="Model button %d (%s): %d x %d about its centre." % (k, name, CARD_W, STICK_CARD_H))


def sheet_backdrop(w, h):
    """Nothing to see (the frame's flat grey panel shows behind the cards, from edge to edge
    on any screen: a coloured sheet would end in a strip of grey), but it takes touches, so
    a swipe that starts between two cards scrolls."""
    return rect(0, 0, w, h, WHITE, opacity="0.01")


# ---------------------------------------------------------------- tutorial

def pulsing_end(x, y, phase=0):
    halo = g(circle(0, 0, 30, "none", stroke=STICK, stroke_width="8"), transform="translate(%s %s)" % (f(x), f(y)),
             data_keys="1 s=1 a=0.8; 20 s=2 a=0; 24 s=2 a=0")
    return halo + circle(x, y + 4, 24, STICK_LIP) + circle(x, y, 24, STICK)


def tut_card(content, page):
    w, h = 860, 1120
    x0, y0 = -w / 2, -h / 2 - 40
    dots = "".join(circle(-40 + 40 * i, y0 + h - 60, 14 if i + 1 == page else 10,
                          LEAF[0] if i + 1 == page else PEBBLE) for i in range(3))
    return [rect(x0, y0 + 20, w, h, SHADOW, rx=80), rect(x0, y0, w, h, WHITE, rx=80),
            rect(x0 + 30, y0 + 30, w - 60, 800, GRASS, rx=60),
            lawn(x0 + 60, y0 + 60, w - 120, 740, 3, density=0.5, flowers=False)] + content + [dots]


def tutorial_symbols():
    # page 1: press one end and slide to the other
    a, b = (-200, 40), (180, -270)
    p1 = [stick_art((-300, 140), (-60, 170), 26), stick_art((-300, 140), (-200, 40), 26),
          g(stroke_path("M0 0 L380 -310", STICK, 26), transform="translate(-200 40)",
            data_keys="1 sx=0.01 sy=0.01 a=0; 8 sx=0.01 sy=0.01 a=1; 26 sx=1 sy=1; 36 sx=1 sy=1"),
          pulsing_end(*a), pulsing_end(*b),
          g(finger(0, 0, -15, 1.2), transform="translate(%s %s)" % (f(a[0]), f(a[1])),
            data_keys="1 x=0 y=0; 8 x=0 y=0; 26 x=380 y=-310; 36 x=380 y=-310")]
    # page 2: two fingers spread to zoom
    p2 = [stick_art((-120, -60), (120, -60), 26), stick_art((-120, -60), (0, -200), 26),
          stick_art((0, -200), (120, -60), 26),
          g(finger(0, 0, -35, 1.1), transform="translate(-60 60)", data_keys="1 x=0 y=0; 20 x=-140 y=120; 30 x=-140 y=120"),
          g(finger(0, 0, 25, 1.1), transform="translate(60 40)", data_keys="1 x=0 y=0; 20 x=140 y=-40; 30 x=140 y=-40"),
          g(path(arc_d(0, 0, 50, 200, 250), stroke=WHITE, stroke_width="10", stroke_linecap="round"),
            transform="translate(-200 190)")]
    # page 3: one finger drags the lawn
    p3 = [g([stick_art((-120, 60), (120, 60), 26), stick_art((-120, 60), (-120, -100), 26),
             stick_art((120, 60), (120, -100), 26)], data_keys="1 y=0; 20 y=-120; 30 y=-120"),
          g(finger(0, 0, -10, 1.2), transform="translate(220 200)", data_keys="1 y=0; 20 y=-120; 30 y=-120"),
          stroke_path("M320 240 L320 60", WHITE, 12), poly([(300, 70), (340, 70), (320, 30)], WHITE)]
    pages = []
    for view, content in ((1, p1), (2, p2), (3, p3)):
        pages.append('<g data-views="%d">%s</g>' % (view, "".join(tut_card(content, view))))
    hint_views = 36
    anim = [symbol("tutPage%d" % v, [pages[v - 1].replace('<g data-views="%d">' % v, "<g>", 1)], views=hint_views,
                   autoplay=True, loop=True, comment="Tutorial page %d, animated." % v) for v in (1, 2, 3)]
    kids = [rect(-540, -1300, 1080, 2600, INK, opacity="0.55")]
    for v in (1, 2, 3):
        kids.append(use("tutPage%d" % v, data_views=str(v)))
    by = 470
    kids.append(g(chrome.big_button("next1", LEAF, chrome.next_icon(), 290, by, r=66), data_views="1"))
    kids.append(g(chrome.big_button("next2", LEAF, chrome.next_icon(), 290, by, r=66), data_views="2"))
    kids.append(g(chrome.big_button("back1", SKY, chrome.back_icon(), -290, by, r=66), data_views="2"))
    kids.append(g(chrome.big_button("back2", SKY, chrome.back_icon(), -290, by, r=66), data_views="3"))
    kids.append(use("stopTutButton", 290, by, instance="stopTut", data_views="3"))
    # stopTut: pops in, settles, and its last view is a wink; the code rests it on view 11
    face = chrome.big_button("face", LEAF, chrome.tick(), 0, 0, r=74).replace('data-name="face" ', "")
    stop = symbol("stopTutButton", [
        g(face, data_keys="1 s=0 a=0 r=-10; 6 s=1.25 a=1 r=6; 9 s=0.95 r=0; 11 s=1; 12 s=1.08")], views=12,
        comment="The tutorial's finish button: pops in over 12 views; rests on view 11.")
    tutorial = symbol("tutorialPages", kids, views=3,
                      comment="Three-page tutorial `Tutorial`, 1080 wide about its centre.")
    return anim + [stop, tutorial]


def sticks_doodle():
    """Sticks laid end to end in a zigzag along the band's bottom, clear of the title and
    the chrome."""
    pts = zigzag_points()
    return "".join(stick_art(pts[i], pts[i + 1], 12, lip=False) for i in range(len(pts) - 1))


def main():
    pictures.main()
    models = read_models(MODEL_FILE)
    defs = [stick_end_symbol(),
            board_symbol(), overlay_symbol(), victory_symbol(frame=2), star_anim_symbol(),
            title_strip("Stick Art", LEAF, sticks_doodle())]
    defs += tutorial_symbols()
    for k, (_, name, parts) in enumerate(models, 1):
        defs.append(model_button(k, name, parts))
    body = [
        view_background(),
        chooser_sheet(len(models), sheet_backdrop,
                      sheet_height(len(models), STICK_CARD_H + 14, bottom=0), STICK_CARD_H + 14),
        use("board", 540, 960, instance="kite", data_views="2"),
        use("titleStrip", 540, 0, instance="topLogo"),
        use("victoryBurst", 540, 960, instance="victoryAnimation", data_views="2", data_hidden="true"),
        use("starBurst", 540, 960, instance="starAnim", data_views="2", data_hidden="true"),
        use("completeOverlay", 540, 960, instance="overlay", data_views="2", data_hidden="true"),
        use("tutorialPages", 540, 960, instance="Tutorial", data_views="2", data_hidden="true"),
    ]
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=2, title="Stick Art"))
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
