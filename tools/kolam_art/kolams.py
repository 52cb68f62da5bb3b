#!/usr/bin/env python3
"""Writes assets/KolamArt.xml, the twenty kolams of Kolam Art, from the rules in lattice.py
(loops around dots, mirror and rotation symmetry, drawings snapped to the dot lattice) and
sikku.py (lines woven around a grid of pulli).

Each model is an ordered list of parts; each part is one path over the lattice, drawn as one
continuous line by the child. The first models are small lattices with few strokes; later
ones are bigger and woven into long single lines.

Run from anywhere: python3 tools/kolam_art/kolams.py [--preview OUT.svg]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from lattice import (Lattice, ellipse_pts, mirror_path, petal_pts, rotate_pts, snap_path,  # noqa: E402
                     start_at_top, tidy, turn_path)
from sikku import SCALE, Sikku, weave  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets", "KolamArt.xml")


class Model:
    """A kolam being made. Drawings are given in pitch units about the lattice centre and
    pass through the model's stretch (sx, sy) and shift (dx, dy) before they are snapped to
    dots, so one drawing can be fitted to the lattice it is given; loops around dots keep
    their size in dots."""

    def __init__(self, name, size, staggered=False, sx=1.0, sy=None, dx=0.0, dy=0.0):
        self.name = name
        self.lat = Lattice(size, staggered)
        self.parts = []
        self.sx, self.sy = sx, sx if sy is None else sy
        self.dx, self.dy = dx, dy

    def fit(self, points):
        return [(x * self.sx + self.dx, y * self.sy + self.dy) for x, y in points]

    def at(self, x, y):
        """The dot under a point of a drawing."""
        return self.lat.snap(*self.fit([(x, y)])[0])

    def add(self, path):
        if len(path) >= 2:
            for d in path:
                assert self.lat.inside(d), (self.name, d)
            self.parts.append(path)

    def draw(self, points, closed=True):
        self.add(snap_path(self.lat, self.fit(points), closed))

    def draw_mirrored(self, points, closed=True):
        """A drawing and its left-right mirror image, as two parts."""
        p = snap_path(self.lat, self.fit(points), closed)
        self.add(p)
        self.add(mirror_path(self.lat, p))

    def draw_turned(self, points, closed=True, turns=(0, 1, 2, 3)):
        """A drawing and its quarter turns about the centre (square lattice)."""
        p = snap_path(self.lat, self.fit(points), closed)
        for t in turns:
            self.add(turn_path(self.lat, p, t))

    def loop(self, x, y, radius=1):
        """A loop around the dot under (x, y)."""
        self.add(start_at_top(self.lat.ring(self.at(x, y), radius)))

    def loop_mirrored(self, x, y, radius=1):
        p = start_at_top(self.lat.ring(self.at(x, y), radius))
        self.add(p)
        self.add(start_at_top(mirror_path(self.lat, p)))

    def strokes(self):
        return sum(len(p) - 1 for p in self.parts)


# ---------------------------------------------------------------- building blocks


def sikku_model(name, cells, n, symmetry="rot", scale=SCALE, trim=0):
    """A sikku kolam over the pulli `cells` of an n x n grid, woven into as few lines as the
    symmetry allows, centred on a lattice of 2 x scale x n + 1 dots, less `trim` rows and
    columns of margin on each side."""
    m = Model(name, 2 * scale * n + 1 - 2 * trim)
    k = Sikku(cells)
    weave(k, n, symmetry)
    for p in k.paths(m.lat, -trim, scale):
        m.add(start_at_top(tidy(m.lat, p, closed=True)))
    return m


def square_cells(n):
    return {(i, j) for i in range(n) for j in range(n)}


def ring_cells(n):
    return {(i, j) for i in range(n) for j in range(n) if i in (0, n - 1) or j in (0, n - 1)}


def round_cells(n):
    """An n x n grid without its four corners."""
    return square_cells(n) - {(0, 0), (0, n - 1), (n - 1, 0), (n - 1, n - 1)}


def cross_cells(n, arm):
    c = (n - 1) // 2
    return {(i, j) for i in range(n) for j in range(n) if abs(i - c) <= arm or abs(j - c) <= arm}


def circle(r, n, cx=0.0, cy=0.0, phase=0.0):
    return ellipse_pts(cx, cy, r, r, n, phase)


# ---------------------------------------------------------------- the twenty kolams
# The first is the big one, on 25 x 25; every other fits a lattice of at most 15 x 15 with
# at most one row or column of dots to spare on each side, and many are small, for small
# hands (check_sizes holds them to that).


def classic_sikku():
    """A 4 x 4 sikku kolam: two lines that weave around all sixteen pulli, in quarter-turn
    symmetry."""
    return sikku_model("Sikku of sixteen dots", square_cells(4), 4)


def four_petal_flower():
    m = Model("Four-petal flower", 9)
    m.draw([(0, -1), (1, 0), (0, 1), (-1, 0)])          # the heart, around the centre dot
    petal = [(0, -1), (-1, -2), (-1, -3), (0, -4), (1, -3), (1, -2)]
    m.draw_turned(petal)
    corner = [(3, 2), (4, 3), (3, 4), (2, 3)]          # small loops round the corner dots
    m.draw_turned(corner)
    return m


def jasmine():
    """Seven loops, each around one dot: the heart and six petals (staggered lattice)."""
    m = Model("Jasmine", 9, staggered=True)
    lat = m.lat
    centre = lat.snap(0, 0)
    m.add(start_at_top(lat.ring(centre)))
    for ang in (-60, 0, 60, 120, 180, 240):
        a = math.radians(ang)
        d = lat.snap(2 * math.cos(a), 2 * math.sin(a) * (1 / 1.0))
        m.add(start_at_top(lat.ring(d)))
    return m


def padi_star():
    """A padi kolam star: a square and a diamond crossing, each drawn with a double line,
    around a small heart."""
    m = Model("Double star", 9)
    for a in (3, 2):
        m.draw([(-a, -a), (a, -a), (a, a), (-a, a)])
    for a in (4, 3):
        m.draw([(0, -a - 0.01), (a, 0), (0, a), (-a, 0)])
    m.loop(0, 0)
    return m


def lotus():
    """A lotus seen from the side: a tall middle petal, a petal on each side opening
    outwards, the cup of leaves under them, and a ripple of water."""
    m = Model("Lotus", 9, staggered=True)
    m.draw([(0, 2), (-1.5, 0), (-1, -2), (0, -4), (1, -2), (1.5, 0)])
    m.draw_mirrored([(-0.5, 2), (-2.5, 1), (-4, -1), (-3.5, -3), (-2, -1)])
    m.draw([(-4, 1), (-2.5, 3), (2.5, 3), (4, 1)], closed=False)
    m.draw([(-4, 4), (-2, 3.4), (0, 4), (2, 3.4), (4, 4)], closed=False)
    return m


def eight_petals():
    """A flower of eight petals around a round heart, four on the axes and four on the
    diagonals, all turned copies of two petals."""
    m = Model("Eight petals", 11)
    m.add(start_at_top(m.lat.octagon(m.lat.snap(0, 0))))
    m.draw_turned([(-1, -2), (-1, -3), (0, -5), (1, -3), (1, -2)])
    m.draw_turned([(1, -2), (2, -3), (4, -4), (3, -2), (2, -1)])
    return m


def diya():
    """An oil lamp: the bowl, its foot, the wick's flame, and dots of light around it."""
    m = Model("Oil lamp", 9, staggered=True)
    m.draw([(-4, 0), (-2.5, 2), (0, 2.5), (2.5, 2), (4, 0), (2, 1), (0, 1), (-2, 1)])
    m.draw([(-1, 3), (-2, 4), (2, 4), (1, 3)], closed=False)
    m.draw([(0, 0), (-1, -1), (-1, -2), (0, -4), (1, -2), (1, -1)])
    m.loop_mirrored(-3, -2.5)
    return m


def sun():
    """A sun: a round face with a small heart, in a ring of sixteen pointed rays."""
    m = Model("Sun", 9)
    m.add(start_at_top(m.lat.octagon(m.lat.snap(0, 0))))
    m.loop(0, 0)
    rays = [(0, -4), (1, -3), (3, -3), (3, -1), (4, 0), (3, 1), (3, 3), (1, 3), (0, 4), (-1, 3), (-3, 3),
            (-3, 1), (-4, 0), (-3, -1), (-3, -3), (-1, -3)]
    m.draw(rays)
    return m


def sikku_nine():
    return sikku_model("Sikku of nine dots", square_cells(3), 3, symmetry="dihedral", scale=2)


def kalash():
    """The festive pot: its round belly with a band, the neck, mango leaves fanning out and
    the coconut on top."""
    m = Model("Festive pot", 13, staggered=True, sx=0.95, sy=0.7, dy=-0.5)
    m.draw(ellipse_pts(0, 3.5, 5.5, 4.5, 16, phase=-90))
    m.draw([(-5.4, 3), (5.4, 3)], closed=False)
    m.draw([(-3, -1), (-2.5, -2.5), (2.5, -2.5), (3, -1)], closed=False)
    m.draw(ellipse_pts(0, -5.5, 2, 2.6, 8, phase=-90))
    m.draw_mirrored(petal_pts(-2.5, -3, -165, 4, 1.2, 3))
    m.draw([(-5, 9.5), (5, 9.5)], closed=False)
    return m


def padi_square():
    """A padi kolam: two squares woven with double lines into an eight-pointed star, with a
    loop on every point."""
    m = Model("Eight-pointed star", 15)
    for a in (5, 4):
        m.draw([(-a, -a), (a, -a), (a, a), (-a, a)])
    for a in (7, 6):
        m.draw([(0, -a), (a, 0), (0, a), (-a, 0)])
    m.draw(circle(2.4, 8, phase=22.5))
    for p in [(0, -6), (4, -4)]:
        loop = start_at_top(m.lat.ring(m.lat.snap(*p)))
        for t in range(4):
            m.add(turn_path(m.lat, loop, t))
    return m


def peacock():
    """A peacock facing us with its tail spread: the fan, eyes on the feathers as loops
    around dots, the body, the head with its crest, and the feet."""
    m = Model("Peacock", 15, staggered=True, sx=0.6, sy=0.68, dy=0.2)
    fan = ellipse_pts(0, 1, 11, 10, 24, a0=180, a1=360)
    m.draw(fan + [(0, 4)], closed=True)
    for ang in (-160, -120, -90, -60, -20):
        a = math.radians(ang)
        m.draw([(0, 3), (8 * math.cos(a), 1 + 7.5 * math.sin(a))], closed=False)
    for ang in (-140, -105, -75, -40):
        a = math.radians(ang)
        m.loop(9.5 * math.cos(a), 1 + 8.6 * math.sin(a))
    body = [(0, -1), (-1.5, 1), (-2, 4), (-1, 7), (0, 8), (1, 7), (2, 4), (1.5, 1)]
    m.draw(body)
    m.draw([(0, -1), (-1, -3), (0, -4.5), (1, -3)])
    m.draw([(-1, 8), (-2, 10), (-3, 10)], closed=False)
    m.draw([(1, 8), (2, 10), (3, 10)], closed=False)
    return m


def lotus_mandala():
    """A lotus from above: eight petals around a round heart, a loop around every dot
    between the petal tips."""
    m = Model("Lotus flower", 15, sx=0.6)
    m.add(start_at_top(m.lat.octagon(m.lat.snap(0, 0))))
    m.draw_turned(petal_pts(0, -3.4, -90, 7, 2, 3))
    m.draw_turned(petal_pts(2.4, -2.4, -45, 7, 2, 3))
    for ang in (-67.5, -22.5):
        a = math.radians(ang)
        loop = start_at_top(m.lat.ring(m.at(10 * math.cos(a), 10 * math.sin(a))))
        for t in range(4):
            m.add(turn_path(m.lat, loop, t))
    return m


def kuthuvilakku():
    """The tall brass lamp: a stepped base, the stem with its knot, the bowl with five
    flames, and the bird on top."""
    m = Model("Temple lamp", 15, staggered=True, sy=0.64)
    m.draw([(-6, 11), (6, 11), (4, 9), (-4, 9)])
    m.draw([(-3, 9), (-1, 7), (1, 7), (3, 9)], closed=False)
    m.draw([(-1, 7), (-1, 0), (1, 0), (1, 7)], closed=False)
    m.draw(ellipse_pts(0, 3.5, 2, 1.6, 6))
    m.draw([(-7, -2), (-5, 0), (5, 0), (7, -2), (0, -1)])
    for x in (-6, -3, 0, 3, 6):
        m.draw(petal_pts(x, -2.5, -90, 4, 0.9, 2))
    m.draw([(0, -8), (-1.5, -10), (0, -11), (1.5, -10)])
    return m


def sikku_cross():
    """A sikku kolam on a cross of five pulli."""
    return sikku_model("Sikku cross", cross_cells(3, 0), 3, scale=2)


def butterfly():
    """A butterfly: two wings a side, the body, and antennae."""
    m = Model("Butterfly", 9)
    m.draw_mirrored([(-1, -1), (-2, -3), (-3, -4), (-4, -3), (-4, -1), (-2, 0)])
    m.draw_mirrored([(-1, 1), (-3, 1), (-4, 3), (-3, 4), (-2, 4), (-1, 2)])
    m.draw([(0, -2), (0, 3)], closed=False)
    m.draw([(-1, -4), (0, -2), (1, -4)], closed=False)
    return m


def sikku_four():
    return sikku_model("Sikku of four dots", square_cells(2), 2, scale=2)


def sikku_ring():
    """A sikku kolam on a ring of eight pulli round an empty middle."""
    return sikku_model("Sikku ring", ring_cells(3), 3, scale=2)


def fish_pair():
    """Two fish swimming past each other, one above the other: lens-shaped bodies with gills,
    eyes that are loops around dots, forked tails and a bubble before each nose. The lower fish is the upper one turned half round."""
    m = Model("Two fish", 15, staggered=True)

    def fish(k):
        body = [(k * x, k * y) for x, y in ellipse_pts(0, -3.5, 5, 2.6, 14, phase=180)]
        m.draw(body)
        m.draw([(k * x, k * y) for x, y in [(5, -3.5), (7, -6), (6.3, -3.5), (7, -1)]])
        m.draw([(k * x, k * y) for x, y in [(-1.5, -5.8), (-0.5, -3.5), (-1.5, -1.2)]], closed=False)
        m.loop(k * -3, k * -4)
        m.loop(k * -6, k * -6)

    fish(1)
    fish(-1)
    return m


def sikku_grand():
    return sikku_model("Grand sikku", round_cells(4), 4, scale=2, trim=1)


MODELS = [
    classic_sikku, four_petal_flower, jasmine, padi_star, lotus, eight_petals, diya, sun, sikku_nine, kalash,
    padi_square, peacock, lotus_mandala, kuthuvilakku, sikku_cross, butterfly, sikku_four,
    sikku_ring, fish_pair, sikku_grand,
]


FIRST_SIZE = 25      # the first kolam's lattice
MAX_SIZE = 15        # every other kolam's lattice, at most, so that its dots are big enough to hit
SMALL_SIZE = 9       # a lattice this small or smaller is a small kolam...
SMALL_COUNT = 8      # ...and at least this many of them, for the smallest hands
MAX_MARGIN = 1       # rows or columns of dots the kolam may leave unused on each side


def build():
    return [make() for make in MODELS]


def margins(m):
    """Unused rows above and below, unused columns left and right of a kolam's lattice."""
    dots = [d for p in m.parts for d in p]
    n = m.lat.size
    return (min(r for r, _ in dots), n - 1 - max(r for r, _ in dots),
            min(c for _, c in dots), n - 1 - max(c for _, c in dots))


def check_sizes(models):
    """The faults of a set of kolams against the size rules, one line each: the first on its
    big lattice, every other on a small one that it fills, enough very small ones, no two
    alike."""
    faults = []
    if models[0].lat.size != FIRST_SIZE:
        faults.append("%s: the first kolam is on %d x %d, not %d" % (models[0].name, models[0].lat.size,
                                                                     models[0].lat.size, FIRST_SIZE))
    for m in models[1:]:
        if m.lat.size > MAX_SIZE:
            faults.append("%s: lattice %d x %d, more than %d" % (m.name, m.lat.size, m.lat.size, MAX_SIZE))
        side = margins(m)
        if max(side) > MAX_MARGIN:
            faults.append("%s: %d, %d, %d, %d unused rows and columns (top, bottom, left, right), more than %d"
                          % ((m.name,) + side + (MAX_MARGIN,)))
    small = sum(1 for m in models[1:] if m.lat.size <= SMALL_SIZE)
    if small < SMALL_COUNT:
        faults.append("%d kolams on %d x %d or less, not %d" % (small, SMALL_SIZE, SMALL_SIZE, SMALL_COUNT))
    seen = {}
    for m in models:
        key = (m.lat.size, m.lat.staggered, tuple(tuple(p) for p in m.parts))
        if key in seen:
            faults.append("%s draws the same as %s" % (m.name, seen[key]))
        seen[key] = m.name
    return faults


def write_xml(models, out):
    lines = ["<kolamArt>"]
    for i, m in enumerate(models, 1):
        lines.append('  <!-- %s: %d strokes -->' % (m.name, m.strokes()))
        lines.append('  <model no="%d" size="%d" type="%s">' % (i, m.lat.size, "true" if m.lat.staggered else "false"))
        for j, part in enumerate(m.parts):
            lines.append('    <part num="%d">' % j)
            lines.append("      " + "".join("<dots>%d,%d</dots>" % d for d in part))
            lines.append("    </part>")
        lines.append("  </model>")
    lines.append("</kolamArt>")
    with open(out, "w") as fh:
        fh.write("\n".join(lines) + "\n")


def write_preview(models, out):
    """One sheet of all kolams, white on the floor colour, for looking at them."""
    tile = 400
    cols = 5
    rows = (len(models) + cols - 1) // cols
    body = ['<rect width="%d" height="%d" fill="#FFF8EC"/>' % (cols * tile, rows * tile)]
    for i, m in enumerate(models):
        ox, oy = (i % cols) * tile, (i // cols) * tile
        s = (tile - 40) / float(m.lat.size)
        body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="20" fill="#C04C3F"/>' % (ox + 6, oy + 6, tile - 12, tile - 12))
        cx, cy = ox + tile / 2.0, oy + tile / 2.0

        def at(d):
            x, y = m.lat.xy(d)
            return cx + x * s, cy + y * s
        for r in range(m.lat.size):
            for c in range(m.lat.size):
                x, y = at((r, c))
                body.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" opacity="0.45"/>' % (x, y, s * 0.18))
        for p in m.parts:
            d = " ".join(("M" if k == 0 else "L") + "%.1f %.1f" % at(q) for k, q in enumerate(p))
            body.append('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="%.1f" stroke-linecap="round" '
                        'stroke-linejoin="round"/>' % (d, max(1.5, s * 0.2)))
        body.append('<text x="%d" y="%d" font-size="18" fill="#3D3A5C">%d %s (%d)</text>' % (
            ox + 14, oy + tile - 12, i + 1, m.name, m.strokes()))
    with open(out, "w") as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n' % (
            cols * tile, rows * tile, cols * tile, rows * tile, "".join(body)))


def main():
    models = build()
    assert len(models) == 20
    faults = check_sizes(models)
    if faults:
        sys.exit("\n".join(faults))
    if "--preview" in sys.argv:
        write_preview(models, sys.argv[sys.argv.index("--preview") + 1])
        return
    write_xml(models, OUT)


if __name__ == "__main__":
    main()
