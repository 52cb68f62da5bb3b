"""A small kit for writing block models: a model is a set of cubes on an integer grid,
(a, b, c) with a and b on the ground and c the height, each of one block type.

Seen on screen, +a runs right and up, +b runs left and up, +c straight up. The faces a child
sees are the top, the -a face (lower left) and the -b face (lower right): so a letter or a
face that should be read stands in the plane b = 0 and grows along +a and +c.
"""


class Model:
    def __init__(self, name):
        self.name = name
        self.cells = {}

    def put(self, a, b, c, t):
        self.cells[(a, b, c)] = t
        return self

    def remove(self, a, b, c):
        self.cells.pop((a, b, c), None)
        return self

    def box(self, a0, b0, c0, a1, b1, c1, t, hollow=False):
        """Every cell with a0 <= a <= a1 (inclusive) and so on; hollow keeps the walls only."""
        for a in range(a0, a1 + 1):
            for b in range(b0, b1 + 1):
                for c in range(c0, c1 + 1):
                    if hollow and a0 < a < a1 and b0 < b < b1:
                        continue
                    self.put(a, b, c, t)
        return self

    def ring(self, a0, b0, a1, b1, c, t):
        return self.box(a0, b0, c, a1, b1, c, t, hollow=True)

    def ball(self, ca, cb, cc, r, t):
        ri = int(r + 1)
        for a in range(-ri, ri + 1):
            for b in range(-ri, ri + 1):
                for c in range(-ri, ri + 1):
                    if a * a + b * b + c * c <= r * r + 0.01:
                        self.put(ca + a, cb + b, cc + c, t)
        return self

    def disc(self, ca, cb, c, r, t):
        ri = int(r + 1)
        for a in range(-ri, ri + 1):
            for b in range(-ri, ri + 1):
                if a * a + b * b <= r * r + 0.01:
                    self.put(ca + a, cb + b, c, t)
        return self

    def rows(self, c, rows, key, a0=0, b0=0):
        """One level from a picture: rows run along +a, successive rows along +b."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in key:
                    self.put(a0 + i, b0 + j, c, key[ch])
        return self

    def upright(self, rows, key, a0=0, b=0, c0=0):
        """A picture standing in the plane b: the first row is the top, columns run along +a."""
        n = len(rows)
        for r, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in key:
                    self.put(a0 + i, b, c0 + n - 1 - r, key[ch])
        return self

    def layers(self, most=10):
        """Building order: one layer per height, the lowest first; when there are more heights
        than `most`, neighbouring heights share a layer."""
        heights = sorted({c for (_, _, c) in self.cells})
        per = max(1, -(-len(heights) // most))
        out = []
        for k in range(0, len(heights), per):
            group = set(heights[k:k + per])
            layer = [(a, b, c, t) for (a, b, c), t in self.cells.items() if c in group]
            # document order within a layer: row by row, the way one would write it down
            layer.sort(key=lambda x: (x[2], x[1], x[0]))
            out.append(layer)
        return out

    def types(self):
        seen = []
        for layer in self.layers():
            for (_, _, _, t) in layer:
                if t not in seen:
                    seen.append(t)
        return seen

    def size(self):
        return len(self.cells)
