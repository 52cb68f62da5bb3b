#!/usr/bin/env python3
"""Writes assets/ConnectTheDots.xml from the pictures in pictures.py.

For every dot it chooses where the number goes ("up", "down" or "left" of the dot) so that
no number covers a line, a dot or another number, with the number boxes the app lays out
(Quicksand Bold at the dot symbol's size; see NUMBER_* below, kept equal to the package's
`ConnectTheDotsCircle`). An end of a part that meets another part's line is put on that
line, so the finished drawing closes. It refuses to write a file whose pictures break the
rules: 3 to 8 parts, 8 to 40 dots a part, as many dots a part as saved progress counts on,
every dot inside the picture area, dots apart from each other, no line running over a dot it
does not end at, a place for every number; and, judged on a 1080-wide screen, lines at least
3 px wide in the overview, no gap where parts meet, and no number over another number or dot
in the overview or at the opening zoom. Of the ways a picture can open (which part comes
first, where it starts) it takes the one that leaves no dot or number under a chrome button,
or the fewest, and names what stays covered; the parts' dot counts in that order are fixed
(KEPT_COUNTS), as saved progress counts the lines of each part by its place.

generate.py writes it first (`--preview DIR` also writes a preview SVG of each picture).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pictures  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets", "ConnectTheDots.xml")

# The dot symbol, in package units: a circle of radius DOT_R about the origin, the number's
# field right-aligned to NUMBER_RIGHT with its top at NUMBER_TOP, font size NUMBER_SIZE.
DOT_R = 40
NUMBER_SIZE = 80
NUMBER_HEIGHT = 100          # the laid-out line height of the font at NUMBER_SIZE
NUMBER_RIGHT = -50
NUMBER_TOP = -50
# Laid-out widths of the digits at NUMBER_SIZE, Quicksand Bold.
DIGIT_W = {"0": 49.1, "1": 29.1, "2": 42.9, "3": 41.8, "4": 56.6, "5": 46.3, "6": 43.8, "7": 45.5,
           "8": 47.0, "9": 43.8}
# The dot is made 0.01 of the board's width wide.
K = 0.01 * pictures.BOARD_W / (2 * DOT_R)

# The screens the pictures are judged on: the overview fits the board's width to 1.2 screen
# widths and the opening zoom is 7 times that. Lines at least MIN_LINE_PX wide in the
# overview; every number at least MIN_CLEAR_PX clear of every other number and of every
# other dot at its largest (a blinking dot swells to BLINK times its radius), at both scales.
SCREEN_W = 1080
OVERVIEW_PX = 1.2 * SCREEN_W / pictures.BOARD_W
OPENING_PX = 7 * OVERVIEW_PX
MIN_LINE_PX = 3
MIN_CLEAR_PX = 1
BLINK = 1.2

U = pictures.UNIT  # lengths below were chosen on a board 600 units wide
LINE_W = 1         # the app draws every line 1 board unit thick
LINE_HALF = LINE_W / 2
CLEAR = MIN_CLEAR_PX / OVERVIEW_PX  # clearance kept around numbers
LINE_CLEAR = 0.2   # and between a number and a line
MIN_APART = 2 * DOT_R * K + 3 * U
# An end that meets another part's line may come closer to that part's dots, which lie on
# the same line, but never so close that the two dots touch.
ATTACH_APART = 2 * DOT_R * K + 1
GAP = 5.0 * U      # how far back an attached end is first set off from the line it meets
MEET = 0.05        # an attached end lies this close to the middle of the line it meets


# Saved progress counts the dots of each part by index: a picture keeps how many dots each
# of its parts has, in order, so that progress saved by an earlier version still fits it.
# (The Elephant and the House took these orders when they were made to open clear of the
# chrome; the counts of a save made before are clamped to the parts they now name.)
KEPT_COUNTS = {
    "Elephant": [22, 37, 32, 9, 9],
    "Butterfly": [11, 28, 28, 24, 24, 8, 8, 12],
    "House": [21, 27, 19, 12, 13, 13, 11],
    "Rocket": [29, 11, 11, 12, 11, 21, 21],
    "Cat": [39, 26, 15, 9, 9, 11],
}


def number_box(n, where):
    """The number's ink box about its dot, in board units: (x0, y0, x1, y1)."""
    w = sum(DIGIT_W[c] for c in str(n)) * K
    h = NUMBER_HEIGHT * K
    top = NUMBER_TOP * K
    if where == "up":
        x0, y0 = -w / 2, top - h
    elif where == "down":
        x0, y0 = -w / 2, top + h
    else:  # "left", as drawn
        x0, y0 = NUMBER_RIGHT * K - w, top
    # The digits' ink: a little inside the line's width, between cap height and baseline.
    return (x0 + 0.04 * w, y0 + 0.22 * h, x0 + 0.96 * w, y0 + 0.82 * h)


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / L))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def box_point_dist(box, p):
    x0, y0, x1, y1 = box
    dx = max(x0 - p[0], 0, p[0] - x1)
    dy = max(y0 - p[1], 0, p[1] - y1)
    return math.hypot(dx, dy)


def seg_hits_box(a, b, box, pad):
    x0, y0, x1, y1 = box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad
    # Liang-Barsky clipping of the segment against the padded box.
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return False
            continue
        r = q / p
        if p < 0:
            t0 = max(t0, r)
        else:
            t1 = min(t1, r)
        if t0 > t1:
            return False
    return True


def boxes_meet(a, b, pad):
    return not (a[2] + pad <= b[0] or b[2] + pad <= a[0] or a[3] + pad <= b[1] or b[3] + pad <= a[1])


def same_place(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1]) < 0.5


def polyline_dist(p, poly):
    return min(seg_dist(p, a, b) for a, b in zip(poly, poly[1:]))


def set_off(parts):
    """An attached end stops short of the earlier parts it meets: moved back along its own
    line until it is GAP from their lines and clear of their dots, so that its number still
    has room on the side away from the lines. An end that would come too close to its own
    neighbour is dropped, and the neighbour becomes the end."""
    for r, part in enumerate(parts):
        hosts = [o.dots for o in parts[:r]]
        if not hosts:
            continue
        host_dots = [q for h in hosts for q in h]
        for end in sorted(part.attach):
            while len(part.dots) > 2:
                i, j = (0, 1) if end == "start" else (len(part.dots) - 1, len(part.dots) - 2)
                p, q = part.dots[i], part.dots[j]

                def clear(t):
                    x = (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)
                    return (min(polyline_dist(x, h) for h in hosts) >= (part.gap or GAP) and
                            min(math.hypot(x[0] - d[0], x[1] - d[1]) for d in host_dots) >= MIN_APART), x

                found = None
                for step in range(51):
                    ok, x = clear(step / 50)
                    if ok:
                        found = x
                        break
                if found and math.hypot(found[0] - q[0], found[1] - q[1]) >= MIN_APART:
                    part.dots[i] = found
                    break
                del part.dots[i]


def ray_hit(p, d, a, b):
    """How far along p + t d (t >= 0) the ray crosses the segment a-b, or None."""
    ex, ey = b[0] - a[0], b[1] - a[1]
    den = d[0] * ey - d[1] * ex
    if abs(den) < 1e-12:
        return None
    wx, wy = a[0] - p[0], a[1] - p[1]
    t = (wx * ey - wy * ex) / den
    u = (wx * d[1] - wy * d[0]) / den
    return t if t >= 0 and -1e-9 <= u <= 1 + 1e-9 else None


def nearest_on(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / L))
    return (a[0] + t * dx, a[1] + t * dy)


def along(a, b, step):
    n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n + 1)]


def meet(parts):
    """An attached end goes onto the line it meets, so that the finished drawing has no gap
    there: on along its own line from where set_off left it until it crosses an earlier
    part's line (or, when its line runs past, to the nearest point of one). Where that is
    too close to one of the other part's dots, it moves along that line to the nearest
    place clear of them."""
    for r, part in enumerate(parts):
        hosts = [o.dots for o in parts[:r]]
        if not hosts:
            continue
        segs = [s for h in hosts for s in zip(h, h[1:])]
        host_dots = [q for h in hosts for q in h]
        for end in sorted(part.attach):
            i, j = (0, 1) if end == "start" else (len(part.dots) - 1, len(part.dots) - 2)
            p, q = part.dots[i], part.dots[j]
            L = math.hypot(p[0] - q[0], p[1] - q[1])
            d = ((p[0] - q[0]) / L, (p[1] - q[1]) / L)
            hits = [t for a, b in segs for t in [ray_hit(p, d, a, b)] if t is not None and t <= 3 * GAP]
            if hits:
                x = (p[0] + d[0] * min(hits), p[1] + d[1] * min(hits))
            else:
                x = min((nearest_on(p, a, b) for a, b in segs), key=lambda y: math.hypot(y[0] - p[0], y[1] - p[1]))
            others = [o for k, o in enumerate(part.dots) if k != i]

            def clear(y):
                # Apart from every dot, and its last line passing over none of the other part's.
                return (min(math.hypot(y[0] - o[0], y[1] - o[1]) for o in host_dots) >= ATTACH_APART and
                        min(math.hypot(y[0] - o[0], y[1] - o[1]) for o in others) >= MIN_APART and
                        min(seg_dist(o, q, y) for o in host_dots) >= DOT_R * K + LINE_HALF + LINE_CLEAR)

            if not clear(x):
                places = [y for a, b in segs for y in along(a, b, 0.05) if clear(y)]
                near = [y for y in places if math.hypot(y[0] - x[0], y[1] - x[1]) <= 2 * MIN_APART]
                if near:
                    x = min(near, key=lambda y: math.hypot(y[0] - x[0], y[1] - x[1]))
            part.dots[i] = x


def rotate_closed(parts):
    """A closed part starts at its topmost dot, where its first and last numbers can go above
    and below."""
    for part in parts:
        if not part.closed:
            continue
        ring = part.dots[:-1]
        k = min(range(len(ring)), key=lambda i: (round(ring[i][1], 3), ring[i][0]))
        ring = ring[k:] + ring[:k]
        part.dots = ring + [ring[0]]


def first_part_starts(part):
    """The ways the first part can start: a closed one at any of its dots (the topmost first),
    an open one at either end."""
    if not part.closed:
        return [part.dots, part.dots[::-1]]
    ring = part.dots[:-1]
    order = sorted(range(len(ring)), key=lambda i: (round(ring[i][1], 3), ring[i][0]))
    return [ring[k:] + ring[:k] + [ring[k]] for k in order]


# The opening view: the board fitted to 1.2 screen widths across its width, zoomed in seven
# times, its first part's first dot on the screen's middle. The chrome buttons are 0.1 of the
# screen wide (the lip makes them 128/120 as high), m = 0.01 of the height from the edges:
# back at the left, music at the right, reset below the title strip (TITLE_H units high on
# the 1080-wide strip). Checked on phones from 9:21 to square.
SCREENS = [(1080, 1920), (1536, 2048), (1024, 1024), (540, 960), (1080, 2520)]
TITLE_H = 250
OPENING_ZOOM = 1.2 * 7


def chrome_boxes(w, h):
    m, bw = 0.01 * h, 0.1 * w
    bh = bw * 128 / 120
    title = TITLE_H * w / 1080
    return {"back": (0, m, bw, m + bh), "music": (w - m - bw, m, w - m, m + bh),
            "reset": (w - m - bw, 2 * m + title, w - m, 2 * m + title + bh)}


def under_chrome(parts, where):
    """Dots or numbers a chrome button covers when the picture opens, one line each."""
    out = []
    first = parts[0].dots[0]
    r_dot = DOT_R * K
    for w, h in SCREENS:
        s = OPENING_ZOOM * w / pictures.BOARD_W
        boxes = chrome_boxes(w, h)
        for r, part in enumerate(parts):
            for i, p in enumerate(part.dots):
                b = number_box(i + 1, where[(r, i)])
                x0 = w / 2 + (p[0] - first[0] + min(b[0], -r_dot)) * s
                x1 = w / 2 + (p[0] - first[0] + max(b[2], r_dot)) * s
                y0 = h / 2 + (p[1] - first[1] + min(b[1], -r_dot)) * s
                y1 = h / 2 + (p[1] - first[1] + max(b[3], r_dot)) * s
                for name, (bx0, by0, bx1, by1) in boxes.items():
                    if x0 < bx1 and x1 > bx0 and y0 < by1 and y1 > by0:
                        out.append("the %s button over part %d's dot %d at %dx%d" % (name, r + 1, i + 1, w, h))
    return out


def openings(make):
    """(first part, start) pairs to try, the picture as drawn first."""
    _, _, parts = make()
    set_off(parts)
    rotate_closed(parts)
    for k, part in enumerate(parts):
        if k == 0 or not part.attach:
            for start in range(len(first_part_starts(part))):
                yield k, start


def check_and_place(name, parts, start=0):
    set_off(parts)
    rotate_closed(parts)
    parts[0].dots = first_part_starts(parts[0])[start]
    meet(parts)
    problems = []
    if not 3 <= len(parts) <= 8:
        problems.append("%s has %d parts" % (name, len(parts)))
    dots = []  # (part, index, point)
    segs = []
    for r, part in enumerate(parts):
        if not 8 <= len(part.dots) <= 40:
            problems.append("%s part %d has %d dots" % (name, r + 1, len(part.dots)))
        for i, p in enumerate(part.dots):
            dots.append((r, i, p))
            left, top, right, bottom = pictures.PICTURE
            if not (left <= p[0] <= right and top <= p[1] <= bottom):
                problems.append("%s part %d dot %d at (%.0f, %.0f) is outside the picture" % (name, r + 1, i + 1, *p))
        for i in range(len(part.dots) - 1):
            segs.append((r, i, part.dots[i], part.dots[i + 1]))

    def attached(r, i):
        part = parts[r]
        return (i == 0 and "start" in part.attach) or (i == len(part.dots) - 1 and "end" in part.attach)

    R = DOT_R * K
    for a in range(len(dots)):
        for b in range(a + 1, len(dots)):
            (ra, ia, pa), (rb, ib, pb) = dots[a], dots[b]
            d = math.hypot(pa[0] - pb[0], pa[1] - pb[1])
            if d < 0.5:
                continue  # one place shared on purpose: a closed part's ends, or two parts meeting
            met = (attached(ra, ia) and rb < ra) or (attached(rb, ib) and ra < rb)
            if d < (ATTACH_APART if met else MIN_APART):
                problems.append("%s: part %d dot %d and part %d dot %d are %.1f apart" % (name, ra + 1, ia + 1, rb + 1, ib + 1, d))
    for (r, i, p) in dots:
        if attached(r, i):
            continue
        for (rs, j, a, b) in segs:
            if math.hypot(p[0] - a[0], p[1] - a[1]) < 0.5 or math.hypot(p[0] - b[0], p[1] - b[1]) < 0.5:
                continue
            if seg_dist(p, a, b) < R + LINE_HALF:
                problems.append("%s: the line %d-%d of part %d runs over dot %d of part %d" % (name, j + 1, j + 2, rs + 1, i + 1, r + 1))

    # Numbers: each dot's places that clear every line and dot, tried the side away from its
    # part's middle first; then a search over the dots, fewest places first, so that no two
    # numbers meet. The number of an end that sits on another part's line may lie over that
    # line when nothing else is free (never over its own part's lines).
    options = {}
    for (r, i, p) in dots:
        under = [(a, b) for (rs, _, a, b) in segs if rs != r and attached(r, i) and seg_dist(p, a, b) < R]
        pts = parts[r].dots
        cx = sum(q[0] for q in pts) / len(pts)
        cy = sum(q[1] for q in pts) / len(pts)
        out = (p[0] - cx, p[1] - cy)
        order = sorted(["up", "down", "left"], key=lambda w: -(
            {"up": -out[1], "down": out[1], "left": -out[0]}[w] / (math.hypot(*out) + 1e-9)))
        fits = []
        for over_host in (False, True):
            for w in order:
                b0 = number_box(i + 1, w)
                box = (p[0] + b0[0], p[1] + b0[1], p[0] + b0[2], p[1] + b0[3])
                if any(seg_hits_box(a, bb, box, LINE_HALF + LINE_CLEAR) for (_, _, a, bb) in segs
                       if not (over_host and (a, bb) in under)):
                    continue
                if any(box_point_dist(box, q) < (R if same_place(p, q) else BLINK * R) + CLEAR for (_, _, q) in dots):
                    continue
                fits.append((w, box))
            if fits or not under:
                break
        options[(r, i)] = fits
        if not fits:
            problems.append("%s: no place for the number of part %d dot %d at (%.0f, %.0f)" % (name, r + 1, i + 1, *p))
    where = {key: "left" for key in options}
    if problems:
        return where, problems
    keys = sorted(options, key=lambda key: len(options[key]))
    chosen = {}

    def search(n):
        if n == len(keys):
            return True
        key = keys[n]
        for w, box in options[key]:
            if any(boxes_meet(box, other, CLEAR) for _, other in chosen.values()):
                continue
            chosen[key] = (w, box)
            if search(n + 1):
                return True
            del chosen[key]
        return False

    sys.setrecursionlimit(10000)
    if not search(0):
        # Name the first dot a greedy pass cannot place, to say where the picture is crowded.
        taken = []
        for key in keys:
            free = [box for _, box in options[key] if not any(boxes_meet(box, o, CLEAR) for o in taken)]
            if not free:
                problems.append("%s: the number of part %d dot %d has no place left beside the others" % (
                    name, key[0] + 1, key[1] + 1))
                break
            taken.append(free[0])
        problems.append("%s: the numbers cannot all be placed apart" % name)
        return where, problems
    where = {key: w for key, (w, _) in chosen.items()}
    return where, problems


def judge(name, parts, where):
    """What the finished picture and its numbers must be on the screen, checked on the
    result: the dots each part keeps, lines thick enough to read in the overview, parts that
    meet with no gap, and numbers clear of every other number and dot at both scales."""
    problems = []
    counts = [len(part.dots) for part in parts]
    if name in KEPT_COUNTS and counts != KEPT_COUNTS[name]:
        problems.append("%s: the parts have %s dots, saved progress counts on %s" % (name, counts, KEPT_COUNTS[name]))
    if LINE_W * OVERVIEW_PX < MIN_LINE_PX:
        problems.append("%s: the lines are %.2f px wide in the overview, under %d" % (name, LINE_W * OVERVIEW_PX, MIN_LINE_PX))
    for r, part in enumerate(parts):
        if part.closed and not same_place(part.dots[0], part.dots[-1]):
            problems.append("%s: part %d does not close on its first dot" % (name, r + 1))
        for end in sorted(part.attach):
            p = part.dots[0] if end == "start" else part.dots[-1]
            gap = min((polyline_dist(p, o.dots) for o in parts[:r]), default=float("inf"))
            if gap > MEET:
                problems.append("%s: the %s of part %d stops %.2f (%.1f px in the overview) short of the line it meets" % (
                    name, end, r + 1, gap, gap * OVERVIEW_PX))
    R = DOT_R * K
    labels = []  # (part, index, dot, number box)
    for r, part in enumerate(parts):
        for i, p in enumerate(part.dots):
            b0 = number_box(i + 1, where[(r, i)])
            labels.append((r, i, p, (p[0] + b0[0], p[1] + b0[1], p[0] + b0[2], p[1] + b0[3])))
    for scale, px in (("the overview", OVERVIEW_PX), ("the opening zoom", OPENING_PX)):
        pad = MIN_CLEAR_PX / px
        for a, (ra, ia, pa, box) in enumerate(labels):
            for b, (rb, ib, pb, other) in enumerate(labels):
                if a == b:
                    continue
                if b > a and boxes_meet(box, other, pad):
                    problems.append("%s: at %s the numbers of part %d dot %d and part %d dot %d overlap" % (
                        name, scale, ra + 1, ia + 1, rb + 1, ib + 1))
                if not same_place(pa, pb) and box_point_dist(box, pb) < BLINK * R + pad:
                    problems.append("%s: at %s the number of part %d dot %d overlaps part %d dot %d" % (
                        name, scale, ra + 1, ia + 1, rb + 1, ib + 1))
    return problems


def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def offset_of(parts):
    xs = [p[0] for part in parts for p in part.dots]
    centre = (min(xs) + max(xs)) / 2
    # The final view shows the board at the overview scale, 1.2 screen widths across the
    # board's width: this offset puts the picture's middle on the screen's middle.
    return round(1.2 * centre / pictures.BOARD_W, 3)


def write_preview(path, name, parts, where):
    colours = ["#000000", "#00FF00", "#0000FF", "#00FFFF", "#FF00FF", "#66FFCC", "#CC6600", "#009933"]
    w, h = pictures.BOARD_W, pictures.BOARD_H
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">' % (
               3 * w, 3 * h, fmt(w), fmt(h)),
           '<g transform="translate(%s %s)">' % (fmt(w / 2), fmt(h / 2)),
           '<rect x="%s" y="%s" width="%s" height="%s" fill="#FFF8EC"/>' % (fmt(-w / 2), fmt(-h / 2), fmt(w), fmt(h)),
           '<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#ddd"/>' % (
               pictures.PICTURE[0], pictures.PICTURE[1], pictures.PICTURE[2] - pictures.PICTURE[0],
               pictures.PICTURE[3] - pictures.PICTURE[1])]
    for r, part in enumerate(parts):
        d = " ".join(("M" if i == 0 else "L") + "%.1f %.1f" % p for i, p in enumerate(part.dots))
        out.append('<path d="%s" fill="none" stroke="#000" stroke-width="1"/>' % d)
    for r, part in enumerate(parts):
        c = colours[r % len(colours)]
        for i, p in enumerate(part.dots):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.8"/>' % (p[0], p[1], DOT_R * K, c))
            b = number_box(i + 1, where[(r, i)])
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" stroke="%s" stroke-width="0.3"/>' % (
                p[0] + b[0], p[1] + b[1], b[2] - b[0], b[3] - b[1], c))
            out.append('<text x="%.1f" y="%.1f" font-size="%.1f" font-family="Quicksand" font-weight="bold" '
                       'text-anchor="middle" fill="%s">%d</text>' % (
                           p[0] + (b[0] + b[2]) / 2, p[1] + b[3], (b[3] - b[1]) / 0.6 * 0.75, c, i + 1))
    out.append("</g></svg>")
    with open(path, "w") as fh:
        fh.write("\n".join(out))


def main():
    preview = None
    if "--preview" in sys.argv:
        preview = sys.argv[sys.argv.index("--preview") + 1]
        os.makedirs(preview, exist_ok=True)
    lines = ["<dots>",
             "  <!-- Connect the Dots: five pictures, written by tools/connect_the_dots/generate.py. -->"]
    problems = []
    for k, make in enumerate(pictures.PICTURES, 1):
        # The picture as drawn if it opens clear of the chrome; else the first part starting
        # elsewhere, or another part that hangs on no other brought to the front: the
        # opening that leaves the fewest dots under the chrome (none where one can).
        best = None
        for first, start in openings(make):
            name, background, parts = make()
            parts.insert(0, parts.pop(first))
            where, found = check_and_place(name, parts, start)
            if found:
                continue
            covered = under_chrome(parts, where)
            if best is None or len(covered) < len(best[3]):
                best = (background, parts, where, covered)
            if not covered:
                break
        if best is None:
            name, background, parts = make()
            where, found = check_and_place(name, parts)
        else:
            background, parts, where, covered = best
            found = []
            for c in covered:
                print("%s opens with %s" % (name, c), file=sys.stderr)
        for part in parts:  # judged as written
            part.dots = [(float(fmt(x)), float(fmt(y))) for x, y in part.dots]
        problems += found or judge(name, parts, where)
        lines.append('  <level%d name="%s" background="%d" offset="%s">' % (k, name, background, offset_of(parts)))
        for r, part in enumerate(parts):
            lines.append("    <part%d>" % (r + 1))
            for i, p in enumerate(part.dots):
                lines.append('      <dot xPos="%s" yPos="%s" textPos="%s"/>' % (fmt(p[0]), fmt(p[1]), where[(r, i)]))
            lines.append("    </part%d>" % (r + 1))
        lines.append("  </level%d>" % k)
        if preview:
            write_preview(os.path.join(preview, "level%d.svg" % k), name, parts, where)
    lines.append("</dots>")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("%d problems; %s not written" % (len(problems), OUT), file=sys.stderr)
        sys.exit(1)
    with open(OUT, "w") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
