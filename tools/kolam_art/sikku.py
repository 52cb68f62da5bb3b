"""Sikku kolams: lines that weave around a grid of pulli (the kolam's own dots) and close on
themselves.

The rule is the one kolam artists follow by hand. The pulli sit in the cells of a grid. The
line runs diagonally from the middle of one cell edge to the middle of the next, passing
between a pulli and a grid corner. Where it meets the outline of the pattern it turns back
around the pulli (the edge is a mirror); inside, it crosses straight over the line running
the other way, unless the artist has put a mirror on that edge, where the two strands turn
instead of crossing. Mirrors placed with the pattern's symmetry join the loops into one
line.

On the app's lattice a cell is 2 x `scale` dots wide (6 for the big sikku, 4 for the small
ones): the pulli stands on the cell's centre dot, the diagonals run along the lattice's
diagonals, and every turn is cut into a short flat stroke, so each pulli is wrapped in a round
octagon rather than a sharp diamond. A scale of 1 would run the flat strokes through the pulli.
"""

import random

SCALE = 3  # lattice dots per half cell, unless a model asks for fewer


class Sikku:
    def __init__(self, cells):
        """cells: set of (col, row) grid cells holding a pulli."""
        self.cells = set(cells)
        self.mirrors = set()  # midpoints (x, y) of inner edges that reflect, in half cells

    # An edge midpoint in half-cell coordinates: (x, y) with exactly one of them even. x even
    # is a vertical edge (between cells left and right), y even a horizontal one.
    def _sides(self, m):
        x, y = m
        if x % 2 == 0:
            return ((x // 2 - 1, (y - 1) // 2), (x // 2, (y - 1) // 2))
        return (((x - 1) // 2, y // 2 - 1), ((x - 1) // 2, y // 2))

    def kind(self, m):
        a, b = self._sides(m)
        ina, inb = a in self.cells, b in self.cells
        if not ina and not inb:
            return None
        if ina and inb and m not in self.mirrors:
            return "cross"
        return "mirror"

    def _inside(self, m, d):
        """Whether the diagonal step from midpoint m along d runs through a pulli's cell."""
        return (int((2 * m[0] + d[0]) // 4), int((2 * m[1] + d[1]) // 4)) in self.cells

    def inner_edges(self):
        out = []
        for (cx, cy) in self.cells:
            if (cx + 1, cy) in self.cells:
                out.append((2 * cx + 2, 2 * cy + 1))
            if (cx, cy + 1) in self.cells:
                out.append((2 * cx + 1, 2 * cy + 2))
        return out

    def loops(self):
        """Every closed line as a list of (midpoint, direction in, direction out) turns."""
        seen = set()
        result = []
        mids = set()
        for (cx, cy) in self.cells:
            for m in ((2 * cx + 1, 2 * cy), (2 * cx + 1, 2 * cy + 2), (2 * cx, 2 * cy + 1), (2 * cx + 2, 2 * cy + 1)):
                mids.add(m)
        for m in sorted(mids, key=lambda p: (p[1], p[0])):
            for d in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
                seg = frozenset((m, (m[0] + d[0], m[1] + d[1])))
                if seg in seen:
                    continue
                if not self._inside(m, d):
                    continue
                loop = self._trace(m, d, seen)
                if loop:
                    result.append(loop)
        return result

    def _trace(self, m, d, seen):
        turns = []
        start = (m, d)
        cur, dr = m, d
        for _ in range(100000):
            nxt = (cur[0] + dr[0], cur[1] + dr[1])
            seen.add(frozenset((cur, nxt)))
            k = self.kind(nxt)
            if k == "mirror":
                nd = (-dr[0], dr[1]) if nxt[0] % 2 == 0 else (dr[0], -dr[1])
                turns.append((nxt, dr, nd))
                dr = nd
            cur = nxt
            if (cur, dr) == start:
                return turns
        raise RuntimeError("line does not close")

    def count(self):
        return len(self.loops())

    def paths(self, lattice, offset, scale=SCALE):
        """Each loop as a closed path over lattice dots (r, c); `offset` is the lattice index of
        the grid's top-left corner, `scale` the lattice dots per half cell (at least 2)."""
        assert scale >= 2
        out = []
        for turns in self.loops():
            dots = []
            for (mx, my), din, dout in turns:
                x, y = mx * scale, my * scale
                a = (x - din[0], y - din[1])
                b = (x + dout[0], y + dout[1])
                for px, py in (a, b):
                    dots.append((py + offset, px + offset))
            dots.append(dots[0])
            out.append(dots)
        return out


# ---------------------------------------------------------------- symmetric mirrors

SYMMETRIES = ("dihedral", "rot", "half", "none")


def _orbits(edges, n, symmetry):
    """Inner edges grouped by the symmetries of an n x n grid (in half cells, 0 .. 2n):
    mirrors and quarter turns, quarter turns, or the half turn alone."""
    size = 2 * n

    def images(m):
        x, y = m
        pts = {(x, y)} if symmetry == "none" else {(x, y), (size - x, size - y)}
        if symmetry in ("rot", "dihedral"):
            pts |= {(size - y, x), (y, size - x)}
        if symmetry == "dihedral":
            pts |= {(size - px, py) for px, py in pts}
        return pts

    left = set(edges)
    orbits = []
    for e in sorted(edges):
        if e not in left:
            continue
        orb = images(e) & set(edges)
        left -= orb
        orbits.append(sorted(orb))
    return orbits


def weave(kolam, n, symmetry="dihedral", seed=1, keep_clear=()):
    """Places mirrors on orbits of inner edges (under the given symmetry of the n x n grid)
    so that the kolam has as few lines as that symmetry allows; among those, the fewest
    mirrors, so the line runs in long straight sweeps. Small searches are exhaustive, big
    ones a seeded walk. Returns the number of lines."""
    edges = [e for e in kolam.inner_edges() if e not in keep_clear]
    orbits = _orbits(edges, n, symmetry)

    def score(chosen):
        kolam.mirrors = set(e for i in chosen for e in orbits[i])
        return (kolam.count(), len(kolam.mirrors))

    if len(orbits) <= 15:
        best = None
        for mask in range(1 << len(orbits)):
            chosen = [i for i in range(len(orbits)) if mask >> i & 1]
            s = score(chosen)
            if best is None or s < best[0]:
                best = (s, chosen)
        score(best[1])
        return best[0][0]
    rnd = random.Random(seed)
    best = None
    for attempt in range(40):
        chosen = set()
        cur = score(chosen)
        for step in range(400):
            trial = chosen ^ {rnd.randrange(len(orbits))}
            s = score(trial)
            if s <= cur or rnd.random() < 0.03:
                chosen, cur = trial, s
            if best is None or cur < best[0]:
                best = (cur, set(chosen))
    score(best[1])
    return best[0][0]
