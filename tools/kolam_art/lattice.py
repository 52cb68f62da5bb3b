"""The dot lattice of a kolam model and the rules that turn drawings into paths over it.

Coordinates: a dot is (r, c), r the row from the top, c the column from the left, as the
model file has them. Drawings are made in pitch units about the lattice centre, x to the
right and y down; `Lattice.xy` and `Lattice.snap` convert between the two. In the staggered
lattice every odd row stands half a pitch to the right.
"""

import math


class Lattice:
    def __init__(self, size, staggered=False):
        self.size = size
        self.staggered = staggered
        self.h = (size - 1) / 2.0

    def xy(self, rc):
        r, c = rc
        x = c - self.h + (0.5 if self.staggered and r % 2 else 0.0)
        return (x, r - self.h)

    def inside(self, rc):
        r, c = rc
        return 0 <= r < self.size and 0 <= c < self.size

    def snap(self, x, y):
        """The dot nearest to (x, y); ties go to the dot nearer the centre, so that mirror
        images of a drawing snap to mirror images of its dots."""
        best = None
        r0 = int(math.floor(y + self.h))
        for r in (r0 - 1, r0, r0 + 1, r0 + 2):
            if not 0 <= r < self.size:
                continue
            shift = 0.5 if self.staggered and r % 2 else 0.0
            c0 = int(math.floor(x + self.h - shift))
            for c in (c0 - 1, c0, c0 + 1, c0 + 2):
                if not 0 <= c < self.size:
                    continue
                px, py = self.xy((r, c))
                key = (round((px - x) ** 2 + (py - y) ** 2, 9), round(abs(px) + abs(py), 9), abs(px), abs(py))
                if best is None or key < best[0]:
                    best = (key, (r, c))
        return best[1]

    # ---- symmetries of the lattice, dot by dot

    def mirror_x(self, rc):
        """Left-right mirror about the centre column."""
        r, c = rc
        if self.staggered and r % 2:
            return (r, self.size - 2 - c)
        return (r, self.size - 1 - c)

    def mirror_y(self, rc):
        """Top-bottom mirror about the centre row (odd sizes keep row parity)."""
        r, c = rc
        return (self.size - 1 - r, c)

    def rot90(self, rc):
        """A quarter turn clockwise about the centre (square lattice only)."""
        assert not self.staggered
        r, c = rc
        return (c, self.size - 1 - r)

    # ---- neighbours, for loops around a dot

    def ring(self, rc, radius=1):
        """The closed loop around one dot, clockwise from the top: through its four
        neighbours (square) or its six (staggered), or the ring that many dots out."""
        x, y = self.xy(rc)
        k = radius
        if self.staggered:
            pts = [(x - 0.5 * k, y - k), (x + 0.5 * k, y - k), (x + k, y), (x + 0.5 * k, y + k), (x - 0.5 * k, y + k),
                   (x - k, y)]
        else:
            pts = [(x, y - k), (x + k, y), (x, y + k), (x - k, y)]
        loop = [self.snap(px, py) for px, py in pts]
        return loop + [loop[0]]

    def octagon(self, rc):
        """The round loop about a dot of the square lattice through the dots (+-1, +-2) and
        (+-2, +-1) from it."""
        r, c = rc
        offs = [(-2, -1), (-2, 1), (-1, 2), (1, 2), (2, 1), (2, -1), (1, -2), (-1, -2)]
        loop = [(r + a, c + b) for a, b in offs]
        return loop + [loop[0]]


# ---------------------------------------------------------------- paths


def _collinear_forward(a, b, c):
    """b lies on the straight way from a to c, strictly between them."""
    abx, aby = b[0] - a[0], b[1] - a[1]
    bcx, bcy = c[0] - b[0], c[1] - b[1]
    cross = abx * bcy - aby * bcx
    dot = abx * bcx + aby * bcy
    return abs(cross) < 1e-9 and dot > 0


def tidy(lat, dots, closed=False):
    """Drops repeated dots and dots that lie on the straight way between their neighbours,
    so that a straight run is one stroke. A closed path ends on its first dot."""
    out = []
    for d in dots:
        if out and out[-1] == d:
            continue
        out.append(d)
    if closed:
        if out and out[-1] != out[0]:
            out.append(out[0])
    changed = True
    while changed and len(out) > 2:
        changed = False
        for i in range(1, len(out) - 1):
            if _collinear_forward(lat.xy(out[i - 1]), lat.xy(out[i]), lat.xy(out[i + 1])):
                del out[i]
                changed = True
                break
    return out


def snap_path(lat, points, closed=False):
    """A drawing in pitch units (a list of (x, y)) as a path over the nearest dots."""
    return tidy(lat, [lat.snap(x, y) for x, y in points], closed)


def ellipse_pts(cx, cy, rx, ry, n, phase=0.0, a0=0.0, a1=360.0):
    """Points on an ellipse, clockwise on screen from angle a0 to a1 (degrees, 0 = right)."""
    pts = []
    full = abs(a1 - a0) >= 360
    steps = n if full else n
    for i in range(steps + (0 if full else 1)):
        a = math.radians(a0 + phase + (a1 - a0) * i / float(n))
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def petal_pts(cx, cy, angle, length, width, n=4):
    """A pointed petal from (cx, cy) outwards along `angle` (degrees): two arcs meeting at the
    tip, as a closed list of points starting and ending at the base."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    pts = []
    for side in (1, -1):
        rng = range(0, n + 1) if side == 1 else range(n, -1, -1)
        for i in rng:
            t = i / float(n)
            along = t * length
            across = side * width * math.sin(math.pi * t) ** 0.8
            pts.append((cx + ux * along + vx * across, cy + uy * along + vy * across))
    return pts


def rotate_pts(points, angle, cx=0.0, cy=0.0):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def mirror_path(lat, path):
    """The left-right mirror image of a path, dot by dot."""
    return [lat.mirror_x(d) for d in path]


def turn_path(lat, path, quarter_turns):
    out = path
    for _ in range(quarter_turns % 4):
        out = [lat.rot90(d) for d in out]
    return out


def start_at_top(path):
    """A closed path started at its top-most, then left-most dot (same loop)."""
    if len(path) < 3 or path[0] != path[-1]:
        return path
    ring = path[:-1]
    k = min(range(len(ring)), key=lambda i: (ring[i][0], ring[i][1]))
    ring = ring[k:] + ring[:k]
    return ring + [ring[0]]
