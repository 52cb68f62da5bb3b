"""The five Polygon Art pictures, as flat shapes in painting order (later shapes on top).

Each picture lives in a 1000 x 1000 box centred on the origin (x and y from -500 to 500,
y down). A shape is a closed outline (a list of points, or an ellipse) with one colour, or
with two colours (a light and a dark face) when it is shaded: generate.py scatters points
over the shapes, triangulates them, gives each triangle the colour of the topmost shape
under its middle (the light or dark face by the side it faces), and joins neighbouring
triangles of one colour into the numbered regions. `density` is the spacing of the points
scattered inside the shapes: smaller gives more regions.

Colours are named from docs/art.md (face and lip of the main colours, the neutrals, and
pastels `PALE_<NAME>`); the palette of a picture is its colours in the order listed.
"""

import math


def ellipse(cx, cy, rx, ry, n=14, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n), cy + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def mirror(points):
    """The shape reflected across the picture's vertical middle, in reverse order."""
    return [(-x, y) for x, y in reversed(points)]


def shape(colours, outline, shaded=False):
    return {"colours": colours if isinstance(colours, (list, tuple)) else [colours],
            "outline": outline, "shaded": shaded}


# ---------------------------------------------------------------- the owl on a branch

OWL_WING = [(-300, -20), (-375, 120), (-345, 250), (-255, 310), (-205, 170), (-225, 30)]
OWL_TUFT = [(-280, -215), (-250, -405), (-95, -285)]
OWL_FOOT = [(-135, 300), (-50, 300), (-40, 345), (-145, 345)]

OWL = {
    "name": "Owl",
    "density": 150,
    "colours": ["GRAPE", "GRAPE_LIP", "PALE_GRAPE", "SUN", "INK", "ORANGE", "LEAF", "ORANGE_LIP", "LEAF_LIP"],
    "shapes": [
        shape(["ORANGE_LIP"], [(-470, 330), (470, 300), (480, 385), (-460, 410)]),
        shape(["LEAF", "LEAF_LIP"], [(280, 330), (390, 220), (480, 230), (430, 330)], shaded=True),
        shape(["LEAF", "LEAF_LIP"], [(-300, 350), (-420, 250), (-480, 280), (-410, 370)], shaded=True),
        shape(["GRAPE", "GRAPE_LIP"], OWL_TUFT, shaded=True),
        shape(["GRAPE", "GRAPE_LIP"], mirror(OWL_TUFT), shaded=True),
        shape(["GRAPE", "GRAPE_LIP"], ellipse(0, 20, 310, 330, 16), shaded=True),
        shape(["PALE_GRAPE"], ellipse(0, 135, 185, 190, 12)),
        shape(["GRAPE_LIP"], OWL_WING),
        shape(["GRAPE_LIP"], mirror(OWL_WING)),
        shape(["SUN"], ellipse(-125, -115, 120, 115, 10)),
        shape(["SUN"], ellipse(125, -115, 120, 115, 10)),
        shape(["INK"], ellipse(-115, -105, 55, 55, 7)),
        shape(["INK"], ellipse(115, -105, 55, 55, 7)),
        shape(["ORANGE"], [(-55, -40), (55, -40), (0, 55)]),
        shape(["ORANGE"], OWL_FOOT),
        shape(["ORANGE"], mirror(OWL_FOOT)),
    ],
}

# ---------------------------------------------------------------- the fox's face

FOX_HEAD = [(0, -215), (-150, -225), (-330, -440), (-370, -130), (-455, 70), (-230, 250), (0, 350),
            (230, 250), (455, 70), (370, -130), (330, -440), (150, -225)]
FOX_INNER_EAR = [(-300, -365), (-195, -225), (-320, -150)]
FOX_CHEEK = [(-455, 70), (-250, 30), (-110, 120), (0, 160), (0, 350), (-230, 250)]
FOX_EYE = [(-235, -30), (-160, -80), (-85, -35), (-160, 5)]

FOX = {
    "name": "Fox",
    "density": 140,
    "colours": ["ORANGE", "ORANGE_LIP", "SUN", "WHITE", "MIST", "BERRY", "INK"],
    "shapes": [
        shape(["ORANGE", "ORANGE_LIP"], FOX_HEAD, shaded=True),
        shape(["BERRY"], FOX_INNER_EAR),
        shape(["BERRY"], mirror(FOX_INNER_EAR)),
        shape(["SUN"], [(0, -215), (-85, -60), (0, 40), (85, -60)]),
        shape(["WHITE", "MIST"], FOX_CHEEK, shaded=True),
        shape(["WHITE", "MIST"], mirror(FOX_CHEEK), shaded=True),
        shape(["INK"], FOX_EYE),
        shape(["INK"], mirror(FOX_EYE)),
        shape(["INK"], [(-60, 255), (60, 255), (0, 335)]),
    ],
}

# ---------------------------------------------------------------- the whale in the waves

WHALE = {
    "name": "Whale",
    "density": 150,
    "colours": ["SKY", "SKY_LIP", "PALE_SKY", "WHITE", "INK", "BERRY", "MINT", "MINT_LIP"],
    "shapes": [
        # the sea
        shape(["MINT", "MINT_LIP"], [(-480, 270), (-330, 225), (-160, 265), (0, 225), (170, 270), (330, 225),
                                      (480, 265), (480, 420), (-480, 420)], shaded=True),
        # the spout
        shape(["WHITE"], [(-265, -215), (-330, -330), (-400, -360), (-330, -395), (-255, -330),
                          (-215, -420), (-175, -330), (-100, -385), (-40, -350), (-120, -320), (-190, -215)]),
        # tail flukes and body
        shape(["SKY", "SKY_LIP"], [(300, -10), (390, -170), (480, -215), (455, -90), (380, 40)], shaded=True),
        shape(["SKY", "SKY_LIP"], [(-450, 60), (-420, -90), (-290, -200), (-90, -235), (110, -195), (260, -110),
                                    (330, -20), (385, 30), (330, 140), (160, 225), (-90, 250), (-330, 200)],
              shaded=True),
        # the pale belly stripes
        shape(["PALE_SKY"], [(-440, 95), (-300, 130), (-100, 150), (120, 130), (300, 95), (330, 140), (160, 225),
                             (-90, 250), (-330, 200)]),
        shape(["SKY_LIP"], [(-110, 150), (-25, 150), (40, 300), (-60, 275)]),
        shape(["INK"], ellipse(-270, -45, 52, 52, 6)),
        shape(["BERRY"], ellipse(-190, 50, 70, 42, 6)),
    ],
}

# ---------------------------------------------------------------- the butterfly

WING_UP = [(-30, -60), (-150, -330), (-330, -420), (-470, -330), (-450, -110), (-280, 20), (-60, 0)]
WING_DOWN = [(-40, 30), (-260, 60), (-400, 200), (-350, 370), (-180, 400), (-60, 260)]
WING_UP_IN = [(-60, -40), (-160, -260), (-300, -320), (-380, -250), (-360, -120), (-240, -20), (-80, -10)]
WING_DOWN_IN = [(-60, 50), (-230, 90), (-320, 200), (-290, 310), (-170, 330), (-80, 230)]

BUTTERFLY = {
    "name": "Butterfly",
    "density": 150,
    "colours": ["BERRY", "BERRY_LIP", "ORANGE", "SUN", "GRAPE", "GRAPE_LIP", "INK", "WHITE"],
    "shapes": [
        shape(["GRAPE", "GRAPE_LIP"], WING_UP, shaded=True),
        shape(["GRAPE", "GRAPE_LIP"], mirror(WING_UP), shaded=True),
        shape(["GRAPE", "GRAPE_LIP"], WING_DOWN, shaded=True),
        shape(["GRAPE", "GRAPE_LIP"], mirror(WING_DOWN), shaded=True),
        shape(["BERRY", "BERRY_LIP"], WING_UP_IN, shaded=True),
        shape(["BERRY", "BERRY_LIP"], mirror(WING_UP_IN), shaded=True),
        shape(["ORANGE"], WING_DOWN_IN),
        shape(["ORANGE"], mirror(WING_DOWN_IN)),
        shape(["SUN"], ellipse(-250, -190, 80, 70, 8)),
        shape(["SUN"], ellipse(250, -190, 80, 70, 8)),
        shape(["WHITE"], ellipse(-215, 210, 55, 50, 7)),
        shape(["WHITE"], ellipse(215, 210, 55, 50, 7)),
        shape(["INK"], [(0, -230), (45, -170), (55, 60), (35, 300), (0, 340), (-35, 300), (-55, 60), (-45, -170)]),
        shape(["INK"], ellipse(0, -275, 60, 55, 8)),
    ],
}

# ---------------------------------------------------------------- the parrot on its perch

PARROT = {
    "name": "Parrot",
    "density": 145,
    "colours": ["BERRY", "BERRY_LIP", "SUN", "SUN_LIP", "SKY", "LEAF", "LEAF_LIP", "WHITE", "INK", "ORANGE_LIP"],
    "shapes": [
        # the perch and its leaves
        shape(["ORANGE_LIP"], [(-480, 300), (480, 250), (480, 320), (-480, 370)]),
        shape(["LEAF", "LEAF_LIP"], [(-330, 345), (-470, 420), (-380, 480), (-250, 420)], shaded=True),
        shape(["LEAF", "LEAF_LIP"], [(300, 285), (420, 160), (480, 220), (410, 300)], shaded=True),
        # the long tail
        shape(["SKY"], [(40, 230), (170, 180), (250, 470), (140, 495)]),
        shape(["LEAF"], [(140, 230), (230, 200), (330, 430), (250, 470)]),
        # the body and head
        shape(["BERRY", "BERRY_LIP"], [(-70, -430), (90, -410), (185, -300), (215, -140), (225, 60), (170, 210),
                                        (60, 290), (-50, 255), (-125, 120), (-160, -60), (-200, -200),
                                        (-210, -330), (-150, -410)], shaded=True),
        # the wing: a stripe of sun, sky, then green feathers
        shape(["SUN"], [(10, -200), (195, -160), (205, -90), (0, -110)]),
        shape(["SKY"], [(0, -110), (205, -90), (225, 60), (190, 170), (40, 110)]),
        shape(["LEAF", "LEAF_LIP"], [(40, 110), (190, 170), (170, 260), (90, 330), (30, 220)], shaded=True),
        # the face
        shape(["WHITE"], ellipse(-115, -300, 80, 72, 8)),
        shape(["INK"], ellipse(-112, -300, 42, 42, 5)),
        shape(["SUN", "SUN_LIP"], [(-200, -345), (-330, -320), (-355, -215), (-290, -235), (-195, -230)],
              shaded=True),
        shape(["INK"], [(-195, -230), (-280, -228), (-265, -175), (-185, -190)]),
        # the feet on the perch
        shape(["INK"], [(-40, 255), (20, 250), (30, 300), (-50, 305)]),
    ],
}

PICTURES = [OWL, FOX, WHALE, BUTTERFLY, PARROT]
