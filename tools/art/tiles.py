"""Pictures of the ten activities, for the menu tiles (and for any artist who wants them).

Each function draws into a panel of PW x PH units with its origin at the panel's top-left
corner and returns the SVG fragment. Nothing leaves the panel.
"""

import math
from svgkit import (SKY, SUN, ORANGE, BERRY, LEAF, GRAPE, MINT, INK, CREAM, WHITE, MIST,
                    PEBBLE, SHADOW, circle, rect, ellipse, path, stroke_path, line, poly, text,
                    f, g, mix, arc_d, smooth_closed_path, rounded_poly_path, star)

PW, PH = 440, 360


def _pastel(c, t=0.78):
    return mix(c, "#FFFFFF", t)


# ------------------------------------------------------------- Block Builder

def blocks():
    out = [rect(0, 0, PW, PH, _pastel(SKY[0], 0.7), rx=30)]
    a = 44.0
    cx, cy = PW / 2, 182.0
    cos30, sin30 = math.cos(math.radians(30)), 0.5

    def pt(i, j, k):
        return (cx + (i - j) * a * cos30, cy + (i + j) * a * sin30 - k * a)

    # floor diamond, a soft lattice under the model
    floor = [pt(-0.5, -0.5, 0), pt(3.5, -0.5, 0), pt(3.5, 3.5, 0), pt(-0.5, 3.5, 0)]
    out.append(poly(floor, _pastel(SKY[0], 0.45)))
    for t in range(5):
        u = -0.5 + t
        p1, p2 = pt(u, -0.5, 0), pt(u, 3.5, 0)
        out.append(line(p1[0], p1[1], p2[0], p2[1], WHITE, 2, stroke_opacity="0.7"))
        p1, p2 = pt(-0.5, u, 0), pt(3.5, u, 0)
        out.append(line(p1[0], p1[1], p2[0], p2[1], WHITE, 2, stroke_opacity="0.7"))

    def cube(i, j, k, colours):
        face, dark = colours
        top = mix(face, "#FFFFFF", 0.35)
        # corners of the cube occupying cell (i..i+1, j..j+1, k..k+1), shifted to centre cells
        i, j = i - 0.5, j - 0.5
        A = pt(i, j, k + 1); B = pt(i + 1, j, k + 1); C = pt(i + 1, j + 1, k + 1); D = pt(i, j + 1, k + 1)
        E = pt(i + 1, j + 1, k); F = pt(i, j + 1, k); G = pt(i + 1, j, k)
        s = [poly([A, B, C, D], top), poly([D, C, E, F], face), poly([C, B, G, E], dark)]
        s.append(stroke_path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %sZ" % (
            f(A[0]), f(A[1]), f(B[0]), f(B[1]), f(G[0]), f(G[1]), f(E[0]), f(E[1]),
            f(F[0]), f(F[1]), f(D[0]), f(D[1])), "#FFFFFF", 2.5, stroke_opacity="0.85"))
        s.append(stroke_path("M%s %s L%s %s L%s %s M%s %s L%s %s" % (
            f(D[0]), f(D[1]), f(C[0]), f(C[1]), f(B[0]), f(B[1]), f(C[0]), f(C[1]),
            f(E[0]), f(E[1])), "#FFFFFF", 2.5, stroke_opacity="0.85"))
        return "".join(s)

    model = {}
    for i in range(4):
        for j in range(4):
            model[(i, j, 0)] = [SKY, LEAF, SUN, BERRY][(i + 2 * j) % 4]
    for (i, j) in [(0, 0), (1, 0), (0, 1), (1, 1), (2, 0), (0, 2)]:
        model[(i, j, 1)] = [ORANGE, GRAPE, MINT][(i + j) % 3]
    model[(0, 0, 2)] = BERRY
    model[(1, 0, 2)] = SUN
    model[(0, 1, 2)] = SKY
    for key in sorted(model, key=lambda c: (c[2], c[0] + c[1], c[0])):
        out.append(cube(key[0], key[1], key[2], model[key]))
    # a block dropping in, with a little motion trail
    i, j = 3.0, 0.0
    top = pt(i, j, 2.4)
    out.append(g(cube(3, 0, 1.5, GRAPE)))
    for n, dy in enumerate((26, 44)):
        out.append(line(top[0] - 18 + n * 36, top[1] - dy - 6, top[0] - 18 + n * 36, top[1] - dy + 10,
                        WHITE, 6))
    return "".join(out)


# ---------------------------------------------------------------- String Art

def strings():
    out = [rect(0, 0, PW, PH, _pastel(BERRY[0], 0.78), rx=30)]
    # wooden board
    out.append(rect(40, 26, 360, 318, "#D9A55F", rx=34))
    out.append(rect(40, 18, 360, 318, "#F4CB8D", rx=34))
    for k in range(4):
        y = 70 + k * 72
        out.append(stroke_path("M70 %s C150 %s 260 %s 370 %s" % (f(y), f(y - 10), f(y + 12), f(y - 4)),
                               "#E9B877", 4))
    cx, cy = PW / 2, 170
    n = 26
    pins = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pins.append((cx + x * 8.2, cy - y * 8.2 - 8))
    # strings fan out from the two points of the heart, one colour to each side
    tip, cusp = 0, n // 2
    for i in range(n):
        if i in (tip, cusp):
            continue
        c = (SKY[0] if i < n // 2 else GRAPE[0])
        out.append(line(pins[tip][0], pins[tip][1], pins[i][0], pins[i][1], c, 3, stroke_opacity="0.9"))
    for i in range(n):
        if i in (tip, cusp):
            continue
        c = (BERRY[0] if i < n // 2 else ORANGE[0])
        out.append(line(pins[cusp][0], pins[cusp][1], pins[i][0], pins[i][1], c, 3, stroke_opacity="0.9"))
    for i in range(n):
        j = (i + 1) % n
        out.append(line(pins[i][0], pins[i][1], pins[j][0], pins[j][1], BERRY[1], 4))
    for (x, y) in pins:
        out.append(circle(x, y + 2, 7, "#8C6A3F"))
        out.append(circle(x, y, 7, "#EDEDED"))
        out.append(circle(x - 2, y - 2, 2.5, WHITE))
    return "".join(out)


# ----------------------------------------------------------------- Kolam Art

def _mirror_curves(n):
    """Strands of a kolam around an n x n grid of dots, in doubled coordinates.

    Dots sit at even points (2i, 2j); a strand runs diagonally through the midpoints
    between dots and bounces off the border line at -1 and 2n-1.
    Returns lists of points, each tagged True when it is a bounce (a curve control).
    """
    seen = set()
    curves = []
    lim = 2 * n - 1
    for sx in range(0, 2 * n - 1):
        for sy in range(0, 2 * n - 1):
            if (sx + sy) % 2 == 0:
                continue
            for d0 in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
                if (sx, sy, d0) in seen:
                    continue
                pts = []
                x, y, (dx, dy) = sx, sy, d0
                while True:
                    if (x, y, (dx, dy)) in seen:
                        break
                    bounce = x in (-1, lim) or y in (-1, lim)
                    if not bounce:
                        seen.add((x, y, (dx, dy)))
                        seen.add((x, y, (-dx, -dy)))
                    pts.append((x, y, bounce))
                    nx, ny = x + dx, y + dy
                    if nx < -1 or nx > lim:
                        dx = -dx
                        nx = x + dx
                    if ny < -1 or ny > lim:
                        dy = -dy
                        ny = y + dy
                    x, y = nx, ny
                    if (x, y) == (sx, sy) and (dx, dy) == d0:
                        break
                if len(pts) > 2:
                    curves.append(pts)
    return curves


def kolam_paths(n, spacing, cx, cy, rotate45=True):
    """Path data of the kolam strands, centred on (cx, cy)."""
    half = spacing / 2.0

    def place(x, y):
        u = (x - (n - 1)) * half
        v = (y - (n - 1)) * half
        if rotate45:
            u, v = (u - v) * 0.7071, (u + v) * 0.7071
        return cx + u, cy + v

    ds = []
    for pts in _mirror_curves(n):
        # rotate the list so that it starts on an ordinary midpoint
        k = next(i for i, p in enumerate(pts) if not p[2])
        pts = pts[k:] + pts[:k]
        m = len(pts)
        x0, y0 = place(pts[0][0], pts[0][1])
        d = "M%s %s" % (f(x0), f(y0))
        i = 1
        while i <= m:
            p = pts[i % m]
            if not p[2]:
                x, y = place(p[0], p[1])
                d += " L%s %s" % (f(x), f(y))
                i += 1
                continue
            ctrl = []
            while pts[i % m][2]:
                ctrl.append(place(pts[i % m][0], pts[i % m][1]))
                i += 1
            end = place(pts[i % m][0], pts[i % m][1])
            if len(ctrl) == 1:
                d += " Q%s %s %s %s" % (f(ctrl[0][0]), f(ctrl[0][1]), f(end[0]), f(end[1]))
            else:
                d += " C%s %s %s %s %s %s" % (f(ctrl[0][0]), f(ctrl[0][1]), f(ctrl[-1][0]),
                                               f(ctrl[-1][1]), f(end[0]), f(end[1]))
            i += 1
        ds.append(d + "Z")
    dots = [place(2 * i, 2 * j) for i in range(n) for j in range(n)]
    return ds, dots


def kolam():
    out = [rect(0, 0, PW, PH, "#4B3F8C", rx=30)]
    # a soft earthy circle behind the pattern
    out.append(circle(PW / 2, PH / 2, 166, "#5A4C9E"))
    ds, dots = kolam_paths(4, 70, PW / 2, PH / 2, rotate45=False)
    for d in ds:
        out.append(stroke_path(d, WHITE, 7))
    for (x, y) in dots:
        out.append(circle(x, y, 6.5, WHITE))
    # little flowers in the corners
    for (x, y, c) in ((44, 44, SUN[0]), (PW - 44, 44, BERRY[0]), (44, PH - 44, BERRY[0]),
                      (PW - 44, PH - 44, SUN[0])):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            out.append(circle(x + 11 * math.cos(a), y + 11 * math.sin(a), 8, c))
        out.append(circle(x, y, 6, WHITE))
    return "".join(out)


# ------------------------------------------------------------------ Dots Art

def dots():
    out = [rect(0, 0, PW, PH, _pastel(SUN[0], 0.72), rx=30)]
    cx, cy = 200, 150
    # stem and leaves made of circles
    for k, y in enumerate(range(232, 345, 24)):
        out.append(circle(cx + (k % 2) * 3, y, 11, LEAF[0] if k != 2 else WHITE,
                          stroke=None if k != 2 else PEBBLE, stroke_width=None if k != 2 else 3))
    out.append(text(cx, 232 + 2 * 24 + 6, "3", 16, INK))
    for (lx, ly, r) in ((cx - 34, 288, 16), (cx - 62, 276, 12), (cx + 36, 270, 16), (cx + 64, 258, 12)):
        out.append(circle(lx, ly, r, LEAF[0]))
    # petals
    petal_cols = [BERRY[0], BERRY[0], None, BERRY[0], None, BERRY[0], BERRY[0], None]
    for k in range(8):
        a = math.radians(k * 45 - 90)
        x, y = cx + 68 * math.cos(a), cy + 68 * math.sin(a)
        c = petal_cols[k]
        if c:
            out.append(circle(x, y, 34, c))
            out.append(circle(x - 10, y - 11, 7, WHITE, opacity="0.5"))
        else:
            out.append(circle(x, y, 34, WHITE, stroke=PEBBLE, stroke_width=4))
            out.append(text(x, y + 12, "1", 34, INK))
    out.append(circle(cx, cy, 40, SUN[0]))
    out.append(circle(cx, cy, 40, "none", stroke=SUN[1], stroke_width=5))
    for (dx, dy) in ((-14, -10), (10, -14), (-4, 12), (16, 8)):
        out.append(circle(cx + dx, cy + dy, 5, ORANGE[0]))
    # little bubbles around
    for (x, y, r, c) in ((60, 60, 16, SKY[0]), (92, 36, 9, GRAPE[0]), (330, 50, 12, MINT[0]),
                         (58, 300, 12, ORANGE[0])):
        out.append(circle(x, y, r, c))
    # the palette strip: numbered paint circles
    out.append(rect(330, 110, 84, 230, WHITE, rx=42))
    for k, (c, n) in enumerate(((BERRY[0], "1"), (SUN[0], "2"), (LEAF[0], "3"))):
        y = 152 + k * 74
        out.append(circle(372, y + 4, 28, mix(c, "#000000", 0.18)))
        out.append(circle(372, y, 28, c))
        out.append(text(372, y + 11, n, 32, WHITE if k != 1 else INK))
    return "".join(out)


# ----------------------------------------------------------- Copy the Mosaic

HEART = [
    "...........",
    "..bb...bb..",
    ".brrb.brrb.",
    "brwrrbrrrrb",
    "brrrrrrrrrb",
    "brrrrrrrrrb",
    ".brrrrrrrb.",
    "..brrrrrb..",
    "...brrrb...",
    "....brb....",
    ".....b.....",
]


def mosaic():
    out = [rect(0, 0, PW, PH, _pastel(MINT[0], 0.75), rx=30)]
    cell, gap = 26, 2
    size = 11 * cell + gap
    ox, oy = 26, (PH - size) / 2
    out.append(rect(ox - 8, oy - 8 + 6, size + 16, size + 16, MINT[1], rx=18))
    out.append(rect(ox - 8, oy - 8, size + 16, size + 16, WHITE, rx=18))
    out.append(rect(ox, oy, size, size, "#D6EEF0", rx=6))
    cols = {"b": BERRY[1], "r": BERRY[0], "w": WHITE, ".": _pastel(SKY[0], 0.55)}
    unpainted = {(r, c) for r in range(0, 4) for c in range(6, 11)} | {(4, 9), (4, 10), (5, 10)}
    for r, row in enumerate(HEART):
        for c, ch in enumerate(row):
            x, y = ox + gap + c * cell, oy + gap + r * cell
            fill = WHITE if (r, c) in unpainted else cols[ch]
            out.append(rect(x, y, cell - gap, cell - gap, fill, rx=4))
    # the cell being painted now
    r, c = 3, 6
    x, y = ox + gap + c * cell, oy + gap + r * cell
    out.append(rect(x - 3, y - 3, cell + gap + 2, cell + gap + 2, "none", rx=6, stroke=INK,
                    stroke_width=3))
    # palette of paint pots
    px = 380
    for k, c in enumerate((BERRY, SKY, WHITE, SUN)):
        y = 70 + k * 74
        face, dark = c if c != WHITE else (WHITE, PEBBLE)
        out.append(circle(px, y + 5, 28, dark))
        out.append(circle(px, y, 28, face))
        if k == 0:
            out.append(circle(px, y, 35, "none", stroke=INK, stroke_width=4))
    return "".join(out)


# ---------------------------------------------------------- Connect the Dots

def connect():
    out = [rect(0, 0, PW, PH, _pastel(ORANGE[0], 0.78), rx=30)]
    cx, cy = PW / 2, 186
    pts = star(cx, cy, 150, 64, 5)
    done = 8
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1])) + "".join(
        " L%s %s" % (f(x), f(y)) for x, y in pts[1:done])
    out.append(poly(pts, _pastel(SUN[0], 0.55)))
    out.append(stroke_path(d, ORANGE[1], 13))
    out.append(stroke_path(d, ORANGE[0], 8))
    for k, (x, y) in enumerate(pts):
        dx, dy = x - cx, y - cy
        l = math.hypot(dx, dy)
        tx, ty = x + dx / l * 28, y + dy / l * 28 + 9
        out.append(circle(x, y, 11, INK if k < done else WHITE, stroke=INK, stroke_width=4))
        out.append(text(tx, ty, str(k + 1), 26, INK))
    # the pencil at the end of the line
    x, y = pts[done - 1]
    out.append(g([
        path("M0 0 L14 -30 L26 -24 Z", "#F7D8A8"),
        path("M0 0 L5 -11 L10 -8 Z", INK),
        path("M14 -30 L58 -124 L70 -118 L26 -24 Z", SKY[0]),
        path("M20 -27 L64 -121 L70 -118 L26 -24 Z", SKY[1]),
        path("M58 -124 L63 -135 L76 -129 L70 -118 Z", BERRY[0]),
    ], transform="translate(%s %s) rotate(12) scale(0.85)" % (f(x + 4), f(y - 4))))
    return "".join(out)


# ------------------------------------------------------- Circuit Board Art

def circuit():
    board = "#1E5B58"
    out = [rect(0, 0, PW, PH, board, rx=30)]
    for k in range(1, 11):
        out.append(line(k * 40, 16, k * 40, PH - 16, "#246966", 2))
    for k in range(1, 9):
        out.append(line(16, k * 40, PW - 16, k * 40, "#246966", 2))
    # a little chip and parts on the board
    out.append(rect(318, 36, 86, 62, "#2D3142", rx=8))
    for k in range(4):
        out.append(rect(326 + k * 20, 26, 8, 12, "#C9CED6", rx=2))
        out.append(rect(326 + k * 20, 96, 8, 12, "#C9CED6", rx=2))
    out.append(circle(336, 54, 5, "#5A6072"))
    out.append(circle(380, 300, 16, BERRY[0]))
    out.append(circle(376, 296, 5, WHITE, opacity="0.6"))
    out.append(rect(40, 290, 56, 24, SUN[0], rx=12))
    out.append(rect(50, 290, 6, 24, ORANGE[1]))
    out.append(rect(64, 290, 6, 24, INK))
    # the rocket figure: traced tracks (green) and the guide still to trace (pale)
    P = [(210, 36), (260, 104), (260, 218), (304, 268), (116, 268), (160, 218), (160, 104)]
    traced = 5
    guide = P[traced - 1:] + [P[0]]
    gd = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in guide)
    out.append(stroke_path(gd, "#5D8F8C", 10))
    td = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in P[:traced])
    out.append(stroke_path(td, "#2E8B3E", 16))
    out.append(stroke_path(td, LEAF[0], 10))
    # window
    out.append(circle(210, 150, 24, "none", stroke=LEAF[0], stroke_width=10))
    # flame tracks (still a guide)
    out.append(stroke_path("M186 268 L210 318 L234 268", "#5D8F8C", 10))
    for (x, y) in P + [(210, 318)]:
        out.append(circle(x, y + 3, 15, "#B8701F"))
        out.append(circle(x, y, 15, "#F2A541"))
        out.append(circle(x, y, 6, "#2D3142"))
    return "".join(out)


# --------------------------------------------------------------- Polygon Art

def polygons():
    out = [rect(0, 0, PW, PH, _pastel(GRAPE[0], 0.8), rx=30)]
    cx, cy = PW / 2, 178
    P = {
        "etl": (-128, -142), "etr": (128, -142), "ebl": (-140, -30), "ebr": (140, -30),
        "eil": (-52, -82), "eir": (52, -82), "top": (0, -66), "chl": (-170, 22), "chr": (170, 22),
        "eyl": (-62, -4), "eyr": (62, -4), "mid": (0, 34), "mzl": (-74, 74), "mzr": (74, 74),
        "nose": (0, 140), "jl": (-120, 70), "jr": (120, 70),
    }
    O1, O2, O3, W, CR = ORANGE[0], ORANGE[1], "#FFB85C", WHITE, "#FFF1DD"
    tris = [
        ("etl", "ebl", "eil", O2, None), ("etr", "ebr", "eir", O2, None),
        ("eil", "top", "eyl", O1, None), ("top", "eir", "eyr", None, "1"),
        ("top", "eyl", "mid", O3, None), ("top", "mid", "eyr", O3, None),
        ("ebl", "eil", "eyl", O1, None), ("ebr", "eir", "eyr", None, "1"),
        ("ebl", "eyl", "chl", O2, None), ("ebr", "eyr", "chr", O2, None),
        ("chl", "eyl", "jl", CR, None), ("chr", "eyr", "jr", None, "2"),
        ("jl", "eyl", "mzl", W, None), ("jr", "eyr", "mzr", W, None),
        ("eyl", "mid", "mzl", CR, None), ("mid", "eyr", "mzr", CR, None),
        ("mzl", "mid", "nose", W, None), ("mid", "mzr", "nose", None, "2"),
    ]

    def p(k):
        return (cx + P[k][0], cy + P[k][1])

    for a, b, c, fill, num in tris:
        pts = [p(a), p(b), p(c)]
        out.append(poly(pts, fill or WHITE, stroke=PEBBLE if num else WHITE, stroke_width=3))
        if num:
            mx = sum(q[0] for q in pts) / 3
            my = sum(q[1] for q in pts) / 3
            out.append(text(mx, my + 9, num, 26, INK))
    # inner ears, nose, eyes
    out.append(poly([(cx - 116, cy - 116), (cx - 66, cy - 80), (cx - 120, cy - 52)], "#7A3E1D"))
    out.append(poly([(cx + 116, cy - 116), (cx + 66, cy - 80), (cx + 120, cy - 52)], "#7A3E1D"))
    out.append(poly([(cx - 18, cy + 124), (cx + 18, cy + 124), (cx, cy + 144)], INK, stroke=INK,
                    stroke_width=6))
    for s in (-1, 1):
        out.append(circle(cx + s * 50, cy + 14, 11, INK))
        out.append(circle(cx + s * 50 + 4, cy + 10, 4, WHITE))
    # the numbered swatches
    for k, (c, n) in enumerate(((ORANGE[0], "1"), (CREAM, "2"))):
        x = 40 + k * 0
        y = 250 + k * 60
        out.append(rect(x - 24, y - 24 + 4, 48, 48, mix(c, "#000000", 0.15), rx=12))
        out.append(rect(x - 24, y - 24, 48, 48, c, rx=12))
        out.append(text(x, y + 10, n, 28, INK))
    return "".join(out)


# ---------------------------------------------------------------- Doodle Art

def doodle():
    out = [rect(0, 0, PW, PH, _pastel(LEAF[0], 0.78), rx=30)]
    # paper sheet
    out.append(rect(34, 30, 372, 306, SHADOW, rx=24))
    out.append(rect(34, 22, 372, 306, WHITE, rx=24))
    # a snail: spiral shell (traced) and body (still a guide of dots)
    cx, cy = 212, 168
    spiral = []
    for k in range(0, 181):
        t = k / 180.0 * 2.6 * math.pi
        r = 12 + 78 * (t / (2.6 * math.pi))
        spiral.append((cx + r * math.cos(t + math.pi), cy + r * math.sin(t + math.pi)))
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in spiral)
    # shell colour under the trace
    out.append(circle(cx, cy, 88, _pastel(SUN[0], 0.55)))
    out.append(stroke_path(d, GRAPE[1], 16))
    out.append(stroke_path(d, GRAPE[0], 11))
    # body guide: dotted
    body = []
    for k in range(0, 61):
        t = k / 60.0
        x = 124 + (380 - 124) * t
        y = 260 - 12 * math.sin(t * math.pi) + (0 if t < 0.8 else -(t - 0.8) * 220)
        body.append((x, y))
    for (x, y) in body[::3]:
        out.append(circle(x, y, 4.5, PEBBLE))
    for (x0, y0, x1, y1) in ((350, 210, 332, 150), (370, 212, 378, 150)):
        for k in range(0, 6):
            t = k / 5.0
            out.append(circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 4.5, PEBBLE))
        out.append(circle(x1, y1, 9, PEBBLE))
    # the crayon at the end of the trace
    x, y = spiral[-1]
    out.append(g([
        path("M0 0 L18 -26 L30 -16 Z", "#F6D9A8"),
        path("M0 0 L6 -9 L10 -6 Z", GRAPE[1]),
        g(rect(16, -60, 22, 62, GRAPE[0], rx=5), transform="rotate(35 27 -29)"),
    ], transform="translate(%s %s)" % (f(x + 2), f(y - 2))))
    # start dot of the stroke
    out.append(circle(spiral[0][0], spiral[0][1], 10, WHITE, stroke=GRAPE[1], stroke_width=5))
    return "".join(out)


# ----------------------------------------------------------------- Stick Art

def sticks():
    out = [rect(0, 0, PW, PH, _pastel(BERRY[0], 0.8), rx=30)]
    out.append(rect(30, 24, 380, 312, "#FFFDF8", rx=26))
    for x in range(60, 400, 34):
        for y in range(52, 330, 34):
            out.append(circle(x, y, 2.5, MIST))

    def stick(x1, y1, x2, y2, colours):
        face, dark = colours
        return (line(x1, y1 + 5, x2, y2 + 5, dark, 22) + line(x1, y1, x2, y2, face, 22) +
                line(x1 + (x2 - x1) * 0.12, y1 + (y2 - y1) * 0.12 - 4,
                     x1 + (x2 - x1) * 0.88, y1 + (y2 - y1) * 0.88 - 4, WHITE, 5, stroke_opacity="0.45"))

    # a little house of sticks
    L, R, T, B = 120, 300, 160, 300
    out.append(stick(L, B, R, B, ORANGE))
    out.append(stick(L, T, L, B, SKY))
    out.append(stick(R, T, R, B, SKY))
    out.append(stick(L, T, R, T, SUN))
    out.append(stick(L - 20, T + 6, 210, 64, BERRY))
    # door and window
    out.append(stick(186, B - 8, 186, 232, LEAF))
    out.append(stick(234, 232, 234, B - 8, LEAF))
    # the stick still to lay: two pulsing ends
    for (x, y) in ((210, 64), (R + 20, T + 6)):
        out.append(circle(x, y, 24, GRAPE[0], opacity="0.25"))
        out.append(circle(x, y, 14, GRAPE[0]))
        out.append(circle(x, y, 6, WHITE))
    # a stick in the hand, on its way
    out.append(g(stick(0, 0, 120, 0, GRAPE), transform="translate(282 84) rotate(38)"))
    return "".join(out)


PICTURES = {
    "Placement3d": blocks, "StringArt": strings, "KolamArt": kolam, "DotsArt": dots,
    "CopyTheMosaic": mosaic, "ConnectTheDots": connect, "CircuitBoardArt": circuit,
    "PolygonArt": polygons, "DoodleArt": doodle, "StickArt": sticks,
}
