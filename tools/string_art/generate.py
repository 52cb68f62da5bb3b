#!/usr/bin/env python3
"""Writes the String Art content: assets/StringArt.xml, the model file (by pictures.py), then
assets/StringArt.svg, the package (docs/assets.md, docs/art.md); the chooser pictures are drawn
from the model file.

Root view 1: the chooser (`bg`, `topLogo`, sheet `buttons` with `level1` ... `level28`, each
with its lock `rewardBtn`). Root view 2: play (`bg`, the board `kite` with its own `bg`, a
white-washed wooden board 2160 x 2160 units about its centre; `topLogo`, `victoryAnimation`
(a still), `starAnim`, `overlay` with `backBtn`, `replayBtn`, `nextBtn`, and the tap-through
`tutorial`, with the animation `tut` in each of its views). Code makes `dots`, the nail.

Run from anywhere: python3 tools/string_art/generate.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pin_board"))
from pinart import *  # noqa: E401,F403,E402
import pictures  # noqa: E402

OUT = os.path.join(ASSETS, "StringArt.svg")
MODEL_FILE = os.path.join(ASSETS, "StringArt.xml")

BOARD = 2160
WOOD = "#F3E6D2"
WOOD_SEAM = "#DCC7A8"
WOOD_GRAIN = "#E8D6BC"
FRAME = ("#C8935C", "#A06E3D")
NAIL = ("#B9BEC6", "#7E848E")
BTN_COLOURS = [BERRY, SKY, ORANGE, GRAPE, MINT, LEAF]


def colour_of(text):
    return "#%06X" % int(text, 16)


# ---------------------------------------------------------------- board

def planks(x0, y0, w, h, plank, seed, grain=True, k=1.0):
    """Planks `plank` tall with seams and grain; `k` scales the seams and grain."""
    out = [rect(x0, y0, w, h, WOOD)]
    rnd = rng(seed)
    y = y0
    first = True
    while y < y0 + h:
        if not first:
            out.append(rect(x0, y - 3 * k, w, 6 * k, WOOD_SEAM))
        first = False
        if grain:
            for j in range(3):
                gy = y + plank * (0.25 + 0.25 * j) + 10 * k * rnd.next()
                gx = x0 + w * rnd.next() * 0.5
                out.append(stroke_path("M%s %s C%s %s %s %s %s %s" % (
                    f(gx), f(gy), f(gx + 300 * k), f(gy - 14 * k), f(gx + 600 * k), f(gy + 14 * k),
                    f(gx + (900 + 400 * rnd.next()) * k), f(gy)), WOOD_GRAIN, 8 * k))
        y += plank
    return "".join(out)


def board_symbol():
    half = BOARD / 2
    k = BOARD / 3600.0
    body = planks(-half, -half, BOARD, BOARD, 240 * k, 5, k=k)
    # a frame of darker wood around the part where the pictures are wound
    fw, fh, t = 1180 * k, 1420 * k, 46 * k
    body += rect(-fw / 2 - t, -fh / 2 - t + 14 * k, fw + 2 * t, fh + 2 * t, FRAME[1], rx=40 * k)
    body += rect(-fw / 2 - t, -fh / 2 - t, fw + 2 * t, fh + 2 * t, FRAME[0], rx=40 * k)
    body += planks(-fw / 2, -fh / 2, fw, fh, 160 * k, 9, k=k)
    return symbol("board", ['<g data-name="bg">%s</g>' % body],
                  comment="The board `kite`: white-washed wood %d x %d board units about its centre, with a "
                          "framed panel where the pictures are wound; its `bg` is the wood." % (BOARD, BOARD))


def view_background():
    return view_bg(planks(-560, -1300, 1120, 2600, 200, 21))


def nail_symbol():
    return pin_symbol(NAIL[0], NAIL[1], comment="A nail head `dots`: 100 x 100 about its centre; the code tints it "
                                                "and plays its 24-view pulse.")


# ---------------------------------------------------------------- pictures

def picture(parts, box, thread, pin_r, pins=True):
    xs = [p[0] for _, pts in parts for p in pts]
    ys = [p[1] for _, pts in parts for p in pts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    s = min(box[2] / (max(xs) - min(xs) + 80), box[3] / (max(ys) - min(ys) + 80))
    out = []
    for colour, pts in parts:
        d = " ".join(("M" if i == 0 else "L") + "%s %s" % (f(x), f(y)) for i, (x, y) in enumerate(pts))
        out.append(path(d, stroke=colour_of(colour), stroke_width=f(thread / s), stroke_linejoin="round",
                        stroke_linecap="round"))
    if pins:
        seen = set()
        for _, pts in parts:
            for x, y in pts:
                key = (round(x / 8), round(y / 8))
                if key in seen:
                    continue
                seen.add(key)
                out.append(circle(x, y + 0.4 * pin_r / s, pin_r / s, NAIL[1]))
                out.append(circle(x, y, pin_r / s, NAIL[0]))
    return g(out, transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        f(box[0] + box[2] / 2), f(box[1] + box[3] / 2), f(s), f(-cx), f(-cy)))


def model_button(k, name, parts):
    def panel(p):
        x, y, w, h = p
        return (rect(x, y, w, h, FRAME[0], rx=34) + rect(x + 12, y + 12, w - 24, h - 24, WOOD, rx=26) +
                picture(parts, (x + 26, y + 24, w - 52, h - 48), 3.2, 3.4))
    return symbol("modelButton%d" % k, [card(BTN_COLOURS[(k - 1) % len(BTN_COLOURS)], panel, k)],
                  comment="Model button %d (%s): %d x %d about its centre." % (k, name, CARD_W, CARD_H))


def sheet_backdrop(w, h):
    return planks(0, 0, w, h, 220, 13, grain=False)


# ---------------------------------------------------------------- tutorial

def tut_symbol(view, content, views=36):
    return symbol("tutHint%d" % view, content, views=views, autoplay=True, loop=True,
                  comment="Tutorial view %d: its animation `tut`." % view)


def thread_hint(points, colour, start, per):
    """A thread that grows from pin to pin, one leg every `per` views from view `start`."""
    out = []
    for i in range(len(points) - 1):
        a, b = points[i], points[i + 1]
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        v0 = start + i * per
        out.append(g(stroke_path("M0 0 L%s 0" % f(length), colour, 12),
                     transform="translate(%s %s) rotate(%s)" % (f(a[0]), f(a[1]), f(ang)),
                     data_keys="1 sx=0.01 a=0; %d sx=0.01 a=0; %d a=1; %d sx=1 a=1" % (v0, v0 + 1, v0 + per)))
    return out


def nail(x, y, r=22, colours=NAIL):
    return circle(x, y + 5, r, colours[1]) + circle(x, y, r, colours[0]) + circle(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE)


def tutorial_symbols():
    # view 1: press the grey pin, slide through the pulsing one and on
    pins = [(-240, 160), (-80, -160), (80, 160), (240, -160)]
    v1 = [planks(-380, -300, 760, 600, 150, 2, grain=False)]
    v1 += thread_hint(pins, colour_of("0xD73737"), 6, 7)
    v1 += [nail(x, y) for x, y in pins]
    v1.append(g(circle(0, 0, 34, "none", stroke="#D73737", stroke_width="8"), transform="translate(-80 -160)",
                data_keys="1 s=1 a=0.9; 18 s=1.9 a=0; 36 s=1.9 a=0"))
    v1.append(g(finger(0, 0, -15, 1.0), transform="translate(-240 160)",
                data_keys="1 x=0 y=0; 6 x=0 y=0; 13 x=160 y=-320; 20 x=320 y=0; 27 x=480 y=-320; 36 x=480 y=-320"))
    # view 2: a string goes round a loop of pins and closes
    ring = circle_points((0, 0), 210, 7)
    loop = [ring[(3 * j) % 7] for j in range(8)]
    v2 = [planks(-380, -300, 760, 600, 150, 4, grain=False)]
    v2 += thread_hint(loop, colour_of("0x76C9"), 2, 4)
    v2 += [nail(x, y) for x, y in ring]
    # view 3: a finished picture, and the board can be pinched and moved
    v3 = [planks(-380, -300, 760, 600, 150, 6, grain=False)]
    star7 = circle_points((0, 0), 230, 9)
    v3 += [g(stroke_path(" ".join(("M" if j == 0 else "L") + "%s %s" % (f(star7[(4 * j) % 9][0]), f(star7[(4 * j) % 9][1]))
                                    for j in range(10)), "#E5B000", 10),
             data_keys="1 s=1; 18 s=1.25; 36 s=1")]
    v3 += [g(finger(0, 0, -35, 0.9), transform="translate(-60 60)", data_keys="1 x=0 y=0; 18 x=-120 y=90; 36 x=0 y=0"),
           g(finger(0, 0, 25, 0.9), transform="translate(60 30)", data_keys="1 x=0 y=0; 18 x=120 y=-60; 36 x=0 y=0")]
    hints = [tut_symbol(1, v1), tut_symbol(2, v2), tut_symbol(3, v3)]
    kids = [rect(-540, -1300, 1080, 2600, INK, opacity="0.55")]
    w, h = 860, 1000
    kids += [rect(-w / 2, -h / 2 + 20 - 40, w, h, SHADOW, rx=80), rect(-w / 2, -h / 2 - 40, w, h, WHITE, rx=80)]
    for v in (1, 2, 3):
        kids.append(use("tutHint%d" % v, 0, -120, instance="tut", data_views=str(v)))
        dots = "".join(circle(-40 + 40 * i, 330, 14 if i + 1 == v else 10, GRAPE[0] if i + 1 == v else PEBBLE)
                       for i in range(3))
        kids.append(g(dots, data_views=str(v)))
    # a tap anywhere turns the page: a finger tapping, bottom right
    kids.append(g(finger(0, 0, -10, 0.8), transform="translate(300 300)", data_keys="1 s=1; 2 s=1"))
    tutorial = symbol("tutorialViews", kids, views=3,
                      comment="Tap-through tutorial `tutorial`, 1080 wide about its centre; `tut` in every view.")
    return hints + [tutorial]


def circle_points(c, r, n):
    return [(c[0] + r * math.cos(math.radians(-90 + 360.0 * i / n)), c[1] + r * math.sin(math.radians(-90 + 360.0 * i / n)))
            for i in range(n)]


def threads_doodle():
    pts_l = [(-380, 150), (-330, 80), (-280, 150), (-230, 80)]
    pts_r = [(230, 80), (280, 150), (330, 80), (380, 150)]
    out = ""
    for pts, colour in ((pts_l, "#FFD23F"), (pts_r, "#FF5D73")):
        out += stroke_path(" ".join(("M" if i == 0 else "L") + "%s %s" % (f(x), f(y)) for i, (x, y) in enumerate(pts)),
                           colour, 7)
        out += "".join(circle(x, y, 8, WHITE) for x, y in pts)
    return out


def main():
    pictures.main()
    models = read_models(MODEL_FILE)
    defs = [nail_symbol(), board_symbol(), overlay_symbol(), victory_symbol(views=1), star_anim_symbol(),
            title_strip("String Art", GRAPE, threads_doodle())]
    defs += tutorial_symbols()
    for k, (_, name, parts) in enumerate(models, 1):
        defs.append(model_button(k, name, parts))
    body = [
        view_background(),
        chooser_sheet(len(models), sheet_backdrop, sheet_height(len(models))),
        use("board", 540, 960, instance="kite", data_views="2"),
        use("titleStrip", 540, 0, instance="topLogo"),
        use("victoryBurst", 540, 960, instance="victoryAnimation", data_views="2", data_hidden="true"),
        use("starBurst", 540, 960, instance="starAnim", data_views="2", data_hidden="true"),
        use("completeOverlay", 540, 960, instance="overlay", data_views="2", data_hidden="true"),
        use("tutorialViews", 540, 960, instance="tutorial", data_views="2", data_hidden="true"),
    ]
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=2, title="String Art"))
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
