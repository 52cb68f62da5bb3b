#!/usr/bin/env python3
"""Preview one view of a package, its root or one symbol, as a PNG (through rsvg-convert).

Browsers ignore our data- attributes, so this script applies them first: children that do
not exist in the chosen view are dropped and data-keys are baked into transforms. Nested
symbols are shown at their view 1 (or at --nested-view). The app's own reader stays the
judge; this is only the artist's quick look.

usage: preview.py PACKAGE.svg OUT.png [--symbol NAME] [--view N] [--nested-view N]
                  [--size WxH] [--box X,Y,W,H] [--bg COLOUR]
"""
import argparse
import copy
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
XL = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XL)


def in_views(spec, view):
    if spec is None:
        return True
    for part in spec.split(","):
        part = part.strip()
        if "-" in part:
            a, b = part.split("-")
            a = int(a) if a else 1
            b = int(b) if b else 10 ** 9
            if a <= view <= b:
                return True
        elif int(part) == view:
            return True
    return False


def key_values(spec, view):
    keys = []
    state = {"x": 0.0, "y": 0.0, "sx": 1.0, "sy": 1.0, "r": 0.0, "a": 1.0}
    for k in spec.split(";"):
        k = k.strip()
        if not k:
            continue
        toks = k.split()
        v = int(toks[0])
        for t in toks[1:]:
            n, val = t.split("=")
            if n == "s":
                state["sx"] = state["sy"] = float(val)
            else:
                state[n] = float(val)
        keys.append((v, dict(state)))
    if view <= keys[0][0]:
        return keys[0][1]
    for (v0, s0), (v1, s1) in zip(keys, keys[1:]):
        if v0 <= view <= v1:
            t = (view - v0) / float(v1 - v0)
            return {n: s0[n] + (s1[n] - s0[n]) * t for n in s0}
    return keys[-1][1]


def process(elem, view):
    """Applies views and keys to the children of one clip (root or symbol)."""
    for child in list(elem):
        if not in_views(child.get("data-views") if child.tag != "{%s}symbol" % SVG else None, view):
            elem.remove(child)
            continue
        keys = child.get("data-keys")
        if keys:
            s = key_values(keys, view)
            own = child.get("transform", "")
            child.set("transform", "%s translate(%g %g) rotate(%g) scale(%g %g)" % (
                own, s["x"], s["y"], s["r"], s["sx"], s["sy"]))
            op = float(child.get("opacity", "1")) * s["a"]
            child.set("opacity", "%g" % max(0.0, min(1.0, op)))
        if child.get("data-hidden") == "true":
            child.set("visibility", "hidden")
        if child.tag == "{%s}g" % SVG and child.get("data-name") is not None:
            process(child, view)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("package")
    ap.add_argument("out")
    ap.add_argument("--symbol")
    ap.add_argument("--view", type=int, default=1)
    ap.add_argument("--nested-view", type=int, default=1)
    ap.add_argument("--size", default=None)
    ap.add_argument("--box", default=None, help="viewBox for a symbol, X,Y,W,H")
    ap.add_argument("--bg", default="#ffffff")
    a = ap.parse_args()

    tree = ET.parse(a.package)
    root = tree.getroot()
    defs = root.find("{%s}defs" % SVG)
    target = None
    for sym in defs.findall("{%s}symbol" % SVG):
        v = a.view if sym.get("id") == a.symbol else a.nested_view
        process(sym, v)
        if sym.get("id") == a.symbol:
            target = sym
    if a.symbol:
        if target is None:
            sys.exit("no symbol " + a.symbol)
        for child in list(root):
            if child is not defs:
                root.remove(child)
        box = a.box or "-600,-600,1200,1200"
        x, y, w, h = [float(t) for t in box.split(",")]
        root.set("viewBox", "%g %g %g %g" % (x, y, w, h))
        root.set("width", "%g" % w)
        root.set("height", "%g" % h)
        u = ET.SubElement(root, "{%s}use" % SVG)
        u.set("href", "#" + a.symbol)
    else:
        process(root, a.view)
    bg = ET.Element("{%s}rect" % SVG, {"x": "-100000", "y": "-100000", "width": "200000",
                                        "height": "200000", "fill": a.bg})
    root.insert(list(root).index(defs) + 1, bg)
    data = ET.tostring(root)
    cmd = ["rsvg-convert", "-o", a.out]
    if a.size:
        w, h = a.size.split("x")
        cmd += ["-w", w, "-h", h]
    subprocess.run(cmd, input=data, check=True)


if __name__ == "__main__":
    main()
