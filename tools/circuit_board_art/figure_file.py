#!/usr/bin/env python3
"""Writes assets/CircuitBoardArt.xml, the figure file of Circuit Board Art, from figures.py.

generate.py writes it first: the package's chooser thumbnails are drawn from it.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from figures import FIGURES  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "assets", "CircuitBoardArt.xml")


def num(v):
    return str(int(v)) if float(v).is_integer() else ("%.2f" % v).rstrip("0").rstrip(".")


def main():
    lines = ["<CircuitArt>",
             "  <!-- Circuit Board Art: one dots element per model, in chooser order (level1 ...).",
             "       The figure is always centred on the board; x and y are kept for the shared layout. -->"]
    for name, parts in FIGURES:
        for part in parts:
            for a, b in zip(part, part[1:]):
                if a == b:
                    sys.exit("%s: two equal dots in a row at %s" % (name, a))
        lines.append('  <dots name="%s" x="0" y="0">' % name)
        for i, part in enumerate(parts, 1):
            lines.append("    <part%d>" % i)
            for (x, y) in part:
                lines.append('      <dot xPos="%s" yPos="%s"/>' % (num(x), num(y)))
            lines.append("    </part%d>" % i)
        lines.append("  </dots>")
    lines.append("</CircuitArt>")
    with open(OUT, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    segments = [sum(len(p) - 1 for p in parts) for _, parts in FIGURES]
    print("wrote %s (%s segments)" % (os.path.normpath(OUT), ", ".join(map(str, segments))))


if __name__ == "__main__":
    main()
