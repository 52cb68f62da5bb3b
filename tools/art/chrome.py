#!/usr/bin/env python3
"""Writes assets/Chrome.svg: the play-view buttons every activity makes by name
(`btnBack`, `btnMusic`, `btnSfx`, `btnReset`) and the reset confirmation `resetCover`.

Run from anywhere: python3 tools/art/chrome.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: E401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Chrome.svg")
OFF = (PEBBLE, "#A39B8E")


def back_icon():
    return (stroke_path("M30 0 L-26 0", WHITE, 16) +
            stroke_path("M-2 -26 L-28 0 L-2 26", WHITE, 16))


def music_icon():
    return "".join([
        path("M-14 -30 L30 -40 L30 -24 L-14 -14 Z", WHITE),
        rect(-14, -30, 8, 52, WHITE),
        rect(22, -40, 8, 52, WHITE),
        ellipse(-20, 22, 13, 10, WHITE),
        ellipse(16, 12, 13, 10, WHITE),
    ])


def speaker_icon():
    body = path(rounded_poly_path([(-34, -12), (-18, -12), (2, -30), (2, 30), (-18, 12), (-34, 12)], 4),
                WHITE)
    waves = (path(arc_d(4, 0, 16, -45, 45), stroke=WHITE, stroke_width="8", stroke_linecap="round") +
             path(arc_d(4, 0, 30, -48, 48), stroke=WHITE, stroke_width="8", stroke_linecap="round"))
    return g(body + waves, transform="translate(2 0)")


def reset_icon():
    r, a0, a1 = 25, -40, 250
    th = math.radians(a1)
    px, py = r * math.cos(th), r * math.sin(th)
    dx, dy = -math.sin(th), math.cos(th)        # direction of travel at the arc's end
    nx, ny = math.cos(th), math.sin(th)         # outward
    tip = (px + dx * 18, py + dy * 18)
    b1 = (px + nx * 15 - dx * 4, py + ny * 15 - dy * 4)
    b2 = (px - nx * 15 - dx * 4, py - ny * 15 - dy * 4)
    return (path(arc_d(0, 0, r, a0, a1 - 8), stroke=WHITE, stroke_width="12", stroke_linecap="round") +
            poly([tip, b1, b2], WHITE, stroke=WHITE, stroke_width=5))


def tick(scale=1.0):
    return stroke_path("M-28 2 L-8 22 L30 -20", WHITE, 18 * scale)


def cross(scale=1.0):
    return (stroke_path("M-22 -22 L22 22", WHITE, 18 * scale) + stroke_path("M22 -22 L-22 22", WHITE, 18 * scale))


def toggle(name, colours, icon, comment):
    on = g(round_button(colours, icon), data_views="1")
    off = g(round_button(OFF, icon + off_slash()), data_views="2")
    # the two views are named groups so each exists only in its own view
    on = on.replace("<g ", '<g data-name="on" ', 1)
    off = off.replace("<g ", '<g data-name="off" ', 1)
    return symbol(name, [on, off], views=2, comment=comment)


def next_icon():
    return stroke_path("M-30 0 L26 0", WHITE, 16) + stroke_path("M2 -26 L28 0 L2 26", WHITE, 16)


def replay_icon():
    """Replay: the same round arrow as reset."""
    return reset_icon()


def big_button(name, colours, icon, x, y, r=84, lip=12, icon_scale=None):
    """A big round button centred on (x, y), as the child `name`: its lip `lip` units below,
    a white ring, the face of radius `r`, a soft shine and the icon, scaled by `icon_scale`
    (by default growing with the button: r / 54). The overlays' back, replay and next
    buttons, the tutorials' page buttons and the reset cover's answers are all this one."""
    face, dark = colours
    scale = r / 54.0 if icon_scale is None else icon_scale
    body = "".join([
        circle(0, lip, r + 8, dark),
        circle(0, 0, r + 8, WHITE),
        circle(0, 0, r, face),
        path(arc_d(0, 0, r * 0.74, 200, 255), stroke=WHITE, stroke_width=f(r * 0.12),
             stroke_linecap="round", stroke_opacity="0.5"),
        g(icon, transform="scale(%s)" % f(scale)),
    ])
    return g(body, transform="translate(%s %s)" % (f(x), f(y)), data_name=name)


def reset_cover():
    parts = [rect(0, 0, 1080, 1920, INK, opacity="0.62")]
    cx, cy = 540, 900
    w, h = 780, 860
    x0, y0 = cx - w / 2, cy - h / 2
    parts.append(rect(x0, y0 + 18, w, h, SHADOW, rx=70))
    parts.append(rect(x0, y0, w, h, WHITE, rx=70))
    parts.append(rect(x0 + 24, y0 + 24, w - 48, 470, mix(SUN[0], "#FFFFFF", 0.7), rx=52))
    # the picture: a finished drawing on a sheet, with the round arrow that starts it over
    sx, sy = cx - 40, y0 + 250
    parts.append(g([
        rect(-150, -160, 300, 330, SHADOW, rx=26),
        rect(-150, -172, 300, 330, WHITE, rx=26),
        path(splat(-40, -60, 56, 4), mix(SKY[0], "#FFFFFF", 0.2)),
        path(splat(50, 10, 46, 9), mix(BERRY[0], "#FFFFFF", 0.2)),
        path(splat(-30, 70, 40, 12), mix(SUN[0], "#FFFFFF", 0.1)),
        stroke_path("M-100 40 C-60 -10 -10 100 40 40 S110 -20 110 -60", LEAF[0], 16),
    ], transform="translate(%d %d) rotate(-6)" % (sx, sy)))
    # the round arrow badge
    bx, by = cx + 170, y0 + 330
    parts.append(g(round_button(ORANGE, g(reset_icon(), transform="scale(1.3)"), r=70),
                   transform="translate(%d %d) scale(1.25)" % (bx, by)))
    # question bubble
    qx, qy = cx - 240, y0 + 110
    parts.append(circle(qx, qy + 6, 52, GRAPE[1]))
    parts.append(circle(qx, qy, 52, GRAPE[0]))
    parts.append(text(qx, qy + 24, "?", 72, WHITE))
    # sparkles
    parts.append(g(path("M0 -22 Q6 -6 22 0 Q6 6 0 22 Q-6 6 -22 0 Q-6 -6 0 -22 Z", SUN[1]),
                   transform="translate(%d %d)" % (cx + 290, y0 + 80)))
    # the two answers
    parts.append(big_button("no", BERRY, cross(), cx - 180, y0 + h - 175, icon_scale=1.6))
    parts.append(big_button("yes", LEAF, tick(), cx + 180, y0 + h - 175, icon_scale=1.6))
    return symbol("resetCover", parts,
                  comment="Reset confirmation: 1080 x 1920, reference point top-left. "
                          "Children `yes` and `no` are the two answer buttons.")


def main():
    defs = [
        symbol("btnBack", round_button(SKY, back_icon()), comment="Back. Reference point: centre."),
        toggle("btnMusic", GRAPE, music_icon(), "Music: view 1 on, view 2 off. Reference point: centre."),
        toggle("btnSfx", MINT, speaker_icon(), "Sound effects: view 1 on, view 2 off. Reference point: centre."),
        symbol("btnReset", round_button(ORANGE, reset_icon()), comment="Reset. Reference point: centre."),
        reset_cover(),
    ]
    body = [
        "<!-- Preview for artists only: the code makes these symbols by name. -->",
        rect(0, 0, 1080, 1920, CREAM),
        use("btnBack", 90, 90),
        use("btnSfx", 840, 90),
        use("btnMusic", 980, 90),
        use("btnReset", 980, 240),
        use("resetCover", transform="translate(216 620) scale(0.6)"),
    ]
    with open(OUT, "w") as fh:
        fh.write(document(1080, 1920, body, defs, fps=24, views=1, title="Pintalo chrome buttons"))


if __name__ == "__main__":
    main()


# ---------------------------------------------------------------- victory overlay

def sparkle(cx, cy, r, colour):
    """A four-pointed sparkle of radius r."""
    k = r * 0.28
    return path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r), f(cx + k), f(cy - k), f(cx + r), f(cy), f(cx + k), f(cy + k), f(cx), f(cy + r),
        f(cx - k), f(cy + k), f(cx - r), f(cy), f(cx - k), f(cy - k), f(cx), f(cy - r)), colour)


def lip_star(cx, cy, r, lip=8, colours=SUN):
    """A rounded five-pointed star over its lip, `lip` units below."""
    pts = star(cx, cy, r, r * 0.5)
    return (path(rounded_poly_path([(x, y + lip) for x, y in pts], r * 0.12), colours[1]) +
            path(rounded_poly_path(pts, r * 0.12), colours[0]))


def victory_ribbon(ry, colours):
    """The completion overlay's ribbon across the top at height ry, with its folded tails and
    three stars, in the ribbon's (face, dark) colours."""
    ribbon = "M150 %d L930 %d L900 %d L930 %d L150 %d L180 %d Z" % (ry, ry, ry + 80, ry + 160, ry + 160, ry + 80)
    parts = [path("M120 %d L250 %d L250 %d L120 %d L160 %d Z" % (ry + 40, ry + 40, ry + 200, ry + 200, ry + 120),
                  colours[1]),
             path("M960 %d L830 %d L830 %d L960 %d L920 %d Z" % (ry + 40, ry + 40, ry + 200, ry + 200, ry + 120),
                  colours[1]),
             path(ribbon.replace("M150 %d" % ry, "M150 %d" % (ry + 12)), colours[1]),
             path(ribbon, colours[0])]
    for i, x in enumerate([400, 540, 680]):
        r = 62 if i == 1 else 48
        parts.append(lip_star(x, ry + 78 - (14 if i == 1 else 0), r, 7))
    return parts


def button_tray(ty, h, button, back="backBtn"):
    """The completion overlay's tray at the bottom, 900 wide and h tall from ty, over its
    shadow, with `back`, `replayBtn` and `nextBtn` across it; `button` sizes the buttons."""
    cy = ty + h // 2 - 5
    return [rect(90, ty + 16, 900, h, SHADOW, rx=80), rect(90, ty, 900, h, WHITE, rx=80),
            big_button(back, SKY, back_icon(), 260, cy, **button),
            big_button("replayBtn", ORANGE, replay_icon(), 540, cy, **button),
            big_button("nextBtn", LEAF, next_icon(), 820, cy, **button)]


def completion_overlay(parts, comment, name="completeOverlay"):
    """The completion overlay: `parts` laid out on a 1080 x 1920 screen over an invisible
    sheet that gives the overlay the screen's size, the reference point at its centre."""
    return symbol(name, [g([rect(0, 0, 1080, 1920, WHITE, opacity="0")] + parts, transform="translate(-540 -960)")],
                  comment=comment)
