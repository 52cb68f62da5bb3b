"""The five Connect the Dots pictures, as chains of dots in board units.

The board is BOARD_W x BOARD_H units about its centre. The app fits its width to 1.2 screen
widths in the overview and draws every line 1 unit thick, so the board's size in units sets
how thick the lines look: UNIT shrinks the board (and everything on it) until a line is at
least 3 px wide on a 1080-wide screen (model_file.py checks it). Every picture lies inside PICTURE
(left, top, right, bottom): there the zoomed-in board can bring any dot to the middle of the
screen, and the finished picture fits between the overlay's ribbon and its buttons.

A part is drawn either as a smooth curve through its anchors (Catmull-Rom) or as straight
legs between them (corners kept), then dotted at about `spacing` units; a closed part ends on
a dot at its first dot's place, so the child draws the last line back to the start.
"""

import math

UNIT = 2 / 3
BOARD_W, BOARD_H = 600 * UNIT, 840 * UNIT
# The pictures are drawn below in a box of 444 x 477 units and shrunk by SCALE on the board,
# so that the zoomed-in start shows a few dots at a time.
SCALE = 0.75 * UNIT
PICTURE = tuple(v * SCALE for v in (-222, -245, 222, 232))


def smooth(anchors, closed, samples=24):
    """Dense polyline of a Catmull-Rom curve through the anchors."""
    pts = list(anchors)
    n = len(pts)
    out = []
    spans = n if closed else n - 1
    for i in range(spans):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * (2 * p1[0] + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * (2 * p1[1] + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(pts[0] if closed else pts[-1])
    return out


def length(poly):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(poly, poly[1:]))


def resample(poly, count):
    """`count` points spread evenly by arc length along the polyline, both ends included."""
    total = length(poly)
    out = [poly[0]]
    seg, acc = 0, 0.0
    for k in range(1, count - 1):
        target = total * k / (count - 1)
        while True:
            a, b = poly[seg], poly[seg + 1]
            d = math.hypot(b[0] - a[0], b[1] - a[1])
            if acc + d >= target or seg + 2 >= len(poly):
                t = 0 if d == 0 else (target - acc) / d
                out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
                break
            acc += d
            seg += 1
    out.append(poly[-1])
    return out


def dotted(kind, anchors, closed, spacing):
    """The dots of one part."""
    if kind == "smooth":
        dense = smooth(anchors, closed)
        n = max(2, int(round(length(dense) / spacing))) + 1
        return resample(dense, n)
    # Straight legs: a dot on every corner and evenly between.
    pts = list(anchors) + ([anchors[0]] if closed else [])
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        legs = max(1, int(round(math.hypot(b[0] - a[0], b[1] - a[1]) / spacing)))
        for k in range(1, legs + 1):
            out.append((a[0] + (b[0] - a[0]) * k / legs, a[1] + (b[1] - a[1]) * k / legs))
    return out


def arc(cx, cy, rx, ry, a0, a1, n):
    """Anchors on an ellipse from angle a0 to a1 (degrees, clockwise on screen)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Part:
    def __init__(self, kind, anchors, closed=False, spacing=20, attach=(), gap=None):
        anchors = [(x * SCALE, y * SCALE) for x, y in anchors]
        self.dots = dotted(kind, anchors, closed, spacing * SCALE)
        self.closed = closed
        # Ends of the chain that meet another part's line on purpose.
        self.attach = set(attach)
        self.gap = gap * SCALE if gap else None  # how far its attached ends stay from the line they meet


# ---------------------------------------------------------------- the pictures

def elephant():
    body = Part("smooth", [(-70, -118), (10, -150), (100, -140), (160, -95), (184, -20), (182, 60),
                           (172, 130), (174, 190), (140, 200), (120, 150), (104, 126), (40, 132),
                           (-6, 128), (-4, 190), (-40, 200), (-62, 168), (-72, 110)], spacing=27)
    head = Part("smooth", [(-70, -118), (-120, -142), (-180, -110), (-204, -40), (-196, 30), (-200, 100),
                           (-214, 156), (-188, 190), (-150, 174), (-154, 120), (-150, 66), (-124, 62),
                           (-96, 84), (-72, 110)], spacing=21, attach=("start", "end"))
    ear = Part("smooth", [(-100, -86), (-46, -100), (-6, -64), (0, 0), (-24, 46), (-72, 34), (-96, -20)],
               closed=True, spacing=20)
    tail = Part("smooth", [(184, 10), (208, 36), (202, 74), (216, 106)], spacing=12, attach=("start",))
    eye = Part("smooth", arc(-152, -48, 20, 20, 0, 330, 8), closed=True, spacing=15)
    return "Elephant", 1, [body, head, ear, tail, eye]


def butterfly():
    # The body's sides carry one dot each, between the wings, so the wings can meet them
    # anywhere; its pointed top leaves the feelers room to meet it between two dots.
    body = Part("poly", [(0, -152), (20, -124), (20, 20), (20, 128), (12, 146), (0, 152), (-12, 146),
                         (-20, 128), (-20, 20), (-20, -124)], closed=True, spacing=1000)
    left_top = Part("smooth", [(-20, -60), (-70, -180), (-160, -214), (-214, -170), (-204, -80),
                               (-140, -20), (-20, 2)], spacing=22, attach=("start", "end"), gap=8)
    right_top = Part("smooth", [(20, -60), (70, -180), (160, -214), (214, -170), (204, -80), (140, -20),
                                (20, 2)], spacing=22, attach=("start", "end"), gap=8)
    left_low = Part("smooth", [(-20, 40), (-110, 40), (-190, 100), (-180, 190), (-100, 212), (-66, 176),
                               (-20, 88)], spacing=22, attach=("start", "end"))
    right_low = Part("smooth", [(20, 40), (110, 40), (190, 100), (180, 190), (100, 212), (66, 176),
                                (20, 88)], spacing=22, attach=("start", "end"))
    feelers = Part("smooth", [(-70, -240), (-44, -222), (-22, -186), (-12, -136)], spacing=15, attach=("end",))
    feelers2 = Part("smooth", [(70, -240), (44, -222), (22, -186), (12, -136)], spacing=15, attach=("end",))
    spots = Part("smooth", arc(-130, -124, 34, 34, 0, 330, 10), closed=True, spacing=19)
    return "Butterfly", 2, [body, left_top, right_top, left_low, right_low, feelers, feelers2, spots]


def house_and_tree():
    walls = Part("poly", [(-200, -14), (-200, 200), (60, 200), (60, -14)], spacing=26)
    roof = Part("poly", [(-222, -20), (-70, -170), (82, -20)], spacing=24)
    door = Part("poly", [(-96, 200), (-96, 100), (-44, 100), (-44, 200)], spacing=20, attach=("start", "end"))
    window = Part("poly", [(-170, 20), (-120, 20), (-120, 70), (-170, 70)], closed=True, spacing=17)
    sun = Part("smooth", arc(-172, -186, 30, 30, 0, 330, 12), closed=True, spacing=19)
    trunk = Part("poly", [(132, 200), (144, 98), (182, 98), (194, 200)], spacing=21)
    crown = Part("smooth", arc(163, 12, 56, 72, 0, 345, 24), closed=True, spacing=20)
    return "House", 3, [walls, roof, door, window, trunk, crown, sun]


def rocket_and_stars():
    # The nose as a curve, the sides and the base as straight legs; the sides carry no dots
    # between their ends, so the fins can meet them.
    nose = Part("smooth", [(-62, 40), (-58, -60), (-36, -150), (0, -214), (36, -150), (58, -60), (62, 40)],
                spacing=24)
    base = Part("poly", [(62, 40), (52, 130), (26, 130), (0, 130), (-26, 130), (-52, 130), (-62, 40)],
                spacing=1000)
    hull = Part("poly", [(0, 0), (1, 1)])
    hull.dots = nose.dots + base.dots[1:-1] + [nose.dots[0]]
    hull.closed = True
    fin_l = Part("poly", [(-61, 66), (-130, 130), (-120, 176), (-55, 112)], spacing=22, attach=("start", "end"))
    fin_r = Part("poly", [(61, 66), (130, 130), (120, 176), (55, 112)], spacing=22, attach=("start", "end"))
    window = Part("smooth", arc(0, -70, 30, 30, -90, 240, 9), closed=True, spacing=17)
    flame = Part("smooth", [(-28, 130), (-46, 186), (-18, 172), (0, 228), (18, 172), (46, 186), (28, 130)],
                 spacing=30, attach=("start", "end"))
    star1 = Part("poly", star_points(-158, -150, 62, 29), closed=True, spacing=24)
    star2 = Part("poly", star_points(160, -56, 58, 27), closed=True, spacing=24)
    return "Rocket", 4, [hull, fin_l, fin_r, window, flame, star1, star2]


def cat():
    head = Part("smooth", [(-130, -90), (-156, -196), (-140, -206), (-84, -150), (-20, -156), (42, -150),
                           (98, -206), (116, -196), (92, -90), (104, -20), (60, 40), (-20, 56), (-100, 40),
                           (-142, -20)], closed=True, spacing=27)
    body = Part("smooth", [(-90, 44), (-140, 120), (-150, 190), (-110, 214), (60, 214), (100, 190),
                           (96, 120), (50, 46)], spacing=22, attach=("start", "end"), gap=8)
    tail = Part("smooth", [(98, 170), (160, 150), (200, 80), (212, 10), (190, -30)], spacing=18,
                attach=("start",))
    eye_l = Part("smooth", arc(-70, -72, 20, 20, 0, 330, 8), closed=True, spacing=15)
    eye_r = Part("smooth", arc(32, -72, 20, 20, 0, 330, 8), closed=True, spacing=15)
    mouth = Part("smooth", [(-80, -6), (-56, 16), (-30, 12), (-19, -8), (-8, 12), (18, 16), (42, -6)],
                 spacing=17)
    return "Cat", 5, [head, body, tail, eye_l, eye_r, mouth]


PICTURES = [elephant, butterfly, house_and_tree, rocket_and_stars, cat]
