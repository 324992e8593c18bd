"""The skins: one class per look. A look paints every part of the figure on a Canvas (skinkit.py).

The base Look dresses a figure from a few colours (flesh, shirt, sleeves, trousers, shoes); each skin
overrides what makes it itself. Parts on the far side of the figure (left limbs, drawn behind the torso) are
painted a little darker, so the two arms and legs read apart.

Where two parts overlap at a joint the colours agree: an elbow shows the sleeve or the skin on both sides,
a boot starts on the lower leg where the foot's heel sits under it.
"""
from skinkit import (DIRT, FOREST, GOLD, GRASS, HAZE, INK, LAVA, NIGHT_PANEL, NIGHT_SKY, ORANGE, PAPER, RED,
                     SKY, SNOW, STEEL, TEAL, circle_poly, mix, n, rotate_about, shade, tint)

FLESH = tint(ORANGE, 0.6)
FLESH_BROWN = tint(DIRT, 0.35)


class Look:
    id = "default"
    flesh = FLESH
    shirt = TEAL
    sleeve = 0.5          # share of the upper arm the sleeve covers
    long_sleeves = False
    glove = None          # hand colour; None: bare
    trousers = NIGHT_PANEL
    shorts = 0.62         # share of the thigh covered
    long_trousers = False
    sock = PAPER
    shoe = RED
    sole = PAPER
    belt = None

    def __init__(self):
        self.far = False

    def c(self, colour):
        """The colour as this part shows it (darker on the far side)."""
        return shade(colour, 0.16) if self.far and colour else colour

    def draw(self, name, cv):
        self.far = name.startswith("left_")
        if name == "head":
            return self.head(cv)
        if name.startswith("vertebra"):
            return self.torso(cv, int(name[-1]))
        kind = name.split("_", 1)[1]
        return getattr(self, kind)(cv)

    # --- head: 72 x 72, neck at the bottom, face on the right ---
    def head(self, cv):
        cv.fill(self.flesh)
        self.ear(cv)
        self.hair(cv)
        self.face(cv)

    def ear(self, cv):
        cv.ellipse(30, 40, 5, 7, shade(self.flesh, 0.12))
        cv.stroke_path("M 28 36 q 4 4 0 8", shade(self.flesh, 0.45), 1.6)

    def hair(self, cv):
        cv.poly([(-5, -5), (62, -5), (60, 9), (52, 13), (46, 9), (40, 15), (32, 11), (24, 18), (18, 16),
                 (14, 26), (10, 42), (-5, 48)], INK)

    def face(self, cv):
        self.eye(cv, 52, 31)
        cv.stroke_path("M 45 22 q 6 -4 12 -1", INK, 2.4)
        cv.stroke_path("M 50 51 q 7 5 15 -2", INK, 2.6)
        cv.disc(60, 43, 4.5, tint(RED, 0.55))

    def eye(self, cv, x, y, r=5.0, colour=INK):
        cv.circle(x, y, r, colour)
        cv.circle(x + r * 0.35, y - r * 0.35, r * 0.34, PAPER)

    # --- torso: vertebra_1 46 x 52 (arms 9 px from the top), vertebra_2 42 x 46, vertebra_3 46 x 40 ---
    def torso(self, cv, i):
        if i == 3:
            cv.fill(self.trousers)
            if self.belt:
                cv.band(2, 9, self.belt)
            cv.line(30, 14, 30, 30, shade(self.trousers, 0.4), 1.6)
            return
        cv.fill(self.shirt)
        if i == 1:
            cv.stroke_path("M 16 2 q 7 8 14 0", shade(self.shirt, 0.45), 2.4)
        else:
            cv.line(4, 40, 38, 40, shade(self.shirt, 0.3), 2)

    # --- arms: upper 20 x 66 (shoulder at the top), lower 18 x 66 (hand in the bottom 16 px) ---
    def upperarm(self, cv):
        if self.long_sleeves:
            cv.fill(self.c(self.shirt))
            return
        cv.fill(self.c(self.flesh))
        y = cv.h * self.sleeve
        cv.band(-10, y, self.c(self.shirt))
        cv.line(2, y, cv.w - 2, y, shade(self.c(self.shirt), 0.45), 2, "butt")

    def lowerarm(self, cv):
        cv.fill(self.c(self.shirt if self.long_sleeves else self.flesh))
        self.hand(cv)

    def hand(self, cv):
        colour = self.c(self.glove or self.flesh)
        cv.band(cv.h - 17, cv.h + 10, colour)
        cv.line(2, cv.h - 17, cv.w - 2, cv.h - 17, shade(colour, 0.4), 1.8, "butt")
        cv.line(cv.w - 6, cv.h - 12, cv.w - 6, cv.h - 6, shade(colour, 0.45), 1.6)

    # --- legs: thigh 25 x 82 (knee 9 px from the bottom), leg 22 x 78 (ankle 7 px from the bottom) ---
    def thigh(self, cv):
        if self.long_trousers:
            cv.fill(self.c(self.trousers))
            cv.line(cv.w / 2 + 3, 6, cv.w / 2 + 3, cv.h - 6, shade(self.c(self.trousers), 0.35), 1.4)
            return
        cv.fill(self.c(self.flesh))
        y = cv.h * self.shorts
        cv.band(-10, y, self.c(self.trousers))
        cv.line(2, y, cv.w - 2, y, shade(self.c(self.trousers), 0.5), 2, "butt")

    def leg(self, cv):
        cv.fill(self.c(self.trousers if self.long_trousers else self.flesh))
        if self.long_trousers:
            cv.line(cv.w / 2 + 3, 4, cv.w / 2 + 3, cv.h - 16, shade(self.c(self.trousers), 0.35), 1.4)
        self.shoe_top(cv)

    def shoe_top(self, cv):
        if self.sock:
            cv.band(cv.h - 24, cv.h - 13, self.c(self.sock))
            cv.line(2, cv.h - 21, cv.w - 2, cv.h - 21, shade(self.c(self.sock), 0.25), 1.4, "butt")
        cv.band(cv.h - 13, cv.h + 10, self.c(self.shoe))

    # --- foot: 40 x 16, ankle 10 px from the heel (left), toes to the right ---
    def foot(self, cv):
        cv.fill(self.c(self.shoe))
        cv.band(cv.h - 5, cv.h + 10, self.c(self.sole))
        cv.line(18, 4, 22, 9, self.c(PAPER), 1.6)
        cv.line(23, 4, 27, 9, self.c(PAPER), 1.6)


# ---------------------------------------------------------------------------------------------------


class Default(Look):
    """Stick Steve: teal tee, dark shorts, red sneakers, a mop of ink hair."""
    id = "default"


class Dummy(Look):
    """The crash-test dummy: yellow all over, ink joint bands, quartered target marks."""
    id = "dummy"
    flesh = GOLD
    shirt = GOLD
    trousers = GOLD
    shoe = shade(GOLD, 0.25)
    sole = INK

    def target(self, cv, x, y, r):
        cv.circle(x, y, r, PAPER, INK, 2)
        cv.filled_path(f"M {n(x)} {n(y)} L {n(x + r)} {n(y)} A {n(r)} {n(r)} 0 0 1 {n(x)} {n(y + r)} Z", INK)
        cv.filled_path(f"M {n(x)} {n(y)} L {n(x - r)} {n(y)} A {n(r)} {n(r)} 0 0 1 {n(x)} {n(y - r)} Z", INK)

    def ear(self, cv):
        pass

    def hair(self, cv):
        cv.band(-10, 8, shade(GOLD, 0.2))
        self.target(cv, 30, 36, 9)

    def face(self, cv):
        cv.circle(54, 32, 3.4, INK)
        cv.line(50, 50, 62, 49, INK, 2.4)
        cv.line(58, 20, 66, 22, shade(GOLD, 0.5), 2)

    def bands(self, cv, ys, colour=INK):
        for y in ys:
            cv.band(y - 2, y + 2, colour)

    def torso(self, cv, i):
        cv.fill(GOLD)
        if i == 1:
            self.target(cv, 30, 24, 8)
            self.bands(cv, [47])
        elif i == 2:
            for k in range(-1, 5):
                x = k * 12
                cv.poly([(x, 0), (x + 6, 0), (x - 6, 46), (x - 12, 46)], shade(GOLD, 0.18))
            self.bands(cv, [4, 42])
        else:
            self.bands(cv, [4])
            cv.circle(23, 30, 3, INK)

    def upperarm(self, cv):
        cv.fill(self.c(GOLD))
        self.bands(cv, [10, 56])
        cv.line(5, 20, 5, 46, self.c(tint(GOLD, 0.5)), 2)

    def lowerarm(self, cv):
        cv.fill(self.c(GOLD))
        self.bands(cv, [10, 48])
        cv.line(5, 18, 5, 40, self.c(tint(GOLD, 0.5)), 2)

    def thigh(self, cv):
        cv.fill(self.c(GOLD))
        self.bands(cv, [12, 71])
        self.target(cv, 13, 40, 6)

    def leg(self, cv):
        cv.fill(self.c(GOLD))
        self.bands(cv, [10, 62])
        cv.line(5, 18, 5, 54, self.c(tint(GOLD, 0.5)), 2)

    def foot(self, cv):
        cv.fill(self.c(shade(GOLD, 0.1)))
        cv.band(cv.h - 5, cv.h + 10, INK)
        cv.line(10, 3, 10, 9, INK, 2)


class Knight(Look):
    """Sir Clanksalot: plate armour with a red tabard, a gold cross and a red plume."""
    id = "knight"
    plate = STEEL
    light = tint(STEEL, 0.5)
    dark = shade(STEEL, 0.35)

    def ear(self, cv):
        pass

    def head(self, cv):
        cv.fill(self.plate)
        # plume
        cv.poly([(8, 20), (14, 6), (26, -2), (40, -4), (34, 4), (24, 8), (16, 18), (12, 28)], RED)
        cv.poly([(14, 14), (22, 4), (30, 2), (24, 8), (18, 16)], tint(RED, 0.3))
        cv.band(-10, 14, shade(STEEL, 0.15))
        # helmet ridge and highlight
        cv.vband(33, 38, self.light, -10, 30)
        # visor: a dark slit with breathing holes
        cv.poly([(40, 26), (80, 26), (80, 36), (40, 36)], INK)
        cv.line(44, 28, 70, 28, shade(STEEL, 0.1), 1, on_top=False)
        for x, y in ((50, 46), (56, 46), (62, 46), (53, 52), (59, 52)):
            cv.circle(x, y, 1.7, INK)
        cv.band(60, 80, self.dark)
        cv.circle(36, 44, 3, GOLD, INK, 1.5)

    def torso(self, cv, i):
        cv.fill(self.plate)
        if i == 1:
            cv.vband(-10, 10, self.light)
            cv.poly([(8, 14), (44, 14), (44, 60), (8, 60)], RED)
            cv.vband(23, 29, GOLD, 18, 60)
            cv.band(28, 33, GOLD, 12, 40)
            cv.band(4, 9, self.dark)
        elif i == 2:
            cv.poly([(6, -10), (42, -10), (42, 60), (6, 60)], RED)
            cv.vband(20, 26, GOLD, -10, 30)
            cv.band(34, 40, shade(DIRT, 0.3))
            cv.poly([(18, 34), (26, 34), (26, 40), (18, 40)], GOLD)
        else:
            # chain mail skirt
            cv.fill(shade(STEEL, 0.2))
            for row in range(8):
                for col in range(10):
                    x, y = col * 5 + (2.5 if row % 2 else 0), 3 + row * 5
                    cv.disc(x, y, 1.3, shade(STEEL, 0.55))
            cv.band(-10, 6, RED)

    def plates(self, cv, ys):
        for y in ys:
            cv.line(2, y, cv.w - 2, y, INK, 1.8, "butt")

    def upperarm(self, cv):
        cv.fill(self.c(self.plate))
        cv.band(-10, 18, self.c(self.dark))
        cv.vband(3, 7, self.c(self.light), 20, 60)
        self.plates(cv, [18, 30, 42])

    def lowerarm(self, cv):
        cv.fill(self.c(self.plate))
        cv.disc(9, 9, 7, self.c(self.light))
        cv.circle(9, 9, 2, self.c(INK))
        cv.vband(3, 6, self.c(self.light), 20, 46)
        cv.band(49, 80, self.c(self.dark))
        self.plates(cv, [49, 56])

    def thigh(self, cv):
        cv.fill(self.c(self.plate))
        cv.vband(4, 9, self.c(self.light), 12, 70)
        self.plates(cv, [14, 40])

    def leg(self, cv):
        cv.fill(self.c(self.plate))
        cv.disc(12, 9, 8, self.c(self.light))
        cv.circle(12, 9, 2.2, self.c(INK))
        cv.vband(4, 8, self.c(self.light), 20, 60)
        cv.band(cv.h - 13, cv.h + 10, self.c(self.dark))
        self.plates(cv, [22, cv.h - 13])

    def foot(self, cv):
        cv.fill(self.c(self.dark))
        cv.band(-10, 7, self.c(self.plate))
        for x in (18, 25, 32):
            cv.line(x, 2, x, 13, INK, 1.4)
        cv.band(cv.h - 4, cv.h + 10, INK)


class Zombie(Look):
    """Grumbles: pale green, stitched, in a torn shirt and ragged trousers, barefoot."""
    id = "zombie"
    flesh = mix(GRASS, PAPER, 0.35)
    rot = shade(GRASS, 0.25)
    shirt = tint(DIRT, 0.45)
    trousers = NIGHT_PANEL
    shorts = 0.9

    def stitches(self, cv, x0, y0, x1, y1, count=4):
        cv.line(x0, y0, x1, y1, INK, 1.6)
        for k in range(count):
            t = (k + 0.5) / count
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            cv.line(x - 3, y - 2, x + 3, y + 2, INK, 1.4)

    def ear(self, cv):
        cv.ellipse(28, 42, 5, 7, self.rot)

    def hair(self, cv):
        for x0, y0, x1, y1 in ((20, 8, 16, -2), (30, 4, 30, -4), (40, 4, 44, -4)):
            cv.line(x0, y0, x1, y1, INK, 2.5, on_top=True)
        cv.disc(20, 24, 7, self.rot)
        self.stitches(cv, 10, 30, 38, 16, 4)

    def face(self, cv):
        cv.disc(53, 31, 9, shade(self.flesh, 0.3))
        cv.circle(53, 31, 7, PAPER)
        cv.circle(55, 32, 2.6, INK)
        cv.circle(64, 25, 3, INK)
        cv.line(45, 19, 58, 22, INK, 2.4)
        cv.poly([(48, 50), (70, 47), (66, 56), (52, 57)], INK)
        cv.poly([(52, 50), (56, 50), (55, 54)], PAPER)
        cv.poly([(60, 49), (64, 48), (63, 52)], PAPER)

    def torso(self, cv, i):
        if i == 3:
            cv.fill(self.trousers)
            cv.band(2, 8, shade(DIRT, 0.3))
            cv.disc(34, 26, 4, self.flesh)
            return
        cv.fill(self.flesh)
        if i == 1:
            cv.zigzag_band(-10, 46, self.shirt, teeth=4, depth=5)
            cv.disc(30, 28, 5, self.flesh)
            cv.disc(14, 18, 3, self.rot)
            cv.stroke_path("M 16 2 q 7 8 14 0", shade(self.shirt, 0.45), 2.4)
        else:
            cv.zigzag_band(-10, 24, self.shirt, teeth=3, depth=6)
            cv.line(14, 34, 16, 42, self.rot, 2)
            cv.line(22, 32, 22, 42, self.rot, 2)
            cv.line(28, 34, 26, 41, self.rot, 2)

    def upperarm(self, cv):
        cv.fill(self.c(self.flesh))
        cv.zigzag_band(-10, 18, self.c(self.shirt), teeth=2, depth=5)
        cv.disc(9, 40, 4, self.c(self.rot))
        self.stitches(cv, 4, 48, 16, 56, 3)

    def lowerarm(self, cv):
        cv.fill(self.c(self.flesh))
        cv.disc(11, 26, 3, self.c(self.rot))
        self.hand(cv)

    def hand(self, cv):
        colour = self.c(shade(self.flesh, 0.08))
        cv.band(cv.h - 17, cv.h + 10, colour)
        for x in (5, 9, 13):
            cv.line(x, cv.h - 9, x, cv.h - 4, INK, 1.4)

    def thigh(self, cv):
        cv.fill(self.c(self.flesh))
        cv.zigzag_band(-10, cv.h * self.shorts - 14, self.c(self.trousers), teeth=3, depth=8)
        cv.poly([(4, 30), (12, 26), (14, 38), (6, 40)], self.c(self.flesh))

    def leg(self, cv):
        cv.fill(self.c(self.flesh))
        cv.disc(8, 30, 4, self.c(self.rot))
        self.stitches(cv, 6, 44, 16, 52, 2)

    def foot(self, cv):
        cv.fill(self.c(self.flesh))
        cv.band(cv.h - 4, cv.h + 10, self.c(self.rot))
        for x in (28, 32, 36):
            cv.line(x, 7, x, 12, INK, 1.3)


class Astronaut(Look):
    """Major Tumble: white suit, orange stripes, a dark visor with a sky-blue shine."""
    id = "astronaut"
    suit = SNOW
    fold = mix(SNOW, STEEL, 0.45)

    def ear(self, cv):
        pass

    def head(self, cv):
        cv.fill(self.suit)
        cv.poly(circle_poly(46, 34, 25, 40), NIGHT_SKY)
        cv.stroke_path("M 34 20 A 17 17 0 0 1 58 14", SKY, 3.2)
        cv.circle(60, 44, 2.5, SKY)
        cv.band(62, 80, self.fold)
        cv.disc(14, 30, 5, ORANGE)
        cv.circle(14, 30, 5, "none", INK, 1.5)
        cv.line(12, 10, 6, 2, INK, 2, on_top=True)

    def torso(self, cv, i):
        cv.fill(self.suit)
        if i == 1:
            # chest control box
            cv.poly([(20, 14), (44, 14), (44, 36), (20, 36)], self.fold)
            cv.circle(27, 21, 3, RED)
            cv.circle(35, 21, 3, TEAL)
            cv.line(25, 30, 40, 30, GOLD, 3, "butt")
            cv.band(44, 60, ORANGE)
            cv.vband(-10, 8, self.fold)
        elif i == 2:
            cv.band(18, 26, ORANGE)
            cv.vband(-10, 8, self.fold)
            cv.line(30, 32, 30, 42, self.fold, 2)
        else:
            cv.band(-10, 8, self.fold)
            cv.circle(23, 20, 4, self.fold, INK, 1.5)
            cv.vband(-10, 8, self.fold)

    def upperarm(self, cv):
        cv.fill(self.c(self.suit))
        cv.band(10, 16, self.c(ORANGE))
        # mission patch
        cv.disc(10, 32, 6, self.c(TEAL))
        cv.poly([(6, 34), (10, 27), (14, 34)], self.c(PAPER))
        cv.line(3, 50, 17, 50, self.c(self.fold), 2)

    def lowerarm(self, cv):
        cv.fill(self.c(self.suit))
        cv.line(3, 20, 15, 20, self.c(self.fold), 2)
        cv.band(cv.h - 22, cv.h - 17, self.c(ORANGE))
        cv.band(cv.h - 17, cv.h + 10, self.c(STEEL))
        cv.line(12, cv.h - 12, 12, cv.h - 6, INK, 1.5)

    def thigh(self, cv):
        cv.fill(self.c(self.suit))
        cv.vband(-10, 6, self.c(self.fold))
        cv.poly([(10, 30), (22, 30), (22, 46), (10, 46)], self.c(self.fold))
        cv.line(10, 34, 22, 34, INK, 1.2)

    def leg(self, cv):
        cv.fill(self.c(self.suit))
        cv.line(3, 30, 19, 30, self.c(self.fold), 2)
        cv.band(cv.h - 26, cv.h - 20, self.c(ORANGE))
        cv.band(cv.h - 20, cv.h + 10, self.c(STEEL))

    def foot(self, cv):
        cv.fill(self.c(STEEL))
        cv.band(cv.h - 5, cv.h + 10, INK)
        cv.line(20, 3, 20, 10, shade(STEEL, 0.4), 1.6)


class Clown(Look):
    """Bonko: white face, red nose, orange curls, a polka-dot shirt, teal pants and big red shoes."""
    id = "clown"
    flesh = PAPER
    shirt = GOLD
    trousers = TEAL
    long_trousers = True
    glove = PAPER
    shoe = RED
    sole = PAPER
    sock = None

    def ear(self, cv):
        cv.ellipse(34, 42, 4, 6, shade(PAPER, 0.12))

    def hair(self, cv):
        for x, y, r in ((12, 24, 10), (8, 40, 10), (20, 12, 9), (13, 54, 8)):
            cv.disc(x, y, r, ORANGE)
            cv.stroke_path(f"M {x - r * 0.4} {y - r * 0.2} q {r * 0.4} {r * 0.5} {r * 0.8} 0", shade(ORANGE, 0.35), 1.4)

    def face(self, cv):
        cv.poly([(50, 22), (54, 14), (58, 22), (54, 30)], TEAL)
        cv.stroke_path("M 48 29 q 5 -6 10 0", INK, 2.4)
        cv.stroke_path("M 40 46 q 12 15 27 3", RED, 5)
        cv.circle(63, 37, 7, RED, INK, 2, on_top=True)
        cv.circle(61, 35, 2, tint(RED, 0.6), on_top=True)

    def torso(self, cv, i):
        if i == 3:
            cv.fill(TEAL)
            cv.poly([(8, 14), (20, 14), (20, 26), (8, 26)], GOLD)
            cv.line(8, 14, 20, 26, shade(GOLD, 0.4), 1.2)
            cv.vband(30, 34, RED, -10, 14)
            return
        cv.fill(GOLD)
        cv.dots(3.2, 12, RED, -4, 60, (3, 2))
        if i == 1:
            # ruffle collar
            for k in range(6):
                cv.disc(3 + k * 8, 4, 6, PAPER)
            cv.vband(29, 34, RED)
            cv.circle(31.5, 24, 2, PAPER, on_top=True)
        else:
            cv.vband(27, 32, RED)
            cv.circle(29.5, 22, 4, PAPER, INK, 1.5, on_top=True)

    def upperarm(self, cv):
        cv.fill(self.c(GOLD))
        cv.dots(3, 11, self.c(RED), 0, 70, (4, 4))

    def lowerarm(self, cv):
        cv.fill(self.c(GOLD))
        cv.dots(3, 11, self.c(RED), 0, 44, (12, 8))
        cv.zigzag_band(cv.h - 26, cv.h - 20, self.c(PAPER), teeth=2, depth=3)
        self.hand(cv)

    def thigh(self, cv):
        cv.fill(self.c(TEAL))
        cv.poly([(6, 36), (18, 34), (20, 50), (7, 52)], self.c(ORANGE))
        cv.line(8, 40, 16, 46, shade(ORANGE, 0.4), 1.2)

    def leg(self, cv):
        cv.fill(self.c(TEAL))
        cv.band(cv.h - 30, cv.h - 24, self.c(GOLD))
        cv.band(cv.h - 13, cv.h + 10, self.c(RED))

    def foot(self, cv):
        cv.fill(self.c(RED))
        cv.disc(33, 6, 3, self.c(tint(RED, 0.5)))
        cv.band(cv.h - 5, cv.h + 10, self.c(PAPER))


class Ninja(Look):
    """Silent Splat: a night-dark suit, a red headband and belt, wrapped shins and forearms."""
    id = "ninja"
    suit = NIGHT_PANEL
    wrap = tint(NIGHT_PANEL, 0.3)
    flesh = FLESH

    def ear(self, cv):
        pass

    def head(self, cv):
        cv.fill(self.suit)
        cv.poly([(36, 24), (80, 22), (80, 40), (38, 40)], self.flesh)
        cv.poly([(46, 34), (60, 31), (60, 35), (48, 37)], INK)
        cv.circle(56, 33, 1.4, PAPER)
        cv.line(44, 27, 60, 24, INK, 2.6)
        cv.band(10, 18, RED)
        cv.poly([(4, 14), (0, 30), (6, 34), (10, 20)], RED)
        cv.poly([(8, 16), (10, 36), (16, 38), (14, 18)], shade(RED, 0.2))
        cv.stroke_path("M 40 50 q 10 -2 22 0", shade(self.suit, 0.5), 1.5)

    def torso(self, cv, i):
        cv.fill(self.suit)
        if i == 1:
            cv.stroke_path("M 36 2 L 22 24", self.wrap, 2)
            # a sword slung on the back: strap across the chest, hilt over the shoulder
            cv.cut_line(2, 10, 44, 48, shade(DIRT, 0.35), 5)
            cv.poly([(2, 6), (8, 0), (14, 6), (8, 12)], GOLD)
            cv.cut_line(-4, -2, 6, 8, shade(DIRT, 0.2), 5)
        elif i == 2:
            cv.band(28, 40, RED)
            cv.poly([(10, 36), (14, 50), (20, 50), (16, 36)], RED)
        else:
            cv.band(-10, 4, RED)

    def wraps(self, cv, y0, y1):
        y = y0
        while y < y1:
            cv.cut_line(-2, y + 4, cv.w + 2, y, self.c(self.wrap), 2)
            y += 6

    def upperarm(self, cv):
        cv.fill(self.c(self.suit))
        cv.line(13, 14, 13, 50, self.c(self.wrap), 1.5)

    def lowerarm(self, cv):
        cv.fill(self.c(self.suit))
        self.wraps(cv, 20, 46)
        cv.band(cv.h - 17, cv.h + 10, self.c(shade(self.suit, 0.3)))

    def thigh(self, cv):
        cv.fill(self.c(self.suit))
        cv.line(16, 12, 16, 70, self.c(self.wrap), 1.5)

    def leg(self, cv):
        cv.fill(self.c(self.suit))
        self.wraps(cv, 30, cv.h - 14)
        cv.band(cv.h - 13, cv.h + 10, self.c(INK))

    def foot(self, cv):
        cv.fill(self.c(INK))
        cv.line(29, 3, 29, 12, self.c(self.wrap), 1.5)
        cv.band(cv.h - 3, cv.h + 10, self.c(shade(self.wrap, 0.3)))


class Robot(Look):
    """Unit B-0NK: riveted steel, a screen face with gold eyes, hazard stripes and a red antenna bulb."""
    id = "robot"
    metal = STEEL
    light = tint(STEEL, 0.45)
    dark = shade(STEEL, 0.4)

    def rivets(self, cv, pts):
        for x, y in pts:
            cv.circle(x, y, 1.6, self.c(self.dark))

    def ear(self, cv):
        pass

    def head(self, cv):
        cv.fill(self.metal)
        cv.band(-10, 12, self.light)
        cv.poly([(34, 18), (66, 18), (68, 50), (36, 52)], NIGHT_SKY)
        cv.poly([(44, 26), (50, 26), (50, 32), (44, 32)], GOLD)
        cv.poly([(56, 26), (62, 26), (62, 32), (56, 32)], GOLD)
        cv.line(44, 42, 60, 42, TEAL, 2.6, "butt")
        cv.line(60, 42, 63, 39, TEAL, 2.6, "butt")
        cv.disc(18, 36, 8, self.dark)
        cv.circle(18, 36, 3, self.light)
        self.rivets(cv, [(10, 22), (26, 14), (10, 52), (28, 60)])
        cv.line(19, 12, 12, 5, INK, 2, on_top=True)
        cv.circle(11, 5, 3.4, RED, INK, 1.4, on_top=True)

    def hazard(self, cv, y0, y1):
        cv.band(y0, y1, GOLD)
        for k in range(-2, 8):
            x = k * 10
            cv.poly([(x, y0), (x + 5, y0), (x + 5 - (y1 - y0), y1), (x - (y1 - y0), y1)], INK)

    def torso(self, cv, i):
        cv.fill(self.metal)
        if i == 1:
            cv.poly([(14, 12), (42, 12), (42, 34), (14, 34)], self.dark)
            cv.circle(28, 23, 5, GOLD, INK, 1.5)
            cv.circle(27, 22, 1.5, PAPER)
            self.hazard(cv, 40, 48)
            self.rivets(cv, [(6, 8), (40, 6), (6, 34)])
        elif i == 2:
            for y in (12, 18, 24, 30):
                cv.line(14, y, 36, y, self.dark, 2.4, "butt")
            self.rivets(cv, [(6, 6), (36, 40), (6, 40)])
        else:
            cv.band(-10, 8, self.dark)
            cv.circle(23, 24, 4, self.light, INK, 1.5)
            self.rivets(cv, [(8, 14), (38, 14)])

    def upperarm(self, cv):
        cv.fill(self.c(self.metal))
        cv.vband(8, 12, self.c(self.dark), 12, 54)
        cv.line(10, 16, 10, 50, self.c(self.light), 1.4)
        cv.band(-10, 10, self.c(self.dark))
        self.rivets(cv, [(5, 60), (15, 60)])

    def lowerarm(self, cv):
        cv.fill(self.c(self.metal))
        cv.disc(9, 9, 6, self.c(self.dark))
        cv.circle(9, 9, 2, self.c(self.light))
        self.hazard(cv, 28, 34)
        cv.band(cv.h - 17, cv.h + 10, self.c(self.dark))
        cv.line(6, cv.h - 10, 6, cv.h - 2, GOLD, 2)
        cv.line(12, cv.h - 10, 12, cv.h - 2, GOLD, 2)

    def thigh(self, cv):
        cv.fill(self.c(self.metal))
        cv.vband(9, 16, self.c(self.dark), 14, 66)
        self.rivets(cv, [(5, 20), (20, 20), (5, 60), (20, 60)])

    def leg(self, cv):
        cv.fill(self.c(self.metal))
        cv.disc(11, 9, 7, self.c(self.dark))
        cv.circle(11, 9, 2.2, self.c(self.light))
        cv.vband(8, 14, self.c(self.light), 22, 56)
        cv.band(cv.h - 13, cv.h + 10, self.c(self.dark))

    def foot(self, cv):
        cv.fill(self.c(self.dark))
        cv.band(4, 8, self.c(ORANGE))
        cv.band(cv.h - 4, cv.h + 10, self.c(INK))


class Mummy(Look):
    """Wrapped Walter: bandages from head to toe, one glowing eye in a dark gap."""
    id = "mummy"
    wrap = tint(HAZE, 0.3)
    wrap2 = mix(HAZE, DIRT, 0.18)
    line = mix(HAZE, DIRT, 0.55)

    def bandage(self, cv, tilt=6.0, step=8.0, y0=-20, y1=None):
        y1 = cv.h + 20 if y1 is None else y1
        cv.fill(self.c(self.wrap))
        y, k = y0, 0
        while y < y1:
            if k % 2:
                cv.slant_band(y, y + tilt, step, self.c(self.wrap2))
            cv.cut_line(-2, y, cv.w + 2, y + tilt, self.c(self.line), 1.2)
            y += step
            k += 1

    def ear(self, cv):
        pass

    def head(self, cv):
        self.bandage(cv, tilt=-8, step=9)
        cv.poly([(36, 26), (80, 22), (80, 36), (38, 38)], NIGHT_SKY)
        cv.circle(54, 31, 4.5, GOLD)
        cv.circle(54, 31, 2, tint(GOLD, 0.7))
        cv.poly([(42, 54), (66, 52), (64, 58), (44, 58)], shade(self.wrap2, 0.4))
        # loose end
        cv.poly([(6, 44), (-2, 60), (4, 62), (12, 46)], self.wrap2)

    def torso(self, cv, i):
        self.bandage(cv, tilt=5 if i != 2 else -5, step=8)
        if i == 2:
            cv.poly([(30, 10), (42, 16), (40, 22), (30, 16)], shade(self.wrap2, 0.3))

    def upperarm(self, cv):
        self.bandage(cv, tilt=5, step=7)

    def lowerarm(self, cv):
        self.bandage(cv, tilt=-5, step=7)
        cv.band(cv.h - 17, cv.h + 10, self.c(self.wrap2))
        cv.line(cv.w - 6, cv.h - 12, cv.w - 6, cv.h - 6, self.c(self.line), 1.4)

    def thigh(self, cv):
        self.bandage(cv, tilt=6, step=8)

    def leg(self, cv):
        self.bandage(cv, tilt=-6, step=8)
        cv.poly([(18, 30), (30, 44), (26, 48), (16, 36)], self.c(self.wrap2))

    def foot(self, cv):
        self.bandage(cv, tilt=3, step=5)
        cv.band(cv.h - 3, cv.h + 10, self.c(self.line))


class Lumberjack(Look):
    """Timber Tess: a red buffalo-check shirt, jeans, leather boots, a gold beanie and an orange braid."""
    id = "lumberjack"
    flesh = FLESH_BROWN
    check = (RED, shade(RED, 0.45), INK)
    trousers = shade(NIGHT_PANEL, -0.0)
    jeans = mix(NIGHT_PANEL, PAPER, 0.18)
    long_trousers = True
    boot = DIRT
    sleeve = 0.0

    def ear(self, cv):
        cv.ellipse(30, 42, 5, 7, shade(self.flesh, 0.15))

    def hair(self, cv):
        # braid hanging at the back
        for k, y in enumerate((40, 50, 60)):
            cv.ellipse(10 + k, y, 6, 6, shade(ORANGE, 0.1 * k))
        cv.poly([(-5, 16), (60, 4), (60, 20), (40, 20), (20, 26), (10, 44), (-5, 46)], ORANGE)
        # beanie with a fold and a bobble
        cv.poly([(-5, -5), (80, -5), (66, 12), (4, 24)], GOLD)
        cv.poly([(4, 20), (66, 8), (68, 16), (6, 28)], shade(GOLD, 0.25))
        cv.circle(22, 4, 6, tint(GOLD, 0.5), INK, 2, on_top=True)

    def face(self, cv):
        self.eye(cv, 53, 32, 4.6)
        cv.stroke_path("M 46 24 q 6 -3 12 0", shade(DIRT, 0.5), 2.4)
        cv.stroke_path("M 52 50 q 7 5 14 -1", INK, 2.6)
        for x, y in ((58, 40), (62, 42), (60, 44)):
            cv.circle(x, y, 1.1, shade(DIRT, 0.2))

    def torso(self, cv, i):
        if i == 3:
            cv.fill(self.jeans)
            cv.band(2, 8, shade(DIRT, 0.35))
            cv.poly([(20, 2), (26, 2), (26, 8), (20, 8)], GOLD)
            cv.line(32, 12, 32, 28, shade(self.jeans, 0.4), 1.5)
            return
        cv.checks(8, self.check)
        if i == 1:
            cv.stroke_path("M 14 2 l 8 8 l 8 -8", INK, 2.4)
            cv.poly([(34, 14), (42, 14), (42, 22), (34, 22)], shade(RED, 0.6))
        else:
            for y in (8, 20, 32):
                cv.circle(36, y, 1.6, PAPER)

    def upperarm(self, cv):
        cv.fill(self.c(RED))
        cv.checks(7, tuple(self.c(c) for c in self.check))

    def lowerarm(self, cv):
        cv.fill(self.c(RED))
        cv.checks(7, tuple(self.c(c) for c in self.check), y0=-10, y1=cv.h - 24, x_shift=3)
        cv.band(cv.h - 24, cv.h - 17, self.c(tint(RED, 0.3)))  # rolled cuff
        self.hand(cv)

    def thigh(self, cv):
        cv.fill(self.c(self.jeans))
        cv.line(cv.w / 2 + 4, 4, cv.w / 2 + 4, cv.h - 4, self.c(tint(self.jeans, 0.3)), 1.4)
        cv.poly([(4, 16), (13, 16), (13, 26), (4, 26)], self.c(shade(self.jeans, 0.3)))

    def leg(self, cv):
        cv.fill(self.c(self.jeans))
        cv.line(cv.w / 2 + 3, 4, cv.w / 2 + 3, cv.h - 22, self.c(tint(self.jeans, 0.3)), 1.4)
        cv.band(cv.h - 28, cv.h - 22, self.c(tint(self.jeans, 0.35)))  # turned-up hem
        cv.band(cv.h - 22, cv.h + 10, self.c(self.boot))
        for y in (cv.h - 18, cv.h - 12):
            cv.line(9, y, 17, y + 3, self.c(PAPER), 1.4)

    def foot(self, cv):
        cv.fill(self.c(self.boot))
        cv.band(cv.h - 5, cv.h + 10, self.c(shade(DIRT, 0.55)))
        cv.disc(31, 7, 4, self.c(shade(DIRT, 0.2)))


LOOKS = [Default(), Dummy(), Knight(), Zombie(), Astronaut(), Clown(), Ninja(), Robot(), Mummy(), Lumberjack()]
