"""The block models of the building activity, from a few blocks on the ground to rich
scenes of ten layers. Small ones are written as pictures of their levels; bigger ones by
rules (walls, roofs, balls). all_models() returns them smallest first.
"""

from shapes import Model

GRASS, BRICK, WOOD, WATER, ROOF = "grass", "brick", "wood", "water", "roof"
GLASS, STONE, LEAF, SAND, SNOW = "glass", "stone", "leaf", "sand", "snow"
TYPES = [GRASS, BRICK, WOOD, WATER, ROOF, GLASS, STONE, LEAF, SAND, SNOW]

KEY = {"g": GRASS, "b": BRICK, "w": WOOD, "a": WATER, "r": ROOF, "l": GLASS, "s": STONE,
       "f": LEAF, "d": SAND, "n": SNOW}


def level_model(name, levels):
    """levels: one list of rows per height, lowest first; letters as in KEY, '.' empty."""
    m = Model(name)
    for c, rows in enumerate(levels):
        m.rows(c, rows, KEY)
    return m


# ------------------------------------------------------------------ small ones

def small_models():
    return [
        level_model("Grass Patch", [["ggg"]]),
        level_model("Sand Square", [["dd", "dd"]]),
        level_model("Brick Row", [["bbbb"]]),
        level_model("Stepping Stones", [["s..", ".s.", "..s", "..s"]]),
        level_model("Little Pond", [["daad", ".d.."]]),
        level_model("Snow Path", [["nnn", "..n", "..n"]]),
        level_model("Wood Deck", [["www", "www"]]),
        level_model("Garden Bed", [["gfg", "fgf"]]),
        level_model("Glass Tiles", [["ll", "ls", ".l"]]),
        level_model("Tiny Beach", [["ddd", "aaa"]]),
        level_model("Stairs", [["sss", "sss"], ["ss.", "ss."], ["s..", "s.."]]),
        level_model("Little Wall", [["bbbbb"], ["bbbbb"]]),
        level_model("Mushroom", [[".", "n"], ["n"], ["bbb", "bbb", "bbb"]]),
        level_model("Tiny Tree", [["g"], ["w"], ["w"], [".f.", "fff", ".f."], [".f."]]),
        level_model("Bench", [["w.w"], ["www"], ["www"]]),
        level_model("Cactus", [["ddd", "ddd", "ddd"], ["...", ".f."], [".f.", "fff"], ["...", ".f."]]),
        level_model("Flower", [["ggg", "ggg"], [".f."], [".f."], ["rrr", "rdr", "rrr"]]),
        level_model("Ice Cube", [["nn", "nn"], ["ll", "ll"]]),
        level_model("Sand Bucket", [["ddd", "d.d", "ddd"], ["rrr", "r.r", "rrr"]]),
        level_model("Stone Table", [["s.s", "...", "s.s"], ["sss", "sss", "sss"]]),
        level_model("Hay Cart", [["w.w", "...", "w.w"], ["www", "www"], ["ddd", "ddd"]]),
        level_model("Bird Bath", [[".s.", "sss", ".s."], [".s."], ["sss", "sas", "sss"]]),
    ]


# ------------------------------------------------------------------ letters and numbers

FONT = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Z": ["###", "..#", ".#.", "#..", "###"],
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "##.", "..#", "##."],
    "6": [".##", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "##."],
}

LETTER_TYPES = [BRICK, WATER, SAND, LEAF, ROOF, GLASS, STONE, WOOD, SNOW, GRASS]


def glyph_model(ch, n):
    """A letter or number standing on a grass strip, two blocks deep so it stands firm."""
    kind = "Letter" if ch.isalpha() else "Number"
    m = Model("%s %s" % (kind, ch))
    rows = FONT[ch]
    t = LETTER_TYPES[n % len(LETTER_TYPES)]
    w = len(rows[0])
    m.box(-1, -1, 0, w, 1, 0, GRASS if t != GRASS else SAND)
    for depth in (0, 1) if n % 3 == 0 else (0,):
        m.upright(rows, {"#": t}, a0=0, b=depth, c0=1)
    return m


def glyph_models():
    out = []
    for n, ch in enumerate("ABCEHKLMOSTXZ0123456789"):
        out.append(glyph_model(ch, n))
    return out


# ------------------------------------------------------------------ trees

def pine(name, height, snowy=False):
    m = Model(name)
    m.box(-1, -1, 0, 1, 1, 0, GRASS if not snowy else SNOW)
    for c in range(1, 3):
        m.put(0, 0, c, WOOD)
    r = height // 2 + 0.5
    for k, c in enumerate(range(3, 3 + height)):
        rad = r * (1 - k / float(height)) + 0.3
        m.disc(0, 0, c, rad, LEAF)
        if snowy and k % 2 == 1:
            for (a, b) in ((int(rad), 0), (0, int(rad)), (-int(rad), 0), (0, -int(rad))):
                if (a, b, c) in m.cells:
                    m.put(a, b, c, SNOW)
    m.put(0, 0, 3 + height, SNOW if snowy else LEAF)
    return m


def round_tree(name, r=1.6, trunk=3, fruit=False):
    m = Model(name)
    m.disc(0, 0, 0, 2.2, GRASS)
    for c in range(1, trunk + 1):
        m.put(0, 0, c, WOOD)
    top = trunk + 1 + int(r)
    m.ball(0, 0, top, r, LEAF)
    if fruit:
        for (a, b, c) in ((-1, -1, top), (-int(r), 0, top + 1), (0, -int(r), top - 1), (1, -1, top + 1)):
            if (a, b, c) in m.cells:
                m.put(a, b, c, BRICK)
    return m


def palm_tree():
    m = Model("Palm Tree")
    m.disc(0, 0, 0, 2.3, SAND)
    for c, (a, b) in enumerate([(0, 0), (0, 0), (1, 0), (1, 0), (1, 1), (1, 1)], start=1):
        m.put(a, b, c, WOOD)
    top = 7
    m.put(1, 1, top, LEAF)
    for d in (1, 2):
        for (da, db) in ((d, 0), (-d, 0), (0, d), (0, -d)):
            m.put(1 + da, 1 + db, top if d == 1 else top - 1, LEAF)
    m.put(2, 0, top - 1, BRICK)
    return m


# ------------------------------------------------------------------ houses

def house(name, w, d, h, wall, roof, windows=GLASS, door=WOOD, garden=None, chimney=False):
    m = Model(name)
    if garden:
        m.box(-1, -1, 0, w, d, 0, garden)
        base = 1
    else:
        base = 0
    m.box(0, 0, base, w - 1, d - 1, base + h - 1, wall, hollow=True)
    # door in the front (-b) wall, windows on both seen walls
    m.put(w // 2, 0, base, door)
    if h > 1:
        m.put(w // 2, 0, base + 1, door if h > 2 else windows)
    for a in range(1, w - 1, 2):
        if a != w // 2:
            m.put(a, 0, base + h - 2 if h > 2 else base + 1, windows)
    for b in range(1, d - 1, 2):
        m.put(0, b, base + h - 2 if h > 2 else base + 1, windows)
    # a roof of shrinking rings
    c = base + h
    a0, b0, a1, b1 = -1, -1, w, d
    while a0 <= a1 and b0 <= b1:
        m.box(a0, b0, c, a1, b1, c, roof, hollow=(a1 - a0 > 1 and b1 - b0 > 1))
        a0, b0, a1, b1, c = a0 + 1, b0 + 1, a1 - 1, b1 - 1, c + 1
    if chimney:
        m.box(w - 1, d - 1, base + h, w - 1, d - 1, base + h + 2, BRICK)
    return m


def igloo():
    m = Model("Igloo")
    m.disc(0, 0, 0, 3.3, SNOW)
    for c in range(0, 4):
        rad = 3.3 * (1 - (c / 4.0) ** 2) ** 0.5
        m.disc(0, 0, c, rad, SNOW)
        if c < 3:
            m.disc(0, 0, c, max(0, rad - 1.2), SNOW)
    for c in (0, 1):
        for b in range(-5, -1):
            m.put(0, b, c, GLASS if c == 1 and b == -3 else SNOW)
    m.remove(0, -3, 1)
    m.put(0, -4, 1, SNOW)
    return m


def barn():
    m = house("Red Barn", 5, 6, 3, BRICK, ROOF, windows=SNOW, door=WOOD, garden=GRASS)
    m.box(6, 0, 1, 6, 0, 3, WOOD)
    m.box(6, 0, 4, 6, 0, 4, ROOF)
    return m


def log_cabin():
    m = house("Log Cabin", 4, 4, 3, WOOD, STONE, windows=GLASS, door=BRICK, garden=GRASS, chimney=True)
    return m


def treehouse():
    m = round_tree("Tree House", r=2.2, trunk=4)
    m.box(-1, -1, 5, 1, 1, 5, WOOD)
    m.box(-1, -1, 6, 1, 1, 7, WOOD, hollow=True)
    m.put(0, -1, 6, GLASS)
    m.box(-1, -1, 8, 1, 1, 8, ROOF)
    m.put(0, 0, 9, ROOF)
    return m


# ------------------------------------------------------------------ animals

def duck():
    m = Model("Duck")
    m.box(-2, -2, 0, 4, 3, 0, WATER)
    m.box(0, 0, 1, 3, 1, 2, SAND)
    m.put(4, 0, 2, SAND).put(4, 1, 2, SAND)
    m.box(-1, 0, 2, -1, 1, 2, SAND)
    m.box(0, 0, 3, 0, 1, 4, SAND)
    m.box(-1, 0, 4, 0, 1, 5, SAND)
    m.put(-2, 0, 4, ROOF).put(-2, 1, 4, ROOF)
    m.put(-1, 0, 5, STONE)
    return m


def cat():
    m = Model("Cat")
    m.box(0, 0, 0, 4, 1, 0, GRASS)
    m.box(0, 0, 1, 0, 1, 1, STONE).box(3, 0, 1, 3, 1, 1, STONE)
    m.box(0, 0, 2, 3, 1, 3, STONE)
    m.box(4, 1, 3, 4, 1, 5, STONE)
    m.box(-2, 0, 3, -1, 1, 5, STONE)
    m.put(-2, 0, 6, STONE).put(-2, 1, 6, STONE)
    m.put(-2, -1, 4, LEAF).put(-2, -1, 5, SNOW)
    m.remove(-2, 0, 4).put(-2, 0, 4, ROOF)
    return m


def dog():
    m = Model("Dog")
    m.box(-3, -1, 0, 5, 2, 0, GRASS)
    for a in (0, 3):
        m.box(a, 0, 1, a, 1, 2, WOOD)
    m.box(0, 0, 3, 4, 1, 4, WOOD)
    m.put(5, 0, 5, WOOD).put(5, 0, 6, WOOD)
    m.box(-2, 0, 4, -1, 1, 6, WOOD)
    m.put(-3, 0, 5, STONE).put(-3, 1, 5, WOOD)
    m.put(-2, 0, 7, BRICK).put(-2, 1, 7, BRICK)
    m.put(-2, -1, 6, SNOW)
    return m


def pig():
    m = Model("Pig")
    m.box(-1, -1, 0, 5, 2, 0, SAND)
    for a in (0, 3):
        for b in (0, 1):
            m.put(a, b, 1, BRICK)
    m.box(0, 0, 2, 3, 1, 3, BRICK)
    m.box(-1, 0, 2, -1, 1, 4, BRICK)
    m.put(-2, 0, 3, ROOF).put(-2, 1, 3, ROOF)
    m.put(-1, 0, 5, BRICK).put(-1, 1, 5, BRICK)
    m.put(4, 0, 3, ROOF)
    return m


def turtle():
    m = Model("Turtle")
    m.box(-2, -2, 0, 5, 4, 0, SAND)
    for (a, b) in ((0, 0), (3, 0), (0, 2), (3, 2)):
        m.put(a, b, 1, GRASS)
    m.box(0, 0, 2, 3, 2, 2, LEAF)
    m.box(1, 0, 3, 2, 2, 3, LEAF)
    m.put(1, 1, 4, GRASS).put(2, 1, 4, GRASS)
    m.put(-1, 1, 2, GRASS).put(-1, 1, 1, GRASS)
    m.put(0, 1, 1, GRASS)
    return m


def rabbit():
    m = Model("Bunny")
    m.box(-1, -1, 0, 3, 2, 0, GRASS)
    m.box(0, 0, 1, 2, 1, 2, SNOW)
    m.box(0, 0, 3, 1, 1, 4, SNOW)
    m.put(0, 0, 5, SNOW).put(0, 0, 6, SNOW).put(0, 1, 5, SNOW).put(0, 1, 6, SNOW)
    m.put(-1, 0, 3, BRICK)
    m.put(3, 0, 1, SNOW)
    m.put(-1, 1, 1, ROOF)
    return m


def fish():
    m = Model("Fish")
    m.box(-2, -1, 0, 6, 1, 0, WATER)
    m.upright(["..rr..r", ".rrrrrr", "rsrrr.r", ".rrrrrr", "..rr..r"], {"r": ROOF, "s": STONE},
              a0=-1, b=0, c0=1)
    return m


def bird():
    m = Model("Blue Bird")
    m.box(-1, -1, 0, 3, 1, 0, WOOD)
    m.box(0, 0, 1, 2, 0, 2, WATER)
    m.put(-1, 0, 2, WATER).put(-1, 0, 3, WATER).put(0, 0, 3, WATER)
    m.put(-2, 0, 3, SAND)
    m.put(3, 0, 2, WATER).put(4, 0, 3, WATER)
    m.put(1, -1, 2, GLASS).put(1, 1, 2, GLASS)
    return m


# ------------------------------------------------------------------ vehicles

def car():
    m = Model("Red Car")
    m.box(-1, -1, 0, 6, 3, 0, STONE)
    for a in (0, 4):
        for b in (0, 2):
            m.put(a, b, 1, STONE)
    m.box(0, 0, 2, 5, 2, 2, BRICK)
    m.box(1, 0, 3, 3, 2, 3, GLASS)
    m.box(1, 0, 4, 3, 2, 4, BRICK)
    m.put(-1, 0, 2, SAND).put(-1, 2, 2, SAND)
    return m


def truck():
    m = Model("Truck")
    m.box(-1, -1, 0, 8, 3, 0, STONE)
    for a in (0, 2, 6):
        for b in (0, 2):
            m.put(a, b, 1, STONE)
    m.box(0, 0, 2, 7, 2, 2, WATER)
    m.box(0, 0, 3, 1, 2, 4, WATER)
    m.box(0, 0, 4, 0, 2, 4, GLASS)
    m.box(3, 0, 3, 7, 2, 4, WOOD, hollow=True)
    m.box(4, 1, 3, 6, 1, 3, SAND)
    m.put(-1, 0, 2, SAND).put(-1, 2, 2, SAND)
    return m


def bus():
    m = Model("School Bus")
    m.box(-1, -1, 0, 9, 3, 0, STONE)
    for a in (1, 7):
        for b in (0, 2):
            m.put(a, b, 1, STONE)
    m.box(0, 0, 2, 8, 2, 4, SAND, hollow=True)
    for a in range(1, 8, 2):
        m.put(a, 0, 3, GLASS)
    m.put(0, 1, 3, GLASS)
    m.box(0, 0, 5, 8, 2, 5, SAND)
    return m


def boat():
    m = Model("Sail Boat")
    m.box(-3, -3, 0, 8, 4, 0, WATER)
    m.box(0, 0, 1, 5, 1, 1, WOOD)
    m.box(-1, 0, 2, 6, 1, 2, WOOD)
    m.box(3, 0, 3, 3, 0, 8, WOOD)
    for c in range(3, 8):
        for a in range(4, 4 + (8 - c)):
            m.put(a, 0, c, SNOW)
    m.put(3, 0, 9, BRICK)
    return m


def train():
    m = Model("Train")
    m.box(-2, -1, 0, 12, 2, 0, STONE)
    for a in (0, 3, 6, 9):
        m.put(a, 0, 1, STONE).put(a, 1, 1, STONE)
    m.box(0, 0, 2, 4, 1, 3, BRICK)
    m.box(3, 0, 4, 4, 1, 5, BRICK)
    m.put(3, 0, 4, GLASS)
    m.put(0, 0, 4, STONE).put(0, 0, 5, STONE)
    m.box(6, 0, 2, 10, 1, 2, WOOD)
    m.box(6, 0, 3, 10, 1, 3, SAND, hollow=True)
    m.box(7, 0, 3, 9, 1, 3, SAND)
    return m


def plane():
    m = Model("Aeroplane")
    m.box(-1, -1, 0, 8, 1, 0, GRASS)
    m.put(2, 0, 1, STONE).put(6, 0, 1, STONE)
    m.box(0, 0, 2, 8, 0, 3, SNOW)
    m.put(0, 0, 3, GLASS)
    m.box(3, -4, 3, 4, 4, 3, WATER)
    m.box(8, 0, 4, 8, 0, 5, WATER)
    m.box(8, -1, 4, 8, 1, 4, WATER)
    m.put(-1, 0, 2, ROOF)
    return m


def tractor():
    m = Model("Tractor")
    m.box(-1, -1, 0, 6, 3, 0, GRASS)
    m.box(3, 0, 1, 5, 0, 3, STONE).box(3, 2, 1, 5, 2, 3, STONE)
    m.put(0, 0, 1, STONE).put(0, 2, 1, STONE)
    m.box(0, 0, 2, 5, 2, 2, LEAF)
    m.box(0, 1, 3, 1, 1, 3, LEAF)
    m.box(3, 0, 4, 5, 2, 4, GLASS, hollow=True)
    m.box(3, 0, 5, 5, 2, 5, LEAF)
    m.put(0, 1, 4, STONE)
    return m


def rocket(name, h, body=SNOW, stripe=BRICK):
    m = Model(name)
    m.box(-3, -3, 0, 3, 3, 0, STONE)
    m.put(0, 0, 1, ROOF)
    for c in range(2, 2 + h):
        m.disc(0, 0, c, 1.0, stripe if c % 3 == 0 else body)
    m.put(0, -1, 2 + h // 2, GLASS)
    for (a, b) in ((2, 0), (-2, 0), (0, 2), (0, -2)):
        m.put(a, b, 2, stripe).put(a, b, 3, stripe)
    m.put(0, 0, 2 + h, stripe).put(0, 0, 3 + h, stripe)
    return m


# ------------------------------------------------------------------ castles and towers

def castle(name, w, d, h, wall, tower, roof, towers=True, water=False):
    m = Model(name)
    if water:
        m.box(-3, -3, 0, w + 2, d + 2, 0, WATER)
        m.box(-1, -1, 0, w, d, 0, GRASS)
    else:
        m.box(-1, -1, 0, w, d, 0, GRASS)
    m.box(0, 0, 1, w - 1, d - 1, h, wall, hollow=True)
    for a in range(0, w, 2):
        m.put(a, 0, h + 1, wall).put(a, d - 1, h + 1, wall)
    for b in range(0, d, 2):
        m.put(0, b, h + 1, wall).put(w - 1, b, h + 1, wall)
    m.put(w // 2, 0, 1, WOOD).put(w // 2, 0, 2, WOOD)
    if towers:
        for (a, b) in ((0, 0), (w - 1, 0), (0, d - 1), (w - 1, d - 1)):
            m.box(a, b, 1, a, b, h + 2, tower)
            m.put(a, b, h + 3, roof)
    return m


def tower(name, h, kind=STONE, top=ROOF):
    m = Model(name)
    m.box(-2, -2, 0, 2, 2, 0, GRASS)
    for c in range(1, h + 1):
        m.ring(-1, -1, 1, 1, c, kind)
    m.put(0, -1, 1, WOOD).put(0, -1, 2, WOOD)
    m.put(0, -1, h - 1, GLASS)
    m.box(-1, -1, h + 1, 1, 1, h + 1, top)
    m.put(0, 0, h + 2, top)
    return m


def lighthouse(name, h):
    m = Model(name)
    m.box(-3, -3, 0, 3, 3, 0, WATER)
    m.disc(0, 0, 0, 2.3, STONE)
    for c in range(1, h + 1):
        m.ring(-1, -1, 1, 1, c, BRICK if (c // 2) % 2 == 0 else SNOW)
    m.box(-1, -1, h + 1, 1, 1, h + 1, GLASS, hollow=True)
    m.put(0, 0, h + 1, SAND)
    m.box(-1, -1, h + 2, 1, 1, h + 2, ROOF)
    m.put(0, 0, h + 3, ROOF)
    return m


def snowman(name, big=False):
    m = Model(name)
    r0, r1, r2 = (2.2, 1.4, 0.9) if big else (1.5, 1.1, 0.8)
    m.disc(0, 0, 0, r0 + 1.3, SNOW)
    c0 = 1 + int(r0)
    m.ball(0, 0, c0, r0, SNOW)
    c1 = c0 + int(r0) + int(r1)
    m.ball(0, 0, c1, r1, SNOW)
    c2 = c1 + int(r1) + int(r2) + (0 if big else 1)
    m.ball(0, 0, c2, r2, SNOW)
    front = -int(r2) - 1
    m.put(0, front, c2, ROOF)
    m.put(0, -int(r1), c1, STONE)
    if big:
        m.put(0, -int(r1), c1 + 1, STONE)
        m.disc(0, 0, c2 + int(r2) + 1, 1.5, STONE)
        m.put(int(r1) + 1, 0, c1 + 1, WOOD).put(-int(r1) - 1, 0, c1 + 1, WOOD)
    else:
        m.put(0, 0, c2 + int(r2) + 1, STONE)
    return m


def pyramid(name, n, kind=SAND):
    m = Model(name)
    for c in range(n):
        m.box(c, c, c, 2 * n - 2 - c, 2 * n - 2 - c, c, kind)
    return m


def windmill():
    m = Model("Windmill")
    m.box(-2, -2, 0, 2, 2, 0, GRASS)
    for c in range(1, 6):
        m.ring(-1, -1, 1, 1, c, WOOD if c < 5 else BRICK)
    m.put(0, -1, 1, BRICK)
    m.box(-1, -1, 6, 1, 1, 6, ROOF)
    m.put(0, 0, 7, ROOF)
    m.put(0, -2, 5, STONE)
    for k in range(1, 4):
        m.put(k, -3, 5 + k, SNOW).put(-k, -3, 5 - k, SNOW).put(-k, -3, 5 + k, SNOW).put(k, -3, 5 - k, SNOW)
    return m


def fountain():
    m = Model("Fountain")
    m.box(-3, -3, 0, 3, 3, 0, STONE)
    m.ring(-3, -3, 3, 3, 1, STONE)
    m.box(-2, -2, 1, 2, 2, 1, WATER)
    m.put(0, 0, 1, STONE).put(0, 0, 2, STONE)
    m.box(-1, -1, 3, 1, 1, 3, STONE)
    m.put(0, 0, 4, WATER).put(0, 0, 5, WATER)
    m.put(0, 0, 3, WATER)
    return m


def bridge():
    m = Model("Bridge")
    m.box(-3, -1, 0, 9, 3, 0, WATER)
    m.box(-3, -1, 0, -2, 3, 0, GRASS).box(8, -1, 0, 9, 3, 0, GRASS)
    for a, c in ((-1, 1), (0, 2), (1, 3), (2, 3), (3, 3), (4, 3), (5, 2), (6, 1)):
        m.box(a, 0, c, a, 2, c, WOOD)
    for a in (-1, 6):
        m.box(a, 0, 1, a, 0, 1, STONE)
    m.box(1, 0, 4, 4, 0, 4, STONE)
    m.box(1, 2, 4, 4, 2, 4, STONE)
    return m


def robot():
    m = Model("Robot")
    m.box(-1, -1, 0, 4, 2, 0, STONE)
    m.box(0, 0, 1, 0, 1, 2, STONE).box(3, 0, 1, 3, 1, 2, STONE)
    m.box(0, 0, 3, 3, 1, 5, STONE)
    m.put(1, 0, 4, ROOF).put(2, 0, 4, WATER)
    m.box(-1, 0, 4, -1, 1, 5, STONE).box(4, 0, 4, 4, 1, 5, STONE)
    m.box(1, 0, 6, 2, 1, 7, STONE)
    m.put(1, 0, 7, GLASS).put(2, 0, 7, GLASS)
    m.put(1, 1, 8, BRICK).put(1, 1, 9, BRICK)
    return m


def heart():
    m = Model("Heart")
    m.box(-1, -1, 0, 7, 1, 0, GRASS)
    m.upright([".bb.bb.", "bbbbbbb", "bbbbbbb", ".bbbbb.", "..bbb..", "...b..."], {"b": BRICK},
              a0=0, b=0, c0=1)
    return m


def star():
    m = Model("Star")
    m.box(-1, -1, 0, 7, 1, 0, LEAF)
    m.upright(["...d...", "..ddd..", "ddddddd", ".ddddd.", "..ddd..", ".dd.dd.", "dd...dd"],
              {"d": SAND}, a0=0, b=0, c0=1)
    return m


def flowerpot():
    m = Model("Flower Pot")
    m.box(-1, -1, 0, 1, 1, 2, BRICK, hollow=True)
    m.box(0, 0, 0, 0, 0, 1, BRICK)
    m.put(0, 0, 2, GRASS)
    for c in range(3, 6):
        m.put(0, 0, c, LEAF)
    m.put(1, 0, 4, LEAF)
    m.box(-1, -1, 6, 1, 1, 6, SAND, hollow=True)
    m.put(0, 0, 6, ROOF)
    m.put(0, 0, 7, SAND)
    return m


def island():
    m = Model("Palm Island")
    m.box(-5, -5, 0, 5, 5, 0, WATER)
    m.disc(0, 0, 0, 3.3, SAND)
    m.disc(0, 0, 1, 2.2, SAND)
    m.put(-1, 1, 2, GRASS).put(0, 1, 2, GRASS)
    for c, (a, b) in enumerate([(0, 0), (0, 0), (1, 0), (1, 0), (1, 0)], start=2):
        m.put(a, b, c, WOOD)
    for (da, db) in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (0, 2), (-2, 0), (0, -2)):
        m.put(1 + da, db, 7 if abs(da) + abs(db) == 1 else 6, LEAF)
    m.put(1, 0, 7, LEAF)
    return m


def volcano():
    m = Model("Volcano")
    for c in range(6):
        r = 4.6 - c * 0.75
        m.disc(0, 0, c, r, STONE if c < 5 else ROOF)
        if c >= 2:
            m.disc(0, 0, c, 0.9, ROOF)
    m.put(0, 0, 6, ROOF).put(1, 0, 6, ROOF)
    m.put(0, -3, 3, ROOF).put(0, -3, 2, ROOF).put(0, -4, 1, ROOF)
    return m


def skyscraper():
    m = Model("Skyscraper")
    m.box(-1, -1, 0, 3, 3, 0, STONE)
    for c in range(1, 9):
        m.ring(0, 0, 2, 2, c, GLASS if c % 2 == 0 else STONE)
    m.put(1, 0, 1, WOOD)
    m.box(0, 0, 9, 2, 2, 9, STONE)
    m.put(1, 1, 10, BRICK)
    return m


def ship():
    m = Model("Big Ship")
    m.box(-1, -1, 0, 11, 3, 0, WATER)
    m.box(0, 0, 1, 10, 2, 1, BRICK)
    m.box(-1, 0, 2, 11, 2, 2, SNOW)
    m.box(2, 0, 3, 8, 2, 3, SNOW, hollow=True)
    for a in range(3, 8, 2):
        m.put(a, 0, 3, GLASS)
    m.box(3, 1, 4, 7, 1, 4, SNOW)
    m.box(4, 1, 5, 4, 1, 6, BRICK).box(6, 1, 5, 6, 1, 6, BRICK)
    m.put(4, 1, 7, STONE).put(6, 1, 7, STONE)
    return m


def maze():
    m = Model("Garden Maze")
    rows = ["fffffff", "f...f.f", "f.f.f.f", "f.f...f", "f.fff.f", "f.....f", "fff.fff"]
    m.box(-1, -1, 0, 7, 7, 0, GRASS)
    for c in (1, 2):
        m.rows(c, rows, {"f": LEAF})
    m.put(3, 3, 1, ROOF)
    return m


def slide():
    m = Model("Play Slide")
    m.box(-1, -1, 0, 7, 3, 0, SAND)
    for c in range(1, 5):
        m.put(0, 0, c, WOOD).put(0, 2, c, WOOD)
        m.put(-1, 1, c, STONE)
    m.box(0, 0, 5, 1, 2, 5, WOOD)
    for k, c in enumerate(range(5, 0, -1)):
        m.put(2 + k, 1, c, ROOF)
    m.put(1, 0, 6, BRICK).put(1, 2, 6, BRICK)
    return m


def farm():
    m = Model("Farm")
    m.box(-2, -1, 0, 9, 5, 0, GRASS)
    m.box(0, 0, 1, 3, 3, 3, BRICK, hollow=True)
    m.put(1, 0, 1, WOOD).put(2, 0, 1, WOOD)
    for c, k in ((4, 0), (5, 1)):
        m.box(-1 + k, -1 + k, c, 4 - k, 4 - k, c, ROOF)
    m.box(6, 0, 1, 8, 2, 1, SAND)
    m.box(6, 4, 1, 8, 6, 1, LEAF, hollow=True)
    m.box(-3, 4, 0, -2, 6, 0, WATER)
    m.put(7, 1, 2, SAND).put(7, 1, 3, SAND)
    return m


def ice_castle():
    m = castle("Ice Castle", 6, 6, 3, SNOW, GLASS, WATER)
    return m


def sand_castle():
    m = Model("Sand Castle")
    m.box(-3, -3, 0, 7, 7, 0, SAND)
    m.ring(-3, -3, 7, 7, 0, WATER)
    m.box(0, 0, 1, 4, 4, 2, SAND, hollow=True)
    for (a, b) in ((0, 0), (4, 0), (0, 4), (4, 4)):
        m.box(a, b, 1, a, b, 4, SAND)
    m.box(1, 1, 3, 3, 3, 4, SAND, hollow=True)
    m.put(2, 2, 5, SAND).put(2, 2, 6, ROOF)
    m.put(2, 0, 1, WOOD)
    return m


def big_castle():
    m = castle("Big Castle", 7, 6, 3, STONE, STONE, ROOF)
    m.box(2, 2, 1, 4, 3, 6, BRICK, hollow=True)
    m.box(2, 2, 7, 4, 3, 7, ROOF)
    m.put(3, 2, 5, GLASS)
    return m


def town():
    m = Model("Little Town")
    m.box(-1, -1, 0, 12, 2, 0, GRASS)
    m.box(-1, 3, 0, 12, 3, 0, STONE)
    for (a0, kind, roof, h) in ((0, BRICK, ROOF, 2), (5, WOOD, STONE, 3), (9, SNOW, ROOF, 2)):
        m.box(a0, 0, 1, a0 + 2, 2, h, kind, hollow=True)
        m.put(a0 + 1, 0, 1, GLASS)
        m.box(a0, 0, h + 1, a0 + 2, 2, h + 1, roof)
        m.put(a0 + 1, 1, h + 2, roof)
    for a in (1, 4, 7, 10):
        m.put(a, 4, 0, GRASS).put(a, 4, 1, WOOD).put(a, 4, 2, LEAF)
    return m


def all_models():
    models = small_models() + glyph_models()
    models += [
        pine("Pine Tree", 4), pine("Tall Pine", 6), pine("Snowy Pine", 5, snowy=True),
        round_tree("Round Tree"), round_tree("Apple Tree", r=2.2, trunk=3, fruit=True),
        round_tree("Big Oak", r=2.6, trunk=4), palm_tree(), treehouse(),
        house("Little Hut", 3, 3, 2, WOOD, ROOF),
        house("Brick House", 4, 4, 3, BRICK, ROOF),
        house("Cottage", 5, 4, 3, SNOW, LEAF, garden=GRASS, chimney=True),
        house("Beach Hut", 3, 3, 3, SAND, WATER, windows=GLASS),
        house("Town House", 4, 3, 5, BRICK, STONE),
        house("Garden House", 5, 5, 3, WOOD, ROOF, garden=GRASS),
        house("Stone House", 5, 4, 3, STONE, ROOF, chimney=True),
        barn(), igloo(), log_cabin(),
        duck(), cat(), dog(), pig(), turtle(), rabbit(), fish(), bird(),
        car(), truck(), bus(), boat(), train(), plane(), tractor(),
        rocket("Rocket", 7), rocket("Moon Rocket", 7, body=GLASS, stripe=ROOF),
        castle("Small Castle", 5, 5, 2, STONE, STONE, ROOF),
        castle("Brick Castle", 7, 6, 3, BRICK, STONE, ROOF),
        ice_castle(), sand_castle(), big_castle(),
        snowman("Snowman"), snowman("Big Snowman", big=True),
        lighthouse("Lighthouse", 6), lighthouse("Tall Lighthouse", 7),
        pyramid("Sand Pyramid", 4), pyramid("Great Pyramid", 5), pyramid("Stone Steps", 3, STONE),
        tower("Stone Tower", 6), tower("Brick Tower", 8, BRICK, STONE),
        windmill(), fountain(), bridge(), robot(), heart(), star(), flowerpot(), island(),
        volcano(), skyscraper(), ship(), maze(), slide(), farm(), town(),
    ]
    names = [m.name for m in models]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit("models named twice: %s" % ", ".join(sorted(dup)))
    # smallest first, so that the locked ones at the end are the richest
    return sorted(models, key=lambda m: (m.size(), m.name))
