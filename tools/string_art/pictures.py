#!/usr/bin/env python3
"""Writes assets/StringArt.xml: 28 string-art pictures, each a few coloured strings wound
through ordered pins, in board units (origin at the board's centre, y down).

Every picture is made from the rules real string art is made of, computed here:
  - zigzag: a string that runs to and fro between two rows of pins (A0 B0 B1 A1 A2 B2 ...),
    its chords filling the space between them;
  - envelope: the zigzag between two rows on the arms of a corner, whose straight chords
    draw a curve (a parabola) tangent to both arms;
  - star loop: pins on a circle visited k at a time ({n/k}), closing on a pin of its own at
    (almost) the first pin;
  - chord path: chords i -> m*i on a circle (the cardioid), joined end to nearer end;
  - band: a zigzag between the two edges of a thick stroke (letters, stems, handles).
The pictures are designed in x -480..480, y -600..600 and written scaled by SCALE onto the
2160-unit board: the part that shows at the play scale and at the victory's scale. (The
board's size puts its play scale, 3 x the screen width over 2160, inside the zoom's limits
of 0.7 and 3 on every screen from 540 to 2048 pixels wide.) Each picture is moved up or down
into the middle of what the victory shows of the board on a phone, between the victory's
stars and the completion overlay's buttons, and must lie wholly inside it.

Run from anywhere: python3 tools/string_art/pictures.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "StringArt.xml")
sys.path.insert(0, os.path.join(HERE, "..", "pin_board"))
from pinart import STARS, TRAY_CY, TRAY_H  # noqa: E402

LIMIT_X, LIMIT_Y = 480, 600
SCALE = 0.6            # from the design's units to the board's
MAX_PINS = 44          # per string: one drag a child can manage
MIN_START = 40         # board units between a string's first two pins
CLOSE = 1.0            # a loop's last pin sits this far from its first

# What the victory shows of the board, on the phone screen the app is drawn for: the board,
# BOARD units wide, glides to the screen's centre at FINAL_FIT x the screen width; the victory
# animation (its stars at the top) is fitted to VICTORY_FIT x the screen width and the overlay
# to OVERLAY_FIT x the screen height, both centred, their art 1080 x 1920.
SCREEN_W, SCREEN_H = 1080, 1920
BOARD = 2160
FINAL_FIT, VICTORY_FIT, OVERLAY_FIT = 3.5, 1.01, 1.01
PIN_R = 0.009 * BOARD / 2   # a pin's radius: pins are 0.009 x the board's width
GAP = 8                     # board units kept clear round the pins

GOLD, RED, BLUE = "0xE5B000", "0xD73737", "0x76C9"      # the bell's first strings, as written
GREEN, ORANGE, PURPLE = "0x2E9E4F", "0xF07C1E", "0x7B3FBF"
PINK, TEAL, BROWN, SKY, INK = "0xE84A8A", "0x13A89E", "0x8B5A2B", "0x3FA9F5", "0x3D3A5C"


# ---------------------------------------------------------------- rows of pins

def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def row(a, b, n):
    """n pins evenly from a to b."""
    return [lerp(a, b, i / (n - 1.0)) for i in range(n)]


def arc(c, r, a0, a1, n, ry=None):
    ry = r if ry is None else ry
    return [(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1.0))),
             c[1] + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1.0)))) for i in range(n)]


def circle_pins(c, r, n, rot=-90, ry=None):
    ry = r if ry is None else ry
    return [(c[0] + r * math.cos(math.radians(rot + 360.0 * i / n)),
             c[1] + ry * math.sin(math.radians(rot + 360.0 * i / n))) for i in range(n)]


def closing(p):
    return (p[0] + CLOSE, p[1])


# ---------------------------------------------------------------- winding rules

def zigzag(a_row, b_row):
    """A0 B0 B1 A1 A2 B2 B3 A3 ...: every chord Ai-Bi, joined along the rows."""
    out = []
    for i in range(min(len(a_row), len(b_row))):
        out += [a_row[i], b_row[i]] if i % 2 == 0 else [b_row[i], a_row[i]]
    return out


def weave(a_row, b_row, shift):
    """Chords Ai - B(i+shift): a crossed zigzag."""
    return zigzag(a_row[:len(a_row) - shift], b_row[shift:])


def envelope(o, p, q, n):
    """Chords from the arm o->p (running p to o) to the arm o->q (running o to q)."""
    return zigzag(row(p, o, n + 1)[:-1], row(o, q, n + 1)[1:])


def star_loop(c, r, n, k, rot=-90, ry=None):
    assert math.gcd(n, k) == 1
    pins = circle_pins(c, r, n, rot, ry)
    seq = [pins[(j * k) % n] for j in range(n)]
    return seq + [closing(seq[0])]


def loop_skip(points, k):
    n = len(points)
    assert math.gcd(n, k) == 1
    seq = [points[(j * k) % n] for j in range(n)]
    return seq + [closing(seq[0])]


def outline(points, closed=True):
    return list(points) + ([closing(points[0])] if closed else [])


def chord_path(pins, chords):
    """The chords in turn, each entered at its end nearer the previous chord's end."""
    seq = []
    for a, b in chords:
        pa, pb = pins[a], pins[b]
        if seq and math.dist(seq[-1], pb) < math.dist(seq[-1], pa):
            pa, pb = pb, pa
        seq += [pa, pb]
    return seq


def band(p, q, width, n, shift=1):
    """A thick stroke from p to q: a crossed zigzag between its two edges."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    a = row((p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny), n)
    b = row((p[0] - nx, p[1] - ny), (q[0] - nx, q[1] - ny), n)
    return weave(a, b, shift)


def mirror(seq):
    return [(-x, y) for x, y in seq]


def shifted(seq, dx, dy):
    return [(x + dx, y + dy) for x, y in seq]


# ---------------------------------------------------------------- the pictures

def bell():
    ys = [-400 + 720 * i / 13.0 for i in range(14)]
    half = [110 + 280 * ((y + 400) / 720.0) ** 2.2 for y in ys]
    body = zigzag([(-w, y) for w, y in zip(half, ys)], [(w, y) for w, y in zip(half, ys)])
    rim = weave(row((-420, 345), (420, 345), 11), row((-400, 420), (400, 420), 11), 1)
    clapper = star_loop((0, 515), 70, 9, 4)
    crown = star_loop((0, -500), 80, 8, 3)
    mid = [(-half[7] * 0.98, ys[7]), (half[7] * 0.98, ys[7])]
    belt = zigzag(row((-half[8] + 20, ys[8] - 20), (half[8] - 20, ys[8] - 20), 9),
                  row((-half[9] + 20, ys[9] + 10), (half[9] - 20, ys[9] + 10), 9))
    assert mid
    return "bell", [(GOLD, body), (RED, rim), (BLUE, clapper), (RED, crown), (BLUE, belt)]


def heart_points(n, s, dy=0):
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((x * s, -y * s + dy))
    return out


def heart():
    return "heart", [(RED, loop_skip(heart_points(31, 27, -30), 4)),
                     (PINK, loop_skip(heart_points(20, 16, -40), 3)),
                     (RED, outline(heart_points(12, 9, -50)))]


def cardioid():
    pins = circle_pins((0, 0), 440, 30)
    chords = [(i, (2 * i) % 30) for i in range(1, 30) if i != 15]
    return "cardioid", [(BLUE, outline(pins[::2])),
                        (RED, chord_path(pins, chords[:14])),
                        (ORANGE, chord_path(pins, chords[14:]))]


def nested_stars():
    return "stars", [(GOLD, star_loop((0, 0), 440, 11, 4)), (RED, star_loop((0, 0), 310, 9, 4, rot=-70)),
                     (BLUE, star_loop((0, 0), 190, 7, 3)), (PURPLE, star_loop((0, 0), 80, 5, 2, rot=-54))]


def flower():
    c = (0, -170)
    strings = []
    colours = [PINK, RED, PINK, RED, PINK, RED]
    for k in range(6):
        a = math.radians(-90 + 60 * k)
        pc = (c[0] + 215 * math.cos(a), c[1] + 215 * math.sin(a))
        strings.append((colours[k], star_loop(pc, 115, 9, 4, rot=math.degrees(a))))
    strings.append((GOLD, star_loop(c, 95, 8, 3)))
    strings.append((GREEN, band((0, 180), (0, 590), 60, 9)))
    return "flower", strings


def fish():
    top = arc((-80, 140), 420, 200, 340, 15)[1:-1]
    bottom = arc((-80, -140), 420, 160, 20, 15)[1:-1]
    body = zigzag(top, bottom)
    o = (250, 0)
    tail = zigzag(row((o[0] + 10, o[1] - 20), (460, -250), 10), row((o[0] + 10, o[1] + 20), (460, 250), 10))
    fin = envelope((-60, 200), (-180, 330), (80, 330), 7)
    eye = star_loop((-300, -40), 45, 5, 2)
    return "fish", [(ORANGE, body), (RED, tail), (GOLD, fin), (INK, eye)]


def butterfly():
    ul = envelope((-30, -40), (-420, -430), (-450, 40), 10)
    ll = envelope((-30, 40), (-440, 120), (-260, 420), 8)
    body = band((0, -260), (0, 330), 50, 10)
    antenna = [(-10, -270), (-60, -380), (-120, -470), (-150, -490)]
    return "butterfly", [(PURPLE, ul), (PURPLE, mirror(ul)), (PINK, ll), (PINK, mirror(ll)),
                         (INK, body), (INK, antenna), (INK, mirror(antenna))]


def moon():
    outer = arc((60, 0), 460, 100, 260, 16)
    inner = arc((230, 0), 380, 112, 248, 16)
    crescent = zigzag(outer, inner)
    return "moon", [(GOLD, crescent), (SKY, star_loop((260, -360), 70, 5, 2)),
                    (SKY, star_loop((330, 120), 55, 5, 2)), (GOLD, outline(outer[::3], closed=False))]


def tree():
    def tier(apex, half, height, n):
        bl, br = (apex[0] - half, apex[1] + height), (apex[0] + half, apex[1] + height)
        return zigzag(row(apex, bl, n + 1)[1:], row(apex, br, n + 1)[1:])
    return "tree", [(GREEN, tier((0, -430), 230, 280, 9)), (TEAL, tier((0, -260), 330, 330, 10)),
                    (GREEN, tier((0, -80), 430, 380, 11)), (BROWN, band((0, 320), (0, 560), 110, 6)),
                    (GOLD, star_loop((0, -500), 70, 5, 2))]


def letter(name, strokes, colours):
    """Each stroke of the letter wound twice, its two strings crossing: a lattice band."""
    strings = []
    for i, (p, q, n) in enumerate(strokes):
        colour = colours[i % len(colours)]
        strings.append((colour, band(p, q, 120, n, shift=2)))
        strings.append((colour, band(q, p, 120, n, shift=2)))
    return name, strings


def letter_a():
    return letter("letter A", [((-360, 560), (0, -560), 15), ((0, -560), (360, 560), 15),
                               ((-200, 170), (200, 170), 7)], [RED, ORANGE, GOLD])


def letter_e():
    return letter("letter E", [((-280, -560), (-280, 560), 15), ((-280, -520), (300, -520), 8),
                               ((-280, 0), (200, 0), 7), ((-280, 520), (300, 520), 8)], [BLUE, SKY, TEAL, SKY])


def letter_k():
    return letter("letter K", [((-280, -560), (-280, 560), 15), ((-220, 60), (320, -560), 11),
                               ((-120, -60), (330, 560), 12)], [GREEN, TEAL, GOLD])


def letter_m():
    return letter("letter M", [((-400, 560), (-360, -560), 14), ((-330, -540), (0, 160), 10),
                               ((0, 160), (330, -540), 10), ((360, -560), (400, 560), 14)],
                  [PURPLE, PINK, PINK, PURPLE])


def letter_z():
    return letter("letter Z", [((-330, -520), (330, -520), 9), ((300, -480), (-300, 480), 15),
                               ((-330, 520), (330, 520), 9)], [ORANGE, RED, ORANGE])


def letter_o():
    outer = circle_pins((0, 0), 430, 20, ry=540)
    inner = circle_pins((0, 0), 300, 20, ry=410)
    ring = weave(outer + outer[:3], inner + inner[:3], 3)
    back = weave(inner + inner[:3], outer + outer[:3], 3)
    return "letter O", [(TEAL, ring[:40]), (BLUE, back[:40])]


def sun():
    rays = []
    for i in range(16):
        a = math.radians(-90 + 360 * i / 16.0)
        rays.append((270 * math.cos(a), 270 * math.sin(a)))
        a2 = math.radians(-90 + 360 * (i + 0.5) / 16.0)
        rays.append((450 * math.cos(a2), 450 * math.sin(a2)))
    return "sun", [(ORANGE, outline(rays)), (GOLD, star_loop((0, 0), 230, 13, 5)),
                   (RED, star_loop((0, 0), 120, 9, 4))]


def diamond():
    s = 430
    corners = [(-s, -s), (s, -s), (s, s), (-s, s)]
    strings = []
    for k, colour in enumerate([RED, BLUE, GOLD, GREEN]):
        o, p, q = corners[k], corners[(k - 1) % 4], corners[(k + 1) % 4]
        strings.append((colour, envelope(o, lerp(o, p, 1.0), lerp(o, q, 1.0), 13)))
    return "square", strings


def star5():
    outer = [(440 * math.cos(math.radians(-90 + 72 * i)), 440 * math.sin(math.radians(-90 + 72 * i)) + 40)
             for i in range(5)]
    inner = [(180 * math.cos(math.radians(-54 + 72 * i)), 180 * math.sin(math.radians(-54 + 72 * i)) + 40)
             for i in range(5)]
    strings = []
    colours = [GOLD, ORANGE, GOLD, ORANGE, GOLD]
    for i in range(5):
        strings.append((colours[i], envelope(outer[i], inner[i - 1], inner[i], 8)))
    ring = []
    for i in range(5):
        ring += [outer[i], inner[i]]
    strings.append((RED, outline(ring)))
    return "star", strings


def umbrella():
    canopy = weave(arc((0, 20), 440, 180, 360, 16), row((-440, 40), (440, 40), 16), 2)
    shaft = band((0, 60), (0, 470), 44, 8)
    hook = arc((-80, 470), 80, 0, 180, 6)
    return "umbrella", [(RED, canopy), (BLUE, outline(arc((0, 20), 440, 180, 360, 12), closed=False)),
                        (INK, shaft), (INK, outline(hook, closed=False))]


def apple():
    pts = []
    for i in range(27):
        t = 2 * math.pi * i / 27
        r = 380 * (1 - 0.18 * math.cos(t) ** 8) + 30 * math.sin(t) ** 2
        dip = -90 * math.exp(-((t - math.pi / 2) ** 2) * 18) if False else 0
        pts.append((r * math.cos(t - math.pi / 2) * 1.05, r * math.sin(t - math.pi / 2) + 80 + dip))
    leaf = envelope((40, -330), (260, -520), (300, -300), 7)
    stem = band((0, -300), (-40, -520), 40, 6)
    return "apple", [(RED, loop_skip(pts, 8)), (GREEN, leaf), (BROWN, stem)]


def balloon():
    shell = circle_pins((0, -140), 360, 23, ry=430)
    tail = [(0, 300), (-40, 360), (40, 420), (-40, 480), (40, 540), (0, 590)]
    return "balloon", [(RED, loop_skip(shell, 7)), (PINK, star_loop((-140, -330), 60, 5, 2)),
                       (INK, outline(tail, closed=False)), (ORANGE, zigzag(row((-60, 290), (60, 290), 3),
                                                                          row((-30, 320), (30, 320), 3)))]


def kite():
    top, right, bottom, left, c = (0, -560), (330, -180), (0, 360), (-330, -180), (0, -180)
    quads = [(RED, envelope(c, top, right, 8)), (GOLD, envelope(c, right, bottom, 8)),
             (RED, envelope(c, bottom, left, 8)), (GOLD, envelope(c, left, top, 8))]
    tail = [(0, 360), (60, 430), (-40, 490), (60, 550), (-20, 590)]
    return "kite", quads + [(BLUE, outline([top, right, bottom, left])), (INK, outline(tail, closed=False))]


def leaf():
    rib = row((0, 560), (0, -560), 14)
    left = [(-420 * math.sin(math.pi * (i / 13.0)) ** 0.8, y) for i, (_, y) in enumerate(rib)]
    right = [(-x, y) for x, y in left]
    return "leaf", [(GREEN, weave(rib, left, 1)), (TEAL, weave(rib, right, 1)),
                    (BROWN, band((0, 440), (0, 600), 30, 3))]


def snowflake():
    arms = [(440 * math.cos(math.radians(-90 + 60 * k)), 440 * math.sin(math.radians(-90 + 60 * k))) for k in range(6)]
    colours = [SKY, BLUE, SKY, BLUE, SKY, BLUE]
    return "snowflake", [(colours[k], envelope((0, 0), arms[k], arms[(k + 1) % 6], 9)) for k in range(6)]


def rose_window():
    return "rose window", [(PURPLE, star_loop((0, 0), 440, 25, 7)), (PINK, star_loop((0, 0), 240, 16, 5)),
                           (GOLD, star_loop((0, 0), 110, 9, 2))]


def rainbow():
    colours = [RED, ORANGE, GOLD, GREEN, BLUE]
    strings = []
    for i, colour in enumerate(colours):
        r_out = 470 - 70 * i
        n = 13 - i
        strings.append((colour, weave(arc((0, 200), r_out, 180, 360, n), arc((0, 200), r_out - 55, 180, 360, n), 1)))
    strings.append((SKY, star_loop((-300, 320), 90, 7, 3)))
    strings.append((SKY, star_loop((300, 320), 90, 7, 3)))
    return "rainbow", strings


def house():
    roof = zigzag(row((0, -520), (-440, -140), 10)[1:], row((0, -520), (440, -140), 10)[1:])
    walls = weave(row((-360, -120), (-360, 520), 12), row((360, -120), (360, 520), 12), 1)
    door = outline([(-60, 520), (-60, 300), (60, 300), (60, 520)], closed=False)
    window = star_loop((200, 100), 80, 7, 3)
    return "house", [(RED, roof), (GOLD, walls), (BROWN, door), (BLUE, window)]


def sailboat():
    sail = zigzag(row((20, -560), (20, 180), 12)[1:-1], row((20, -560), (400, 180), 12)[2:])
    jib = zigzag(row((-20, -420), (-20, 180), 10)[1:-1], row((-20, -420), (-330, 180), 10)[2:])
    hull = weave(row((-440, 230), (440, 230), 12), row((-300, 380), (300, 380), 12), 1)
    waves = [(-460, 470), (-340, 430), (-230, 470), (-115, 430), (0, 470), (115, 430), (230, 470),
             (340, 430), (460, 470)]
    return "sailboat", [(RED, sail), (ORANGE, jib), (BROWN, hull), (BLUE, outline(waves, closed=False))]


PICTURES = [bell, heart, cardioid, nested_stars, flower, fish, butterfly, moon, tree, letter_a, letter_e,
            letter_k, letter_m, letter_z, letter_o, sun, diamond, star5, umbrella, apple, balloon, kite, leaf,
            snowflake, rose_window, rainbow, house, sailboat]


def check(name, strings):
    assert 2 <= len(strings) <= 8, (name, len(strings))
    for colour, pins in strings:
        assert 2 <= len(pins) <= MAX_PINS, (name, colour, len(pins))
        # The string starts on its first pin, which the second (marked on top) must not hide.
        assert math.dist(pins[0], pins[1]) >= MIN_START, (name, colour, pins[0], pins[1])
        for x, y in pins:
            assert abs(x) <= LIMIT_X + CLOSE and abs(y) <= LIMIT_Y, (name, x, y)


def victory_area():
    """(x0, y0, x1, y1): where the victory shows the board, in board units, between the
    stars and the overlay's tray and within the screen's width."""
    final = FINAL_FIT * SCREEN_W / BOARD
    stars_bottom = max(y + r + 10 for _, y, r in STARS) * VICTORY_FIT * SCREEN_W / 1080.0
    tray_top = (TRAY_CY - TRAY_H / 2.0) * OVERLAY_FIT * SCREEN_H / 1920.0
    half_w = SCREEN_W / 2.0 / final
    return -half_w, stars_bottom / final, half_w, tray_top / final


def place(strings):
    """The strings in board units, moved up or down into the middle of the victory's area."""
    x0, y0, x1, y1 = victory_area()
    ys = [y * SCALE for _, pins in strings for _, y in pins]
    dy = (y0 + y1) / 2.0 - (min(ys) + max(ys)) / 2.0
    return [(colour, [(round(x * SCALE, 1), round(y * SCALE + dy, 1)) for x, y in pins]) for colour, pins in strings]


def victory_faults(name, placed):
    """The pins the victory would not show whole, one line each."""
    x0, y0, x1, y1 = victory_area()
    out = []
    for colour, pins in placed:
        for x, y in pins:
            if not (x0 + PIN_R + GAP <= x <= x1 - PIN_R - GAP and y0 + PIN_R + GAP <= y <= y1 - PIN_R - GAP):
                out.append("%s: the pin at (%s, %s) of string %s is outside what the victory shows, "
                           "x %.0f .. %.0f, y %.0f .. %.0f" % (name, num(x), num(y), colour, x0, x1, y0, y1))
    return out


def num(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def main():
    assert len(PICTURES) == 28
    lines = ["<dots>"]
    faults = []
    for k, make in enumerate(PICTURES, 1):
        name, strings = make()
        check(name, strings)
        placed = place(strings)
        faults += victory_faults(name, placed)
        lines.append('  <level%d name="%s">' % (k, name))
        for i, (colour, pins) in enumerate(placed, 1):
            lines.append('    <part%d color="%s">' % (i, colour))
            for x, y in pins:
                lines.append('      <dot xPos="%s" yPos="%s"/>' % (num(x), num(y)))
            lines.append("    </part%d>" % i)
        lines.append("  </level%d>" % k)
    lines.append("</dots>")
    if faults:
        sys.exit("\n".join(faults))
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
