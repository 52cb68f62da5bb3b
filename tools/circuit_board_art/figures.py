"""The five circuit pictures of Circuit Board Art, in board units.

The board's reference point is its centre, y grows downward, and the drawn board is
400 x 480 units, so every dot stays within x -170..170 and y -210..210. Each part is a
polyline traced in one stroke, from its first dot to its last; tracks run like the
traces of a real board, straight or at 45 degrees. Segments are kept 30 units or longer
so that a finger can follow them on a phone.
"""


def closed(points):
    """A loop: the polyline comes back to its first dot."""
    return list(points) + [points[0]]


def mirror(points):
    return [(-x, y) for (x, y) in points]


def robot():
    # the arm leaves the body well below its corner, so the two pads there stand apart
    arm = [(-90, 20), (-140, 70), (-140, 130)]
    leg = [(-45, 120), (-45, 190), (-90, 190)]
    return [
        closed([(-75, -170), (75, -170), (75, -60), (-75, -60)]),   # head
        [(0, -170), (0, -200), (30, -200)],                          # antenna
        [(-50, -125), (-15, -125)],                                  # eyes
        [(15, -125), (50, -125)],
        [(-35, -90), (35, -90)],                                     # mouth
        [(0, -60), (0, -30)],                                        # neck
        closed([(-90, -30), (90, -30), (90, 120), (-90, 120)]),      # body
        closed([(-40, 10), (40, 10), (40, 70), (-40, 70)]),          # chest panel
        arm, mirror(arm),
        leg, mirror(leg),
    ]


def rocket():
    fin = [(-50, 20), (-105, 85), (-105, 140), (-50, 95)]
    return [
        [(0, -205), (50, -140), (50, 95), (-50, 95), (-50, -140), (0, -205)],   # body
        closed([(0, -110), (35, -75), (0, -40), (-35, -75)]),                   # window
        fin, mirror(fin),
        [(-30, 95), (-20, 160), (0, 125), (20, 160), (30, 95)],                 # flame
        [(-150, -170), (-120, -140)],                                           # sparks
        [(150, -110), (120, -80)],
        [(-150, 40), (-150, -10)],
        [(150, 60), (150, 110)],
    ]


def chip():
    pin_top = [(-35, -80), (-35, -130), (-70, -165)]
    pin_left = [(-80, -35), (-130, -35), (-165, -70)]

    def flip_y(points):
        return [(x, -y) for (x, y) in points]

    return [
        closed([(-80, -80), (80, -80), (80, 80), (-80, 80)]),                   # package
        closed([(-40, -40), (40, -40), (40, 40), (-40, 40)]),                   # die
        pin_top, mirror(pin_top), flip_y(pin_top), flip_y(mirror(pin_top)),
        pin_left, mirror(pin_left), flip_y(pin_left), flip_y(mirror(pin_left)),
    ]


def bulb():
    glass = [(-25, 60), (-25, 15), (-75, -35), (-75, -105), (-35, -150), (35, -150),
             (75, -105), (75, -35), (25, 15), (25, 60)]
    return [
        glass,
        closed([(-40, 75), (40, 75), (40, 130), (-40, 130)]),                   # screw base
        [(-25, 150), (0, 180), (25, 150)],                                      # contact
        [(-20, 40), (-20, -45), (0, -80), (20, -45), (20, 40)],                 # filament
        [(-165, -75), (-115, -75)],                                             # rays
        [(165, -75), (115, -75)],
        [(-135, -175), (-100, -140)],
        [(135, -175), (100, -140)],
        [(0, -210), (0, -175)],
    ]


def car():
    def wheel(cx, cy, r=34):
        pts = [(cx + r, cy), (cx + r / 2, cy + r * 0.866), (cx - r / 2, cy + r * 0.866),
               (cx - r, cy), (cx - r / 2, cy - r * 0.866), (cx + r / 2, cy - r * 0.866)]
        return closed([(round(x), round(y)) for (x, y) in pts])

    return [
        closed([(-165, 50), (-165, -5), (-105, -20), (-60, -85), (60, -85), (105, -20),
                (165, -5), (165, 50)]),                                          # body
        closed([(-50, -70), (-8, -70), (-8, -30), (-85, -30)]),                 # windows
        closed([(8, -70), (50, -70), (85, -30), (8, -30)]),
        wheel(-95, 65), wheel(95, 65),
        [(-165, 10), (-130, 10)],                                               # lamps
        [(165, 10), (130, 10)],
    ]


# Model order of the figure file: the k-th model is chooser button level<k>.
FIGURES = [
    ("Robot", robot()),
    ("Rocket", rocket()),
    ("Chip", chip()),
    ("Bulb", bulb()),
    ("Car", car()),
]
