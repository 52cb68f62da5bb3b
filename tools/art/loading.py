#!/usr/bin/env python3
"""Writes assets/LoadingScreen.svg: the full-screen loading view with a looping animation.

The root holds one child, `loadingScreen` (the frame fits it to the screen width and centres
it on the screen). Its reference point is its centre; it is 1080 wide and its backdrop runs
1300 above and below the centre, so that it covers tall screens too.

Run from anywhere: python3 tools/art/loading.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: E401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "LoadingScreen.svg")
LOOP = 24   # views of one loop: one second at 24 fps
BACK = mix(SKY[0], "#FFFFFF", 0.82)


def drop(r, colours):
    """A paint drop standing on its bottom point at the origin."""
    face, dark = colours
    return (
        path("M0 %s C%s %s %s %s %s %s C%s %s %s 0 0 0 C-%s 0 -%s %s -%s %s C-%s %s -%s %s 0 %s Z" % (
            f(-r * 2.7),
            f(r * 0.35), f(-r * 2.1), f(r), f(-r * 1.55), f(r), f(-r * 0.95),
            f(r), f(-r * 0.42), f(r * 0.55),
            f(r * 0.55), f(r), f(-r * 0.42), f(r), f(-r * 0.95),
            f(r), f(-r * 1.55), f(r * 0.35), f(-r * 2.1), f(-r * 2.7)), face) +
        ellipse(-r * 0.4, -r * 1.05, r * 0.2, r * 0.36, WHITE, opacity="0.55") +
        path("M%s %s Q%s %s %s %s" % (f(r * 0.62), f(-r * 0.7), f(r * 0.6), f(-r * 0.2), f(r * 0.15), f(-r * 0.12)),
             stroke=dark, stroke_width=f(r * 0.14), stroke_linecap="round", stroke_opacity="0.5"))


def palette():
    pts = [(-250, -40), (-200, -150), (-60, -200), (110, -190), (240, -110), (270, 20), (210, 130),
           (60, 150), (-10, 110), (-70, 160), (-190, 150), (-260, 70)]
    body = path(smooth_closed_path([(x, y + 16) for x, y in pts]), "#E3C08F")
    body += path(smooth_closed_path(pts), "#F8DDB2")
    body += ellipse(-150, 60, 40, 32, BACK)
    body += ellipse(-150, 60, 40, 32, "none", stroke="#E3C08F", stroke_width=8)
    blobs = [(-140, -90, BERRY), (-20, -130, ORANGE), (100, -110, SUN), (180, -20, LEAF),
             (130, 80, SKY), (-30, 10, GRAPE)]
    for k, (x, y, c) in enumerate(blobs):
        body += path(splat(x, y + 6, 44, 30 + k), c[1])
        body += path(splat(x, y, 44, 30 + k), c[0])
        body += ellipse(x - 14, y - 14, 10, 7, WHITE, opacity="0.5")
    return body


def brush():
    return "".join([
        path("M0 0 C16 -22 44 -28 66 -24 L66 24 C44 28 16 22 0 0 Z", INK),
        path("M0 0 C10 -14 26 -18 40 -16 L40 16 C26 18 10 14 0 0 Z", GRAPE[0]),
        rect(64, -26, 50, 52, "#C9CED6", rx=9),
        rect(64, -26, 50, 11, "#E6E9EE", rx=5),
        rect(108, -17, 250, 34, "#F2A541", rx=17),
        rect(108, -17, 250, 12, "#FFC56E", rx=6),
    ])


def animation():
    parts = []
    # the palette rocks gently, the brush dabs a blob on it
    parts.append(g(palette(), transform="translate(0 -120)", data_name="palette",
                   data_keys="1 r=0; 7 r=-5; 13 r=0; 19 r=5; %d r=1" % LOOP))
    parts.append(g(brush(), transform="translate(-40 -140) rotate(-40)", data_name="brush",
                   data_keys="1 x=0 y=0 r=0; 6 x=24 y=-40 r=6; 12 x=0 y=0 r=0; 18 x=24 y=-40 r=6; %d x=4 y=-7 r=1" % LOOP))
    # four paint drops hop one after another
    cols = [BERRY, SUN, LEAF, SKY]
    for k, c in enumerate(cols):
        x = -225 + k * 150
        v = 1 + 2 * k
        parts.append(g(ellipse(0, 0, 56, 14, "#000000", opacity="0.12"), transform="translate(%d 330)" % x,
                       data_name="shadow%d" % (k + 1),
                       data_keys="1 s=1; %d s=1; %d s=0.55 a=0.6; %d s=1 a=1; %d s=1" % (v, v + 5, v + 10, LOOP)))
        parts.append(g(drop(52, c), transform="translate(%d 330)" % x, data_name="drop%d" % (k + 1),
                       data_keys=("1 y=0 sx=1 sy=1; %d y=0 sx=1 sy=1; %d y=-8 sx=0.9 sy=1.12; %d y=-66; "
                                  "%d y=-96 sx=1 sy=1; %d y=-66; %d y=-8 sx=0.92 sy=1.1; %d y=0 sx=1.25 sy=0.78; "
                                  "%d y=0 sx=1 sy=1; %d y=0") % (v, v + 1, v + 3, v + 5, v + 7, v + 9, v + 10,
                                                               v + 12, LOOP)))
    return symbol("loadingAnim", parts, views=LOOP, autoplay=True, loop=True,
                  comment="Looping animation: %d views (1 s), plays by itself. Reference point: centre." % LOOP)


def screen():
    parts = [rect(-540, -1300, 1080, 2600, BACK)]
    r = rng(5)
    for row in range(-13, 14):
        for col in range(-6, 7):
            x = col * 100 + (50 if row % 2 else 0)
            if abs(x) > 515:
                continue
            parts.append(circle(x, row * 96, 8 + 4 * r.next(), mix(SKY[0], "#FFFFFF", 0.7)))
    parts.append(circle(0, 0, 430, "#FFFFFF", opacity="0.6"))
    parts.append(circle(0, 0, 370, "#FFFFFF"))
    parts.append(ellipse(0, 330, 350, 30, mix(SKY[0], "#FFFFFF", 0.6)))
    parts.append(use("loadingAnim", instance="anim"))
    return symbol("loadingScreen", parts,
                  comment="The loading view. Reference point: centre; 1080 wide, 2600 tall.")


def main():
    defs = [animation(), screen()]
    body = [use("loadingScreen", 540, 960, "loadingScreen")]
    with open(OUT, "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=1, title="Pintalo loading screen"))


if __name__ == "__main__":
    main()
