#!/usr/bin/env python3
"""Writes the Polygon Art content from tools/polygon_art/pictures.py:

  assets/PolygonArt.xml   the model file: the five pictures' names
  assets/PolygonArt.svg   the package: chooser tiles showing each finished picture, the
                          pictures `Obj` (one view per model, numbered regions), the palettes
                          `pallete` (one view per model, swatches x1 ... and the ring `border`),
                          the palette bar, the tutorial card, the wheel and the overlay

Each picture's shapes are covered with points, triangulated (Delaunay), every triangle takes
the colour of the topmost shape under its middle, and neighbouring triangles of one colour
are joined while the join stays convex, until the picture has at most MAX_REGIONS regions.
Everything is deterministic: the same sources always write the same files.

Run from anywhere: python3 tools/polygon_art/generate.py [--report]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, HERE)
from svgkit import *  # noqa: E401,F403
import importlib.util  # noqa: E402
import pictures as sources  # noqa: E402


def _mosaic_parts():
    """Copy the Mosaic's wheel, overlay and lock badge, so that both activities end alike."""
    spec = importlib.util.spec_from_file_location(
        "mosaic_generate", os.path.join(HERE, "..", "copy_the_mosaic", "generate.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.wheel, module.overlay, module.lock_badge


wheel, overlay, lock_badge = _mosaic_parts()

ASSETS = os.path.join(HERE, "..", "..", "assets")
MIN_REGIONS, MAX_REGIONS = 30, 80
TARGET_REGIONS = 72
MIN_COLOURS, MAX_COLOURS = 6, 12

COLOURS = {
    "WHITE": WHITE, "INK": INK, "MIST": MIST, "CREAM": CREAM, "PEBBLE": PEBBLE,
}
for _name, (_face, _lip) in {"SKY": SKY, "SUN": SUN, "ORANGE": ORANGE, "BERRY": BERRY, "LEAF": LEAF,
                             "GRAPE": GRAPE, "MINT": MINT}.items():
    COLOURS[_name] = _face
    COLOURS[_name + "_LIP"] = _lip
    COLOURS["PALE_" + _name] = mix(_face, "#FFFFFF", 0.55)


# ------------------------------------------------------------------ geometry

def area2(poly_pts):
    """Twice the signed area (positive when the points turn clockwise on screen)."""
    s = 0.0
    for i in range(len(poly_pts)):
        x1, y1 = poly_pts[i]
        x2, y2 = poly_pts[(i + 1) % len(poly_pts)]
        s += x1 * y2 - x2 * y1
    return s


def inside(p, poly_pts):
    x, y = p
    hit = False
    n = len(poly_pts)
    for i in range(n):
        x1, y1 = poly_pts[i]
        x2, y2 = poly_pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def edge_dist(p, poly_pts):
    return min(seg_dist(p, poly_pts[i], poly_pts[(i + 1) % len(poly_pts)]) for i in range(len(poly_pts)))


def circumcircle(a, b, c):
    ax, ay = a
    bx, by = b
    cx, cy = c
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    if abs(d) < 1e-12:
        return (0, 0, float("inf"))
    ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d
    uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d
    return (ux, uy, (ux - ax) ** 2 + (uy - ay) ** 2)


def delaunay(points):
    """Bowyer-Watson: triangles as index triples into `points`."""
    big = 1e5
    pts = list(points) + [(-big, -big), (big, -big), (0, big)]
    n = len(points)
    tris = [(n, n + 1, n + 2)]
    circ = {tris[0]: circumcircle(*[pts[i] for i in tris[0]])}
    for i in range(n):
        p = pts[i]
        bad = [t for t in tris if (p[0] - circ[t][0]) ** 2 + (p[1] - circ[t][1]) ** 2 < circ[t][2]]
        edges = {}
        for t in bad:
            for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
                k = tuple(sorted(e))
                edges[k] = edges.get(k, 0) + 1
        bad_set = set(bad)
        tris = [t for t in tris if t not in bad_set]
        for t in bad:
            del circ[t]
        for (a, b), count in edges.items():
            if count == 1:
                t = (a, b, i)
                tris.append(t)
                circ[t] = circumcircle(pts[a], pts[b], pts[i])
    return [t for t in tris if max(t) < n]


def convex(loop, pts):
    n = len(loop)
    sign = 0
    for i in range(n):
        a, b, c = pts[loop[i - 1]], pts[loop[i]], pts[loop[(i + 1) % n]]
        cr = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        if abs(cr) < 1e-6:
            continue
        s = 1 if cr > 0 else -1
        if sign == 0:
            sign = s
        elif s != sign:
            return False
    return True


# ------------------------------------------------------------------ one picture

class Hash:
    """A small deterministic noise in [0, 1) from a pair of numbers."""

    @staticmethod
    def of(x, y):
        h = (int(x * 73856093) ^ int(y * 19349663)) & 0xFFFFFFFF
        h = (h * 2654435761) & 0xFFFFFFFF
        return (h >> 8) / float(1 << 24)


def scatter_points(pic):
    """Outline points of every shape (top shapes first, so their details win) and points
    scattered inside, each at least a little apart from the others."""
    pts = []

    def add(p, gap):
        if all(math.hypot(p[0] - q[0], p[1] - q[1]) >= gap for q in pts):
            pts.append(p)

    for s in reversed(pic["shapes"]):
        o = s["outline"]
        for i in range(len(o)):
            a, b = o[i], o[(i + 1) % len(o)]
            add(a, 42)
            steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) // 165)
            for k in range(1, steps + 1):
                t = k / (steps + 1)
                add((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), 60)
    step = pic["density"]
    r = rng(len(pic["name"]) * 7 + 3)
    y = -500.0
    row = 0
    while y <= 500:
        x = -500.0 + (step / 2 if row % 2 else 0)
        while x <= 500:
            p = (x + (r.next() - 0.5) * step * 0.5, y + (r.next() - 0.5) * step * 0.5)
            if any(inside(p, s["outline"]) for s in pic["shapes"]):
                add(p, step * 0.55)
            x += step
        y += step * 0.87
        row += 1
    return pts


def colour_of(pic, p):
    for s in reversed(pic["shapes"]):
        if inside(p, s["outline"]):
            return s
    return None


def shade(s, p, tri_pts):
    """The light or the dark face of a shaded shape: facets turned to the upper left are
    light, the others dark, with a ragged line between."""
    if not s["shaded"] or len(s["colours"]) < 2:
        return s["colours"][0]
    o = s["outline"]
    cx = sum(q[0] for q in o) / len(o)
    cy = sum(q[1] for q in o) / len(o)
    size = max(max(q[0] for q in o) - min(q[0] for q in o), max(q[1] for q in o) - min(q[1] for q in o))
    v = ((p[0] - cx) * -0.55 + (p[1] - cy) * -0.83) / max(size, 1)
    v += (Hash.of(p[0], p[1]) - 0.5) * 0.35
    return s["colours"][0] if v > -0.08 else s["colours"][1]


def build_regions(pic):
    pts = scatter_points(pic)
    tris = delaunay(pts)
    regions = []
    for t in tris:
        tri = [pts[i] for i in t]
        if abs(area2(tri)) < 1:
            continue
        c = (sum(q[0] for q in tri) / 3, sum(q[1] for q in tri) / 3)
        s = colour_of(pic, c)
        if s is None:
            continue
        loop = list(t) if area2(tri) > 0 else [t[0], t[2], t[1]]
        regions.append({"loop": loop, "colour": shade(s, c, tri)})
    merge_regions(regions, pts)
    return pts, regions


def directed_edges(loop):
    return [(loop[i], loop[(i + 1) % len(loop)]) for i in range(len(loop))]


def union(a, b):
    """The outline of two neighbouring regions together, or None when they do not touch
    along an edge or their union is not one plain loop."""
    ea, eb = directed_edges(a["loop"]), directed_edges(b["loop"])
    sb = set(eb)
    shared = [(u, v) for (u, v) in ea if (v, u) in sb]
    if not shared:
        return None
    gone = set(shared) | {(v, u) for (u, v) in shared}
    rest = [e for e in ea + eb if e not in gone]
    nxt = {}
    for u, v in rest:
        if u in nxt:
            return None  # the outline would pinch at u
        nxt[u] = v
    start = rest[0][0]
    loop = [start]
    while True:
        v = nxt.get(loop[-1])
        if v is None:
            return None
        if v == start:
            break
        loop.append(v)
        if len(loop) > len(rest):
            return None
    return loop if len(loop) == len(rest) else None


def room_estimate(loop, pts):
    poly_pts = [pts[i] for i in loop]
    perimeter = sum(math.hypot(poly_pts[i][0] - poly_pts[i - 1][0], poly_pts[i][1] - poly_pts[i - 1][1])
                    for i in range(len(poly_pts)))
    return abs(area2(poly_pts)) / max(perimeter, 1)


def shared_length(a, b, pts):
    sb = set(directed_edges(b["loop"]))
    return sum(math.hypot(pts[u][0] - pts[v][0], pts[u][1] - pts[v][1])
               for (u, v) in directed_edges(a["loop"]) if (v, u) in sb)


MIN_ROOM = 21


def merge_regions(regions, pts):
    """First every crumb too small for a finger and its number joins a neighbour (one of its
    own colour where it can, else the one it shares most edge with, taking its colour). Then
    neighbours of one colour join, smallest first and staying convex, while the picture has
    too many regions."""
    while True:
        crumbs = sorted((room_estimate(r["loop"], pts), i) for i, r in enumerate(regions))
        done = True
        for room, i in crumbs:
            if room >= MIN_ROOM:
                break
            a = regions[i]
            last_of_colour = sum(r["colour"] == a["colour"] for r in regions) == 1
            options = []
            for j, b in enumerate(regions):
                if j == i:
                    continue
                length = shared_length(a, b, pts)
                if length <= 0:
                    continue
                loop = union(a, b)
                if loop is None:
                    continue
                if b["colour"] != a["colour"] and last_of_colour:
                    continue
                options.append((b["colour"] != a["colour"], -length, j, loop))
            if not options:
                continue
            _, _, j, loop = min(options)
            regions[j] = {"loop": loop, "colour": regions[j]["colour"]}
            del regions[i]
            done = False
            break
        if done:
            break
    while len(regions) > TARGET_REGIONS:
        best = None
        for i in range(len(regions)):
            for j in range(i + 1, len(regions)):
                a, b = regions[i], regions[j]
                if a["colour"] != b["colour"]:
                    continue
                loop = union(a, b)
                if loop is None or len(loop) > 6 or not convex(loop, pts):
                    continue
                cost = region_area(a, pts) + region_area(b, pts)
                if best is None or cost < best[0]:
                    best = (cost, i, j, loop)
        if best is None:
            return
        _, i, j, loop = best
        regions[i] = {"loop": loop, "colour": regions[i]["colour"]}
        del regions[j]


def region_area(reg, pts):
    return abs(area2([pts[i] for i in reg["loop"]])) / 2


def label_place(poly_pts):
    """The point farthest from the edges (a coarse grid, then a finer one around the best)."""
    xs = [p[0] for p in poly_pts]
    ys = [p[1] for p in poly_pts]
    best = (-1, (sum(xs) / len(xs), sum(ys) / len(ys)))
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    for level in range(3):
        n = 14
        for i in range(n + 1):
            for j in range(n + 1):
                p = (cx - span / 2 + span * i / n, cy - span / 2 + span * j / n)
                if inside(p, poly_pts):
                    d = edge_dist(p, poly_pts)
                    if d > best[0]:
                        best = (d, p)
        cx, cy = best[1]
        span /= 4
    return best


def picture_data(pic):
    pts, regions = build_regions(pic)
    used = [c for c in pic["colours"] if any(r["colour"] == c for r in regions)]
    missing = [c for c in pic["colours"] if c not in used]
    if missing:
        sys.exit("%s: colours %s cover no region" % (pic["name"], ", ".join(missing)))
    out = []
    for r in regions:
        poly_pts = [pts[i] for i in r["loop"]]
        d, (lx, ly) = label_place(poly_pts)
        out.append({"points": poly_pts, "colour": r["colour"], "number": used.index(r["colour"]) + 1,
                    "label": (lx, ly), "room": d})
    # regions read top to bottom, left to right, as a child would look for them
    out.sort(key=lambda q: (round(q["label"][1] / 60), q["label"][0]))
    if not MIN_REGIONS <= len(out) <= MAX_REGIONS:
        sys.exit("%s has %d regions, not %d to %d" % (pic["name"], len(out), MIN_REGIONS, MAX_REGIONS))
    if not MIN_COLOURS <= len(used) <= MAX_COLOURS:
        sys.exit("%s has %d colours, not %d to %d" % (pic["name"], len(used), MIN_COLOURS, MAX_COLOURS))
    return {"name": pic["name"], "regions": out, "palette": [COLOURS[c] for c in used]}


# ------------------------------------------------------------------ package parts

def pts_attr(poly_pts):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in poly_pts)


def seams(data, width):
    """The white seams, one outline per region, so that a repaint of one region's place only
    strokes the few outlines that cross it."""
    return "".join(path("M" + " L".join("%s %s" % (f(x), f(y)) for x, y in r["points"]) + "Z", stroke=WHITE,
                        stroke_width=f(width), stroke_linejoin="round", stroke_linecap="round")
                   for r in data["regions"])


def finished_picture(data, seam=8):
    """The picture in its colours, as the chooser tile and the artist see it."""
    parts = [poly(r["points"], COLOURS[r["colour"]]) for r in data["regions"]]
    return "".join(parts) + seams(data, seam)


def number_size(room):
    return max(20.0, min(58.0, room * 1.1))


def region_clip(k, r, view):
    """A region: child 0 its fill (drawn grey, the code tints it), child 1 its number."""
    size = number_size(r["room"])
    lx, ly = r["label"]
    fill = '<polygon points="%s" fill="%s"/>' % (pts_attr(r["points"]), "#B4B4B4")
    # a text field's origin is the top of its line, one font size above the baseline
    num = ('<text data-name="num" x="%s" y="%s" font-family="Quicksand" font-size="%s" font-weight="bold" '
           'text-anchor="middle" fill="%s">%d</text>' % (f(lx), f(ly + size * 0.36), f(size), INK, r["number"]))
    return '<g data-name="p%d" data-views="%d">%s%s</g>' % (k, view, fill, num)


# The picture's box: the art's 1000 units across, and tall enough that a picture fitted to a
# phone's full height still shows the whole art across the screen.
FRAME_H = 1870


def picture_symbol(datas):
    parts = []
    for v, data in enumerate(datas, 1):
        # the whole picture box in every view (transparent), so that fitting and dragging see one
        # size
        parts.append(rect(-500, -FRAME_H / 2, 1000, FRAME_H, WHITE, fill_opacity="0", data_views=str(v)))
        for k, r in enumerate(data["regions"]):
            parts.append(region_clip(k, r, v))
        parts.append('<g data-views="%d" data-input="false">%s</g>' % (v, seams(data, 5)))
    return symbol("polyPicture", parts, views=len(datas),
                  comment="The pictures: view n is model n - 1. Regions p0 ... (fill, then the number "
                          "field `num`) and the white seams on top. Reference point: the centre.")


SWATCH_PITCH = 160
SWATCH_R = 60


def light(colour):
    r, g_, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.299 * r + 0.587 * g_ + 0.114 * b > 170


def swatch(n, colour, view):
    x = 90 + (n - 1) * SWATCH_PITCH
    lip = mix(colour, "#000000", 0.22)
    digits = INK if light(colour) else WHITE
    body = "".join([
        circle(0, 8, SWATCH_R + 12, lip),
        circle(0, 0, SWATCH_R + 12, WHITE),
        circle(0, 0, SWATCH_R, colour),
        path(arc_d(0, 0, SWATCH_R * 0.72, 200, 250), stroke=WHITE, stroke_width="8", stroke_linecap="round",
             stroke_opacity="0.5"),
        text(0, 22, str(n), 62, digits),
    ])
    return g(body, transform="translate(%d 95)" % x, data_name="x%d" % n, data_views=str(view))


def palette_symbol(datas):
    parts = []
    longest = max(len(d["palette"]) for d in datas)
    for v, data in enumerate(datas, 1):
        n = len(data["palette"])
        parts.append(rect(0, 0, 20 + n * SWATCH_PITCH, 190, WHITE, fill_opacity="0", data_views=str(v)))
        for i, colour in enumerate(data["palette"], 1):
            parts.append(swatch(i, colour, v))
    ring = "".join([
        circle(0, 0, SWATCH_R + 18, "none", stroke=WHITE, stroke_width="16"),
        circle(0, 0, SWATCH_R + 18, "none", stroke=INK, stroke_width="8"),
        poly([(-16, -SWATCH_R - 44), (16, -SWATCH_R - 44), (0, -SWATCH_R - 24)], INK, stroke=INK,
             stroke_width=6),
    ])
    parts.append(g(ring, transform="translate(90 95)", data_name="border", data_hidden="true"))
    return symbol("polyPalette", parts, views=len(datas),
                  comment="The palettes: view n is model n - 1, swatches x1 ... (%d at most) and the ring "
                          "`border`. Reference point: the top-left corner." % longest)


def palette_bar():
    """A mid-tone Sun bar: the swatches' thick white rings stand 1.8:1 apart from it, so
    every colour shows on it, the pale and the yellow ones too."""
    face, dark = SUN
    bar = mix(face, dark, 0.7)
    # wide enough for any screen once fitted to a tenth of the screen's height
    return g([rect(0, 0, 2400, 200, mix(dark, "#000000", 0.12), rx=0),
              rect(0, 10, 2400, 190, bar),
              path("M0 10 Q300 -12 600 10 T1200 10 T1800 10 T2400 10 L2400 24 L0 24 Z", mix(bar, face, 0.5))],
             data_name="backgroundPallet", data_views="2")


# ---------------------------------------------------------------- the tutorial card

def finger(x, y, s=1.0, r=0):
    """A friendly pointing hand, fingertip at (x, y)."""
    face, dark = SUN
    hand = "".join([
        rect(-26, 0, 52, 120, dark, rx=26, transform="translate(0 8)"),
        rect(-70, 80, 140, 130, dark, rx=52, transform="translate(0 8)"),
        rect(-26, 0, 52, 120, face, rx=26),
        rect(-70, 80, 140, 130, face, rx=52),
        rect(-62, 60, 30, 70, face, rx=15),
        path("M-12 18 L-12 60", stroke=WHITE, stroke_width="8", stroke_linecap="round", stroke_opacity="0.5"),
    ])
    return g(hand, transform="translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(r), f(s)))


def card_button(name, colours, icon, x, y, views=None, extra=None):
    face, dark = colours
    body = "".join([circle(0, 10, 74, dark), circle(0, 0, 74, WHITE), circle(0, 0, 66, face), icon])
    kw = {"data_views": views} if views else {}
    return g(body, transform="translate(%d %d)" % (x, y), data_name=name, **kw)


def arrow(direction):
    k = 1 if direction > 0 else -1
    return (stroke_path("M%d 0 L%d 0" % (-26 * k, 22 * k), WHITE, 14) +
            stroke_path("M%d -22 L%d 0 L%d 22" % (2 * k, 24 * k, 2 * k), WHITE, 14))


def tick():
    return stroke_path("M-28 2 L-8 22 L28 -18", WHITE, 16)


def stop_button():
    """`stopTut`: the tick button pops in over 10 views and swells on view 12; the code holds it
    on its next-to-last view (11), at rest."""
    face, dark = LEAF
    body = g("".join([circle(0, 10, 80, dark), circle(0, 0, 80, WHITE), circle(0, 0, 71, face),
                      g(tick(), transform="scale(1.3)")]),
             data_keys="1 s=0 a=0; 6 s=1.2 a=1 r=-8; 10 s=1 r=0; 11 s=1; 12 s=1.15")
    return symbol("polyStopTut", body, views=12,
                  comment="The tutorial's closing button: plays once, held on view 11. Reference point: centre.")


def tut_swatches(lit):
    parts = []
    for i, col in enumerate([BERRY[0], SUN[0], SKY[0]]):
        x = -180 + i * 180
        parts.append(circle(x, 8, 66, mix(col, "#000000", 0.22)))
        parts.append(circle(x, 0, 66, WHITE))
        parts.append(circle(x, 0, 58, col))
        parts.append(text(x, 22, str(i + 1), 60, INK if i == 1 else WHITE))
    if lit is not None:
        x = -180 + lit * 180
        parts.append(circle(x, 0, 80, "none", stroke=INK, stroke_width="8"))
    return "".join(parts)


def tut_triangles(filled):
    tris = [((-250, 120), (-20, -150), (40, 170), 2), ((-20, -150), (250, -60), (40, 170), 1),
            ((40, 170), (250, -60), (300, 200), 2), ((-250, 120), (40, 170), (-120, 260), 3)]
    parts = []
    for i, (a, b, c, n) in enumerate(tris):
        colour = SUN[0] if (filled and i in (0, 2)) else ("#E7E7E7" if n == 2 else "#B4B4B4")
        parts.append(poly([a, b, c], colour))
        if not (filled and i in (0, 2)):
            mx, my = (a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3
            parts.append(text(mx, my + 18, str(n), 50, INK))
    parts.append(path(" ".join("M%s %s L%s %s L%s %s Z" % (a[0], a[1], b[0], b[1], c[0], c[1])
                               for a, b, c, _ in tris), stroke=WHITE, stroke_width="6", stroke_linejoin="round"))
    return "".join(parts)


def tutorial_symbol():
    card = "".join([rect(-430, -600, 860, 1200, SHADOW, rx=80, transform="translate(0 16)"),
                    rect(-430, -600, 860, 1200, WHITE, rx=80)])
    dots = "".join(circle(-330 + 165 * i, -500, 14, mix(c[0], "#FFFFFF", 0.3))
                   for i, c in enumerate([BERRY, SUN, LEAF, SKY, GRAPE]))
    # view 1: pick a colour
    v1 = g([g(tut_swatches(1), transform="translate(0 -120)"),
            finger(20, -60, 1.2, -12),
            card_button("next1", LEAF, arrow(1), 0, 420)], data_views="1")
    # view 2: tap its number: the lit regions before, then filled with the colour
    chevron = stroke_path("M-34 -18 L0 16 L34 -18", PEBBLE, 16)
    v2 = g([g(tut_triangles(False), transform="translate(-10 -300) scale(0.7)"),
            g(chevron, transform="translate(-10 -62)"),
            g(tut_triangles(True), transform="translate(-10 130) scale(0.7)"),
            finger(128, -228, 0.75, -15),
            card_button("back1", SKY, arrow(-1), -180, 420),
            card_button("next2", LEAF, arrow(1), 180, 420)], data_views="2")
    # view 3: two fingers spread apart on the picture to zoom it
    zoom = "".join([
        rect(-220, -400, 440, 440, mix(SKY[0], "#FFFFFF", 0.75), rx=40),
        g(tut_triangles(True), transform="translate(0 -200) scale(0.55)"),
        stroke_path("M-250 10 L-330 90", GRAPE[0], 16), stroke_path("M-330 40 L-330 90 L-280 90", GRAPE[0], 16),
        stroke_path("M250 -370 L330 -450", GRAPE[0], 16), stroke_path("M280 -450 L330 -450 L330 -400", GRAPE[0], 16),
    ])
    v3 = g([zoom, finger(-150, -60, 0.8, -40), finger(150, -300, 0.8, 140),
            card_button("back2", SKY, arrow(-1), -180, 420),
            use("polyStopTut", 180, 420, "stopTut")], data_views="3")
    return symbol("polyTutorial", [card, dots, v1, v2, v3], views=3,
                  comment="The tutorial card: view 1 pick a colour (next1), view 2 tap its numbers "
                          "(back1, next2), view 3 zoom and drag (back2, stopTut). Reference point: centre.")


# ---------------------------------------------------------------- chooser and frame

TILE_W, TILE_H = CHOOSER_CARD_W, 520
TILE_COLOURS = [GRAPE, ORANGE, SKY, BERRY, LEAF]


def tile(k, data):
    face, dark = TILE_COLOURS[k % len(TILE_COLOURS)]
    body = [
        rect(-TILE_W / 2, -TILE_H / 2 + 14, TILE_W, TILE_H, dark, rx=48),
        rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, face, rx=48),
        rect(-TILE_W / 2 + 12, -TILE_H / 2 + 12, TILE_W - 24, TILE_H - 24, WHITE, rx=38),
        rect(-200, -220, 400, 400, mix(face, "#FFFFFF", 0.82), rx=30),
        g(finished_picture(data, 9), transform="translate(0 -20) scale(0.38)"),
    ]
    # the picture's paint pots under it
    pots = data["palette"]
    pitch = min(40, 400 / len(pots))
    x0 = -(len(pots) - 1) * pitch / 2
    for i, col in enumerate(pots):
        body.append(circle(x0 + i * pitch, 214 + 4, 15, mix(col, "#000000", 0.2)))
        body.append(circle(x0 + i * pitch, 214, 15, col))
    body.append(g(lock_badge(), transform="translate(186 -214) scale(0.8)", data_name="rewardBtn"))
    x = TILE_W / 2 + TILE_W / 10 + (k % 2) * (TILE_W + TILE_W / 10)
    y = 60 + TILE_H / 2 + (k // 2) * (TILE_H + TILE_W / 10)
    return g(body, transform="translate(%s %s)" % (f(x), f(y)), data_name="_%d" % k)


def chooser_sheet(datas):
    height = 60 + 3 * (TILE_H + 47) + 60
    parts = [rect(0, 0, 1080, height, WHITE, fill_opacity="0")]
    parts += [tile(k, d) for k, d in enumerate(datas)]
    return g(parts, data_name="allScroll", data_views="1", transform="translate(0 200)")


def background():
    paper = rect(-560, -1320, 1120, 2640, mix(GRAPE[0], "#FFFFFF", 0.9))
    dots = []
    r = rng(23)
    for row in range(30):
        for col in range(13):
            # a soft pattern of little triangles a shade darker than the paper
            x = -540 + col * 90 + (45 if row % 2 else 0)
            y = -1300 + row * 90
            s = 9 + 4 * r.next()
            up = (row + col) % 2 == 0
            tri = [(x, y - s), (x + s, y + s * 0.7), (x - s, y + s * 0.7)] if up else \
                  [(x, y + s), (x + s, y - s * 0.7), (x - s, y - s * 0.7)]
            if all(abs(px) < 560 and abs(py) < 1320 for px, py in tri):
                dots.append(poly(tri, mix(GRAPE[0], "#FFFFFF", 0.8)))
    return g([g(paper, data_name="paper"), g(dots, data_name="dots")], data_name="bg",
             transform="translate(540 960)")


def title_strip():
    face, dark = GRAPE
    parts = [
        rect(-540, -40, 1080, 236, dark),
        rect(-540, -40, 1080, 222, face),
        path("M-540 182 Q-270 214 0 182 T540 182 L540 196 L-540 196 Z", dark),
    ]
    # little facets at both ends, in the colours a child paints with
    for i, col in enumerate([SUN, BERRY, SKY]):
        x = -330 - i * 40
        parts.append(poly([(x, 60), (x + 50, 140), (x - 50, 140)], col[0], transform="translate(0 -10)"))
        parts.append(poly([(-x, 60), (-x + 50, 140), (-x - 50, 140)], col[0], transform="translate(0 -10)"))
    parts.append(title_lettering(0, 118, "Polygon Art", 64, (WHITE, dark), lip=5))
    return g(parts, data_name="topLogo", transform="translate(540 0)")


def write_package(datas):
    defs = [picture_symbol(datas), palette_symbol(datas), stop_button(), tutorial_symbol(), wheel()]
    body = [
        "<!-- Root clip: view 1 the chooser, view 2 the play view, view 3 empty (passing through it "
        "rebuilds the play view). -->",
        background(),
        chooser_sheet(datas),
        use("wheelSpin", 540, 960, "wheel", data_views="2"),
        use("polyPicture", 540, 960, "Obj", data_views="2"),
        palette_bar(),
        use("polyPalette", 0, 1730, "pallete", data_views="2"),
        overlay(),
        title_strip(),
        use("polyTutorial", 540, 960, "Tutorial", data_views="2", data_hidden="true"),
    ]
    with open(os.path.join(ASSETS, "PolygonArt.svg"), "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=3, title="Polygon Art"))


def write_model_file(datas):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by tools/polygon_art/generate.py from pictures.py: edit that, not this. -->",
           "<placement>"]
    for k, d in enumerate(datas):
        out.append('  <model name="%s" no="%d"/>' % (d["name"], k))
    out.append("</placement>")
    with open(os.path.join(ASSETS, "PolygonArt.xml"), "w") as fh:
        fh.write("\n".join(out) + "\n")


def main():
    datas = [picture_data(p) for p in sources.PICTURES]
    if "--report" in sys.argv:
        for d in datas:
            rooms = sorted(r["room"] for r in d["regions"])
            print("%-10s %2d regions, %2d colours, smallest room %.0f" % (d["name"], len(d["regions"]),
                                                                        len(d["palette"]), rooms[0]))
    write_model_file(datas)
    write_package(datas)


if __name__ == "__main__":
    main()
