#!/usr/bin/env python3
"""The five Doodle Art pictures, and the writer of assets/DoodleArt.xml.

Each picture is a list of parts; a part is a polyline traced in one stroke, dot to dot.
Coordinates are board units about the board's centre (x right, y down); the board's
paper is 300 x 340 units, so keep figures within x -130..130 and y -150..150.

Run from anywhere: python3 tools/doodle_art/figures.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "DoodleArt.xml")


def zigzag(x0, x1, y_low, y_high, n):
    """Waves: n + 1 dots from x0 to x1, alternating between two heights."""
    return [(x0 + (x1 - x0) * i / n, y_low if i % 2 == 0 else y_high) for i in range(n + 1)]


def sun(cx, cy, r):
    """A round sun: a hexagon traced in one stroke, back to its first dot."""
    import math
    pts = [(round(cx + r * math.cos(math.radians(a))), round(cy + r * math.sin(math.radians(a))))
           for a in range(-90, 270, 60)]
    return pts + [pts[0]]


# name, (x, y) offset on screen, parts
FIGURES = [
    ("House", (0, 20), [
        [(-80, 10), (-80, 120), (80, 120), (80, 10)],             # walls
        [(-100, 20), (0, -80), (100, 20), (-100, 20)],            # roof
        [(-20, 120), (-20, 60), (20, 60), (20, 120)],             # door
        [(40, 40), (65, 40), (65, 70), (40, 70), (40, 40)],       # window
        [(-45, 40), (-70, 40), (-70, 70), (-45, 70), (-45, 40)],  # window
        [(45, -35), (45, -75), (70, -75), (70, -10)],             # chimney
        sun(-95, -112, 22),                                       # the sun
    ]),
    ("Fish", (0, 0), [
        [(-90, 0), (-40, -50), (40, -50), (90, 0), (40, 50), (-40, 50), (-90, 0)],  # body
        [(90, 0), (130, -40), (130, 40), (90, 0)],                                  # tail
        [(-10, -50), (10, -80), (40, -50)],                                         # fin
        [(-55, -20), (-40, -20), (-40, -5), (-55, -5), (-55, -20)],                 # eye
        [(0, -50), (0, 50)],                                                        # stripes
        [(30, -50), (30, 50)],
        [(-110, -100), (-100, -110), (-90, -100), (-100, -90), (-110, -100)],       # bubble
        zigzag(-130, 130, 115, 95, 8),                                              # water
    ]),
    ("Cat", (0, 0), [
        [(-60, -30), (-70, -110), (-30, -70), (30, -70), (70, -110), (60, -30),
         (60, 0), (30, 30), (-30, 30), (-60, 0), (-60, -30)],                       # head and ears
        [(-40, -35), (-25, -45), (-10, -35)],                                       # eyes
        [(10, -35), (25, -45), (40, -35)],
        [(-10, -15), (10, -15), (0, -5), (-10, -15)],                               # nose
        [(-20, 5), (-10, 12), (0, 2), (10, 12), (20, 5)],                           # mouth
        [(-100, -20), (-65, -12)],                                                  # whiskers
        [(100, -20), (65, -12)],
        [(-30, 30), (-55, 130), (55, 130), (30, 30)],                               # body
        [(55, 120), (100, 100), (110, 50)],                                         # tail
    ]),
    ("Rocket", (0, 0), [
        [(0, -140), (35, -80), (35, 60), (-35, 60), (-35, -80), (0, -140)],         # body
        [(0, -60), (15, -45), (0, -30), (-15, -45), (0, -60)],                      # window
        [(-35, 10), (-70, 80), (-35, 60)],                                          # fins
        [(35, 10), (70, 80), (35, 60)],
        [(-20, 60), (-10, 110), (0, 80), (10, 110), (20, 60)],                      # flame
        [(-100, -110), (-100, -70)],                                                # a star
        [(-120, -90), (-80, -90)],
        [(95, -30), (95, 0)],                                                       # another star
        [(80, -15), (110, -15)],
    ]),
    ("Sailboat", (0, 0), [
        [(-110, 50), (110, 50), (75, 100), (-75, 100), (-110, 50)],                 # hull
        [(0, 50), (0, -130)],                                                       # mast
        [(0, -130), (30, -120), (0, -110)],                                         # flag
        [(8, -105), (90, 30), (8, 30)],                                             # sails
        [(-8, -85), (-80, 30), (-8, 30)],
        zigzag(-130, 130, 130, 112, 8),                                             # waves
        [(95, -130), (110, -115), (95, -100), (80, -115), (95, -130)],              # the sun
    ]),
]


def num(v):
    return str(int(v)) if float(v).is_integer() else ("%.2f" % v).rstrip("0").rstrip(".")


def main():
    lines = ["<CircuitArt>",
             "  <!-- Doodle Art pictures: written by tools/doodle_art/figures.py. Board units,",
             "       origin at the board's centre, y down. -->"]
    for name, (ox, oy), parts in FIGURES:
        lines.append('  <dots name="%s" x="%d" y="%d">' % (name, ox, oy))
        for i, part in enumerate(parts, 1):
            lines.append("    <part%d>" % i)
            for x, y in part:
                lines.append('      <dot xPos="%s" yPos="%s"/>' % (num(x), num(y)))
            lines.append("    </part%d>" % i)
        lines.append("  </dots>")
    lines.append("</CircuitArt>")
    with open(OUT, "w") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
