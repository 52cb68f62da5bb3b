"""The isometric projection of the building activity and the drawing of block pictures.

A block at (a, b, c) stands at x = (a - b) * 86.65 + gx, y = -(a + b) * 50 - c * 100 + gy, the
same numbers the activity uses; its reference point is the centre of its hexagon.

For pictures of whole models (the chooser tiles) the cubes are painted in the activity's
drawing order onto the triangle lattice that the projection makes: every face of a unit cube
is two lattice triangles, so painting triangle by triangle is exact. Triangles of one colour
are then joined into outlines, which keeps the pictures small.
"""

from svgkit import f, mix, WHITE, INK

DX, DY, DZ = 86.65, 50.0, 100.0


def project(a, b, c, gx=0.0, gy=0.0):
    return ((a - b) * DX + gx, -(a + b) * DY - c * DZ + gy)


def drawing_order(blocks):
    """The activity's order within a layer: by c ascending, for equal c by a + b descending,
    by exchanging every pair i < j that is out of order (so equal blocks keep no promise of
    order beyond what the exchanges leave)."""
    arr = list(blocks)
    n = len(arr)
    for i in range(n):
        for j in range(i + 1, n):
            ci, cj = arr[i][2], arr[j][2]
            if ci > cj or (ci == cj and arr[i][0] + arr[i][1] < arr[j][0] + arr[j][1]):
                arr[i], arr[j] = arr[j], arr[i]
    return arr


# Lattice coordinates: X = a - b, Y = a + b + 2c (Y grows upwards); a point (X, Y) is on
# screen at (X * DX, -Y * DY). A triangle is (side, X, Y): its vertical edge runs from
# (X, Y) to (X, Y + 2) and its third corner is at (X + 1, Y + 1) for side "R", (X - 1, Y + 1)
# for side "L".

def cube_triangles(a, b, c):
    """The six lattice triangles of a cube's hexagon, by face."""
    x0, y0 = a - b, a + b + 2 * c
    return {
        "top": [("R", x0, y0 + 2), ("L", x0, y0 + 2)],
        "left": [("R", x0 - 1, y0 + 1), ("L", x0, y0)],
        "right": [("R", x0, y0), ("L", x0 + 1, y0 + 1)],
    }


def triangle_corners(tri):
    side, x, y = tri
    # counter-clockwise on screen (y down) for both sides
    if side == "R":
        return [(x, y), (x + 1, y + 1), (x, y + 2)]
    return [(x, y), (x, y + 2), (x - 1, y + 1)]


def paint(model_layers, shades):
    """Triangle -> colour, painting layers in order and blocks in drawing order."""
    canvas = {}
    for layer in model_layers:
        for (a, b, c, t) in drawing_order(layer):
            top, left, right = shades[t]
            for face, colour in (("top", top), ("left", left), ("right", right)):
                for tri in cube_triangles(a, b, c)[face]:
                    canvas[tri] = colour
    return canvas


def outlines(triangles):
    """The boundary loops of a set of lattice triangles, as lists of lattice points."""
    edges = {}
    for tri in triangles:
        pts = triangle_corners(tri)
        for i in range(3):
            p, q = pts[i], pts[(i + 1) % 3]
            if (q, p) in edges:
                del edges[(q, p)]
            else:
                edges[(p, q)] = True
    nexts = {}
    for (p, q) in edges:
        nexts.setdefault(p, []).append(q)
    loops = []
    while nexts:
        start = next(iter(nexts))
        loop = [start]
        p = start
        while True:
            q = nexts[p].pop()
            if not nexts[p]:
                del nexts[p]
            if q == start:
                break
            loop.append(q)
            p = q
            if p not in nexts:
                break
        loops.append(simplify(loop))
    return loops


def simplify(loop):
    out = []
    n = len(loop)
    for i in range(n):
        p0, p1, p2 = loop[i - 1], loop[i], loop[(i + 1) % n]
        if (p1[0] - p0[0]) * (p2[1] - p1[1]) - (p1[1] - p0[1]) * (p2[0] - p1[0]) != 0:
            out.append(p1)
    return out or loop


def picture_paths(model_layers, shades, scale, ox, oy):
    """SVG paths of a model's picture, one per colour, plus a silhouette under them that
    hides the hairlines between colours. (ox, oy) is where lattice point (0, 0) goes."""
    canvas = paint(model_layers, shades)

    def d_of(tris):
        parts = []
        for loop in outlines(tris):
            pts = ["%s %s" % (f(ox + x * DX * scale), f(oy - y * DY * scale)) for (x, y) in loop]
            parts.append("M" + " L".join(pts) + "Z")
        return "".join(parts)

    out = ['<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
           % (d_of(list(canvas)), WHITE, WHITE, f(max(2.0, 7 * scale)))]
    by_colour = {}
    for tri, colour in canvas.items():
        by_colour.setdefault(colour, []).append(tri)
    for colour in sorted(by_colour):
        out.append('<path d="%s" fill="%s"/>' % (d_of(by_colour[colour]), colour))
    return "".join(out)


def extent(model_layers):
    """Lattice bounds of the model's picture: (xmin, xmax, ymin, ymax) in X and Y."""
    xs, ys = [], []
    for layer in model_layers:
        for (a, b, c, _) in layer:
            x0, y0 = a - b, a + b + 2 * c
            xs += [x0 - 1, x0 + 1]
            ys += [y0, y0 + 4]
    return min(xs), max(xs), min(ys), max(ys)
