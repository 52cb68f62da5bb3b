"""The ten Dots Art pictures, drawn as flat shapes on a unit square (x right, y down).

Each picture is a list of colours and a list of shapes painted in order (later on top).
The generator samples the shapes on a grid of circles, so keep features at least one grid
cell (1/20 of the square) wide.
"""
import math


def ell(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def circ(cx, cy, r):
    return ell(cx, cy, r, r)


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def poly(*pts):
    def inside(x, y):
        n, c = len(pts), False
        for i in range(n):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c
    return inside


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def band(shape, y0, y1):
    return lambda x, y: shape(x, y) and y0 <= y < y1


def vband(shape, x0, x1):
    return lambda x, y: shape(x, y) and x0 <= x < x1


def petals(cx, cy, r, n, pr):
    return union(*[circ(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n), pr)
                   for i in range(n)])


def ladybird():
    c = {"red": 0xE53935, "black": 0x2B2B2B, "white": 0xFFFFFF, "leaf": 0x43A047, "vein": 0x1B5E20}
    body = circ(0.5, 0.56, 0.33)
    s = [("leaf", poly((0.02, 0.92), (0.35, 0.62), (0.75, 0.66), (0.99, 0.98), (0.5, 1.0))),
         ("vein", poly((0.1, 0.91), (0.9, 0.91), (0.9, 0.97), (0.1, 0.97))),
         ("black", ell(0.5, 0.24, 0.19, 0.14)),
         ("red", body),
         ("black", band(box(0.47, 0.25, 0.53, 0.9), 0, 0.89)),
         ("black", circ(0.33, 0.46, 0.065)), ("black", circ(0.67, 0.46, 0.065)),
         ("black", circ(0.3, 0.67, 0.07)), ("black", circ(0.7, 0.67, 0.07)),
         ("black", circ(0.41, 0.8, 0.05)), ("black", circ(0.59, 0.8, 0.05)),
         ("white", circ(0.42, 0.2, 0.06)), ("white", circ(0.58, 0.2, 0.06))]
    return "ladybird", 1, c, s


def strawberry():
    c = {"berry": 0xE8283C, "seed": 0xFFE14D, "leaf": 0x2E9E44, "stem": 0x6D4C41, "shine": 0xFF8A9A}
    body = union(circ(0.3, 0.42, 0.25), circ(0.7, 0.42, 0.25), poly((0.07, 0.47), (0.93, 0.47), (0.5, 0.97)))
    seeds = union(*[circ(0.14 + 0.17 * i + (0.085 if j % 2 else 0), 0.38 + 0.12 * j, 0.03)
                    for j in range(5) for i in range(5)])
    s = [("berry", body), ("seed", lambda x, y: body(x, y) and seeds(x, y)),
         ("shine", circ(0.3, 0.36, 0.05)),
         ("leaf", union(poly((0.22, 0.24), (0.5, 0.17), (0.78, 0.24), (0.62, 0.3), (0.5, 0.36), (0.38, 0.3)),
                        ell(0.36, 0.22, 0.13, 0.06), ell(0.64, 0.22, 0.13, 0.06))),
         ("stem", box(0.47, 0.02, 0.54, 0.2))]
    return "strawberry", 2, c, s


def penguin():
    c = {"black": 0x263238, "belly": 0xFFFFFF, "beak": 0xFF9800, "ice": 0xB3E5FC, "sea": 0x0277BD,
         "cheek": 0xF48FB1}
    s = [("sea", box(0.0, 0.86, 1.0, 1.0)),
         ("ice", poly((0.08, 0.86), (0.92, 0.86), (0.85, 0.95), (0.15, 0.95))),
         ("black", union(ell(0.5, 0.5, 0.3, 0.36), ell(0.5, 0.2, 0.2, 0.17),
                         poly((0.2, 0.4), (0.08, 0.7), (0.22, 0.62)), poly((0.8, 0.4), (0.92, 0.7), (0.78, 0.62)))),
         ("belly", union(ell(0.5, 0.6, 0.16, 0.24), ell(0.43, 0.22, 0.065, 0.07), ell(0.57, 0.22, 0.065, 0.07))),
         ("black", circ(0.43, 0.22, 0.035)), ("black", circ(0.57, 0.22, 0.035)),
         ("cheek", circ(0.35, 0.32, 0.035)), ("cheek", circ(0.65, 0.32, 0.035)),
         ("beak", poly((0.44, 0.29), (0.56, 0.29), (0.5, 0.37))),
         ("beak", union(ell(0.4, 0.86, 0.09, 0.04), ell(0.6, 0.86, 0.09, 0.04)))]
    return "penguin", 3, c, s


def rocket():
    c = {"body": 0xE3F2FD, "red": 0xE53935, "window": 0x0288D1, "rim": 0x90A4AE, "flame": 0xFFB300,
         "fire": 0xFF5722, "star": 0xFFEB3B,
         "planet": 0x7E57C2, "ring": 0x4DD0E1}
    hull = union(ell(0.5, 0.46, 0.2, 0.36), poly((0.32, 0.45), (0.68, 0.45), (0.64, 0.78), (0.36, 0.78)))
    s = [("planet", circ(0.14, 0.86, 0.14)), ("ring", band(ring(0.14, 0.86, 0.15, 0.2), 0.84, 0.9)),
         ("star", union(circ(0.13, 0.15, 0.04), circ(0.86, 0.25, 0.035), circ(0.15, 0.6, 0.03),
                        circ(0.88, 0.7, 0.04), circ(0.78, 0.08, 0.025))),
         ("fire", ell(0.5, 0.88, 0.13, 0.12)), ("flame", ell(0.5, 0.86, 0.07, 0.08)),
         ("red", union(poly((0.34, 0.5), (0.14, 0.84), (0.38, 0.78)), poly((0.66, 0.5), (0.86, 0.84), (0.62, 0.78)))),
         ("body", hull),
         ("red", lambda x, y: hull(x, y) and y < 0.27),
         ("red", box(0.38, 0.72, 0.62, 0.79)),
         ("rim", circ(0.5, 0.44, 0.12)), ("window", circ(0.5, 0.44, 0.08))]
    return "rocket", 4, c, s


def rainbow_fish():
    c = {"red": 0xEF5350, "orange": 0xFFA726, "yellow": 0xFFEE58, "green": 0x66BB6A, "blue": 0x42A5F5,
         "purple": 0xAB47BC, "tail": 0x7E57C2, "eye": 0xFFFFFF, "pupil": 0x1A237E, "bubble": 0x80DEEA}
    body = ell(0.46, 0.5, 0.36, 0.29)
    stripes = ["red", "orange", "yellow", "green", "blue", "purple"]
    s = [("bubble", union(circ(0.88, 0.15, 0.04), circ(0.8, 0.27, 0.03), circ(0.9, 0.36, 0.025))),
         ("tail", poly((0.72, 0.5), (0.98, 0.28), (0.92, 0.5), (0.98, 0.72))),
         ("tail", poly((0.4, 0.28), (0.55, 0.14), (0.6, 0.3))),
         ("tail", poly((0.42, 0.72), (0.55, 0.86), (0.6, 0.7)))]
    for i, name in enumerate(stripes):
        x0 = 0.12 + i * 0.68 / 6
        s.append((name, vband(body, x0 if i else 0.0, x0 + 0.68 / 6 if i < 5 else 1.0)))
    s += [("eye", circ(0.26, 0.45, 0.065)), ("pupil", circ(0.25, 0.45, 0.03))]
    return "rainbow fish", 1, c, s


def sunflower():
    c = {"petal": 0xFFCA28, "petal2": 0xFFA000, "centre": 0x6D4C41, "seed": 0x3E2723, "stem": 0x43A047,
         "leaf": 0x7CB342, "pot": 0xD84315}
    s = [("pot", poly((0.3, 0.82), (0.7, 0.82), (0.64, 1.0), (0.36, 1.0))),
         ("stem", box(0.47, 0.45, 0.53, 0.82)),
         ("leaf", union(ell(0.26, 0.66, 0.22, 0.07), ell(0.74, 0.6, 0.22, 0.07))),
         ("petal2", petals(0.5, 0.32, 0.2, 12, 0.09)),
         ("petal", petals(0.5, 0.32, 0.2, 12, 0.07)),
         ("centre", circ(0.5, 0.32, 0.15)),
         ("seed", lambda x, y: circ(0.5, 0.32, 0.13)(x, y) and (int(x * 40) + int(y * 40)) % 2 == 0)]
    return "sunflower", 2, c, s


def turtle():
    c = {"shell": 0x2E7D32, "plate": 0x66BB6A, "skin": 0xAED581, "eye": 0x212121, "sand": 0xFFE0B2,
         "shell2": 0x1B5E20}
    shell = minus(ell(0.5, 0.6, 0.34, 0.3), box(0, 0.62, 1, 1))
    plates = union(circ(0.5, 0.45, 0.08), circ(0.32, 0.54, 0.07), circ(0.68, 0.54, 0.07))
    s = [("sand", box(0.0, 0.86, 1.0, 1.0)),
         ("skin", union(ell(0.88, 0.56, 0.1, 0.08), box(0.22, 0.6, 0.32, 0.8), box(0.66, 0.6, 0.76, 0.8),
                        poly((0.14, 0.6), (0.04, 0.66), (0.16, 0.64)))),
         ("shell", shell),
         ("plate", lambda x, y: shell(x, y) and plates(x, y)),
         ("shell2", box(0.16, 0.6, 0.84, 0.66)),
         ("eye", circ(0.91, 0.53, 0.025))]
    return "turtle", 2, c, s


def ice_cream():
    c = {"cone": 0xE0A458, "waffle": 0xB7793A, "pink": 0xF48FB1, "mint": 0x80CBC4, "choc": 0x795548,
         "cherry": 0xD50000, "sprinkle": 0xFFF176}
    cone = poly((0.26, 0.54), (0.74, 0.54), (0.5, 0.99))
    s = [("cone", cone),
         ("waffle", lambda x, y: cone(x, y) and ((int((x + y) * 14) % 3 == 0) or (int((x - y + 1) * 14) % 3 == 0))),
         ("choc", union(circ(0.5, 0.5, 0.23), box(0.24, 0.48, 0.76, 0.58))),
         ("mint", circ(0.3, 0.35, 0.22)),
         ("pink", circ(0.69, 0.32, 0.22)),
         ("sprinkle", union(circ(0.58, 0.24, 0.025), circ(0.7, 0.33, 0.025), circ(0.33, 0.3, 0.025),
                            circ(0.45, 0.5, 0.025), circ(0.56, 0.55, 0.025))),
         ("cherry", circ(0.56, 0.11, 0.06))]
    return "ice cream", 3, c, s


def bus():
    c = {"yellow": 0xFFC107, "window": 0xB3E5FC, "wheel": 0x37474F, "hub": 0xCFD8DC, "stripe": 0xE53935,
         "road": 0x9E9E9E, "light": 0xFFF9C4}
    s = [("road", box(0.0, 0.84, 1.0, 0.92)),
         ("yellow", union(box(0.06, 0.3, 0.94, 0.76), circ(0.12, 0.36, 0.06), circ(0.88, 0.36, 0.06))),
         ("window", union(*[box(0.12 + i * 0.16, 0.36, 0.24 + i * 0.16, 0.5) for i in range(4)],
                          box(0.78, 0.36, 0.9, 0.64))),
         ("stripe", box(0.06, 0.56, 0.76, 0.62)),
         ("light", circ(0.9, 0.7, 0.03)),
         ("wheel", union(circ(0.26, 0.78, 0.09), circ(0.74, 0.78, 0.09))),
         ("hub", union(circ(0.26, 0.78, 0.035), circ(0.74, 0.78, 0.035)))]
    return "bus", 1, c, s


def owl():
    c = {"brown": 0x8D6E63, "belly": 0xD7CCC8, "white": 0xFFFFFF, "pupil": 0x212121, "beak": 0xFF8F00,
         "branch": 0x5D4037, "leaf": 0x66BB6A, "moon": 0xFFF59D}
    s = [("moon", circ(0.86, 0.12, 0.09)),
         ("branch", box(0.0, 0.84, 1.0, 0.9)),
         ("leaf", union(ell(0.12, 0.8, 0.08, 0.04), ell(0.88, 0.8, 0.08, 0.04))),
         ("brown", union(ell(0.5, 0.52, 0.28, 0.34), poly((0.24, 0.26), (0.3, 0.08), (0.4, 0.22)),
                         poly((0.76, 0.26), (0.7, 0.08), (0.6, 0.22)))),
         ("belly", ell(0.5, 0.62, 0.17, 0.2)),
         ("brown", lambda x, y: ell(0.5, 0.62, 0.17, 0.2)(x, y) and (int(y * 30) % 3 == 0) and int(x * 30) % 2 == 0),
         ("white", union(circ(0.39, 0.34, 0.1), circ(0.61, 0.34, 0.1))),
         ("pupil", union(circ(0.4, 0.35, 0.045), circ(0.6, 0.35, 0.045))),
         ("beak", poly((0.46, 0.42), (0.54, 0.42), (0.5, 0.5))),
         ("beak", union(box(0.38, 0.84, 0.44, 0.88), box(0.56, 0.84, 0.62, 0.88)))]
    return "owl", 4, c, s


PICTURES = [ladybird, strawberry, penguin, rocket, rainbow_fish, sunflower, turtle, ice_cream, bus, owl]
