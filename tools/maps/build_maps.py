#!/usr/bin/env python3
"""Writes the map templates content/Environment/Maps/map001.json ... map008.json and the home screen's
demonstration map demo_home.json (--out DIR: under another content root instead, to try a layout without
touching the shipped maps).

A map is laid out here in world metres (x right, y up; the start plateau at y = 0, where the default scenery
has its ground) and written
the way the game reads it: a "Terrain" root with StaticMapGenerator whose children are polygons whose children
mark the corners (clockwise), a "Block" of bound markers, "GroundStartPoint", brick walls tagged "Wall", crates
tagged "ScalingBlock", spike strips tagged "SharpEnvObstacles", a few signs, and the map pieces (launchers,
explosives, traps) as children naming their templates. Every map is closed: a back stop, an end cliff and a
roof hold a blasted rider inside the camera's bounds, so no run ends in empty sky. Run it after editing a
layout.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MAPS = os.path.join(ROOT, "content", "Environment", "Maps")
if "--out" in sys.argv:  # another content root, to try a layout without touching the shipped maps
    MAPS = os.path.join(sys.argv[sys.argv.index("--out") + 1], "Environment", "Maps")
    os.makedirs(MAPS, exist_ok=True)
SPRITES = "Environment/Maps/Sprites/"

# How far past the camera's bounds the widest view reaches: the zoomed-out camera (orthographic size 20) on a
# 21:9 screen sees 47 m either side of its centre and 20 m above and below (plus the follow camera's lift).
VIEW_REACH_X, VIEW_REACH_Y = 48.0, 26.0

# Height of a spike row's collider: the teeth of Sprites/spikes.svg reach 0.6 m above its base.
SPIKE_DEPTH = 0.42


def r(v):
    return round(v, 3)


def signed_area(pts):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1])) / 2


class Map:
    def __init__(self, name):
        self.name = name
        self.polygons = []
        self.objects = []

    def polygon(self, name, pts):
        """A terrain polygon, corners clockwise in world metres."""
        assert signed_area(pts) < 0, f"{self.name}/{name} is not clockwise"
        assert len({tuple(p) for p in pts}) == len(pts), f"{self.name}/{name} repeats a corner"
        x0 = min(p[0] for p in pts)
        y0 = min(p[1] for p in pts)
        assert abs(x0) + abs(y0) > 0.5, f"{self.name}/{name} sits at the origin"
        self.polygons.append({
            "name": name, "tag": "Wall", "position": [r(x0), r(y0), 0],
            "children": [{"name": f"c{i}", "position": [r(x - x0), r(y - y0), 0]} for i, (x, y) in enumerate(pts)],
        })

    def ground(self, name, top, bottom, under=(0, 0)):
        """A polygon under a surface line drawn left to right, down to y = bottom. `under` widens its foot by
        that much on the left and the right, to tuck under a taller neighbour so no hairline shows between."""
        self.polygon(name, list(top) + [[top[-1][0] + under[1], bottom], [top[0][0] - under[0], bottom]])

    def slab(self, name, top, thickness):
        """A ledge: its top edge through the points left to right, `thickness` deep."""
        self.polygon(name, list(top) + [[x, y - thickness] for x, y in reversed(top)])

    def stairs(self, name, x, y, steps, tread, riser, bottom, under=(0, 0)):
        top = []
        for k in range(steps):
            top.append([x + k * tread, y - (k + 1) * riser])
            top.append([x + (k + 1) * tread, y - (k + 1) * riser])
        self.ground(name, top, bottom, under)
        return x + steps * tread, y - steps * riser

    def wall(self, name, x, y, w, h):
        """A brick wall tagged "Wall", lower-left corner at (x, y), tiled with brick squares of about 1.5 m."""
        tiles = []
        nx, ny = max(1, round(w / 1.5)), max(1, round(h / 1.5))
        for i in range(nx):
            for j in range(ny):
                tiles.append({"name": f"b{i}_{j}", "position": [r(-w / 2 + (i + 0.5) * w / nx), r(-h / 2 + (j + 0.5) * h / ny), 0],
                              "scale": [r(w / nx * 1.03), r(h / ny * 1.03), 1],  # overlap: no seams
                              "components": [{"type": "SpriteRenderer", "sprite": SPRITES + "bricks", "sortingOrder": 1}]})
        self.objects.append({"name": name, "tag": "Wall", "position": [r(x + w / 2), r(y + h / 2), 0],
                             "components": [{"type": "BoxCollider2D", "size": [r(w), r(h)], "friction": 0.5,
                                             "bounciness": 0.05}],
                             "children": tiles})

    def spikes(self, name, x0, x1, y, y1=None):
        """A row of spike strips (2 m each) tagged "SharpEnvObstacles", standing on the line from (x0, y) to
        (x1, y1). One collider for the row, a little below the tips so what lands sinks in among them."""
        y1 = y if y1 is None else y1
        n = max(1, int(round((x1 - x0) / 2)))
        angle = math.degrees(math.atan2(y1 - y, x1 - x0))
        half = n  # half the row's length along its own axis
        strips = [{"name": f"s{i}", "position": [r(-half + 1 + 2 * i), 0, 0],
                   "components": [{"type": "SpriteRenderer", "sprite": SPRITES + "spikes", "sortingOrder": 2}]}
                  for i in range(n)]
        cx, cy = (x0 + x1) / 2, (y + y1) / 2
        self.objects.append({"name": name, "tag": "SharpEnvObstacles", "position": [r(cx), r(cy), 0], "rotation": r(angle),
                             "components": [{"type": "PolygonCollider2D", "friction": 0.6,
                                             "points": [[-half, 0], [-half + 0.05, SPIKE_DEPTH], [half - 0.05, SPIKE_DEPTH], [half, 0]]}],
                             "children": strips})

    def crates(self, name, base_x, base_y, rows):
        """A stack of loose crates tagged "ScalingBlock": rows (bottom first) of (count, edge length), each row
        centred on the one below so the stack stands until something hits it."""
        y = base_y
        width0 = rows[0][0] * (rows[0][1] + 0.02)
        for row, (count, s) in enumerate(rows):
            x = base_x + (width0 - count * (s + 0.02)) / 2
            h = s
            for i in range(count):
                self.objects.append({"name": f"{name}_{row}_{i}", "tag": "ScalingBlock",
                                     "position": [r(x + s / 2), r(y + s / 2 + 0.01), 0], "scale": [s, s, 1],
                                     "components": [{"type": "Rigidbody2D", "mass": r(6 * s * s), "angularDrag": 0.3},
                                                    {"type": "BoxCollider2D", "size": [0.98, 0.98], "friction": 0.6},
                                                    {"type": "SpriteRenderer", "sprite": SPRITES + "crate", "sortingOrder": 3}]})
                x += s + 0.02
            y += h + 0.02

    def piece(self, template, x, y, name=None, rotation=0, scale=None):
        """A map piece standing with its base at (x, y): a child that names its template."""
        node = {"name": name or template.rsplit("/", 1)[-1], "template": template, "position": [r(x), r(y), 0]}
        if rotation:
            node["rotation"] = r(rotation)
        if scale:
            node["scale"] = [scale, scale, 1]
        self.objects.append(node)

    def enclose(self, x0, x1, bottom, top, thick=4):
        """Walls at x0 and x1 from below the ground up to a roof at `top`: what a blast throws stays in."""
        self.polygon("BackCliff", [[x0 - thick, top], [x0, top], [x0, bottom], [x0 - thick, bottom]])
        self.polygon("EndCliff", [[x1, top], [x1 + thick, top], [x1 + thick, bottom], [x1, bottom]])
        self.polygon("Roof", [[x0 - thick, top + thick], [x1 + thick, top + thick], [x1 + thick, top], [x0 - thick, top]])
        # Past the cliffs and under the ground the rock only has to be seen, never touched: as far as the widest
        # view reaches from the camera's bounds, drawn without colliders so the play inside stays as it is.
        # Each piece tucks 0.5 m into the terrain beside it, so no hairline shows between.
        left, right, deep = x0 - thick - VIEW_REACH_X, x1 + thick + VIEW_REACH_X, bottom - VIEW_REACH_Y
        self.rock("RockBehind", left, deep, x0 - thick + 0.5, top + thick)
        self.rock("RockBeyond", x1 + thick - 0.5, deep, right, top + thick)
        self.rock("RockBelow", left, deep, right, bottom + 0.5)
        return (x0 - thick - 1, bottom), (x1 + thick + 1, top + thick + 1)

    def rock(self, name, x0, y0, x1, y1):
        """Black rock drawn over the rectangle, no collider (Sprites/rock is 2 x 2 m)."""
        self.objects.append({"name": name, "position": [r((x0 + x1) / 2), r((y0 + y1) / 2), 1],
                             "scale": [r((x1 - x0) / 2), r((y1 - y0) / 2), 1],
                             "components": [{"type": "SpriteRenderer", "sprite": SPRITES + "rock", "sortingOrder": 0}]})

    def sign(self, sprite, x, y, name=None, scale=1.0):
        self.objects.append({"name": name or sprite, "position": [r(x), r(y), 2], "scale": [scale, scale, 1],
                             "components": [{"type": "SpriteRenderer", "sprite": SPRITES + sprite, "sortingOrder": -5}]})

    def write(self, start, bounds, friction=0.35, bounciness=0.1):
        (x0, y0), (x1, y1) = bounds
        root = {"name": self.name, "children": [
            {"name": "Terrain", "components": [{"type": "StaticMapGenerator", "friction": friction, "bounciness": bounciness}],
             "children": self.polygons},
            {"name": "GroundStartPoint", "position": [start[0], start[1], 0]},
            {"name": "Block", "children": [{"name": "min", "position": [x0, y0, 0]}, {"name": "max", "position": [x1, y1, 0]}]},
            {"name": "Props", "children": self.objects},
        ]}
        with open(os.path.join(MAPS, self.name + ".json"), "w") as f:
            json.dump(root, f, indent=1)
            f.write("\n")


def arc(cx, cy, radius, a0, a1, n):
    """Points on a circle from angle a0 to a1 (degrees), n segments."""
    return [[cx + radius * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + radius * math.sin(math.radians(a0 + (a1 - a0) * i / n))] for i in range(n + 1)]


GUILLOTINE = "Environment/Props/Guillotine"
SWING = "Environment/Props/SwingingObstacle"
SLIDER = "Environment/Props/SlidingBlock"
BLADE = "Environment/Props/RotatingObstacle"
TIRE_SPIKES = "Environment/Props/TireSpikes"
LAUNCHER = "Environment/Props/LaunchBase"
BRICKS = "Environment/Props/MapPieces/PileOfBrick"
TNT = "Environment/Props/MapPieces/VexoTNT"
TNT_RAIN = "Environment/Props/MapPieces/TntRain"
DEMO_TNT = "Environment/Props/MapPieces/TntInDemoMap"
METEORS = "Environment/Obstacles/MeteorZone"


def proving_slope():
    """The surface of the proving ground: a flat start deck, a rounded lip into a long 32 degree slope and a
    rounded foot onto a level floor at y = -drop. Gives the surface points and where the foot levels out."""
    slope, bend, steps, drop = 32.0, 10.0, 8, 70.0
    top = [[-14.0, 0.0], [6.0, 0.0]]
    x, y = 6.0, 0.0
    for i in range(1, steps + 1):  # lip: level -> slope, each step turning a little further
        a = math.radians(slope * (i - 0.5) / steps)
        x, y = x + bend / steps * math.cos(a), y - bend / steps * math.sin(a)
        top.append([x, y])
    # The foot turns back to level over the same arc length; the straight run ends where it starts.
    foot = [math.radians(slope * (1 - (i - 0.5) / steps)) for i in range(1, steps + 1)]
    foot_drop = sum(bend / steps * math.sin(b) for b in foot)
    x, y = x + (drop + y - foot_drop) / math.tan(math.radians(slope)), foot_drop - drop
    top.append([x, y])
    for b in foot:
        x, y = x + bend / steps * math.cos(b), max(y - bend / steps * math.sin(b), -drop)
        top.append([x, y])
    top[-1][1] = -drop
    return [[r(px), r(py)] for px, py in top], x, drop


def test_plain():
    """The test suite's plain ground, outside the map catalogue: the proving ground's slope, floor and wall with
    no map pieces and no roof, so the props' tests see only the prop they place and read where the rider rolls
    and rests."""
    top, foot_x, drop = proving_slope()
    wall_x = foot_x + 18.0
    m = Map("test_plain")
    m.ground("Ground", top + [[r(wall_x + 5), -drop]], -drop - 10)
    m.polygon("BackStop", [[-20, 10], [-14, 10], [-14, -drop - 10], [-20, -drop - 10]])
    m.wall("Wall", wall_x, -drop, 5, 18)
    m.write((0, 0), ((-20, -drop - 5), (round(wall_x + 25, 1), 15)), friction=0.55, bounciness=0.05)


def proving_grounds():
    """The first map: down the long slope past a turning blade into TNT at the foot, a guillotine and a
    wrecking ball on the floor, a pile of bricks and a brick wall at its end; a back cliff, an end cliff and a
    roof keep a blasted rider in. A slow roll meets the blade and the TNT; a fast one clears them into the
    guillotine, the ball and the wall."""
    top, foot_x, drop = proving_slope()
    wall_x = foot_x + 18.0
    end_x = round(wall_x + 20, 1)
    m = Map("map001")
    m.ground("Ground", top + [[end_x, -drop]], -drop - 10)
    m.wall("Wall", wall_x, -drop, 5, 18)
    m.piece(TNT, foot_x + 0.5, -drop + 0.5, "FootTnt0")
    m.piece(TNT, foot_x + 1.4, -drop + 0.5, "FootTnt1")
    m.piece(GUILLOTINE, foot_x + 4, -drop, "FloorGuillotine")
    m.piece(SWING, foot_x + 10, -drop, "WreckingBall")
    m.piece(BRICKS, foot_x + 15.5, -drop, "BrickPile")
    m.piece(BLADE, 40, -22.5, "SlopeBlade", rotation=-32)
    m.sign("flag", -2, 0, "StartFlag")
    m.sign("warning", 5, 0, "SlopeSign")
    bounds = m.enclose(-14, end_x, -drop - 10, 26)
    m.write((0, 0), bounds, friction=0.55, bounciness=0.05)


def quarry_drop():
    """A plateau that ends at a wide quarry: a full push flies across into the brick face of the far side,
    a weak one drops onto the steep deflectors of the near face; everything ends on a bed of spikes, under
    a steady fall of rocks from the rim."""
    m = Map("map002")
    m.ground("Plateau", [[-34, 16], [-24, 16], [-17, 3], [-13, 0.4], [-10, 0], [14.5, 0], [15.3, -0.2], [15.8, -0.7]], -95)
    m.polygon("NearFace", [[15.8, -0.7], [16.2, -2], [16, -95], [15, -95]])
    m.ground("FarSide", [[92, 16.5], [110, 16.5], [120, 17.5], [132, 20]], -95)
    m.slab("NearDeflectorHigh", [[15.8, -14], [33, -26]], 3)
    m.slab("NearDeflectorLow", [[15.8, -52], [26, -59]], 3)
    m.slab("MidShelf", [[50, -38], [58, -38.6]], 2.5)
    m.ground("QuarryFloor", [[15.5, -82], [92.5, -82]], -95)
    m.spikes("FloorSpikes", 17, 79, -82)
    m.spikes("ShelfSpikes", 50, 58, -38, -38.6)
    m.wall("ImpactWall", 89.6, -38, 2.4, 38)
    m.crates("FloorCrates", 80, -82, [(3, 1.3), (2, 1.2), (1, 1.1)])
    m.crates("RimCrates", 97, 16.5, [(3, 1.2), (2, 1.1), (1, 1.0)])
    m.piece(METEORS, 40, -6, "RockFall", rotation=180)
    m.piece(SLIDER, 54, -38.3, "ShelfPiston")
    m.piece(TNT, 62, -82, "FloorTnt")
    m.sign("flag", 3, 0, "StartFlag")
    m.sign("warning", 12, 0.2, "EdgeSign")
    bounds = m.enclose(-24, 128, -95, 34)
    m.write((9, 0), bounds)


def stairway_run():
    """Two steep flights of stairs with a spiked landing between them and a brick wall at the foot; a
    guillotine waits on the landing and blades turn all down the lower flight for whoever stops early."""
    m = Map("map003")
    m.ground("StartDeck", [[-32, 14], [-24, 14], [-18, 2], [-15, 0.2], [-12, 0], [8, 0]], -70)
    x, y = m.stairs("FlightOne", 8, 0, 14, 2.0, 1.5, -70, under=(0.3, 0.3))
    for k in (10,):
        m.spikes(f"StepSpikes{k}", 8 + 2.0 * k, 8 + 2.0 * k + 2.0, -1.5 * (k + 1))
    m.ground("MidLanding", [[x, y], [x + 12, y]], -70)
    m.spikes("LandingSpikes", x + 2, x + 10, y)
    m.piece(TNT, x - 1, y + 0.5, "LandingTnt0")
    m.piece(TNT, x + 0.5, y + 0.5, "LandingTnt1")
    m.piece(TNT, x + 5, y + 0.9, "LandingTnt2")
    m.piece(GUILLOTINE, x + 3, y, "LandingGuillotine")
    m.piece(SWING, x + 9, y, "LandingBall")
    x2, y2 = m.stairs("FlightTwo", x + 12, y, 14, 2.0, 1.5, -70, under=(0.3, 0.3))
    # A blade on every other step reaches every step: nothing that stops on the lower flight rests out of reach.
    for k in range(1, 14, 2):
        m.piece(BLADE, x + 12 + 2.0 * k + 1, y - 1.5 * (k + 1), f"StepBlade{k}")
    m.ground("FootLanding", [[x2, y2], [x2 + 30, y2], [x2 + 30.5, y2 + 24], [x2 + 44, y2 + 24]], -70)
    m.wall("EndWall", x2 + 27.5, y2, 3, 14)
    m.crates("FootCrates", x2 + 17, y2, [(4, 1.4), (3, 1.3), (2, 1.2), (1, 1.1)])
    m.spikes("FootSpikes", x2 + 6, x2 + 14, y2)
    m.sign("flag", -2, 0, "StartFlag")
    m.sign("warning", 7.2, 0, "StairsSign")
    bounds = m.enclose(-24, x2 + 40, -70, 26)
    m.write((4, 0), bounds)


def gauntlet():
    """A ski jump: off a short kicker, down a steep landing hill, across a spiked outrun into a brick wall,
    with spike pits behind the wall for whatever flies over it. Pistons guard the outrun and a launcher the
    pits."""
    m = Map("map004")
    m.ground("StartDeck", [[-30, 14], [-22, 14], [-16, 2], [-13, 0.3], [-10, 0], [10, 0], [10.8, -0.2]], -80)
    hill = [[10.8, -0.2], [11.6, -0.8], [13, -1.8], [15, -2.9]]
    x, y = 15, -2.9
    while x < 59:
        x, y = x + 4, y - 4 * 0.7
        hill.append([round(x, 2), round(y, 2)])
    hill += [[64, -37.6], [68, -40.4], [72, -42.6], [76, -43.7], [80, -44]]
    m.ground("LandingHill", hill + [[96, -44]], -80)
    m.spikes("OutrunSpikes", 72, 96, -44)
    m.piece(TNT, 74, -42.6, "OutrunTnt0")
    m.piece(TNT, 75, -42.9, "OutrunTnt1")
    m.piece(SWING, 79, -44, "OutrunBall")
    m.piece(GUILLOTINE, 86, -44, "OutrunGuillotine")
    m.ground("WallFoot", [[96, -44], [100, -44]], -80)
    m.wall("JumpWall", 96, -44, 4, 16)
    m.crates("WallCrates", 96.1, -28, [(3, 1.2), (2, 1.1), (1, 1.0)])
    m.ground("PitOne", [[100, -54], [108, -54]], -80, under=(0.3, 0.3))
    m.spikes("PitOneSpikes", 92, 108, -54)
    m.ground("Pillar", [[108, -42], [112, -42]], -80)
    m.wall("PillarCap", 107.8, -42, 4.4, 1.5)
    m.ground("PitTwo", [[112, -56], [128, -56]], -80, under=(0.3, 0.3))
    m.spikes("PitTwoSpikes", 112, 128, -56)
    m.piece(BLADE, 120, -56, "PitBlade")
    m.ground("FarCliff", [[128, -20], [136, -19], [150, -18]], -80)
    m.wall("FarFace", 126.2, -52, 1.8, 32)
    m.sign("flag", -1, 0, "StartFlag")
    m.sign("warning", 8.6, 0.1, "LipSign")
    bounds = m.enclose(-22, 146, -80, 24)
    m.write((4.5, 0), bounds)


def hill_line(x, y, length, slope_deg, step=4.0):
    """Surface points down (negative slope: up) a straight hill from (x, y)."""
    pts = []
    n = max(1, int(round(length / step)))
    for k in range(1, n + 1):
        pts.append([r(x + k * length / n), r(y - k * length / n * math.tan(math.radians(slope_deg)))])
    return pts


def missile_range():
    """A long bare desert run past a missile launcher: whoever rolls by it is hunted by three homing
    missiles, 3 s apart, while the bunkers and the slider further down wait for what is left."""
    m = Map("map005")
    top = [[-14, 0], [22, 0]] + hill_line(22, 0, 60, 14)
    x, y = top[-1]
    top += [[x + 4, y - 0.6], [x + 8, y - 0.8], [x + 50, y - 0.8]]
    m.ground("Desert", top, y - 20)
    floor = y - 0.8
    m.piece(LAUNCHER, 14, 0, "MissileLauncher")
    m.wall("BunkerOne", 44, -22 * math.tan(math.radians(14)) - 1.2, 2.4, 3)
    m.piece(BRICKS, 64, -42 * math.tan(math.radians(14)) - 0.3, "BrickNest")
    m.piece(SLIDER, x + 14, floor, "GatePiston")
    m.piece(GUILLOTINE, x + 24, floor, "GateBlade")
    m.wall("RangeWall", x + 40, floor, 4, 18)
    m.crates("AmmoCrates", x + 30, floor, [(3, 1.2), (2, 1.1), (1, 1.0)])
    m.sign("flag", 2, 0, "StartFlag")
    m.sign("warning", 10, 0, "RangeSign")
    bounds = m.enclose(-14, x + 48, y - 20, 24)
    m.write((4, 0), bounds, friction=0.45, bounciness=0.08)


def tnt_alley():
    """A steep chute into a trough under a rain of TNT, a stack of TNT at the bottom and a kicker up the
    far side: speed decides whether the rider crosses the rain or sits in it."""
    m = Map("map006")
    chute = hill_line(12, 0, 36, 30)
    x, y = chute[-1]
    trough = [[x + 4, y - 1.5], [x + 12, y - 1.5], [x + 22, y + 3], [x + 30, y + 9]]
    m.ground("Chute", [[-14, 0], [12, 0]] + chute + trough + [[x + 60, y + 9]], y - 20)
    m.piece(TNT_RAIN, 30, 4, "TntRain")
    m.piece(TNT, x + 8, y - 1.5, "TroughTnt0")
    m.piece(TNT, x + 9, y - 1.5, "TroughTnt1")
    m.piece(TNT, x + 8.5, y - 0.55, "TroughTnt2")
    m.piece(BLADE, x + 26, y + 6, "KickerBlade", rotation=30)
    m.wall("FarWall", x + 44, y + 9, 3, 14)
    m.piece(BRICKS, x + 38, y + 9, "FarBricks")
    m.sign("flag", 2, 0, "StartFlag")
    m.sign("warning", 10.5, 0, "TntSign")
    bounds = m.enclose(-14, x + 56, y - 20, 22)
    m.write((4, 0), bounds, friction=0.4, bounciness=0.1)


def meteor_canyon():
    """A rim over a deep canyon under a fall of meteors: anything less than a full push tips over the rim and
    drops to the canyon floor, past a spiked shelf and into the meteors; a full push flies across into the
    far wall and slides down it into the pile of TNT at its foot. The rim ends in a plain edge (no lip a slow
    vehicle could stall against), and the landing is bare rock: spikes soften a fall instead of breaking
    bones, so they stay near the near wall."""
    floor, bottom = -56, -70
    m = Map("map007")
    m.ground("NearRim", [[-14, 0], [14, 0], [18, -1], [22, -2.5], [24, -2.9]], bottom)
    m.polygon("NearWall", [[24, -2.9], [24.6, -4], [24.2, bottom], [23, bottom]])
    m.slab("Ledge", [[24.2, -16], [34, -22]], 2)
    m.ground("CanyonFloor", [[24, floor], [70, floor]], bottom)
    m.spikes("CanyonSpikes", 30, 40, floor)
    m.piece(METEORS, 36, -4, "MeteorsNear", rotation=180)
    m.piece(METEORS, 56, -4, "MeteorsFar", rotation=180)
    m.piece(SWING, 30, floor, "CanyonBall")
    m.piece(TNT, 46, floor + 0.9, "CanyonTnt")
    # The pile spans where whatever hits the far wall comes down beside it.
    for k, x in enumerate((64.1, 65.0, 65.9, 66.8, 67.7, 68.6, 69.5)):
        m.piece(TNT, x, floor + 0.5, f"WallFootTnt{k}")
    for k, x in enumerate((66.35, 67.25, 68.15, 69.05)):
        m.piece(TNT, x, floor + 1.45, f"WallFootTntTop{k}")
    m.polygon("FarWall", [[70, -6], [71, -6], [71.4, bottom], [70, bottom]])
    m.ground("FarRim", [[70, -6], [104, -6]], bottom)  # up to the end cliff: no gap a rider falls out through
    m.piece(SWING, 80, -6, "RimBall")
    m.wall("RimWall", 96, -6, 3, 12)
    m.sign("flag", 2, 0, "StartFlag")
    m.sign("warning", 12, 0, "CanyonSign")
    bounds = m.enclose(-14, 104, bottom, 24)
    m.write((4, 0), bounds, friction=0.4, bounciness=0.12)


def blade_bridge():
    """A downhill run into TNT and a guillotine at the foot, a bridge of tire spikes and TNT over a spiked
    pit, and turning blades and a wrecking ball on the far bank for whoever flies that far."""
    m = Map("map008")
    hill = hill_line(10, 0, 40, 18)
    x, y = hill[-1]
    m.ground("Hill", [[-14, 0], [10, 0]] + hill + [[x + 6, y]], y - 30)
    m.piece(TNT, x + 0.5, y + 0.5, "HillFootTnt0")
    m.piece(TNT, x + 1.5, y + 0.5, "HillFootTnt1")
    m.piece(GUILLOTINE, x + 4, y, "HillGuillotine")
    pit0, pit1 = x + 6, x + 30
    m.ground("PitFloor", [[pit0, y - 14], [pit1, y - 14]], y - 30, under=(0.3, 0.3))
    m.spikes("PitSpikes", pit0, pit1, y - 14)
    for k in range(7):
        m.piece(TIRE_SPIKES, pit0 + 1.7 + 3.4 * k, y - 0.5, f"Bridge{k}")
    m.slab("BridgeBeam", [[pit0, y - 0.5], [pit1, y - 0.5]], 0.3)
    for k, bx in enumerate((pit0 + 5, pit0 + 9, pit0 + 13)):
        m.piece(TNT, bx, y + 0.4, f"BridgeTnt{k}")
    m.ground("FarBank", [[pit1, y], [pit1 + 30, y]], y - 30)
    m.piece(BLADE, pit1 + 4, y, "BankBladeOne")
    m.piece(SWING, pit1 + 9, y, "BankBall")
    m.piece(BLADE, pit1 + 15, y, "BankBladeTwo")
    m.wall("BankWall", pit1 + 22, y, 3, 14)
    m.sign("flag", 2, 0, "StartFlag")
    m.sign("warning", 8.5, 0, "BladeSign")
    bounds = m.enclose(-14, pit1 + 28, y - 30, 22)
    m.write((4, 0), bounds, friction=0.4, bounciness=0.1)


def demo_home():
    """The home screen's demonstration: a short deck under a bundle of demonstration TNT hung at head height,
    a slope below it and a brick wall. The rider's head meets the bundle from below and the blast slams the
    rider down onto the deck and back, a crash that stays on the little stage the home screen's camera holds
    (HomeScene's HomeDemoPusher) instead of throwing the rider high out of the picture."""
    m = Map("demo_home")
    m.ground("Deck", [[-14, 0], [14, 0]] + hill_line(14, 0, 16, 24) + [[40, -7.1], [52, -7.1]], -20)
    m.piece(DEMO_TNT, 11, 2.3, "DemoTnt")
    m.wall("DemoWall", 44, -7.1, 3, 9)
    m.enclose(-14, 50, -20, 60)
    m.write((4, 0), ((-8, -12), (44, 6)), friction=0.45, bounciness=0.08)

if __name__ == "__main__":
    test_plain()
    proving_grounds()
    quarry_drop()
    stairway_run()
    gauntlet()
    missile_range()
    tnt_alley()
    meteor_canyon()
    blade_bridge()
    demo_home()
