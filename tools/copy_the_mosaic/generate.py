#!/usr/bin/env python3
"""Writes the Copy the Mosaic content from tools/copy_the_mosaic/mosaics.txt:

  assets/CopyTheMosaic.xml   the model file: ten 11 x 11 mosaics
  assets/CopyTheMosaic.svg   the package: chooser tiles showing each mosaic, the board, the
                             model picture, the palette symbols, sparkle, wheel and overlay

Run from anywhere: python3 tools/copy_the_mosaic/generate.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
from svgkit import *  # noqa: E401,F403
from chrome import back_icon, big_button, next_icon, replay_icon  # noqa: E402

OVERLAY_BUTTON = dict(r=86, icon_scale=1.6)  # the completion overlay's three buttons

ASSETS = os.path.join(HERE, "..", "..", "assets")
N = 11            # cells per side
CELL = 280        # board units per cell
GRID = N * CELL   # 3080
PALETTE_LIMIT = 9


# ------------------------------------------------------------------ the sources

def read_mosaics(file_name):
    models, cur = [], None
    for lineno, raw in enumerate(open(file_name), 1):
        s = raw.strip()
        if not s or s.startswith("#"):
            continue
        words = s.split()
        if words[0] == "model":
            cur = {"name": " ".join(words[1:]), "colours": {}, "order": [], "rows": [], "bg": None}
            models.append(cur)
        elif words[0] == "colour":
            letter, spelling, rgb = words[1], words[2], words[3]
            value = int(rgb, 16)
            text = ("0x%06X" % value) if spelling == "hex" else str(value)
            cur["colours"][letter] = (text, value)
        elif words[0] == "background":
            cur["bg"] = words[1]
        else:
            if len(s) != N:
                sys.exit("%s:%d: a row has %d letters, not %d" % (file_name, lineno, len(s), N))
            for ch in s:
                if ch != "." and ch not in cur["colours"]:
                    sys.exit("%s:%d: letter %r has no colour" % (file_name, lineno, ch))
            cur["rows"].append(s)
    if len(models) != 10:
        sys.exit("there must be ten models, not %d" % len(models))
    for m in models:
        if len(m["rows"]) != N:
            sys.exit("model %s has %d rows" % (m["name"], len(m["rows"])))
        used = []
        for k in range(N * N):
            ch = letter_at(m, k)
            if ch != "." and ch not in used:
                used.append(ch)
        if len(used) > PALETTE_LIMIT:
            sys.exit("model %s has %d colours; the palette holds nine" % (m["name"], len(used)))
        m["palette"] = used
        if letter_at(m, 0) != m["bg"]:
            sys.exit("model %s: the top-left cell should be its background" % m["name"])
    return models


def letter_at(m, k):
    """Cell k = 11 * column + row."""
    return m["rows"][k % N][k // N]


def white_text(m):
    # white in the same spelling as the model's background
    return "0xFFFFFF" if m["colours"][m["bg"]][0].startswith("0x") else "16777215"


def cell_text(m, k):
    ch = letter_at(m, k)
    return white_text(m) if ch == "." else m["colours"][ch][0]


def rgb_hex(value):
    return "#%06X" % value


def cell_fill(m, row, col):
    ch = m["rows"][row][col]
    return WHITE if ch == "." else rgb_hex(m["colours"][ch][1])


def write_model_file(models):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Written by tools/copy_the_mosaic/generate.py from mosaics.txt: edit that, not this. -->",
           "<mosaics>"]
    for m in models:
        bg = m["colours"][m["bg"]][0]
        values = ",".join(cell_text(m, k) for k in range(N * N))
        out.append('  <model name="%s" bgColor="%s">%s</model>' % (m["name"], bg, values))
    out.append("</mosaics>")
    with open(os.path.join(ASSETS, "CopyTheMosaic.xml"), "w") as fh:
        fh.write("\n".join(out) + "\n")


# ------------------------------------------------------------------ package parts

TILE_W, TILE_H = CHOOSER_CARD_W, 520
SHEET_H = 60 + 5 * (TILE_H + 47) + 60


def mini_mosaic(m, size):
    """The mosaic drawn in a square of `size` units with its top-left at the origin."""
    step = size / N
    gap = max(2.0, step * 0.1)
    out = []
    for r in range(N):
        for c in range(N):
            out.append(rect(c * step + gap / 2, r * step + gap / 2, step - gap, step - gap,
                            cell_fill(m, r, c), rx=step * 0.22))
    return "".join(out)


def lock_badge():
    """The lock icon: a round Grape badge with a white padlock."""
    face, dark = GRAPE
    return "".join([
        circle(0, 8, 60, dark),
        circle(0, 0, 60, WHITE),
        circle(0, 0, 52, face),
        stroke_path("M-16 -6 L-16 -18 C-16 -40 16 -40 16 -18 L16 -6", WHITE, 11),
        rect(-27, -8, 54, 42, WHITE, rx=10),
        circle(0, 10, 6, face),
        rect(-3, 10, 6, 12, face, rx=3),
    ])


def tile(k, m):
    bgc = rgb_hex(m["colours"][m["bg"]][1])
    body = [
        rect(-TILE_W / 2, -TILE_H / 2 + 14, TILE_W, TILE_H, MINT[1], rx=48),
        rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, MINT[0], rx=48),
        rect(-TILE_W / 2 + 12, -TILE_H / 2 + 12, TILE_W - 24, TILE_H - 24, WHITE, rx=38),
        rect(-196, -232, 392, 392, mix(bgc, "#000000", 0.08), rx=26),
        g(mini_mosaic(m, 372), transform="translate(-186 -222)"),
    ]
    # the model's paint pots under the picture
    pots = m["palette"]
    pitch = 44
    x0 = -(len(pots) - 1) * pitch / 2
    for i, ch in enumerate(pots):
        col = rgb_hex(m["colours"][ch][1])
        body.append(circle(x0 + i * pitch, 208 + 4, 17, mix(col, "#000000", 0.2)))
        body.append(circle(x0 + i * pitch, 208, 17, col))
    body.append(g(lock_badge(), transform="translate(186 -214) scale(0.8)", data_name="rewardBtn"))
    x = TILE_W / 2 + TILE_W / 10 + (k % 2) * (TILE_W + TILE_W / 10)
    y = 60 + TILE_H / 2 + (k // 2) * (TILE_H + TILE_W / 10)
    return g(body, transform="translate(%s %s)" % (f(x), f(y)), data_name="_%d" % k)


def chooser_sheet(models):
    parts = [rect(0, 0, 1080, SHEET_H, WHITE, fill_opacity="0")]
    parts += [tile(k, m) for k, m in enumerate(models)]
    return g(parts, data_name="allScroll", data_views="1", transform="translate(0 200)")


def background():
    # The paper, its dots and the floor are parts of their own: the renderer keeps a group of
    # several drawings that never change as one cached picture, where a single drawing of
    # nine hundred paths would be redrawn path by path wherever something above it moves.
    paper = rect(-560, -1320, 1120, 2640, CREAM)
    parts = []
    r = rng(11)
    for row in range(44):
        for col in range(19):
            x = -540 + col * 60 + (30 if row % 2 else 0)
            y = -1300 + row * 60
            rad = 5 + 2 * r.next()
            # the dots stay inside the paper, so the paper is what gets fitted to the screen
            if abs(x) + rad < 560 and abs(y) + rad < 1320:
                parts.append(circle(x, y, rad, MIST))
    dots = parts
    parts = []
    # a floor of soft mosaic tiles along the bottom, under the board
    r = rng(4)
    step = 90
    for row in range(7):
        for col in range(13):
            x = -585 + col * step + (45 if row % 2 else 0)
            y = 790 + row * step
            if x + 80 > 560 or x < -560 or y + 80 > 1320:
                continue
            face = MAIN[int(r.next() * len(MAIN)) % len(MAIN)][0]
            parts.append(rect(x, y + 6, 80, 80, mix(face, "#FFFFFF", 0.55), rx=22))
            parts.append(rect(x, y, 80, 80, mix(face, "#FFFFFF", 0.72), rx=22))
    return g([g(paper, data_name="paper"), g(dots, data_name="dots"), g(parts, data_name="floor")],
             data_name="bg", transform="translate(540 960)")


def title_strip():
    return g(header_strip("Copy the Mosaic", SKY), data_name="topLogo", transform="translate(540 0)")


def grid_lines(colour, width, opacity):
    d = []
    for i in range(1, N):
        d.append("M%d 0 L%d %d" % (i * CELL, i * CELL, GRID))
        d.append("M0 %d L%d %d" % (i * CELL, GRID, i * CELL))
    return path(" ".join(d), stroke=colour, stroke_width=f(width), stroke_linecap="round",
                stroke_opacity=str(opacity))


def board():
    """`outerimage`: its frame `bg` and its grid lines `grid`, in board units.

    The frame is a tray with a handle on each side. The handles make the board wider than it
    is tall, so that at 0.7 of the screen width, its top at a 2.6th of the height, the whole
    tray stays on a square screen."""
    face, dark = MINT
    mid = GRID / 2
    body = (-120, -110, GRID + 240, GRID + 210)
    handles = [(-340, mid - 520, 300, 1040), (GRID + 40, mid - 520, 300, 1040)]

    def tray(colour, dy):
        parts = [rect(x, y + dy, w, h, colour, rx=170) for (x, y, w, h) in handles]
        bx, by, bw, bh = body
        parts.append(rect(bx, by + dy, bw, bh, colour, rx=200))
        return parts

    holes = []
    for (x, y, w, h) in handles:
        cx = x + w / 2 + (-30 if x < 0 else 30)
        holes.append(rect(cx - 55, mid - 280, 110, 560, CREAM, rx=55))
    frame = g([
        g(tray(dark, 20) + tray(face, 0) + holes, data_name="rim"),
        g([rect(-70, -60, GRID + 140, GRID + 130, mix(face, "#FFFFFF", 0.55), rx=160),
           rect(-30, -25, GRID + 60, GRID + 55, WHITE, rx=110),
           path(arc_d(GRID / 2, GRID / 2, GRID / 2 + 60, 200, 250), stroke=WHITE, stroke_width="36",
                stroke_linecap="round", stroke_opacity="0.5")], data_name="face"),
    ], data_name="bg")
    grid = g(grid_lines(WHITE, 22, 0.9), data_name="grid")
    return g([frame, grid], data_name="outerimage", data_views="2",
             transform="translate(162 740) scale(0.245)")


def picture():
    """`answerImage`: the model picture's card and its grid lines, in board units."""
    card = g([
        rect(-150, -120, GRID + 300, GRID + 300, SHADOW, rx=200),
        rect(-150, -150, GRID + 300, GRID + 300, WHITE, rx=200),
    ])
    grid = g(grid_lines(WHITE, 22, 0.9), data_name="grid")
    return g([card, grid], data_name="answerImage", data_views="2",
             transform="translate(180 240) scale(0.1)")


def palette_panel():
    """`panel`: the card the swatches sit on; swatch i goes at (80 + 200 (i % 3), 110 + 200 (i // 3)).
    The card starts 30 units left of its reference point, which the code puts at the middle of
    the screen, so that it keeps clear of the reset button."""
    # A mid-tone card: the swatches' white rings show every colour on it, white and yellow
    # too. No empty slots: a picture of four colours shows four swatches and nothing more.
    face, dark = SKY
    parts = [
        rect(-30, 16, 620, 620, dark, rx=70),
        rect(-30, 0, 620, 620, face, rx=70),
        rect(-16, 14, 592, 592, mix(face, "#FFFFFF", 0.15), rx=58),
    ]
    return g(parts, data_name="panel", data_views="2", transform="translate(560 232) scale(0.7)")


def swatch():
    return symbol("Mosaiccol", circle(0, 0, 80, WHITE),
                  comment="Palette swatch: a plain disc the code tints. Reference point: centre.")


def swatch_ring():
    return symbol("MosaicBorder", "".join([
        circle(0, 0, 80, "none", stroke=WHITE, stroke_width="12"),
        path(arc_d(0, 0, 56, 200, 255), stroke=WHITE, stroke_width="12", stroke_linecap="round",
             stroke_opacity="0.5"),
    ]), comment="Ring over each swatch. Reference point: centre.")


def selection_box():
    return symbol("MosaicBox", "".join([
        rect(-100, -100, 200, 200, "none", rx=56, stroke=WHITE, stroke_width="20"),
        rect(-100, -100, 200, 200, "none", rx=56, stroke=INK, stroke_width="10"),
    ]), comment="Selection box over the chosen swatch. Reference point: centre.")


def number_label():
    return symbol("MosaicnumText", '<text data-name="txt" x="0" y="60" font-family="Quicksand" '
                  'font-size="150" font-weight="bold" text-anchor="middle" fill="%s">1</text>' % INK,
                  comment="Number label of a cell (kept transparent by the code). Field `txt`.")


SPARK_VIEWS = 16


def sparkle():
    """`Mosaicani` holds `ani2`, a burst of little stars flying out of the cell over 16 views.
    At view 1 the burst is about 70 x 70 units; the code tints it with the cell's colour."""
    stars = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        far = 300 if i % 2 == 0 else 230
        x0, y0 = math.cos(a) * 20, math.sin(a) * 20
        x1, y1 = math.cos(a) * far, math.sin(a) * far
        pts = star(0, 0, 26 if i % 2 == 0 else 20, 10 if i % 2 == 0 else 8, 4, rot=-90)
        stars.append(g(poly(pts, WHITE), transform="translate(%s %s)" % (f(x0), f(y0)),
                       data_keys="1 s=0.7 a=1; 6 x=%s y=%s s=3 r=40; %d x=%s y=%s s=1.4 a=0 r=120"
                       % (f((x1 - x0) * 0.55), f((y1 - y0) * 0.55), SPARK_VIEWS,
                          f(x1 - x0), f(y1 - y0))))
    ring = g(circle(0, 0, 30, "none", stroke=WHITE, stroke_width="8"),
             data_keys="1 s=0.6 a=1; %d s=9 a=0" % SPARK_VIEWS)
    spark = symbol("MosaicSpark", [ring] + stars, views=SPARK_VIEWS, autoplay=True,
                   comment="The sparkle's burst: 16 views, plays once.")
    holder = symbol("Mosaicani", use("MosaicSpark", instance="ani2"),
                    comment="Sparkle on a correctly painted cell. Child `ani2`. Reference point: centre.")
    return [spark, holder]


WHEEL_VIEWS = 36


def wheel():
    """The victory wheel: sun rays that spin in behind the finished picture and come to rest."""
    rays = []
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n - 360 / n / 4)
        a1 = math.radians(i * 360 / n + 360 / n / 4)
        col = SUN[0] if i % 2 == 0 else ORANGE[0]
        pts = [(math.cos(a0) * 120, math.sin(a0) * 120), (math.cos(a0) * 560, math.sin(a0) * 560),
               (math.cos(a1) * 560, math.sin(a1) * 560), (math.cos(a1) * 120, math.sin(a1) * 120)]
        rays.append(path(rounded_poly_path(pts, 30), col, opacity="0.85"))
    # view 1 (where it rests before it plays) has the full size, so that fitting it to the
    # screen fits the whole wheel
    spin = g(rays, data_keys="1 s=1 a=0 r=0; 2 s=0.2 a=0 r=0; 12 s=1.08 a=1 r=140; 18 s=1 r=180; %d r=270" % WHEEL_VIEWS)
    confetti = []
    rr = rng(5)
    for i in range(14):
        a = 2 * math.pi * i / 14
        x, y = math.cos(a) * (430 + 60 * rr.next()), math.sin(a) * (430 + 60 * rr.next())
        col = MAIN[i % len(MAIN)][0]
        confetti.append(g(path("M0 -46 Q12 -12 46 0 Q12 12 0 46 Q-12 12 -46 0 Q-12 -12 0 -46 Z", col),
                          transform="translate(%s %s)" % (f(x), f(y)),
                          data_keys="1 s=1 a=0; 2 s=0 a=0; %d s=0 a=0; %d s=1.4 a=1 r=30; %d s=1 r=0"
                          % (10 + i % 4, 16 + i % 4, 24 + i % 4)))
    return symbol("wheelSpin", [circle(0, 0, 590, "none"), spin] + confetti, views=WHEEL_VIEWS,
                  comment="Victory wheel: %d views, played once; the last view is its still. "
                          "Reference point: centre." % WHEEL_VIEWS)


def overlay():
    """The end-of-model overlay: 1080 x 1920, reference point top-left. Stars above the
    picture and the three big buttons below it."""
    parts = [rect(0, 0, 1080, 1920, WHITE, fill_opacity="0")]
    for (x, y, s, col) in ((540, 250, 1.5, SUN), (360, 300, 1.0, BERRY), (720, 300, 1.0, LEAF)):
        pts = star(0, 0, 90, 40, 5)
        parts.append(g([poly(pts, col[1], stroke=col[1], stroke_width=18, transform="translate(0 10)"),
                        poly(pts, col[0], stroke=col[0], stroke_width=18)],
                       transform="translate(%d %d) scale(%s)" % (x, y, f(s))))
    parts.append(rect(120, 1540, 840, 300, SHADOW, rx=150))
    parts.append(rect(120, 1520, 840, 300, WHITE, rx=150))
    parts.append(big_button("backBtn", SKY, back_icon(), 290, 1664, **OVERLAY_BUTTON))
    parts.append(big_button("replayBtn", ORANGE, replay_icon(), 540, 1664, **OVERLAY_BUTTON))
    parts.append(big_button("nextBtn", LEAF, next_icon(), 790, 1664, **OVERLAY_BUTTON))
    return g(parts, data_name="overlay", data_views="2")


def write_package(models):
    defs = [swatch(), swatch_ring(), selection_box(), number_label()] + sparkle() + [wheel()]
    body = [
        "<!-- Root clip: view 1 the chooser, view 2 the play view, view 3 empty (passing through it "
        "rebuilds the play view). -->",
        background(),
        chooser_sheet(models),
        picture(),
        palette_panel(),
        use("wheelSpin", 540, 1120, "wheel", data_views="2"),
        board(),
        overlay(),
        title_strip(),
    ]
    with open(os.path.join(ASSETS, "CopyTheMosaic.svg"), "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=3, title="Copy the Mosaic"))


def main():
    models = read_mosaics(os.path.join(HERE, "mosaics.txt"))
    write_model_file(models)
    write_package(models)


if __name__ == "__main__":
    main()
