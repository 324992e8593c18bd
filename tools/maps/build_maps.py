#!/usr/bin/env python3
"""Writes the map templates content/Environment/Maps/map001.json ... map004.json (--out DIR: under another
content root instead, to try a layout without touching the shipped maps).

A map is laid out here in world metres (x right, y up; the start plateau at y = 0, where the default scenery
has its ground) and written
the way the game reads it: a "Terrain" root with StaticMapGenerator whose children are polygons whose children
mark the corners (clockwise), a "Block" of bound markers, "GroundStartPoint", brick walls tagged "Wall", crates
tagged "ScalingBlock", spike strips tagged "SharpEnvObstacles" and a few signs. Run it after editing a layout.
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


def proving_grounds():
    """The plain test run: a flat start deck, a rounded lip into a long 32 degree slope, a rounded foot, a
    short floor and a brick wall at its end, with a tall back stop behind the start."""
    slope, bend, steps, drop, floor_len = 32.0, 10.0, 8, 70.0, 18.0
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
    wall_x = x + floor_len
    m = Map("map001")
    m.ground("Ground", [[r(px), r(py)] for px, py in top] + [[r(wall_x + 5), -drop]], -drop - 10)
    m.polygon("BackStop", [[-20, 10], [-14, 10], [-14, -drop - 10], [-20, -drop - 10]])
    m.wall("Wall", wall_x, -drop, 5, 18)
    m.write((0, 0), ((-20, -drop - 5), (round(wall_x + 25, 1), 15)), friction=0.55, bounciness=0.05)


def quarry_drop():
    """A plateau that ends at a wide quarry: a full push flies across into the brick face of the far side,
    a weak one drops onto the steep deflectors of the near face; everything ends on a bed of spikes."""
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
    m.sign("flag", 3, 0, "StartFlag")
    m.sign("warning", 12, 0.2, "EdgeSign")
    m.write((9, 0), ((-30, -90), (130, 22)))


def stairway_run():
    """Two steep flights of stairs with a spiked landing between them and a brick wall at the foot."""
    m = Map("map003")
    m.ground("StartDeck", [[-32, 14], [-24, 14], [-18, 2], [-15, 0.2], [-12, 0], [8, 0]], -70)
    x, y = m.stairs("FlightOne", 8, 0, 14, 2.0, 1.5, -70, under=(0.3, 0.3))
    for k in (10,):
        m.spikes(f"StepSpikes{k}", 8 + 2.0 * k, 8 + 2.0 * k + 2.0, -1.5 * (k + 1))
    m.ground("MidLanding", [[x, y], [x + 12, y]], -70)
    m.spikes("LandingSpikes", x + 2, x + 10, y)
    x2, y2 = m.stairs("FlightTwo", x + 12, y, 14, 2.0, 1.5, -70, under=(0.3, 0.3))
    m.ground("FootLanding", [[x2, y2], [x2 + 30, y2], [x2 + 30.5, y2 + 24], [x2 + 44, y2 + 24]], -70)
    m.wall("EndWall", x2 + 27.5, y2, 3, 14)
    m.crates("FootCrates", x2 + 17, y2, [(4, 1.4), (3, 1.3), (2, 1.2), (1, 1.1)])
    m.spikes("FootSpikes", x2 + 6, x2 + 14, y2)
    m.sign("flag", -2, 0, "StartFlag")
    m.sign("warning", 7.2, 0, "StairsSign")
    m.write((4, 0), ((-30, y2 - 8), (x2 + 42, 16)))


def gauntlet():
    """A ski jump: off a short kicker, down a steep landing hill, across a spiked outrun into a brick wall,
    with spike pits behind the wall for whatever flies over it."""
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
    m.ground("WallFoot", [[96, -44], [100, -44]], -80)
    m.wall("JumpWall", 96, -44, 4, 16)
    m.crates("WallCrates", 96.1, -28, [(3, 1.2), (2, 1.1), (1, 1.0)])
    m.ground("PitOne", [[100, -54], [108, -54]], -80, under=(0.3, 0.3))
    m.spikes("PitOneSpikes", 92, 108, -54)
    m.ground("Pillar", [[108, -42], [112, -42]], -80)
    m.wall("PillarCap", 107.8, -42, 4.4, 1.5)
    m.ground("PitTwo", [[112, -56], [128, -56]], -80, under=(0.3, 0.3))
    m.spikes("PitTwoSpikes", 112, 128, -56)
    m.ground("FarCliff", [[128, -20], [136, -19], [150, -18]], -80)
    m.wall("FarFace", 126.2, -52, 1.8, 32)
    m.sign("flag", -1, 0, "StartFlag")
    m.sign("warning", 8.6, 0.1, "LipSign")
    m.write((4.5, 0), ((-28, -78), (148, 16)))


if __name__ == "__main__":
    proving_grounds()
    quarry_drop()
    stairway_run()
    gauntlet()
