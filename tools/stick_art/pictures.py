#!/usr/bin/env python3
"""Writes assets/StickArt.xml: five stick pictures, each an ordered list of sticks given by
their two ends, in board units (origin at the board's centre, y down).

The pictures are built from a few rules (a polyline laid stick by stick, a closed polygon,
a mirrored pair) so that they stay symmetric and every stick is long enough for its two
ends to be told apart. They fit in x -150..150, y -190..190, the part of the 1200-unit
board that shows at the play scale and at the victory's scale.

Run from anywhere: python3 tools/stick_art/pictures.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "StickArt.xml")

MIN_STICK = 22   # board units; shorter sticks would have their two ends on top of each other
LIMIT_X, LIMIT_Y = 150, 190


def polyline(points):
    return [(points[i], points[i + 1]) for i in range(len(points) - 1)]


def polygon(points):
    return polyline(points + [points[0]])


def mirrored(sticks):
    """The sticks and their mirror images about x = 0, each mirror right after its stick."""
    out = []
    for a, b in sticks:
        out.append((a, b))
        out.append(((-a[0], a[1]), (-b[0], b[1])))
    return out


def ring(cx, cy, r, n, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start + 360.0 * i / n))) for i in range(n)]


def dragonfly():
    sticks = polygon([(-18, -150), (0, -170), (18, -150), (0, -130)])          # head
    sticks += polyline([(0, -130), (0, -90), (0, -45), (0, 5), (0, 55), (0, 105), (0, 150)])  # body
    sticks += [((0, 150), (-14, 182)), ((0, 150), (14, 182))]                  # tail tips
    sticks += mirrored(polyline([(-4, -110), (-128, -150), (-148, -112), (-4, -92)]))  # front wings
    sticks += mirrored(polyline([(-4, -75), (-118, -42), (-126, -8), (-4, -58)]))      # back wings
    return "dragonfly1", sticks


def house():
    sticks = [((-120, 170), (120, 170)), ((-120, 170), (-120, 15)), ((120, 170), (120, 15))]
    sticks += [((-150, 25), (0, -120)), ((0, -120), (150, 25)), ((-150, 25), (150, 25))]
    sticks += polyline([(62, -62), (62, -125), (98, -125), (98, -28)])          # chimney
    sticks += polyline([(-28, 170), (-28, 95), (28, 95), (28, 170)])            # door
    for x0 in (-98, 50):                                                        # windows
        sticks += polygon([(x0, 50), (x0 + 48, 50), (x0 + 48, 98), (x0, 98)])
        sticks += [((x0 + 24, 50), (x0 + 24, 98)), ((x0, 74), (x0 + 48, 74))]
    return "house", sticks


def sailboat():
    sticks = polygon([(-140, 95), (140, 95), (96, 150), (-96, 150)])            # hull
    sticks += polyline([(0, 95), (0, 30), (0, -45), (0, -160)])                 # mast
    sticks += [((8, -148), (122, 72)), ((122, 72), (8, 72))]                    # main sail
    sticks += [((-8, -118), (-104, 72)), ((-104, 72), (-8, 72))]                # jib
    sticks += polyline([(0, -160), (44, -148), (0, -134)])                      # flag
    sticks += polyline([(-150, 178), (-100, 164), (-50, 178), (0, 164), (50, 178), (100, 164), (150, 178)])
    return "sailboat", sticks


def giraffe():
    sticks = polygon([(-105, 10), (40, 10), (40, 68), (-105, 68)])              # body
    sticks += [((40, 12), (84, -118)), ((12, 10), (58, -112))]                  # neck
    sticks += polygon([(52, -118), (92, -132), (130, -110), (124, -88), (86, -98)])  # head
    sticks += [((72, -124), (66, -152)), ((92, -132), (98, -160))]              # horns
    sticks += [((-95, 68), (-100, 182)), ((-68, 68), (-62, 182)),
               ((8, 68), (2, 182)), ((34, 68), (40, 182))]                      # legs
    sticks += [((-105, 18), (-135, 70))]                                        # tail
    sticks += [((-78, 26), (-52, 52)), ((-30, 26), (-4, 52)), ((-52, 26), (-78, 52))]  # spots
    return "giraffe", sticks


def rocket():
    sticks = [((-40, 110), (-40, -55)), ((40, 110), (40, -55)), ((-40, -55), (0, -160)),
              ((0, -160), (40, -55)), ((-40, 110), (40, 110)), ((-40, -55), (40, -55))]
    sticks += polygon(ring(0, 0, 24, 6))                                        # window
    sticks += [((-40, 40), (-92, 126)), ((-92, 126), (-40, 110)),
               ((40, 40), (92, 126)), ((92, 126), (40, 110))]                   # fins
    sticks += polyline([(-26, 110), (-14, 172), (0, 132), (14, 172), (26, 110)])  # flame
    sticks += [((-128, -112), (-92, -112)), ((-110, -130), (-110, -94)),
               ((92, -60), (128, -60)), ((110, -78), (110, -42))]               # twinkles
    return "rocket", sticks


PICTURES = [dragonfly, house, sailboat, giraffe, rocket]


def check(name, sticks):
    assert 15 <= len(sticks) <= 40, (name, len(sticks))
    for a, b in sticks:
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        assert length >= MIN_STICK, (name, a, b, length)
        for x, y in (a, b):
            assert abs(x) <= LIMIT_X and abs(y) <= LIMIT_Y, (name, x, y)


def num(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def main():
    lines = ["<dots>"]
    for k, make in enumerate(PICTURES, 1):
        name, sticks = make()
        check(name, sticks)
        lines.append('  <level%d name="%s">' % (k, name))
        for i, (a, b) in enumerate(sticks, 1):
            lines.append('    <part%d><dot xPos="%s" yPos="%s"/><dot xPos="%s" yPos="%s"/></part%d>' % (
                i, num(a[0]), num(a[1]), num(b[0]), num(b[1]), i))
        lines.append("  </level%d>" % k)
    lines.append("</dots>")
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
