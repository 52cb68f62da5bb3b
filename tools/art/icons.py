#!/usr/bin/env python3
"""Writes the app's icon from the shell's art: a painter's palette with the splash's brush on
a Sky tile, as app/desktop/pintalo.svg and as PNGs of the hicolor theme's sizes in
app/desktop/icons/ (rendered with rsvg-convert), and the 256-pixel one as assets/icon.png,
which the window shows.

Run from anywhere: python3 tools/art/icons.py
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from svgkit import *  # noqa: E401,F403
from shell import brush  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT_DIR = os.path.join(ROOT, "app", "desktop")
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def icon():
    face, dark = SKY
    parts = [
        rect(32, 52, 448, 448, dark, rx=104),
        rect(32, 32, 448, 448, face, rx=104),
        path(arc_d(256, 256, 170, 200, 250), stroke=WHITE, stroke_width="22", stroke_linecap="round",
             stroke_opacity="0.5"),
    ]
    # the palette: a soft white blob with a thumb hole and four blobs of paint
    blob = ("M120 300 C92 210 160 126 262 118 C366 110 430 178 420 250 C412 306 356 300 340 330 "
            "C326 358 360 392 318 410 C252 438 146 400 120 300 Z")
    parts.append(g(path(blob, SHADOW), transform="translate(0 14)"))
    parts.append(path(blob, WHITE))
    parts.append(ellipse(300, 364, 26, 20, face))
    for (x, y, colours) in ((176, 262, BERRY), (206, 190, SUN), (284, 170, LEAF), (356, 214, GRAPE)):
        parts.append(circle(x, y + 6, 30, colours[1]))
        parts.append(circle(x, y, 30, colours[0]))
    # the splash's brush, dipped in Berry, across the palette
    parts.append(g(brush(BERRY), transform="translate(176 372) rotate(-45) scale(0.95)"))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
            + "".join(parts) + "\n</svg>\n")


def main():
    os.makedirs(os.path.join(OUT_DIR, "icons"), exist_ok=True)
    svg = os.path.join(OUT_DIR, "pintalo.svg")
    with open(svg, "w") as fh:
        fh.write(icon())
    for size in SIZES:
        png = os.path.join(OUT_DIR, "icons", "%dx%d.png" % (size, size))
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg], check=True)
    shutil.copyfile(os.path.join(OUT_DIR, "icons", "256x256.png"), os.path.join(ROOT, "assets", "icon.png"))


if __name__ == "__main__":
    main()
