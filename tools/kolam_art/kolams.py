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
    def __init__(self, name, size, staggered=False):
        self.name = name
        self.lat = Lattice(size, staggered)
        self.parts = []

    def add(self, path):
        if len(path) >= 2:
            for d in path:
                assert self.lat.inside(d), (self.name, d)
            self.parts.append(path)

    def draw(self, points, closed=True):
        self.add(snap_path(self.lat, points, closed))

    def draw_mirrored(self, points, closed=True):
        """A drawing and its left-right mirror image, as two parts."""
        p = snap_path(self.lat, points, closed)
        self.add(p)
        self.add(mirror_path(self.lat, p))

    def draw_turned(self, points, closed=True, turns=(0, 1, 2, 3)):
        """A drawing and its quarter turns about the centre (square lattice)."""
        p = snap_path(self.lat, points, closed)
        for t in turns:
            self.add(turn_path(self.lat, p, t))

    def strokes(self):
        return sum(len(p) - 1 for p in self.parts)


# ---------------------------------------------------------------- building blocks


def sikku_model(name, cells, n, symmetry="rot"):
    """A sikku kolam over the pulli `cells` of an n x n grid, woven into as few lines as the
    symmetry allows, centred on a lattice of 6n + 1 dots."""
    m = Model(name, 2 * SCALE * n + 1)
    k = Sikku(cells)
    weave(k, n, symmetry)
    for p in k.paths(m.lat, 0):
        m.add(start_at_top(tidy(m.lat, p, closed=True)))
    return m


def square_cells(n):
    return {(i, j) for i in range(n) for j in range(n)}


def diamond_cells(n):
    c = (n - 1) // 2
    return {(i, j) for i in range(n) for j in range(n) if abs(i - c) + abs(j - c) <= c}


def cross_cells(n, arm):
    c = (n - 1) // 2
    return {(i, j) for i in range(n) for j in range(n) if abs(i - c) <= arm or abs(j - c) <= arm}


def circle(r, n, cx=0.0, cy=0.0, phase=0.0):
    return ellipse_pts(cx, cy, r, r, n, phase)


# ---------------------------------------------------------------- the twenty kolams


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
    around a round heart."""
    m = Model("Double star", 11)
    for a in (4, 3):
        m.draw([(-a, -a), (a, -a), (a, a), (-a, a)])
    for a in (5, 4):
        m.draw([(0, -a - 0.01), (a, 0), (0, a), (-a, 0)])
    m.add(start_at_top(m.lat.octagon(m.lat.snap(0, 0))))
    return m


def lotus():
    """A lotus seen from the side: a tall middle petal, a pair of petals on each side opening
    outwards, the cup of leaves under them, and ripples of water."""
    m = Model("Lotus", 13, staggered=True)
    m.draw([(0, 3), (-2, 0), (-1.5, -2.5), (0, -5), (1.5, -2.5), (2, 0)])
    m.draw_mirrored([(-1, 3), (-3.5, 1.5), (-4.5, -1), (-4, -3.5), (-2, -1.5)])
    m.draw_mirrored([(-2, 3), (-4.5, 3), (-6, 1), (-6, -1), (-4.5, 0)])
    m.draw([(-4.5, 3), (-2, 4.5), (2, 4.5), (4.5, 3)], closed=False)
    m.draw([(-6, 6), (-4, 5), (-2, 6), (0, 5), (2, 6), (4, 5), (6, 6)], closed=False)
    return m

def eight_petals():
    """A flower of eight petals around a round heart, four on the axes and four on the
    diagonals, all turned copies of two petals."""
    m = Model("Eight petals", 13)
    m.add(start_at_top(m.lat.octagon(m.lat.snap(0, 0))))
    m.draw_turned([(-1, -2), (-1, -4), (0, -6), (1, -4), (1, -2)])
    m.draw_turned([(1, -2), (2, -4), (5, -5), (4, -2), (2, -1)])
    return m

def diya():
    """An oil lamp: the bowl, its rim, the wick's flame with a loop in its heart, and dots of
    light around it."""
    m = Model("Oil lamp", 17, staggered=True)
    bowl = [(-6, 1), (-4, 4), (0, 5), (4, 4), (6, 1), (3, 2), (0, 2), (-3, 2)]
    m.draw(bowl)
    m.draw([(-1.5, 5), (-2.5, 7), (2.5, 7), (1.5, 5)], closed=False)
    flame = [(0, 1), (-1.5, -1), (-1.5, -3), (0, -6), (1.5, -3), (1.5, -1)]
    m.draw(flame)
    m.add(start_at_top(m.lat.ring(m.lat.snap(0, -2))))
    for x, y in ((-5, -4), (-6, -1)):
        p = start_at_top(m.lat.ring(m.lat.snap(x, y)))
        m.add(p)
        m.add(start_at_top(mirror_path(m.lat, p)))
    return m


def sun():
    m = Model("Sun", 17)
    m.draw(circle(3.2, 12, phase=15))
    ray = [(-1, -4), (0, -7), (1, -4)]
    m.draw_turned(ray, closed=False)
    diag = [(2, -4), (5, -5), (4, -2)]
    m.draw_turned(diag, closed=False)
    m.add(start_at_top(m.lat.ring(m.lat.snap(0, 0))))
    return m


def sikku_nine():
    return sikku_model("Sikku of nine dots", square_cells(3), 3)


def kalash():
    """The festive pot: its round belly, the neck, mango leaves and the coconut on top."""
    m = Model("Festive pot", 21, staggered=True)
    belly = ellipse_pts(0, 3.5, 5.5, 4.5, 16, phase=-90)
    m.draw(belly)
    m.draw([(-3, -1), (-2.5, -2.5), (2.5, -2.5), (3, -1)], closed=False)
    m.draw(ellipse_pts(0, -5.5, 2.2, 2.6, 8, phase=-90))
    m.draw_mirrored(petal_pts(-2, -3, -160, 5, 1.2, 3))
    m.draw_mirrored(petal_pts(-1, -3.5, -125, 4.5, 1.1, 3))
    m.draw([(-4, 3), (0, 5), (4, 3), (0, 1)])
    m.draw([(-5, 9), (5, 9)], closed=False)
    return m


def padi_square():
    """A padi kolam: two squares woven with double lines into an eight-pointed star, with a
    loop on every point."""
    m = Model("Eight-pointed star", 21)
    for a in (7, 6):
        m.draw([(-a, -a), (a, -a), (a, a), (-a, a)])
    for a in (9, 8):
        m.draw([(0, -a), (a, 0), (0, a), (-a, 0)])
    m.draw(circle(2.4, 8, phase=22.5))
    for p in [(0, -8), (6, -6)]:
        loop = start_at_top(m.lat.ring(m.lat.snap(*p)))
        for t in range(4):
            m.add(turn_path(m.lat, loop, t))
    return m


def peacock():
    """A peacock facing us with its tail spread: the fan, eyes on the feathers as loops
    around dots, the body, the head with its crest, and the feet."""
    m = Model("Peacock", 25, staggered=True)
    fan = ellipse_pts(0, 1, 11, 10, 24, a0=180, a1=360)
    m.draw(fan + [(0, 4)], closed=True)
    for ang in (-160, -130, -100, -80, -50, -20):
        a = math.radians(ang)
        m.draw([(0, 3), (8 * math.cos(a), 1 + 7.5 * math.sin(a))], closed=False)
    for ang in (-165, -135, -105, -75, -45, -15):
        a = math.radians(ang)
        d = m.lat.snap(9 * math.cos(a), 1 + 8.3 * math.sin(a))
        m.add(start_at_top(m.lat.ring(d)))
    body = [(0, -1), (-1.5, 1), (-2, 4), (-1, 7), (0, 8), (1, 7), (2, 4), (1.5, 1)]
    m.draw(body)
    m.draw([(0, -1), (-1, -3), (0, -4.5), (1, -3)])
    m.draw([(-1, -5), (0, -4.5), (1, -5)], closed=False)
    m.draw([(-1, 8), (-2, 10), (-3, 10)], closed=False)
    m.draw([(1, 8), (2, 10), (3, 10)], closed=False)
    return m


def lotus_mandala():
    """A lotus from above: eight petals around a round heart, a loop around every dot
    between the petal tips."""
    m = Model("Lotus flower", 25)
    m.add(start_at_top(m.lat.octagon(m.lat.snap(0, 0))))
    m.draw_turned(petal_pts(0, -2.2, -90, 8.5, 2.2, 3))
    m.draw_turned(petal_pts(1.6, -1.6, -45, 8.5, 2.2, 3))
    for ang in (-67.5, -22.5):
        a = math.radians(ang)
        loop = start_at_top(m.lat.ring(m.lat.snap(9.5 * math.cos(a), 9.5 * math.sin(a))))
        for t in range(4):
            m.add(turn_path(m.lat, loop, t))
    return m

def kuthuvilakku():
    """The tall brass lamp: a stepped base, the stem with its knots, the bowl with five
    flames, and the bird on top."""
    m = Model("Temple lamp", 25, staggered=True)
    m.draw([(-6, 11), (6, 11), (4, 9), (-4, 9)])
    m.draw([(-3, 9), (-1, 7), (1, 7), (3, 9)], closed=False)
    m.draw([(-1, 7), (-1, 0), (1, 0), (1, 7)], closed=False)
    m.draw(ellipse_pts(0, 3.5, 2, 1.2, 6))
    m.draw([(-7, -2), (-5, 0), (5, 0), (7, -2), (0, -1)])
    for x in (-6, -3, 0, 3, 6):
        m.draw(petal_pts(x, -2.5, -90, 3, 0.9, 2))
    m.draw([(0, -3), (-1, -4.5), (0, -8), (1, -4.5)])
    m.draw([(0, -8), (-1.5, -10), (0, -11), (1.5, -10)])
    return m


def sikku_cross():
    """A sikku kolam on a cross of pulli."""
    return sikku_model("Sikku cross", cross_cells(5, 0) | diamond_cells(5), 5)


def butterfly():
    """A butterfly: four wings with spots that are loops around dots, the body, and
    antennae curling round a dot at each tip."""
    m = Model("Butterfly", 29, staggered=True)
    upper = [(-1, -2), (-4, -8), (-8, -10), (-12, -9), (-12, -5), (-9, -1.5), (-1, 0)]
    lower = [(-1, 1), (-8, 1.5), (-11, 5), (-9, 10), (-5, 10), (-2, 6)]
    m.draw_mirrored(upper)
    m.draw_mirrored(lower)
    for x, y in ((-8, -6.5), (-6.5, 5.5)):
        p = start_at_top(m.lat.ring(m.lat.snap(x, y), 2))
        m.add(p)
        m.add(start_at_top(mirror_path(m.lat, p)))
    m.draw([(0, -3), (-1, -1), (-1, 6), (0, 9), (1, 6), (1, -1)])
    m.draw([(0, -3), (-2, -8), (-4, -11)], closed=False)
    m.draw([(0, -3), (2, -8), (4, -11)], closed=False)
    for x in (-4.5, 4.5):
        m.add(start_at_top(m.lat.ring(m.lat.snap(x, -12))))
    return m

def sikku_twentyfive():
    return sikku_model("Sikku of twenty-five dots", square_cells(5), 5)


def sikku_diamond():
    return sikku_model("Sikku diamond", diamond_cells(5), 5)


def fish_pair():
    """Two fish nose to nose, mirror images: lens-shaped bodies with scales, eyes that are
    loops around dots, forked tails; a bubble rises between them over the ripples."""
    m = Model("Two fish", 29, staggered=True)
    body = ellipse_pts(-6, 0, 5, 3, 14, phase=180)
    m.draw_mirrored(body)
    m.draw_mirrored([(-11, 0), (-13.5, -3.5), (-13, 0), (-13.5, 3.5)])
    m.draw_mirrored([(-8, -2.8), (-6.5, 0), (-8, 2.8)], closed=False)
    eye = start_at_top(m.lat.ring(m.lat.snap(-3.5, -1)))
    m.add(eye)
    m.add(start_at_top(mirror_path(m.lat, eye)))
    m.draw_mirrored([(-7, -3), (-6, -5), (-4, -2.8)], closed=False)
    for y in (-6, -9):
        m.add(start_at_top(m.lat.ring(m.lat.snap(0, y))))
    m.draw([(-12, 7), (-9, 6), (-6, 7), (-3, 6), (0, 7), (3, 6), (6, 7), (9, 6), (12, 7)], closed=False)
    return m

def sikku_grand():
    return sikku_model("Grand sikku", square_cells(6), 6)


MODELS = [
    classic_sikku, four_petal_flower, jasmine, padi_star, lotus, eight_petals, diya, sun, sikku_nine, kalash,
    padi_square, peacock, lotus_mandala, kuthuvilakku, sikku_cross, butterfly, sikku_twentyfive,
    sikku_diamond, fish_pair, sikku_grand,
]


def build():
    return [make() for make in MODELS]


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
    if "--preview" in sys.argv:
        write_preview(models, sys.argv[sys.argv.index("--preview") + 1])
        return
    write_xml(models, OUT)


if __name__ == "__main__":
    main()
