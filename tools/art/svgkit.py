"""Shared palette and drawing helpers for the hand-made asset packages.

Every generator in tools/art writes one SVG package that follows docs/assets.md.
The helpers return SVG fragments as strings; the generators glue them together.
"""

import math

# Main colours: (face, lip). The lip is the darker shade drawn a little below a
# shape so that buttons and letters look soft and raised.
SKY = ("#4FC3F7", "#2A93CF")
SUN = ("#FFD23F", "#E3A914")
ORANGE = ("#FF9F1C", "#D97A00")
BERRY = ("#FF5D73", "#D63A55")
LEAF = ("#5ED16A", "#35A548")
GRAPE = ("#9B6BF2", "#7145C9")
MINT = ("#2EC4B6", "#1B9A8E")
MAIN = [BERRY, ORANGE, SUN, LEAF, SKY, GRAPE, MINT]

# Neutrals.
INK = "#3D3A5C"      # lettering, numbers, the few outlines
CREAM = "#FFF8EC"    # paper backgrounds
WHITE = "#FFFFFF"
MIST = "#EFE8DC"     # soft pattern on paper
PEBBLE = "#C9C1B4"   # off state, guide lines
SHADOW = "#E2D8C8"   # lip of white cards

FONT = "Quicksand"


def f(v):
    """Short number text for coordinates."""
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("__", ":").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def circle(cx, cy, r, fill, **kw):
    return "<circle %s/>" % attrs(cx=f(cx), cy=f(cy), r=f(r), fill=fill, **kw)


def dot_pattern(x0, y0, w, h, step, r, colour, row_gap=0.87, path_a_row=False):
    """A soft pattern of dots `step` apart, each row (`row_gap` steps below the last) offset by
    half a step. With `path_a_row` each row is one path, so that a redraw of a small area of
    the screen draws only the rows that cross it."""
    out = []
    row = 0
    y = y0
    while y <= y0 + h:
        x = x0 + (step / 2 if row % 2 else 0)
        dots = []
        while x <= x0 + w:
            if path_a_row:
                dots.append("M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0" % (f(x - r), f(y), f(r), f(r), f(2 * r), f(r),
                                                                        f(r), f(-2 * r)))
            else:
                dots.append(circle(x, y, r, colour))
            x += step
        out.append(path("".join(dots), colour) if path_a_row else "".join(dots))
        y += step * row_gap
        row += 1
    return "".join(out)


def rect(x, y, w, h, fill, rx=0, **kw):
    return "<rect %s/>" % attrs(x=f(x), y=f(y), width=f(w), height=f(h),
                                rx=f(rx) if rx else None, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return "<ellipse %s/>" % attrs(cx=f(cx), cy=f(cy), rx=f(rx), ry=f(ry), fill=fill, **kw)


def path(d, fill="none", **kw):
    return '<path %s/>' % attrs(d=d, fill=fill, **kw)


def stroke_path(d, colour, width, **kw):
    return path(d, "none", stroke=colour, stroke_width=f(width), stroke_linecap="round",
                stroke_linejoin="round", **kw)


def line(x1, y1, x2, y2, colour, width, **kw):
    return "<line %s/>" % attrs(x1=f(x1), y1=f(y1), x2=f(x2), y2=f(y2), stroke=colour,
                                stroke_width=f(width), stroke_linecap="round", **kw)


def poly(points, fill, **kw):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return "<polygon %s/>" % attrs(points=pts, fill=fill, stroke_linejoin="round", **kw)


def text(x, y, s, size, fill, anchor="middle", weight="bold", **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return "<text %s>%s</text>" % (attrs(x=f(x), y=f(y), font_family=FONT, font_size=f(size),
                                          font_weight=weight, text_anchor=anchor, fill=fill, **kw), s)


def lip_text(x, y, s, size, colours, lip=None, **kw):
    """Lettering with a darker copy below it, the same soft lip the buttons have."""
    face, dark = colours
    lip = size * 0.07 if lip is None else lip
    return text(x, y + lip, s, size, dark, **kw) + text(x, y, s, size, face, **kw)


def g(content, transform=None, **kw):
    return "<g %s>%s</g>" % (attrs(transform=transform, **kw), "".join(content) if isinstance(content, list) else content)


def title_lettering(x, y, s, size, colours, lip=None, **kw):
    """A title strip's name, lettered with its lip, as the strip's child `title`: the chrome
    keeps clear of it on every screen."""
    return g(lip_text(x, y, s, size, colours, lip=lip, **kw), data_name="title")


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(points, radius):
    """Closed path through the points with every corner rounded."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + "Z"


def splat(cx, cy, r, seed=0, lobes=7):
    """A soft paint splash: a wobbly blob drawn with smooth curves."""
    rnd = _Rand(seed)
    pts = []
    for i in range(lobes * 2):
        a = 2 * math.pi * i / (lobes * 2)
        rr = r * (1.0 + 0.12 * rnd.next()) if i % 2 == 0 else r * (0.84 + 0.06 * rnd.next())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed_path(pts)


def smooth_closed_path(pts):
    """Catmull-Rom spline through the points, as cubic Beziers."""
    n = len(pts)
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + "Z"


class _Rand:
    """Tiny deterministic generator so that every run writes the same art."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.s >> 8) / float(1 << 23)


def rng(seed):
    return _Rand(seed)


# ---------------------------------------------------------------- buttons

BTN_R = 54          # face radius of a round chrome button
BTN_RING = 6        # white ring around the face
BTN_LIP = 8         # how far the lip shows below the face


def round_button(colours, icon, r=BTN_R):
    """A round button centred on the origin: lip, white ring, face, soft shine, icon."""
    face, dark = colours
    ring = r + BTN_RING
    return "".join([
        circle(0, BTN_LIP, ring, dark),
        circle(0, 0, ring, WHITE),
        circle(0, 0, r, face),
        path(arc_d(0, 0, r * 0.74, 200, 255), stroke=WHITE, stroke_width=f(r * 0.13),
             stroke_linecap="round", stroke_opacity="0.5"),
        icon,
    ])


def off_slash(r=BTN_R):
    """The crossing stroke of a switched-off toggle."""
    k = r * 0.62
    return (line(-k, -k, k, k, WHITE, 20) + line(-k, -k, k, k, BERRY[1], 11))


def document(width, height, body, defs, fps=24, views=1, title=None):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d" data-fps="%d" data-views="%d">\n'
            % (width, height, width, height, fps, views))
    if title:
        head += "<title>%s</title>\n" % title
    return head + "<defs>\n" + "\n".join(defs) + "\n</defs>\n" + "\n".join(body) + "\n</svg>\n"


def symbol(name, content, views=None, autoplay=False, loop=False, comment=None):
    a = 'id="%s" overflow="visible"' % name
    if views:
        a += ' data-views="%d"' % views
    if autoplay:
        a += ' data-autoplay="true"'
    if loop:
        a += ' data-loop="true"'
    c = "<!-- %s -->\n" % comment if comment else ""
    body = "".join(content) if isinstance(content, list) else content
    return "%s<symbol %s>\n%s\n</symbol>" % (c, a, body)


def use(name, x=0, y=0, instance=None, **kw):
    # both spellings of the link: the app and browsers read href, older editors xlink:href
    return "<use %s/>" % attrs(href="#" + name, xlink__href="#" + name, x=f(x) if x else None,
                               y=f(y) if y else None, data_name=instance, **kw)


def mix(c1, c2, t):
    """Colour between c1 (t=0) and c2 (t=1), both #rrggbb."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def arc_d(cx, cy, r, a0, a1, move=True):
    """Path data of a circular arc (degrees, clockwise on screen) as cubic Beziers."""
    out = []
    n = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
    step = (a1 - a0) / n
    for i in range(n):
        s = math.radians(a0 + i * step)
        e = math.radians(a0 + (i + 1) * step)
        k = 4.0 / 3.0 * math.tan((e - s) / 4)
        p0 = (cx + r * math.cos(s), cy + r * math.sin(s))
        p3 = (cx + r * math.cos(e), cy + r * math.sin(e))
        c1 = (p0[0] - k * r * math.sin(s), p0[1] + k * r * math.cos(s))
        c2 = (p3[0] + k * r * math.sin(e), p3[1] - k * r * math.cos(e))
        if i == 0 and move:
            out.append("M%s %s" % (f(p0[0]), f(p0[1])))
        out.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p3[0]), f(p3[1])))
    return " ".join(out)


# Glyph advances of Quicksand Bold, per 1 unit of font size, for laying out single letters.
ADVANCE = {"P": 0.60, "i": 0.24, "n": 0.60, "t": 0.41, "a": 0.62, "l": 0.27, "o": 0.61}


def word_layout(word, size, spacing=0.03):
    """Centre x of each letter of a word set at the given size, the word centred on 0."""
    adv = [ADVANCE[c] * size + spacing * size for c in word]
    total = sum(adv) - spacing * size
    x = -total / 2
    out = []
    for a in adv:
        out.append(x + (a - spacing * size) / 2)
        x += a
    return out


# ---------------------------------------------------------------- the chooser's cards

# The frame lays a chooser's cards out in two columns from their drawn width w: a tenth of w
# from the left edge, a fifth of w between the columns. The grid stands as far from the right
# edge of the 1080-wide sheet only when w is 1080 / 2.3, so every card (its lip, badges and
# anything sticking out included) is drawn this wide.
CHOOSER_CARD_W = 470


# ---------------------------------------------------------------- the title strip

# Every activity's `topLogo`, one style: a band in the activity's colour across the top with a
# soft wave along its bottom edge, and the activity's name on a white pill in the middle.
# The chrome buttons stand at both ends of the band (back or home on the left, sound effects
# and music on the right); the pill keeps clear of them on every screen from 9:21 to square,
# with the name set small enough to fit the pill.
HEADER_H = 150        # the band; the wave and its lip reach HEADER_H + 14
HEADER_PILL_W = 500   # at most: between the back button and the sound-effect button, with room
HEADER_PILL_H = 96
HEADER_PILL_Y = 28    # the pill's top, level with the chrome buttons' middle


def header_strip(title, colours, size=52, decoration=""):
    """The parts of a `topLogo`, reference point at its top centre (place it at x = 540)."""
    face, dark = colours
    h = HEADER_H
    wave = "M-540 0 L540 0 L540 %s Q405 %s 270 %s Q135 %s 0 %s Q-135 %s -270 %s Q-405 %s -540 %s Z"
    lip = wave % (h + 2, h + 16, h + 4, h - 8, h + 6, h + 18, h + 4, h - 8, h + 6)
    band = wave % (h - 10, h + 4, h - 8, h - 20, h - 6, h + 6, h - 8, h - 20, h - 6)
    pill_y = HEADER_PILL_Y
    return "".join([
        path(lip, dark),
        path(band, face),
        decoration,
        g([rect(-HEADER_PILL_W / 2, pill_y + 8, HEADER_PILL_W, HEADER_PILL_H, SHADOW, rx=HEADER_PILL_H / 2),
           rect(-HEADER_PILL_W / 2, pill_y, HEADER_PILL_W, HEADER_PILL_H, WHITE, rx=HEADER_PILL_H / 2),
           text(0, pill_y + HEADER_PILL_H / 2 + size * 0.36, title, size, INK)], data_name="title"),
    ])


# ---------------------------------------------------------------- the tutorial hand

def tutorial_hand(scale=1.0):
    """The family's one tutorial hand: a white cartoon glove pointing up, its fingertip at the
    origin, with its lip below. Turn and place it with a transform around it."""
    def body(fill, dy):
        return "".join([
            rect(-17, 0 + dy, 34, 110, fill, rx=17),                     # pointing finger
            rect(-60, 62 + dy, 112, 104, fill, rx=44),                   # palm
            rect(-78, 78 + dy, 40, 64, fill, rx=20),                     # thumb
            rect(-52, 150 + dy, 96, 40, fill, rx=14),                    # cuff
        ])
    out = body(SHADOW, 8) + body(WHITE, 0)
    out += stroke_path("M18 78 L18 100 M40 80 L40 100", SHADOW, 5)
    out += rect(-52, 150, 96, 14, SHADOW, rx=7)
    return g(out, transform="scale(%s)" % f(scale))
