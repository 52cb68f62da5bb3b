#!/usr/bin/env python3
"""Writes the content of the block building activity from the models in models.py:

  assets/placement.xml    the model file: every model's layers of blocks, smallest first
  assets/Placement3d.svg  the package: the block symbols (one per type, three views each),
                          the palette label and ring, the building area, the palette strip,
                          the progress bar, the victory animation, the overlay and the three
                          tutorial cards
  assets/Menu.svg         the chooser sheet: one tile per model with an isometric picture of
                          it, drawn with the activity's own projection

Run from anywhere: python3 tools/placement3d/generate.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from svgkit import *  # noqa: E401,F403
from chrome import back_icon, big_button, next_icon, replay_icon  # noqa: E402

OVERLAY_BUTTON = dict(r=86, icon_scale=1.6)  # the completion overlay's three buttons
import iso  # noqa: E402
from models import TYPES, all_models  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")

# The building area (`box`) is fitted to 0.2 of the screen width by the width of its view 1,
# so SIZER_W sets the scale of the blocks: 0.2 * 1080 / 400 = 0.54 on a 1080-wide phone.
SIZER_W = 400
DROP_START = -7000

# ------------------------------------------------------------------ colours of the types

BROWN = ("#B9773F", "#8E5628")
SOIL = ("#A8703F", "#86542B")
STONE_C = ("#9EA3B8", "#7A7F96")
LEAF_C = ("#3FAE5A", "#2A8444")
GLASS_C = ("#BDEBFF", "#86CBEA")
SNOW_C = ("#FFFFFF", "#CFE6F2")

# type -> (face, lip); the top face is the face lightened
TYPE_COLOURS = {
    "grass": LEAF,
    "brick": BERRY,
    "wood": BROWN,
    "water": SKY,
    "roof": ORANGE,
    "glass": GLASS_C,
    "stone": STONE_C,
    "leaf": LEAF_C,
    "sand": SUN,
    "snow": SNOW_C,
}


def shades(t):
    """(top, left, right) of a coloured block of type t."""
    face, lip = TYPE_COLOURS[t]
    if t == "snow":
        return (WHITE, "#EEF6FB", lip)
    if t == "grass":
        return (mix(face, WHITE, 0.12), SOIL[0], SOIL[1])
    return (mix(face, WHITE, 0.25), face, lip)


PENDING = ("#EFEAE1", "#DCD5C8", "#C7BEAE")


def highlight_shades(t):
    face, lip = TYPE_COLOURS[t]
    if t == "snow":
        face, lip = "#DDEFFA", "#B9DCEF"
    return (mix(face, WHITE, 0.62), mix(face, WHITE, 0.45), mix(lip, WHITE, 0.4))


# ------------------------------------------------------------------ the cube

H = 100.0
W = iso.DX
T, UR, LR, B, LL, UL, C = (0, -H), (W, -H / 2), (W, H / 2), (0, H), (-W, H / 2), (-W, -H / 2), (0, 0)


def face_point(face, u, v):
    """A point on a face: u runs across it (left to right), v down it (top: u towards UR,
    v towards UL)."""
    if face == "top":
        o, du, dv = C, (UR[0] - C[0], UR[1] - C[1]), (UL[0] - C[0], UL[1] - C[1])
    elif face == "left":
        o, du, dv = UL, (C[0] - UL[0], C[1] - UL[1]), (LL[0] - UL[0], LL[1] - UL[1])
    else:
        o, du, dv = C, (UR[0] - C[0], UR[1] - C[1]), (B[0] - C[0], B[1] - C[1])
    return (o[0] + u * du[0] + v * dv[0], o[1] + u * du[1] + v * dv[1])


def face_line(face, u0, v0, u1, v1):
    p, q = face_point(face, u0, v0), face_point(face, u1, v1)
    return "M%s %s L%s %s" % (f(p[0]), f(p[1]), f(q[0]), f(q[1]))


def faces(top, left, right, seam=WHITE, seam_w=3.5):
    kw = dict(stroke=seam, stroke_width=f(seam_w))
    return "".join([
        poly([C, UL, T, UR], top, **kw),
        poly([UL, C, B, LL], left, **kw),
        poly([C, UR, LR, B], right, **kw),
    ])


def details(t):
    """A few marks that tell the types apart beyond their colour."""
    face, lip = TYPE_COLOURS[t]
    out = []
    if t == "grass":
        # the green top runs a little down the sides, with a wavy edge
        for side, base in (("left", LEAF[0]), ("right", LEAF[1])):
            pts = [face_point(side, 0, 0), face_point(side, 1, 0)]
            for k in range(8, -1, -1):
                u = k / 8.0
                pts.append(face_point(side, u, 0.28 if k % 2 == 0 else 0.4))
            out.append(poly(pts, base))
        out.append(stroke_path(face_line("top", 0.3, 0.55, 0.38, 0.42), mix(LEAF[1], WHITE, 0.2), 6))
        out.append(stroke_path(face_line("top", 0.62, 0.3, 0.7, 0.2), mix(LEAF[1], WHITE, 0.2), 6))
    elif t == "brick":
        m = mix(face, WHITE, 0.55)
        for side in ("left", "right"):
            d = face_line(side, 0.05, 1 / 3.0, 0.95, 1 / 3.0) + face_line(side, 0.05, 2 / 3.0, 0.95, 2 / 3.0)
            d += face_line(side, 0.5, 0, 0.5, 1 / 3.0) + face_line(side, 0.25, 1 / 3.0, 0.25, 2 / 3.0)
            d += face_line(side, 0.75, 1 / 3.0, 0.75, 2 / 3.0) + face_line(side, 0.5, 2 / 3.0, 0.5, 1)
            out.append(stroke_path(d, m, 4))
    elif t == "wood":
        m = mix(lip, "#000000", 0.08)
        for side in ("left", "right"):
            d = face_line(side, 0.06, 0.5, 0.94, 0.5)
            out.append(stroke_path(d, m, 4))
        p = face_point("top", 0.5, 0.5)
        out.append(ellipse(p[0], p[1], 34, 20, "none", stroke=mix(face, WHITE, 0.05), stroke_width="4"))
        out.append(ellipse(p[0], p[1], 14, 8, "none", stroke=mix(face, WHITE, 0.05), stroke_width="4"))
    elif t == "water":
        for v in (0.35, 0.68):
            p0, p1, p2 = face_point("top", 0.18, v), face_point("top", 0.5, v), face_point("top", 0.82, v)
            out.append(stroke_path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
                f(p0[0]), f(p0[1]), f((p0[0] + p1[0]) / 2), f((p0[1] + p1[1]) / 2 - 12), f(p1[0]), f(p1[1]),
                f((p1[0] + p2[0]) / 2), f((p1[1] + p2[1]) / 2 + 12), f(p2[0]), f(p2[1])),
                WHITE, 5, stroke_opacity="0.7"))
    elif t == "roof":
        m = mix(lip, WHITE, 0.25)
        for side in ("left", "right"):
            d = "".join(face_line(side, 0.06, v, 0.94, v) for v in (0.25, 0.5, 0.75))
            out.append(stroke_path(d, m, 4))
        out.append(stroke_path(face_line("top", 0.5, 0.08, 0.5, 0.92), m, 4))
    elif t == "glass":
        for side in ("left", "right", "top"):
            out.append(stroke_path(face_line(side, 0.25, 0.7, 0.6, 0.25), WHITE, 7, stroke_opacity="0.85"))
        out.append(stroke_path(face_line("right", 0.55, 0.78, 0.75, 0.5), WHITE, 5, stroke_opacity="0.7"))
    elif t == "stone":
        m = mix(face, WHITE, 0.3)
        for side, pts in (("left", ((0.3, 0.35), (0.7, 0.7))), ("right", ((0.35, 0.6), (0.72, 0.3))),
                          ("top", ((0.35, 0.4), (0.68, 0.62)))):
            for (u, v) in pts:
                p = face_point(side, u, v)
                out.append(ellipse(p[0], p[1], 14, 10, m))
    elif t == "leaf":
        m = mix(face, WHITE, 0.3)
        for side, pts in (("left", ((0.3, 0.3), (0.65, 0.65))), ("right", ((0.3, 0.62), (0.68, 0.32))),
                          ("top", ((0.3, 0.35), (0.7, 0.6)))):
            for (u, v) in pts:
                p = face_point(side, u, v)
                out.append(path("M%s %s q10 -16 22 -2 q-10 14 -22 2Z" % (f(p[0] - 11), f(p[1])), m))
    elif t == "sand":
        m = mix(lip, WHITE, 0.2)
        for side, pts in (("left", ((0.25, 0.3), (0.6, 0.55), (0.4, 0.8))),
                          ("right", ((0.3, 0.6), (0.7, 0.35), (0.62, 0.8))),
                          ("top", ((0.3, 0.3), (0.7, 0.45), (0.45, 0.72)))):
            for (u, v) in pts:
                p = face_point(side, u, v)
                out.append(circle(p[0], p[1], 5, m))
    elif t == "snow":
        p = face_point("top", 0.5, 0.5)
        out.append(path("M%s %s l6 -18 l6 18 l18 6 l-18 6 l-6 18 l-6 -18 l-18 -6Z" % (f(p[0] - 6), f(p[1] - 6)),
                        "#BFE3F5"))
    return "".join(out)


def coloured_cube(t):
    top, left, right = shades(t)
    return faces(top, left, right) + details(t)


def shine_symbol(t):
    """The coloured look of a block: a short pop with a white gleam over the top, ending on a
    still of the plain block."""
    # short enough to be over before the next layer starts to drop after a sweep
    views = 5
    gleam = poly([face_point("top", 0.05, 0.25), face_point("top", 0.25, 0.05),
                  face_point("top", 0.55, 0.35), face_point("top", 0.35, 0.55)], WHITE)
    body = g([coloured_cube(t),
              g(gleam, data_keys="1 a=0; 2 a=0.75 x=-20 y=6; 4 a=0.5 x=40 y=-8; %d a=0 x=70 y=-14" % views)],
             data_keys="1 s=0.82; 2 s=1.1; 4 s=0.97; %d s=1" % views)
    return symbol(t + "Shine", body, views=views, autoplay=True,
                  comment="The coloured %s block: %d views, plays once, the last view a still." % (t, views))


def number_field(size=64):
    # the number stands on the top face; its baseline sits a little below the face's centre
    return ('<text data-name="txt" data-views="2-3" x="0" y="%s" font-family="Quicksand" font-size="%d" '
            'font-weight="bold" text-anchor="middle" fill="%s">1</text>' % (f(-50 + size * 0.36), size, INK))


def block_symbol(t):
    pending = g(faces(*PENDING), data_views="2")
    lit_top, lit_left, lit_right = highlight_shades(t)
    lit = g(faces(lit_top, lit_left, lit_right, seam=SUN[0], seam_w=7), data_views="3")
    return symbol(t, [use(t + "Shine", instance="block", data_views="1"), pending, lit, number_field()], views=3,
                  comment="Block %s: view 1 coloured (`block` plays once), 2 waiting (grey, number `txt`), "
                          "3 waiting and of the chosen type. Reference point: the hexagon's centre." % t)


def disp_text():
    return symbol("dispText", "".join([
        rect(-52, -34 + 6, 104, 68, SHADOW, rx=34),
        rect(-52, -34, 104, 68, WHITE, rx=34),
        '<text data-name="txt" x="0" y="20" font-family="Quicksand" font-size="54" font-weight="bold" '
        'text-anchor="middle" fill="%s">1</text>' % INK,
    ]), comment="Number label under a palette button. Field `txt`. Reference point: centre.")


def border():
    hexagon = [T, UR, LR, B, LL, UL]
    big = [(x * 1.22, y * 1.22) for (x, y) in hexagon]
    return symbol("border", "".join([
        path(rounded_poly_path(big, 30), "none", stroke=WHITE, stroke_width="26", stroke_linejoin="round"),
        path(rounded_poly_path(big, 30), "none", stroke=SUN[1], stroke_width="14", stroke_linejoin="round"),
    ]), comment="Selection ring around the chosen palette button. Reference point: centre.")


# ------------------------------------------------------------------ the play view

def background():
    sky = mix(SKY[0], WHITE, 0.8)
    parts = [g(rect(-560, -1320, 1120, 2640, sky), data_name="paper")]
    clouds = []
    r = rng(21)
    for k in range(9):
        x = -440 + (k % 3) * 420 + 80 * r.next()
        y = -1180 + k * 270 + 60 * r.next()
        s = 0.7 + 0.5 * r.next()
        clouds.append(g([ellipse(0, 0, 110, 46, WHITE), ellipse(-60, 8, 62, 38, WHITE),
                         ellipse(64, 6, 70, 40, WHITE), ellipse(10, -26, 60, 44, WHITE)],
                        transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(s)), opacity="0.75"))
    parts.append(g(clouds, data_name="clouds"))
    return g(parts, data_name="bg", data_views="1-2", transform="translate(540 960)")


def title_strip():
    face, dark = GRAPE
    parts = [
        rect(-540, -40, 1080, 236, dark),
        rect(-540, -40, 1080, 222, face),
        path("M-540 182 Q-270 214 0 182 T540 182 L540 196 L-540 196 Z", dark),
    ]
    parts.append(title_lettering(0, 118, "Block Builder", 64, (WHITE, dark), lip=5))
    return g(parts, data_name="topLogo", data_views="1-2", transform="translate(540 0)")


FLOOR_N = 16      # cells along each side of the ground
FLOOR_Y = -1000   # the ground's middle, in area units


def ground_point(p, q):
    """A corner of the ground's cells: the lattice the blocks stand on."""
    return ((p - q) * iso.DX, FLOOR_Y - (p + q) * iso.DY)


def ground(fill, line_colour):
    """The ground under the models: a diamond of cells exactly as big as a block's foot, so
    that every model stands on whole cells."""
    h = FLOOR_N // 2
    corners = [ground_point(-h, -h), ground_point(h, -h), ground_point(h, h), ground_point(-h, h)]
    out = [path(rounded_poly_path([(x, y + 40) for (x, y) in corners], 90), mix(fill, "#000000", 0.07)),
           path(rounded_poly_path(corners, 90), fill)]
    d = []
    for k in range(-h + 1, h):
        for (p0, p1) in ((ground_point(k, -h), ground_point(k, h)), (ground_point(-h, k), ground_point(h, k))):
            d.append("M%s %s L%s %s" % (f(p0[0]), f(p0[1]), f(p1[0]), f(p1[1])))
    out.append(path(" ".join(d), stroke=line_colour, stroke_width="8", stroke_linecap="round",
                    stroke_opacity="0.85"))
    return "".join(out)


def build_area():
    """`box`: view 1 only its sizer (the frame fits the area to the screen by it), views 2 and
    3 the ground `bg` that a press drags."""
    sizer = g(path(rounded_poly_path([(0, -300 - SIZER_W * 0.29), (SIZER_W / 2, -300), (0, -300 + SIZER_W * 0.29),
                                      (-SIZER_W / 2, -300)], 40), mix(LEAF[0], WHITE, 0.6)), data_views="1")
    floor = g(ground(mix(LEAF[0], WHITE, 0.62), WHITE), data_name="bg", data_views="2-3")
    return symbol("buildArea", [sizer, floor], views=3,
                  comment="The building area: 1 set-up, 2 building, 3 finished. Reference point: the "
                          "bottom centre of the screen; the ground's middle is at y = %d." % FLOOR_Y)


def progress_bar():
    track = "".join([
        rect(-160, -24 + 6, 320, 48, SHADOW, rx=24),
        rect(-160, -24, 320, 48, WHITE, rx=24),
        rect(-150, -14, 300, 28, MIST, rx=14),
    ])
    fill = g(rect(0, -14, 281.95, 28, LEAF[0], rx=14) + rect(8, -10, 265, 8, WHITE, rx=4, opacity="0.45"),
             data_name="tweenLine", transform="translate(-141 0)")
    flag = g([circle(0, 0, 34, SUN[1]), circle(0, -4, 34, SUN[0]),
              poly(star(0, -4, 22, 10, 5), WHITE)], transform="translate(182 0)")
    return g([track, fill, flag], data_name="line1", data_views="2", transform="translate(540 280)")


def palette_panel():
    """`panel`: the palette strip. Its card `back` is stretched by the code to the row of
    buttons; the buttons go at (0.8 w + 1.2 w i, 0.8 w) for a button w wide."""
    face, dark = SUN
    card = g([rect(0, 16, 400, 290, dark, rx=70), rect(0, 0, 400, 290, mix(face, WHITE, 0.35), rx=70)],
             data_name="back")
    return g(card, data_name="panel", data_views="2", transform="translate(0 1600)")


VICTORY_VIEWS = 36


def victory():
    """Stars and streamers bursting out around the finished model; the last view keeps the
    stars resting around it. 1080 wide; reference point the middle of the left edge. Few,
    plain shapes: the burst plays over the whole screen while the model flies."""
    parts = [rect(0, -700, 1080, 1400, WHITE, fill_opacity="0")]
    r = rng(3)
    n = 12
    for k in range(n):
        a = 2 * math.pi * k / n + 0.25
        far = 380 + 70 * r.next()
        x1, y1 = 540 + math.cos(a) * far, math.sin(a) * far * 1.45
        col = MAIN[k % len(MAIN)]
        big = k % 2 == 0
        pts = star(0, 0, 62 if big else 46, 30 if big else 22, 5)
        shape = path(rounded_poly_path([(px, py + 7) for (px, py) in pts], 8), col[1]) + \
            path(rounded_poly_path(pts, 8), col[0])
        start = 1 + (k % 4)
        parts.append(g(shape, transform="translate(540 0)",
                       data_keys="1 s=0 a=0; %d s=0 a=0; %d x=%s y=%s s=1.3 a=1 r=90; %d x=%s y=%s s=1 r=180"
                       % (start, start + 12, f((x1 - 540) * 1.05), f(y1 * 1.05), VICTORY_VIEWS,
                          f(x1 - 540), f(y1))))
    for k in range(10):
        a = 2 * math.pi * k / 10 + 0.1
        x1, y1 = math.cos(a) * (300 + 200 * r.next()), math.sin(a) * (360 + 260 * r.next())
        col = MAIN[(k * 3) % len(MAIN)][0]
        parts.append(g(rect(-10, -22, 20, 44, col, rx=8), transform="translate(540 0)",
                       data_keys="1 s=0 a=0; 2 s=1 a=1; 18 x=%s y=%s r=200 a=1; %d x=%s y=%s r=400 a=0"
                       % (f(x1), f(y1), VICTORY_VIEWS, f(x1 * 1.3), f(y1 * 1.3 + 200))))
    ring = g(circle(0, 0, 120, "none", stroke=SUN[0], stroke_width="24"), transform="translate(540 0)",
             data_keys="1 s=0 a=0; 2 s=0.3 a=1; 14 s=4 a=0; %d s=4 a=0" % VICTORY_VIEWS)
    parts.insert(1, ring)
    return symbol("victoryBurst", parts, views=VICTORY_VIEWS,
                  comment="Victory: %d views, played once; view 1 is empty, the last view a still." % VICTORY_VIEWS)


def overlay():
    """The end-of-model overlay: 1080 x 1920, reference point top-left; the three big buttons
    on a card along the bottom, clear of the model in the middle."""
    parts = [rect(0, 0, 1080, 1920, WHITE, fill_opacity="0")]
    parts.append(rect(120, 1560, 840, 300, SHADOW, rx=150))
    parts.append(rect(120, 1540, 840, 300, WHITE, rx=150))
    parts.append(big_button("backBtn", SKY, back_icon(), 290, 1684, **OVERLAY_BUTTON))
    parts.append(big_button("replayBtn", ORANGE, replay_icon(), 540, 1684, **OVERLAY_BUTTON))
    parts.append(big_button("nextBtn", LEAF, next_icon(), 790, 1684, **OVERLAY_BUTTON))
    return g(parts, data_name="overlay", data_views="2")


# ------------------------------------------------------------------ tutorial cards

TUT_VIEWS = 48


def hand(x=0, y=0):
    """A pointing hand whose finger tip is at the origin."""
    body = "".join([
        rect(-22, -4, 44, 100, WHITE, rx=22, stroke=INK, stroke_width="7"),
        path(rounded_poly_path([(-54, 60), (56, 60), (60, 170), (-46, 170)], 34), WHITE,
             stroke=INK, stroke_width="7"),
        stroke_path("M-20 92 L-20 130 M10 94 L10 132 M36 96 L36 130", INK, 6),
    ])
    return body


def card_base():
    back = rect(-540, -1300, 1080, 2600, INK, opacity="0.45")
    card = rect(-420, -420 + 16, 840, 840, SHADOW, rx=80) + rect(-420, -420, 840, 840, WHITE, rx=80)
    tap = g([circle(330, 330, 50, SKY[1]), circle(330, 324, 50, SKY[0]),
             stroke_path("M306 324 L324 342 L356 308", WHITE, 12)])
    return back + card + tap


def mini_cube(t, x, y, s=0.9):
    return g(coloured_cube(t), transform="translate(%s %s) scale(%s)" % (f(x), f(y), f(s)))


def grey_cube(x, y, s=0.9, number="1"):
    return g(faces(*PENDING) + text(0, -26, number, 60, INK), transform="translate(%s %s) scale(%s)"
             % (f(x), f(y), f(s)))


def coloring_tut():
    """Pick the block in the strip, then tap or swipe the grey blocks with its number."""
    parts = [card_base()]
    spots = [(-160, -40), (0, -120), (160, -40)]
    for k, (x, y) in enumerate(spots):
        parts.append(grey_cube(x, y))
        start = 18 + k * 6
        parts.append(g(mini_cube("brick", x, y), data_keys="1 a=0; %d a=0; %d a=1; %d a=1" % (start, start + 2, TUT_VIEWS)))
    parts.append(rect(-300, 170, 600, 200, mix(SUN[0], WHITE, 0.4), rx=60))
    parts.append(mini_cube("brick", -140, 260, 0.7))
    parts.append(mini_cube("water", 140, 260, 0.7))
    ring = g(path(rounded_poly_path([(x * 0.95, y * 0.95) for (x, y) in [T, UR, LR, B, LL, UL]], 24), "none",
                  stroke=SUN[1], stroke_width="14"),
             transform="translate(-140 260)", data_keys="1 a=0; 10 a=0; 11 a=1; %d a=1" % TUT_VIEWS)
    parts.append(ring)
    path_keys = "1 x=120 y=420; 8 x=-140 y=290; 12 x=-140 y=280; 16 x=-160 y=-20; 24 x=0 y=-100; 30 x=160 y=-20; %d x=160 y=-20" % TUT_VIEWS
    parts.append(g(hand(), data_keys=path_keys))
    return symbol("coloringCard", parts, views=TUT_VIEWS, autoplay=True, loop=True,
                  comment="Tutorial 1: choose a block, then colour the grey blocks of its number.")


def zooming_tut():
    parts = [card_base()]
    model = []
    for (a, b, c, t) in [(0, 0, 0, "grass"), (1, 0, 0, "grass"), (0, 1, 0, "grass"), (1, 1, 0, "grass"),
                         (0, 0, 1, "brick"), (1, 0, 1, "brick"), (0, 1, 1, "brick"), (1, 1, 1, "roof")]:
        x, y = iso.project(a, b, c)
        model.append((c, -(a + b), x, y, t))
    cubes = "".join(mini_cube(t, x, y, 1) for (_, _, x, y, t) in sorted(model))
    parts.append(g(g(cubes, transform="translate(0 60)"),
                   data_keys="1 s=0.55; 12 s=0.55; 30 s=1.05; 40 s=1.05; %d s=0.55" % TUT_VIEWS))
    parts.append(g(hand(), transform="rotate(-35)", data_keys="1 x=-60 y=60; 12 x=-60 y=60; 30 x=-220 y=180; 40 x=-220 y=180; %d x=-60 y=60" % TUT_VIEWS))
    parts.append(g(hand(), transform="rotate(35)", data_keys="1 x=60 y=-40; 12 x=60 y=-40; 30 x=220 y=-200; 40 x=220 y=-200; %d x=60 y=-40" % TUT_VIEWS))
    return symbol("zoomingCard", parts, views=TUT_VIEWS, autoplay=True, loop=True,
                  comment="Tutorial 2: two fingers make the model bigger or smaller.")


def moving_tut():
    parts = [card_base()]
    model = []
    for (a, b, c, t) in [(0, 0, 0, "sand"), (1, 0, 0, "sand"), (0, 1, 0, "sand"), (0, 0, 1, "water"),
                         (1, 0, 1, "wood"), (0, 0, 2, "leaf")]:
        x, y = iso.project(a, b, c)
        model.append((c, -(a + b), x, y, t))
    cubes = "".join(mini_cube(t, x, y, 0.9) for (_, _, x, y, t) in sorted(model))
    keys = "1 x=0; 10 x=0; 22 x=-170; 34 x=170; 44 x=0; %d x=0" % TUT_VIEWS
    parts.append(g(g(cubes, transform="translate(0 40)"), data_keys=keys))
    parts.append(g(g(hand(), transform="translate(20 120)"), data_keys=keys))
    arrows = stroke_path("M-300 -300 L-200 -300 M-300 -300 L-270 -330 M-300 -300 L-270 -270", SKY[1], 14) + \
        stroke_path("M300 -300 L200 -300 M300 -300 L270 -330 M300 -300 L270 -270", SKY[1], 14)
    parts.append(arrows)
    return symbol("movingCard", parts, views=TUT_VIEWS, autoplay=True, loop=True,
                  comment="Tutorial 3: one finger on the ground moves the model about.")


# ------------------------------------------------------------------ the packages

def write_package():
    defs = [shine_symbol(t) for t in TYPES] + [block_symbol(t) for t in TYPES]
    defs += [disp_text(), border(), build_area(), victory(), coloring_tut(), zooming_tut(), moving_tut()]
    body = [
        "<!-- Root clip: view 1 the chooser (its sheet comes from Menu.svg), view 2 the play view, "
        "view 3 empty (passing through it rebuilds the play view). -->",
        background(),
        use("buildArea", 540, 1920, "box", data_views="2"),
        progress_bar(),
        palette_panel(),
        use("victoryBurst", 0, 960, "victoryAnimation", data_views="2", data_input="false"),
        overlay(),
        use("coloringCard", 540, 960, "coloringTut", data_views="2", data_hidden="true"),
        use("zoomingCard", 540, 960, "zoomingTut", data_views="2", data_hidden="true"),
        use("movingCard", 540, 960, "movingTut", data_views="2", data_hidden="true"),
        title_strip(),
    ]
    with open(os.path.join(ASSETS, "Placement3d.svg"), "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=3, title="Block Builder"))


TILE_W, TILE_H = 470, 520
PIC_W, PIC_H = 400, 380


def lock_badge():
    face, dark = GRAPE
    return "".join([
        circle(0, 8, 60, dark),
        circle(0, 0, 60, WHITE),
        circle(0, 0, 52, face),
        stroke_path("M-16 -6 L-16 -18 C-16 -40 16 -40 16 -18 L16 -6", WHITE, 11),
        rect(-27, -8, 54, 42, WHITE, rx=10),
        circle(0, 10, 6, face),
        rect(-3, 10, 6, 12, face, rx=3),
    ])


def tile_picture(model):
    layers = model.layers()
    xmin, xmax, ymin, ymax = iso.extent(layers)
    w = (xmax - xmin) * iso.DX
    h = (ymax - ymin) * iso.DY
    scale = min(PIC_W / w, PIC_H / h, 0.62)
    ox = -(xmin + xmax) / 2.0 * iso.DX * scale
    oy = (ymin + ymax) / 2.0 * iso.DY * scale
    return iso.picture_paths(layers, {t: shades(t) for t in TYPES}, scale, ox, oy)


def difficulty(model):
    n = model.size()
    return 1 if n < 25 else 2 if n < 80 else 3


def tile(k, model):
    colours = MAIN[k % len(MAIN)]
    face, dark = colours
    body = [
        rect(-TILE_W / 2, -TILE_H / 2 + 14, TILE_W, TILE_H, dark, rx=48),
        rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, face, rx=48),
        rect(-TILE_W / 2 + 12, -TILE_H / 2 + 12, TILE_W - 24, TILE_H - 24, mix(face, WHITE, 0.82), rx=38),
        g(tile_picture(model), transform="translate(0 -22)"),
    ]
    stars_n = difficulty(model)
    for i in range(stars_n):
        x = (i - (stars_n - 1) / 2.0) * 56
        pts = star(x, 206, 24, 11, 5)
        body.append(poly([(px, py + 4) for (px, py) in pts], SUN[1], stroke=SUN[1], stroke_width=5))
        body.append(poly(pts, SUN[0], stroke=SUN[0], stroke_width=5))
    body.append(g(lock_badge(), transform="translate(180 -206) scale(0.8)", data_name="rewardBtn"))
    x = TILE_W / 2 + TILE_W / 10 + (k % 2) * (TILE_W + TILE_W / 10)
    y = 60 + TILE_H / 2 + (k // 2) * (TILE_H + TILE_W / 10)
    return g(body, transform="translate(%s %s)" % (f(x), f(y)), data_name="_%d" % k)


def write_menu(models):
    rows = (len(models) + 1) // 2
    sheet_h = 60 + rows * (TILE_H + TILE_W / 10) + 60
    parts = [rect(0, 0, 1080, sheet_h, WHITE, fill_opacity="0")]
    parts += [tile(k, m) for k, m in enumerate(models)]
    body = ["<!-- The chooser sheet of the building activity: tile _k opens model k of placement.xml. -->",
            g(parts, data_name="allScroll")]
    with open(os.path.join(ASSETS, "Menu.svg"), "w") as fh:
        fh.write(document(1080, int(sheet_h), body, [], fps=24, views=1, title="Block Builder models"))


def origin(model):
    """(gx, gy): the model standing on whole cells of the ground, its foot about the ground's
    middle. A cube's reference point is its centre, 100 units above its lowest corner."""
    ds = [a - b for (a, b, c) in model.cells]
    ss = [a + b for (a, b, c) in model.cells]
    u = -int(round((min(ds) + max(ds)) / 2.0))
    v = -int(round((min(ss) + max(ss) + 2) / 2.0))
    if (u - v) % 2:
        v -= 1
    gx = u * iso.DX
    gy = FLOOR_Y - 100 - v * iso.DY
    return int(round(gx)), int(round(gy))


def check_fit(models):
    """Every model between the title strip and the palette strip of a 3:4 tablet, whose wide
    screen makes the blocks biggest: in area units, its top below -2100 and its foot above
    -400 (the front tips of the widest grounds may go under the strip)."""
    for m in models:
        gx, gy = origin(m)
        ys = [iso.project(a, b, c, gx, gy)[1] for (a, b, c) in m.cells]
        if min(ys) - 100 < -2100 or max(ys) + 100 > -400:
            sys.exit("%s does not fit between the strips: %d to %d" % (m.name, min(ys) - 100, max(ys) + 100))


def write_model_file(models):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by tools/placement3d/generate.py from models.py: edit that, not this. -->",
           "<placement>"]
    for m in models:
        gx, gy = origin(m)
        out.append('  <model name="%s" x="%d" y="%d">' % (m.name, gx, gy))
        for layer in m.layers():
            out.append("    <layer>")
            for (a, b, c, t) in layer:
                out.append('      <block pos="%d,%d,%d">%s</block>' % (a, b, c, t))
            out.append("    </layer>")
        out.append("  </model>")
    out.append("</placement>")
    with open(os.path.join(ASSETS, "placement.xml"), "w") as fh:
        fh.write("\n".join(out) + "\n")


def main():
    models = all_models()
    if len(models) < 96:
        sys.exit("there must be at least 96 models, not %d" % len(models))
    for a in TYPES:
        for b in TYPES:
            if a != b and b.startswith(a):
                sys.exit("type %s is the start of %s" % (a, b))
    write_model_file(models)
    write_package()
    write_menu(models)
    check_fit(models)
    print("%d models, %d to %d blocks" % (len(models), models[0].size(), models[-1].size()))


if __name__ == "__main__":
    main()
