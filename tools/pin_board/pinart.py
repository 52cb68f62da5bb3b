"""Drawing pieces shared by the two pin-board packages (StickArt.svg, StringArt.svg):
the pulsing end/pin symbol `dots`, the title strip, the completion overlay, the victory
animation, the star animation, the lock icon and the chooser sheet.

Each package generator adds its own board (`kite` with `bg`), model buttons and tutorial.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from svgkit import *  # noqa: E401,F403,E402
import chrome  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "assets")

# Model buttons: the card and the layout the frame uses (w/10 margins, two columns).
CARD_W, CARD_H = CHOOSER_CARD_W, 520


def read_models(path):
    """[(chooser name, model name, [(colour text or None, [(x, y), ...]), ...]), ...]"""
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    out = []
    for el in root:
        parts = []
        for i in range(1, len(list(el)) + 1):
            p = el.find("part%d" % i)
            if p is None:
                continue
            pts = [(float(d.get("xPos")), float(d.get("yPos"))) for d in p.findall("dot")]
            parts.append((p.get("color"), pts))
        out.append((el.tag, el.get("name"), parts))
    return out


# ---------------------------------------------------------------- the pin symbol

def pin_symbol(head, rim, shine=WHITE, views=24, comment=""):
    """`dots`: 100 x 100 about its centre at view 1 (code sizes it). Views 1-24 pulse: a halo
    ring grows and fades while the head swells a little; view 1 is the resting pose, so a
    stopped pin looks like a plain head. Loops when played."""
    head_art = "".join([
        circle(0, 6, 46, rim),
        circle(0, 0, 46, head),
        circle(0, 0, 30, mix(head, WHITE, 0.25)),
        path(arc_d(0, 0, 33, 200, 260), stroke=shine, stroke_width="9", stroke_linecap="round",
             stroke_opacity="0.7"),
    ])
    halo = circle(0, 0, 50, "none", stroke=head, stroke_width="16")
    mid = views // 2
    kids = [
        g(halo, data_keys="1 s=1 a=0; 2 s=1 a=0.95; %d s=1.9 a=0.45; %d s=2.4 a=0" % (mid + 4, views)),
        g(head_art, data_keys="1 s=1; %d s=1.18; %d s=1" % (mid, views)),
    ]
    return symbol("dots", kids, views=views, loop=True,
                  comment=comment or "A pin: 100 x 100 about its centre; pulses over %d views when played." % views)


# ---------------------------------------------------------------- title strip

# The doodle of a title strip runs along the bottom of its band, between ZIGZAG_TOP and
# ZIGZAG_BOTTOM: below the chrome buttons on every screen from 9:21 to square (their lips end
# at about y 141 of the strip), below the title's letters, above the band's wave.
ZIGZAG_TOP, ZIGZAG_BOTTOM = 154, 176


def zigzag_points(step=72):
    """The corners of a zigzag across the band, inside its 1080 width (a doodle sticking out
    would make the strip wider than the screen it is fitted to)."""
    n = int(1040 // step)
    x0 = -step * n / 2
    return [(x0 + i * step, ZIGZAG_BOTTOM if i % 2 else ZIGZAG_TOP) for i in range(n + 1)]


def title_strip(title, colours, doodle=""):
    """`topLogo`: 1080 x 232, reference point at the top centre; `doodle` under the title."""
    face, dark = colours
    band = "M-540 0 L540 0 L540 190 Q405 232 270 198 Q135 166 0 200 Q-135 234 -270 198 Q-405 164 -540 196 Z"
    lip = "M-540 0 L540 0 L540 206 Q405 248 270 214 Q135 182 0 216 Q-135 250 -270 214 Q-405 180 -540 212 Z"
    parts = [path(lip, dark), path(band, face)]
    rnd = rng(3)
    for i in range(26):
        x = -520 + i * 41 + 10 * rnd.next()
        y = 30 + 130 * rnd.next()
        parts.append(circle(x, y, 4, mix(face, WHITE, 0.3)))
    parts.append(doodle)
    parts.append(title_lettering(0, 128, title, 96, (WHITE, dark), lip=7))
    return symbol("titleStrip", parts, comment="Title strip `topLogo`: 1080 x 232, reference point top centre.")


# ---------------------------------------------------------------- overlay

# The overlay's tray of buttons: its middle and height, below the overlay's centre. What a
# picture shows at its victory must stand above it.
TRAY_CY, TRAY_H = 740, 270


def overlay_symbol():
    """The overlay: 1080 x 1920 about its centre; a tray of three buttons at the bottom."""
    parts = [rect(-540, -960, 1080, 1920, WHITE, opacity="0")]
    cy = TRAY_CY
    w, h = 820, TRAY_H
    parts.append(rect(-w / 2, cy - h / 2 + 16, w, h, SHADOW, rx=90))
    parts.append(rect(-w / 2, cy - h / 2, w, h, WHITE, rx=90))
    parts.append(chrome.big_button("backBtn", SKY, chrome.back_icon(), -250, cy - 6))
    parts.append(chrome.big_button("replayBtn", ORANGE, chrome.replay_icon(), 0, cy - 6))
    parts.append(chrome.big_button("nextBtn", LEAF, chrome.next_icon(), 250, cy - 6))
    return symbol("completeOverlay", parts,
                  comment="Completion overlay, 1080 x 1920 about its centre: `backBtn`, `replayBtn`, `nextBtn`.")


# ---------------------------------------------------------------- victory

def sparkle(r, colour):
    k = r * 0.28
    return path("M0 %s Q%s %s %s 0 Q%s %s 0 %s Q%s %s %s 0 Q%s %s 0 %s Z" % (
        f(-r), f(k), f(-k), f(r), f(k), f(k), f(r), f(-k), f(k), f(-r), f(-k), f(-k), f(-r)), colour)


def big_star(x, y, r, start, tilt=8):
    face, dark = SUN
    body = (path(rounded_poly_path(star(0, 10, r, r * 0.5), r * 0.12), dark) +
            path(rounded_poly_path(star(0, 0, r, r * 0.5), r * 0.12), face) +
            path(arc_d(0, 0, r * 0.42, 200, 260), stroke=WHITE, stroke_width=f(r * 0.1),
                 stroke_linecap="round", stroke_opacity="0.5"))
    keys = "%d s=0 a=0 r=-%d; %d s=1.25 a=1 r=%d; %d s=1 r=0" % (start, tilt, start + 5, tilt // 2, start + 9)
    return g(body, transform="translate(%s %s)" % (f(x), f(y)), data_keys=keys)


def confetti_piece(i, colour):
    if i % 3 == 0:
        return circle(0, 0, 11, colour)
    if i % 3 == 1:
        return rect(-15, -7, 30, 14, colour, rx=6)
    return path(rounded_poly_path(star(0, 0, 16, 8), 3), colour)


# Where the victory's stars stand: above the picture, where the title strip was.
STARS = ((-190, -770, 60), (0, -795, 76), (190, -770, 60))


def confetti_rest(i, rnd):
    """Where a piece of confetti comes to rest: along the top, or down the two sides, clear of
    the picture in the middle."""
    if i % 3 == 0:
        return -500 + (i * 379) % 1000, -900 + 120 * rnd.next()
    side = -1 if i % 2 else 1
    return side * (470 + 50 * rnd.next()), -600 + 1200 * rnd.next()


def victory_symbol(frame=1, views=40):
    """Confetti falls around the picture and three stars pop in under the title area; rests on
    its last view. The art covers 1080 x 1920 about the centre; its invisible frame is `frame`
    times that, for activities that fit the animation to `frame` times the screen width.
    With one view it is a still of the last pose."""
    parts = [rect(-540 * frame, -960 * frame, 1080 * frame, 1920 * frame, WHITE, opacity="0")]
    if views == 1:
        return symbol("victoryBurst", parts + [victory_still()],
                      comment="Victory: a still of confetti and three stars.")
    rnd = rng(17)
    for i in range(40):
        x, rest_y = confetti_rest(i, rnd)
        c = MAIN[i % len(MAIN)][0]
        start = 1 + (i * 7) % 14
        fall = -500 - 300 * rnd.next()
        r0 = int(360 * rnd.next())
        keys = "1 y=%d r=%d a=0; %d y=%d r=%d a=0; %d y=0 r=%d a=1" % (
            int(fall), r0, start, int(fall), r0, start + 14 + i % 10, r0 + 240)
        parts.append(g(confetti_piece(i, c), transform="translate(%d %d)" % (x, int(rest_y)), data_keys=keys))
    for (x, y, r), st in zip(STARS, (18, 22, 26)):
        parts.append(big_star(x, y, r, st))
    for (x, y, s, st) in ((-320, -800, 24, 30), (320, -720, 20, 32), (100, -880, 16, 34)):
        parts.append(g(sparkle(s, WHITE), transform="translate(%s %s)" % (f(x), f(y)),
                       data_keys="%d s=0 a=0; %d s=1.3 a=1; %d s=1" % (st, st + 4, st + 6)))
    return symbol("victoryBurst", parts, views=views,
                  comment="Victory: confetti and three stars; %d views, rests on the last." % views)


def victory_still():
    out = []
    rnd = rng(17)
    for i in range(40):
        x, rest_y = confetti_rest(i, rnd)
        c = MAIN[i % len(MAIN)][0]
        rnd.next()
        r0 = int(360 * rnd.next())
        out.append(g(confetti_piece(i, c), transform="translate(%d %d) rotate(%d)" % (x, int(rest_y), r0 + 240)))
    for x, y, r in STARS:
        out.append(g(path(rounded_poly_path(star(0, 10, r, r * 0.5), r * 0.12), SUN[1]) +
                     path(rounded_poly_path(star(0, 0, r, r * 0.5), r * 0.12), SUN[0]),
                     transform="translate(%d %d)" % (x, y)))
    return "".join(out)


def star_anim_symbol():
    """`starAnim`: sparkles twinkling around the screen's edges, looping."""
    parts = [rect(-540, -960, 1080, 1920, WHITE, opacity="0")]
    spots = [(-440, -420), (450, -300), (-460, 160), (440, 260), (-380, 560), (400, 600), (0, -480)]
    for k, (x, y) in enumerate(spots):
        a = 1 + (k * 4) % 24
        parts.append(g(sparkle(26 + 6 * (k % 3), SUN[0] if k % 2 else WHITE),
                       transform="translate(%d %d)" % (x, y),
                       data_keys="1 s=0.2 a=0.2; %d s=1.2 a=1; %d s=0.2 a=0.2; 24 s=0.2 a=0.2" % (
                           min(a + 4, 23), min(a + 10, 24))))
    return symbol("starBurst", parts, views=24, autoplay=True, loop=True,
                  comment="Twinkling sparkles around the finished picture; loops.")


# ---------------------------------------------------------------- chooser

def lock_icon(x, y):
    return ('<g data-name="rewardBtn">%s</g>' % "".join([
        circle(x, y + 6, 50, BERRY[1]), circle(x, y, 50, BERRY[0]),
        rect(x - 26, y - 6, 52, 40, WHITE, rx=9),
        path("M%s %s v-12 a17 17 0 0 1 34 0 v12" % (f(x - 17), f(y - 4)), stroke=WHITE, stroke_width="9",
             stroke_linecap="round"),
        circle(x, y + 12, 6, BERRY[1])]))


def card(colours, picture_panel, k, lock=True, h=CARD_H):
    """A model button face (CARD_W x h about its centre, its lip 14 lower) around a picture
    fragment that is drawn for the panel (x0, y0, w, h) given to `picture_panel`."""
    face, dark = colours
    w = CARD_W
    x0, y0 = -w / 2, -h / 2
    panel = (x0 + 22, y0 + 22, w - 44, h - 110)
    out = [rect(x0, y0 + 14, w, h, SHADOW, rx=48), rect(x0, y0, w, h, WHITE, rx=48)]
    out.append(picture_panel(panel))
    by = y0 + h - 46
    out.append(circle(0, by + 5, 32, dark))
    out.append(circle(0, by, 32, face))
    out.append(text(0, by + 14, str(k), 40, WHITE))
    if lock:
        out.append(lock_icon(x0 + 62, y0 + 62))
    return "".join(out)


def sheet_positions(n, card_h=CARD_H):
    xs = [CARD_W / 2 + CARD_W / 10, CARD_W / 2 + CARD_W + CARD_W / 5]
    return [(xs[i % 2], card_h / 2 + CARD_W / 10 + (i // 2) * (card_h + CARD_W / 10)) for i in range(n)]


def chooser_sheet(n, backdrop, height, card_h=CARD_H):
    """The sheet `buttons` (view 1): a backdrop 1080 wide and `level1` ... `levelN` where the
    frame lays them out."""
    out = [backdrop(1080, height)]
    for i, (x, y) in enumerate(sheet_positions(n, card_h)):
        out.append(use("modelButton%d" % (i + 1), x, y, instance="level%d" % (i + 1)))
    return '<g data-name="buttons" data-views="1">%s</g>' % "".join(out)


def sheet_height(n, card_h=CARD_H, bottom=120):
    rows = (n + 1) // 2
    return CARD_W / 10 + rows * (card_h + CARD_W / 10) + bottom


# The chooser's view port on a 9:16 phone, in sheet units: from the title strip (250 high)
# down to 0.9 of the screen's height. A chooser of a few models draws its cards low enough
# for all of them to show there without a scroll.
PHONE_VIEW_PORT = 0.9 * 1920 - 250


def card_height_to_fit(n):
    """The face height of cards whose rows (the frame spaces them by their drawn height, lip
    included, and a tenth of their width) and the sheet's bottom margin fit PHONE_VIEW_PORT."""
    rows = (n + 1) // 2
    drawn = (PHONE_VIEW_PORT - (rows + 1) * CARD_W / 10) / rows
    return int(drawn) - 14 - 2


def view_bg(content):
    """`bg` of both views: 1080 x 2600 about its reference point at its centre."""
    return '<g data-name="bg" transform="translate(540 960)">%s</g>' % content


def finger(x, y, angle=-20, s=1.0):
    """A pointing hand, the fingertip at (x, y)."""
    hand = "".join([
        path("M-14 0 Q-16 -8 -8 -10 Q0 -12 2 -2 L6 60 Q34 48 52 66 Q70 90 60 130 L20 150 Q-20 150 -36 110 "
             "L-58 64 Q-64 50 -50 46 Q-38 44 -30 58 L-22 74 Z", "#FFD9B8", stroke="#E9A877", stroke_width="5",
             stroke_linejoin="round"),
        rect(-10, 150, 84, 36, SKY[0], rx=12, transform="rotate(-20 32 168)"),
    ])
    return g(hand, transform="translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(angle), f(s)))
