#!/usr/bin/env python3
"""Draws the firearms, bows, sprayers and beam weapons and writes their content: the placeable templates under Environment/Props/, the
ghosts under Environment/PropHolding/, the previews under UI/PropPreviews/, and the pooled bullets and
hit effects under Environment/Props/Bullet/ and Environment/Props/HitEffect/.

Every picture is a list of flat shapes in world units (1 unit = 100 px, y up, origin at the part's pivot),
outlined in Ink, in the one palette. A part's sprite gets a sidecar pivot at its origin, so a template
places the part by its pivot alone.

    python3 tools/props/make_props.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import svgkit as K  # noqa: E402
from svgkit import INK, PAPER, NIGHT_PANEL, TEAL, GOLD, ORANGE, RED, SKY, GRASS, DIRT, STEEL, SNOW, LAVA, FOREST  # noqa: E402

PPU = 100
OUT = 3  # outline width in px
SPRITES = "Environment/Props/Sprites"
GUNMETAL = K.shade(STEEL, 0.55)
DARK_STEEL = K.shade(STEEL, 0.3)
LIGHT_STEEL = K.tint(STEEL, 0.45)
WOOD = DIRT
LIGHT_WOOD = K.tint(DIRT, 0.3)
BRASS = K.mix(GOLD, DIRT, 0.25)

BULLET_LAYER = 10
WALL_TEST_LAYERS = (1 << 0) | (1 << 6)  # scenery and the figure
BLAST_LAYERS = 1 << 6


# ---------------------------------------------------------------- shapes in world units

def P(points, fill, stroke=True):
    return ("poly", points, fill, stroke)


def R(x0, y0, x1, y1, fill, r=0.0, stroke=True):
    return ("rect", (x0, y0, x1, y1, r), fill, stroke)


def C(cx, cy, r, fill, stroke=True):
    return ("circle", (cx, cy, r), fill, stroke)


def L(points, colour, width):
    return ("line", points, colour, width)


def bounds(shapes):
    xs, ys = [], []
    for kind, g, *_ in shapes:
        if kind in ("poly", "line"):
            xs += [p[0] for p in g]
            ys += [p[1] for p in g]
        elif kind == "rect":
            xs += [g[0], g[2]]
            ys += [g[1], g[3]]
        else:
            xs += [g[0] - g[2], g[0] + g[2]]
            ys += [g[1] - g[2], g[1] + g[2]]
    return min(xs), min(ys), max(xs), max(ys)


def render(shapes, scale, ox, oy, opacity=None):
    """SVG elements: unit point (x, y) goes to pixel (ox + x*scale, oy - y*scale)."""
    out = []
    sw = OUT * scale / PPU

    def px(p):
        return (ox + p[0] * scale, oy - p[1] * scale)

    for kind, g, colour, extra in shapes:
        if kind == "poly":
            out.append(K.polygon([px(p) for p in g], colour, stroke=INK if extra else None,
                                 stroke_width=sw if extra else None, stroke_linejoin="round"))
        elif kind == "rect":
            x0, y0, x1, y1, r = g
            a, b = px((x0, y1))
            w, h = (x1 - x0) * scale, (y1 - y0) * scale
            if r:
                out.append(K.el("path", d=K.rounded_rect_path(a, b, w, h, r * scale), fill=colour,
                                stroke=INK if extra else None, stroke_width=sw if extra else None))
            else:
                out.append(K.rect(a, b, w, h, colour, stroke=INK if extra else None,
                                  stroke_width=sw if extra else None, stroke_linejoin="round"))
        elif kind == "circle":
            cx, cy, r = g
            a, b = px((cx, cy))
            out.append(K.circle(a, b, r * scale, colour, stroke=INK if extra else None,
                                stroke_width=sw if extra else None))
        else:
            out.append(K.el("path", d=K.poly_path([px(p) for p in g], close=False), fill="none", stroke=colour,
                            stroke_width=extra * scale / PPU, stroke_linecap="round", stroke_linejoin="round"))
    if opacity is not None:
        return [K.group(out, opacity=opacity)]
    return out


def scaled(shapes, s):
    res = []
    for kind, g, colour, extra in shapes:
        if kind in ("poly", "line"):
            g = [(x * s, y * s) for x, y in g]
        elif kind == "rect":
            g = (g[0] * s, g[1] * s, g[2] * s, g[3] * s, g[4] * s)
        else:
            g = (g[0] * s, g[1] * s, g[2] * s)
        if kind == "line":
            extra = extra * s
        res.append((kind, g, colour, extra))
    return res


def mirrored_x(shapes):
    res = []
    for kind, g, colour, extra in shapes:
        if kind in ("poly", "line"):
            g = [(-x, y) for x, y in g]
        elif kind == "rect":
            g = (-g[2], g[1], -g[0], g[3], g[4])
        else:
            g = (-g[0], g[1], g[2])
        res.append((kind, g, colour, extra))
    return res


def write_part(name, shapes):
    """Writes the part's SVG with its pivot at the unit origin; returns its resource path."""
    x0, y0, x1, y1 = bounds(shapes)
    m = 0.04
    x0, y0, x1, y1 = x0 - m, y0 - m, x1 + m, y1 + m
    w, h = int(math.ceil((x1 - x0) * PPU)), int(math.ceil((y1 - y0) * PPU))
    body = render(shapes, PPU, -x0 * PPU, y1 * PPU)
    rel = "%s/%s.svg" % (SPRITES, name)
    K.write(rel, K.document(w, h, body))
    K.write_sidecar(rel, pivot=((0 - x0) * PPU / w, (0 - y0) * PPU / h))
    return "%s/%s" % (SPRITES, name)


# ---------------------------------------------------------------- the pictures

def muzzle_flash():
    star = K.star_points(0.16, 0, 0.17, 0.06, n=7, rot=0)
    inner = K.star_points(0.13, 0, 0.09, 0.035, n=7, rot=12)
    return [P(star, ORANGE), P(inner, GOLD, stroke=False), C(0.09, 0, 0.035, PAPER, stroke=False)]


def post_stand(height, foot=0.24):
    """A steel post on a weighted foot, from the pivot down to the ground."""
    g = -height
    return [R(-0.035, g + 0.07, 0.035, 0, DARK_STEEL),
            P([(-foot, g), (foot, g), (foot * 0.7, g + 0.09), (-foot * 0.7, g + 0.09)], GUNMETAL),
            R(-foot * 0.55, g + 0.09, foot * 0.55, g + 0.12, STEEL, r=0.01),
            C(0, 0, 0.05, ORANGE)]


def tripod_stand(height):
    g = -height
    legs = [L([(0, 0), (-0.36, g)], INK, 9), L([(0, 0), (0.36, g)], INK, 9), L([(0, 0), (0.05, g)], INK, 9),
            L([(0, 0), (-0.36, g)], DARK_STEEL, 4), L([(0, 0), (0.36, g)], DARK_STEEL, 4),
            L([(0, 0), (0.05, g)], STEEL, 4)]
    feet = [R(-0.42, g - 0.01, -0.3, g + 0.03, GUNMETAL, r=0.01), R(0.3, g - 0.01, 0.42, g + 0.03, GUNMETAL, r=0.01),
            R(-0.01, g - 0.01, 0.11, g + 0.03, GUNMETAL, r=0.01)]
    return legs + feet + [R(-0.07, -0.07, 0.07, 0.02, DARK_STEEL, r=0.02), C(0, 0, 0.045, ORANGE)]


def pistol():
    return [P([(-0.1, 0.0), (0.05, 0.0), (0.02, -0.27), (-0.15, -0.25)], NIGHT_PANEL),   # grip
            L([(-0.085, -0.06), (-0.11, -0.2)], K.tint(NIGHT_PANEL, 0.25), 4),
            P([(0.04, -0.005), (0.05, -0.1), (0.14, -0.1), (0.15, -0.005)], "none"),     # trigger guard
            L([(0.085, 0.0), (0.08, -0.06)], INK, 4),
            R(-0.13, -0.01, 0.46, 0.14, STEEL, r=0.015),                                # slide
            R(-0.1, 0.1, 0.43, 0.125, LIGHT_STEEL, stroke=False),
            L([(0.0, 0.04), (0.0, 0.1)], DARK_STEEL, 3), L([(0.04, 0.04), (0.04, 0.1)], DARK_STEEL, 3),
            L([(0.08, 0.04), (0.08, 0.1)], DARK_STEEL, 3),
            R(0.46, 0.03, 0.5, 0.1, GUNMETAL),                                          # muzzle
            R(0.4, 0.14, 0.44, 0.17, GUNMETAL), R(-0.12, 0.14, -0.07, 0.17, GUNMETAL)]   # sights


def revolver():
    return [P([(-0.09, 0.02), (0.02, 0.0), (-0.02, -0.16), (-0.06, -0.27), (-0.19, -0.26), (-0.15, -0.12),
               (-0.14, 0.0)], WOOD),                                                     # grip
            L([(-0.11, -0.05), (-0.14, -0.2)], LIGHT_WOOD, 4),
            C(-0.1, -0.15, 0.018, GOLD, stroke=False),
            P([(0.02, 0.0), (0.03, -0.09), (0.13, -0.09), (0.14, 0.0)], "none"),       # trigger guard
            L([(0.07, 0.0), (0.065, -0.06)], INK, 4),
            R(-0.14, -0.01, 0.2, 0.14, GUNMETAL, r=0.02),                                 # frame
            P([(-0.14, 0.14), (-0.2, 0.2), (-0.2, 0.15), (-0.12, 0.1)], DARK_STEEL),      # hammer
            R(0.2, 0.06, 0.66, 0.13, STEEL, r=0.01),                                      # barrel
            R(0.2, 0.11, 0.64, 0.125, LIGHT_STEEL, stroke=False),
            R(0.2, 0.035, 0.44, 0.065, DARK_STEEL),                                       # ejector rod
            R(0.61, 0.13, 0.645, 0.165, GUNMETAL),
            R(-0.04, -0.02, 0.19, 0.16, STEEL, r=0.05),                                   # cylinder
            L([(0.0, 0.0), (0.0, 0.14)], DARK_STEEL, 4), L([(0.075, 0.0), (0.075, 0.14)], DARK_STEEL, 4),
            L([(0.15, 0.0), (0.15, 0.14)], DARK_STEEL, 4)]


def ak47():
    mag = [(0.02, -0.04), (0.13, -0.04), (0.17, -0.14), (0.24, -0.26), (0.17, -0.31), (0.09, -0.2)]
    return [P([(-0.2, 0.06), (-0.2, -0.05), (-0.62, -0.16), (-0.64, -0.12), (-0.62, 0.05)], WOOD),  # stock
            L([(-0.24, 0.0), (-0.58, -0.06)], LIGHT_WOOD, 4),
            P([(-0.14, -0.04), (-0.04, -0.04), (-0.09, -0.22), (-0.18, -0.2)], WOOD),  # grip
            P(mag, NIGHT_PANEL),                                                         # banana magazine
            L([(0.1, -0.07), (0.17, -0.22)], K.tint(NIGHT_PANEL, 0.3), 4),
            R(-0.22, -0.05, 0.2, 0.09, GUNMETAL, r=0.015),                               # receiver
            R(-0.2, 0.06, 0.18, 0.08, STEEL, stroke=False),
            R(0.2, -0.035, 0.46, 0.055, LIGHT_WOOD, r=0.02),                             # handguard
            L([(0.26, 0.01), (0.42, 0.01)], WOOD, 4),
            R(0.2, 0.06, 0.5, 0.095, DARK_STEEL),                                        # gas tube
            R(0.44, -0.005, 0.7, 0.04, GUNMETAL),                                        # barrel
            P([(0.6, 0.04), (0.62, 0.12), (0.65, 0.12), (0.66, 0.04)], GUNMETAL),       # front sight
            R(0.68, -0.015, 0.74, 0.055, DARK_STEEL),                                    # muzzle brake
            R(-0.02, 0.09, 0.06, 0.12, GUNMETAL)]                                        # rear sight


def machine_gun():
    jacket = [R(0.14, -0.06, 0.9, 0.08, STEEL, r=0.03)]
    holes = [C(0.22 + i * 0.1, 0.01, 0.025, DARK_STEEL, stroke=False) for i in range(7)]
    belt = []
    for i in range(5):
        x = -0.08 - i * 0.045
        y = -0.14 - i * 0.05
        belt.append(R(x - 0.018, y - 0.07, x + 0.018, y + 0.02, BRASS, r=0.012))
    return [R(-0.5, -0.06, -0.3, 0.06, GUNMETAL, r=0.03),                             # rear grip
            R(-0.36, -0.1, 0.16, 0.12, GUNMETAL, r=0.02),                              # receiver
            R(-0.33, 0.08, 0.12, 0.1, STEEL, stroke=False),
            R(-0.28, -0.34, -0.02, -0.09, FOREST, r=0.02),                              # ammo box
            R(-0.25, -0.2, -0.05, -0.16, K.tint(FOREST, 0.3), stroke=False)] + belt + jacket + holes + [
            R(0.9, -0.035, 1.08, 0.05, GUNMETAL),                                       # barrel
            R(1.06, -0.05, 1.12, 0.065, DARK_STEEL),                                    # flash hider
            P([(-0.12, 0.12), (-0.06, 0.22), (0.06, 0.22), (0.1, 0.12)], "none"),      # carry handle
            L([(-0.1, 0.12), (-0.06, 0.2), (0.06, 0.2), (0.09, 0.12)], INK, 5)]


def turret_gun():
    """One of the turret's guns, pointing along -x from its pivot."""
    return [R(-0.56, -0.03, -0.14, 0.03, GUNMETAL), R(-0.6, -0.045, -0.53, 0.045, DARK_STEEL),
            R(-0.2, -0.07, 0.1, 0.07, STEEL, r=0.03), C(-0.02, 0, 0.025, RED, stroke=False)]


def turret_mount():
    return [R(-0.45, 0.32, 0.45, 0.42, NIGHT_PANEL, r=0.02),                           # ceiling plate
            C(-0.36, 0.37, 0.02, STEEL, stroke=False), C(0.36, 0.37, 0.02, STEEL, stroke=False),
            R(-0.06, 0.12, 0.06, 0.32, DARK_STEEL),                                     # arm
            P([(-0.22, 0.14), (0.22, 0.14), (0.16, 0.0), (-0.16, 0.0)], STEEL),       # hood
            C(0, 0, 0.17, GUNMETAL), C(0, 0, 0.07, RED), C(-0.02, 0.02, 0.025, PAPER, stroke=False)]


def cannon_barrel():
    return [C(-0.56, 0, 0.07, INK),                                                     # cascabel
            P([(-0.5, -0.21), (-0.5, 0.21), (0.72, 0.14), (0.72, -0.14)], GUNMETAL),   # barrel
            P([(-0.45, 0.12), (0.68, 0.08), (0.68, 0.05), (-0.45, 0.06)], STEEL, stroke=False),
            R(-0.52, -0.23, -0.38, 0.23, DARK_STEEL, r=0.03), R(0.08, -0.19, 0.16, 0.19, DARK_STEEL, r=0.02),
            R(0.66, -0.17, 0.8, 0.17, DARK_STEEL, r=0.03), C(0, 0, 0.06, GOLD)]


def cannon_carriage(height):
    g = -height
    wheel_r = 0.3
    spokes = [L([(0, g + wheel_r), (0 + wheel_r * 0.85 * math.cos(a), g + wheel_r + wheel_r * 0.85 * math.sin(a))],
                WOOD, 5) for a in [i * math.pi / 4 for i in range(8)]]
    return ([P([(-0.62, g + 0.02), (-0.48, g + 0.12), (0.12, 0.02), (0.16, -0.12), (-0.1, g + 0.02)], WOOD),
             L([(-0.5, g + 0.07), (0.06, -0.06)], LIGHT_WOOD, 4),
             C(0, g + wheel_r, wheel_r, "none")] +
            [C(0, g + wheel_r, wheel_r, LIGHT_WOOD), C(0, g + wheel_r, wheel_r - 0.06, K.tint(DIRT, 0.55), stroke=False)] +
            spokes + [C(0, g + wheel_r, 0.06, GUNMETAL)])


def bullet(colour, tip, length=0.22, width=0.07):
    h = width / 2
    return [R(-length / 2, -h, length / 2 - h, h, colour, r=0.01),
            P([(length / 2 - h, -h), (length / 2 - h, h), (length / 2 + h * 0.6, 0)], tip)]


def cannon_ball():
    return [C(0, 0, 0.15, GUNMETAL), C(-0.05, 0.05, 0.04, STEEL, stroke=False)]


def arrow(colour):
    return [L([(-0.4, 0), (0.3, 0)], INK, 7), L([(-0.4, 0), (0.3, 0)], LIGHT_WOOD, 3),
            P([(0.28, -0.05), (0.42, 0), (0.28, 0.05)], colour),
            P([(-0.42, 0), (-0.32, 0.06), (-0.26, 0.06), (-0.34, 0)], RED),
            P([(-0.42, 0), (-0.32, -0.06), (-0.26, -0.06), (-0.34, 0)], RED)]


def glob(colour, r=0.09):
    return [C(0, 0, r, colour), C(-r * 0.3, r * 0.3, r * 0.3, PAPER, stroke=False)]


def spark():
    return [P([(-0.05, 0), (0, 0.02), (0.05, 0), (0, -0.02)], PAPER, stroke=False)]


def puff():
    return [C(0, 0, 0.1, PAPER, stroke=False), C(0.07, 0.03, 0.07, PAPER, stroke=False),
            C(-0.06, 0.04, 0.07, PAPER, stroke=False)]


def reload_frame():
    return [R(-0.36, -0.06, 0.36, 0.06, INK, r=0.05, stroke=False)]


def bar_fill():
    return [R(-0.32, -0.035, 0.32, 0.035, GOLD, r=0.03, stroke=False)]


def ghost_ring():
    return [C(0, 0, 0.16, "none"), C(0, 0, 0.12, K.tint(TEAL, 0.2)), P(K.star_points(0, 0, 0.07, 0.03, 4, 0), PAPER,
                                                                          stroke=False)]


# ---------------------------------------------------------------- templates

def sprite(path, order, colour=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if colour:
        c["color"] = colour
    return c


def obj(name, position=(0, 0), components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    o["position"] = [round(position[0], 4), round(position[1], 4), 0]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def prop_build(box):
    x0, y0, x1, y1 = box
    return obj("PropBuild", ((x0 + x1) / 2, (y0 + y1) / 2),
               [{"type": "BoxCollider2D", "isTrigger": True, "size": [round(x1 - x0, 3), round(y1 - y0, 3)]}])


def muzzle(name, at, rotation=0, picture=None):
    return obj(name, at, [sprite(picture or FLASH, 52)], active=False, rotation=rotation)


def marker_components(slot, prop_type):
    out = [{"type": "GatherBuildCollider"}, {"type": "PropSlot", "slotType": slot}]
    if prop_type is not None:
        out.append({"type": "PropInMap", "propT": prop_type})
    return out


def write_json(rel, data):
    K.write(rel + ".json", json.dumps(data, indent=1) + "\n")


FLASH = None


def gun_template(gid, behaviour, stand, axis_children, build_box, slot=0, prop_type=None, extra_children=()):
    return obj(gid, (0, 0), [behaviour] + marker_components(slot, prop_type),
               stand + [obj("axis", (0, 0), children=axis_children)] + list(extra_children) + [prop_build(build_box)])


def behaviour(kind, speed, rotation_speed, **kw):
    b = {"type": kind, "bulletSpeed": speed, "rotationSpeed": rotation_speed, "hitLayer": WALL_TEST_LAYERS}
    b.update(kw)
    return b


def holding(gid, pictures, build_box):
    """The ghost the placement screen moves around: the gun's pictures, see-through, a placing ring."""
    ghost = [obj("pic%d" % i, at, [sprite(path, 60 + i, [1, 1, 1, 0.6])], rotation=rot)
             for i, (path, at, rot) in enumerate(pictures)]
    return obj(gid, (0, 0), None, ghost + [obj("avataHolder", (0, 0), [sprite(RING, 70)]), prop_build(build_box)])


def preview(gid, parts):
    """A square picture of the whole prop for the prop list: the parts placed as on the map, fitted in."""
    shapes = []
    for part, (dx, dy), flip in parts:
        p = mirrored_x(part) if flip else part
        for kind, g, colour, extra in p:
            if kind in ("poly", "line"):
                g = [(x + dx, y + dy) for x, y in g]
            elif kind == "rect":
                g = (g[0] + dx, g[1] + dy, g[2] + dx, g[3] + dy, g[4])
            else:
                g = (g[0] + dx, g[1] + dy, g[2])
            shapes.append((kind, g, colour, extra))
    x0, y0, x1, y1 = bounds(shapes)
    size, pad = 256, 22
    scale = min((size - 2 * pad) / (x1 - x0), (size - 2 * pad) / (y1 - y0))
    # Thicker outlines at preview scale keep the silhouette bold at phone size.
    ox = size / 2 - (x0 + x1) / 2 * scale
    oy = size / 2 + (y0 + y1) / 2 * scale
    global OUT
    keep, OUT = OUT, max(OUT, 4 * PPU / scale)
    body = render(shapes, scale, ox, oy)
    OUT = keep
    K.write("UI/PropPreviews/%s.svg" % gid, K.document(size, size, body))


def bullet_template(name, behaviour_type, picture_path, collider, trail=None, order=50, extra=None, gravity=0.0):
    comps = [{"type": "Rigidbody2D", "gravityScale": gravity, "freezeRotation": True, "mass": 0.05,
              "collisionDetection": 1},
             collider, sprite(picture_path, order), dict({"type": behaviour_type}, **(extra or {}))]
    children = []
    if trail:
        children.append(obj("trail", (0, 0), [dict({"type": "TrailRenderer", "sortingOrder": order - 1}, **trail)]))
    return obj(name, (0, 0), comps, children or None, layer=BULLET_LAYER, active=False)


def hit_template(name, bursts):
    """A hit effect: one particle burst per entry (the first on the root), handed back to its pool once
    its longest particle has died."""
    def system(b):
        return dict({"type": "ParticleSystem", "duration": 0.2, "loop": False, "playOnAwake": True,
                     "simulationSpace": 1, "rateOverTime": 0, "emissionEnabled": True, "shapeAngle": 360,
                     "sortingOrder": 55}, **b)
    root = obj(name, (0, 0), [system(bursts[0]), {"type": "ParticleDesSpawn"}],
               [obj("burst%d" % i, (0, 0), [system(b)]) for i, b in enumerate(bursts[1:], 1)] or None, active=False)
    return root


def sparks(colour_a, colour_b, count=12, speed=(2, 5.5), life=(0.12, 0.3), size=(0.05, 0.12)):
    return {"startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
            "startColor": colour_a, "startColorMax": colour_b, "randomStartColor": True, "gravityModifier": 0.4,
            "maxParticles": 40, "bursts": [[0, count]], "startRotation": [0, 360],
            "colorOverLifetime": True, "colorStart": [1, 1, 1, 1], "colorEnd": [1, 1, 1, 0],
            "sprite": SPARK}


def dust(colour, count=4, life=(0.3, 0.5), size=(0.15, 0.3), speed=(0.3, 1.2)):
    return {"startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
            "startColor": colour, "gravityModifier": -0.05, "maxParticles": 12, "bursts": [[0, count]],
            "startRotation": [0, 360], "sizeOverLifetime": True, "sizeStart": 0.7, "sizeEnd": 1.4,
            "colorOverLifetime": True, "colorStart": [1, 1, 1, 0.8], "colorEnd": [1, 1, 1, 0], "drag": 2.0,
            "sprite": PUFF}


def rgba(hex_colour, a=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


# ---------------------------------------------------------------- bows, sprayers and beams (pictures)

ACID = GRASS
ACID_DARK = K.shade(GRASS, 0.35)
ICE = SKY
COPPER = K.mix(ORANGE, DIRT, 0.45)
BEAM_RED = K.mix(RED, LAVA, 0.3)


def bow_picture(limb, grip=WOOD):
    """A recurve bow facing +x, the string drawn back to the nock at (-0.2, 0)."""
    arc = [(0.02 + 0.2 * math.cos(a), 0.5 * math.sin(a)) for a in [math.pi * (-0.5 + i / 12.0) for i in range(13)]]
    tips = [arc[0], arc[-1]]
    return [L([tips[1], (-0.2, 0), tips[0]], INK, 5), L([tips[1], (-0.2, 0), tips[0]], PAPER, 2),
            L(arc, INK, 12), L(arc, limb, 7),
            L([(x - 0.01, y) for x, y in arc[3:10]], K.tint(limb, 0.35), 2),
            R(0.14, -0.09, 0.26, 0.09, grip, r=0.03),
            L([(0.15, -0.05), (0.25, -0.05)], K.shade(grip, 0.4), 3), L([(0.15, 0.0), (0.25, 0.0)], K.shade(grip, 0.4), 3),
            L([(0.15, 0.05), (0.25, 0.05)], K.shade(grip, 0.4), 3),
            C(tips[0][0], tips[0][1], 0.03, limb), C(tips[1][0], tips[1][1], 0.03, limb)]


def nocked_arrow(head):
    """The arrow on the string: nock at the string, head past the grip."""
    return [L([(-0.22, 0), (0.44, 0)], INK, 7), L([(-0.22, 0), (0.44, 0)], LIGHT_WOOD, 3),
            P([(0.42, -0.05), (0.56, 0), (0.42, 0.05)], head),
            P([(-0.24, 0), (-0.14, 0.06), (-0.08, 0.06), (-0.16, 0)], RED),
            P([(-0.24, 0), (-0.14, -0.06), (-0.08, -0.06), (-0.16, 0)], RED)]


def tank_gun(body, band, nozzle_len=0.6):
    """A sprayer: a fat tank with bands, a hose and a nozzle along +x."""
    return [R(-0.42, -0.17, 0.08, 0.17, body, r=0.12),
            R(-0.36, 0.09, 0.02, 0.12, K.tint(body, 0.45), stroke=False),
            R(-0.3, -0.18, -0.24, 0.18, band), R(-0.08, -0.18, -0.02, 0.18, band),
            R(0.06, -0.08, 0.2, 0.08, GUNMETAL, r=0.02),
            R(0.18, -0.045, 0.18 + nozzle_len, 0.045, STEEL),
            R(0.2, 0.02, 0.16 + nozzle_len, 0.035, LIGHT_STEEL, stroke=False),
            R(0.14 + nozzle_len, -0.07, 0.26 + nozzle_len, 0.07, DARK_STEEL, r=0.02),
            P([(-0.04, -0.17), (0.0, -0.28), (0.1, -0.28), (0.12, -0.08)], GUNMETAL)]


def ice_ray():
    coils = [R(0.1 + i * 0.09, -0.1, 0.15 + i * 0.09, 0.1, ICE, r=0.02) for i in range(4)]
    return ([R(-0.36, -0.12, 0.12, 0.12, NIGHT_PANEL, r=0.05),
             R(-0.3, 0.05, 0.06, 0.08, K.tint(NIGHT_PANEL, 0.3), stroke=False),
             P([(-0.2, -0.12), (-0.1, -0.12), (-0.14, -0.3), (-0.24, -0.28)], GUNMETAL),
             R(0.08, -0.06, 0.5, 0.06, STEEL)] + coils +
            [R(0.48, -0.11, 0.6, 0.11, K.tint(ICE, 0.3), r=0.04), C(0.6, 0, 0.06, SNOW),
             C(-0.16, 0.0, 0.035, ICE, stroke=False)])


def flame_thrower():
    return [R(-0.5, -0.16, -0.16, 0.16, RED, r=0.1), R(-0.46, 0.07, -0.2, 0.1, K.tint(RED, 0.4), stroke=False),
            R(-0.42, -0.17, -0.38, 0.17, GUNMETAL), R(-0.26, -0.17, -0.22, 0.17, GUNMETAL),
            R(-0.18, -0.07, 0.1, 0.07, GUNMETAL, r=0.02),
            R(0.08, -0.05, 0.72, 0.05, STEEL), R(0.1, 0.015, 0.7, 0.03, LIGHT_STEEL, stroke=False),
            R(0.7, -0.08, 0.8, 0.08, DARK_STEEL, r=0.02), C(0.8, -0.1, 0.025, ORANGE, stroke=False),
            P([(-0.02, -0.07), (0.02, -0.26), (0.12, -0.26), (0.1, -0.07)], DARK_STEEL)]


def laser_emitter(lens=BEAM_RED, length=0.62):
    fins = [R(-0.18 + i * 0.08, -0.15, -0.14 + i * 0.08, 0.15, DARK_STEEL) for i in range(4)]
    return ([R(-0.24, -0.12, length - 0.12, 0.12, GUNMETAL, r=0.04),
             R(-0.2, 0.06, length - 0.16, 0.09, STEEL, stroke=False)] + fins +
            [R(length - 0.14, -0.08, length, 0.08, STEEL, r=0.02),
             C(length, 0, 0.055, lens), C(length - 0.01, 0.015, 0.02, PAPER, stroke=False),
             C(-0.05, 0.0, 0.06, lens), C(-0.06, 0.015, 0.02, PAPER, stroke=False)])


def pulse_emitter():
    caps = [R(-0.3 + i * 0.14, -0.2, -0.2 + i * 0.14, 0.2, COPPER, r=0.03) for i in range(3)]
    return ([R(-0.36, -0.15, 0.74, 0.15, NIGHT_PANEL, r=0.05),
             R(-0.32, 0.08, 0.7, 0.11, K.tint(NIGHT_PANEL, 0.3), stroke=False)] + caps +
            [R(0.2, -0.1, 0.6, 0.1, STEEL), R(0.58, -0.13, 0.76, 0.13, GUNMETAL, r=0.03),
             C(0.78, 0, 0.07, BEAM_RED), C(0.77, 0.02, 0.025, PAPER, stroke=False)])


def lab_base():
    """The lab turret's mount, drawn standing: the plate at the bottom, the dome above it."""
    return [R(-0.42, -0.34, 0.42, -0.26, NIGHT_PANEL, r=0.02),
            C(-0.34, -0.3, 0.018, STEEL, stroke=False), C(0.34, -0.3, 0.018, STEEL, stroke=False),
            P([(-0.3, -0.26), (0.3, -0.26), (0.22, -0.12), (-0.22, -0.12)], K.mix(SNOW, STEEL, 0.35)),
            R(-0.16, -0.2, 0.16, -0.17, TEAL, stroke=False),
            C(0, 0, 0.16, K.mix(SNOW, STEEL, 0.5)), C(0, 0, 0.07, TEAL)]


def lab_head():
    return [R(-0.12, -0.07, 0.5, 0.07, SNOW, r=0.04), R(-0.08, 0.02, 0.46, 0.045, PAPER, stroke=False),
            R(0.1, -0.075, 0.16, 0.075, TEAL), R(0.46, -0.05, 0.58, 0.05, STEEL, r=0.02),
            C(0.58, 0, 0.04, BEAM_RED)]


def tesla_tower(height):
    g = -height
    bands = [R(-0.14, g + 0.3 + i * 0.12, 0.14, g + 0.36 + i * 0.12, COPPER, r=0.02) for i in range(int((height - 0.5) / 0.12))]
    return ([P([(-0.42, g), (0.42, g), (0.3, g + 0.14), (-0.3, g + 0.14)], GUNMETAL),
             R(-0.3, g + 0.14, 0.3, g + 0.24, NIGHT_PANEL, r=0.02),
             C(-0.18, g + 0.19, 0.025, GOLD, stroke=False), C(0.18, g + 0.19, 0.025, RED, stroke=False),
             R(-0.1, g + 0.24, 0.1, -0.14, K.tint(NIGHT_PANEL, 0.25))] + bands +
            [P([(-0.36, -0.1), (0.36, -0.1), (0.22, 0.02), (-0.22, 0.02)], STEEL),
             C(0, 0.12, 0.15, LIGHT_STEEL), C(-0.05, 0.17, 0.045, PAPER, stroke=False)])


def bolt(seed, length=2.5):
    """A jagged bolt from the origin along +x, its glow behind its core."""
    import random as _r
    rnd = _r.Random(seed)
    pts = [(0.0, 0.0)]
    n = 14
    for i in range(1, n):
        pts.append((length * i / n, rnd.uniform(-0.16, 0.16)))
    pts.append((length, 0.0))
    fork_at = pts[rnd.randint(4, 9)]
    fork = [fork_at, (fork_at[0] + 0.3, fork_at[1] + rnd.choice([-1, 1]) * 0.22),
            (fork_at[0] + 0.55, fork_at[1] + rnd.choice([-1, 1]) * 0.12)]
    return [L(pts, K.tint(SKY, 0.1), 16), L(fork, K.tint(SKY, 0.1), 8), L(pts, SNOW, 6), L(fork, SNOW, 3),
            L(pts, PAPER, 2)]


def glow_dot(colour, r=0.08):
    return [C(0, 0, r, colour, stroke=False), C(0, 0, r * 0.5, PAPER, stroke=False)]


def flame_puff():
    return [C(0, 0, 0.1, "#FFFFFF", stroke=False)]


# ---------------------------------------------------------------- bows, sprayers and beams (particles)

def chips(colour, count):
    return {"startLifetime": [0.3, 0.6], "startSpeed": [1.5, 3.5], "startSize": [0.04, 0.08], "startColor": colour,
            "gravityModifier": 1.0, "maxParticles": 12, "bursts": [[0, count]], "startRotation": [0, 360],
            "angularVelocity": [-540, 540], "sprite": SPARK}


def splash(colour_a, colour_b, count):
    return {"startLifetime": [0.35, 0.7], "startSpeed": [1.5, 4.5], "startSize": [0.08, 0.16],
            "startColor": colour_a, "startColorMax": colour_b, "randomStartColor": True, "gravityModifier": 0.9,
            "maxParticles": 30, "bursts": [[0, count]], "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
            "colorEnd": [1, 1, 1, 0], "sizeOverLifetime": True, "sizeStart": 1.0, "sizeEnd": 0.5, "sprite": DOT}


def shards(colour, count):
    return {"startLifetime": [0.3, 0.55], "startSpeed": [2, 5], "startSize": [0.05, 0.11], "startColor": colour,
            "gravityModifier": 0.8, "maxParticles": 16, "bursts": [[0, count]], "startRotation": [0, 360],
            "angularVelocity": [-720, 720], "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
            "colorEnd": [1, 1, 1, 0], "sprite": SPARK}


def looping(b, name, at=(0, 0), active=True, order=54, rotation=0):
    c = dict({"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": False, "simulationSpace": 1,
              "emissionEnabled": True, "sortingOrder": order}, **b)
    return obj(name, at, [c], active=active, rotation=rotation)


def flame_stream():
    return {"startLifetime": [0.45, 0.65], "startSpeed": [5, 7], "startSize": [0.18, 0.3],
            "startColor": rgba(GOLD), "startColorMax": rgba(LAVA), "randomStartColor": True,
            "gravityModifier": -0.15, "maxParticles": 160, "rateOverTime": 150, "shapeDirection": [1, 0],
            "shapeAngle": 9, "sizeOverLifetime": True, "sizeStart": 0.6, "sizeEnd": 2.6, "colorOverLifetime": True,
            "colorStart": [1, 1, 1, 0.95], "colorEnd": [0.6, 0.2, 0.1, 0], "startRotation": [0, 360],
            "sprite": FLAME}


def beam_glow(colour, rate=40, size=(0.12, 0.22), life=(0.12, 0.25), speed=(0.2, 1.2)):
    return {"startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
            "startColor": colour, "startColorMax": rgba(PAPER), "randomStartColor": True, "maxParticles": 40,
            "rateOverTime": rate, "shapeAngle": 360, "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
            "colorEnd": [1, 1, 1, 0], "sprite": DOT}


def beam_sparks(colour):
    return {"startLifetime": [0.15, 0.35], "startSpeed": [1.5, 4], "startSize": [0.05, 0.1], "startColor": colour,
            "startColorMax": rgba(GOLD), "randomStartColor": True, "gravityModifier": 0.5, "maxParticles": 60,
            "rateOverTime": 45, "shapeAngle": 360, "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
            "colorEnd": [1, 1, 1, 0], "sprite": SPARK}


def line(name, colour, width, order=53, active=False):
    return obj(name, (0, 0), [{"type": "LineRenderer", "useWorldSpace": True, "positions": [[0, 0], [0, 0]],
                               "startWidth": width, "endWidth": width * 0.8, "startColor": colour,
                               "endColor": colour[:3] + [colour[3] * 0.85], "sortingOrder": order}], active=active)


# ---------------------------------------------------------------- the family

def main():
    global FLASH, SPARK, PUFF, RING
    FLASH = write_part("muzzle_flash", scaled(muzzle_flash(), 1.5))
    SPARK = write_part("spark", spark())
    PUFF = write_part("puff", puff())
    RING = write_part("ghost_ring", ghost_ring())

    # Pistol and revolver: on a post, the pivot 0.55 above the ground.
    s_pistol, s_rev, s_ak = 1.6, 1.45, 1.15
    for gid, kind, pic, scale, muzzle_at, speed, cd, prop_type in [
            ("PistolGun", "PistolGun", pistol(), s_pistol, (0.5, 0.065), 24, 0.5, 7),
            ("RevolverGun", "RevolverGun", revolver(), s_rev, (0.66, 0.095), 26, 0.7, None),
            ("Ak47M", "Ak47M", ak47(), s_ak, (0.74, 0.02), 28, 0.16, 6)]:
        gun = scaled(pic, scale)
        stand_h = 0.62
        stand = post_stand(stand_h)
        gun_path = write_part(gid.lower() + "_gun", gun)
        stand_path = write_part(gid.lower() + "_stand", stand)
        m = (muzzle_at[0] * scale, muzzle_at[1] * scale)
        gx0, gy0, gx1, gy1 = bounds(gun)
        box = (min(gx0, -0.25), -stand_h, max(gx1, 0.25), gy1)
        t = gun_template(gid, behaviour(kind, speed, 0.12, countdown=cd, attackRadius=20),
                         [obj("stand", (0, 0), [sprite(stand_path, 6)])],
                         [obj("mainImage", (0, 0), [sprite(gun_path, 8)]),
                          obj("direction", (0, 0)),
                          obj("bulletSpawn", (m[0] + 0.06, m[1])),
                          muzzle("muzzleEffect", m)],
                         box, prop_type=prop_type)
        write_json("Environment/Props/" + gid, t)
        write_json("Environment/PropHolding/" + gid, holding(gid, [(stand_path, (0, 0), 0), (gun_path, (0, 0), 0)], box))
        # The list shows the gun itself, big; its stand would only make it smaller.
        preview(gid, [(gun, (0, 0), False)])

    # Machine gun on a tripod, with its reload bar above.
    mg = scaled(machine_gun(), 1.0)
    tri = tripod_stand(0.72)
    mg_path, tri_path = write_part("machinegun_gun", mg), write_part("machinegun_tripod", tri)
    frame_path, fill_path = write_part("reload_frame", reload_frame()), write_part("reload_fill", bar_fill())
    belt_case = write_part("cartridge", [R(-0.03, -0.012, 0.03, 0.012, BRASS, stroke=False)])
    box = (-0.5, -0.72, 1.12, 0.25)
    reload_canvas = obj("reloadCanvas", (0.3, 0.55), [
        {"type": "RectTransform", "sizeDelta": [80, 14], "pivot": [0.5, 0.5]},
        {"type": "Canvas", "renderMode": 2, "sortingOrder": 5}], [
        obj("reloadBack", (0, 0), [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [0, 0]},
                                   {"type": "Image", "color": rgba(INK, 0.85), "sprite": frame_path}]),
        obj("reloadFill", (0, 0), [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [-6, -6]},
                                   {"type": "Image", "color": rgba(GOLD), "sprite": fill_path, "imageType": 3,
                                    "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0}])],
        scale=[0.01, 0.01, 1])
    cartridges = obj("cartoucheEffect", (-0.05, -0.05), [
        {"type": "ParticleSystem", "duration": 1, "loop": False, "playOnAwake": False, "emissionEnabled": False,
         "rateOverTime": 0, "startLifetime": [0.5, 0.8], "startSpeed": [1.5, 2.5], "startSize": [0.06, 0.08],
         "startRotation": [0, 360], "angularVelocity": [-720, 720], "startColor": rgba(BRASS),
         "gravityModifier": 1.0, "simulationSpace": 1, "shapeDirection": [-0.3, 1], "shapeAngle": 40,
         "maxParticles": 40, "sprite": belt_case, "sortingOrder": 9}])
    t = gun_template("MachineGun", behaviour("MachineGun", 30, 0.1, countdown=0.11, attackRadius=22),
                     [obj("stand", (0, 0), [sprite(tri_path, 6)])],
                     [obj("mainShake", (0, 0), children=[
                         obj("mainImageParent", (0, 0), children=[obj("mainImage", (0, 0), [sprite(mg_path, 8)])])]),
                      obj("direction", (0, 0)), obj("bulletSpawn", (1.16, 0.01)),
                      muzzle("muzzleEffect", (1.1, 0.01)), cartridges],
                     box, extra_children=[reload_canvas])
    write_json("Environment/Props/MachineGun", t)
    write_json("Environment/PropHolding/MachineGun", holding("MachineGun", [(tri_path, (0, 0), 0), (mg_path, (0, 0), 0)], box))
    preview("MachineGun", [(mg, (0, 0), False)])

    # Ceiling turret: the mount hangs from its plate, the two guns point along -x of their axes.
    mount, tg = turret_mount(), turret_gun()
    mount_path, tg_path = write_part("turret_mount", mount), write_part("turret_gun", tg)
    off = 0.1
    box = (-0.62, -0.3, 0.62, 0.42)

    def turret_axis(i, dy):
        # The guns sit side by side across their aim, so they stay two whatever way they point.
        kids = [obj("mainImage%d" % i, (0, dy), [sprite(tg_path, 7 + i)]),
                obj("bulletSpawn%d" % i, (-0.66, dy), rotation=180),
                muzzle("muzzleEffect%d" % i, (-0.6, dy), rotation=180)]
        if i == 1:
            kids += [obj("direction", (0, 0), rotation=180), obj("bulletSpawn", (-0.66, 0), rotation=180)]
        # At rest the guns hang pointing down; the aim takes over once the run starts.
        return obj("axis%d" % i, (0, 0), children=kids, rotation=90)
    t = gun_template("CeilingTurret", behaviour("CeilingTurret", 26, 0.12, countdown=0.2, attackRadius=20, mapLayer=1),
                     [obj("mainImage", (0, 0), [sprite(mount_path, 10)])],
                     [], box, slot=1)
    # The turret's axis is the fixed centre the aim is measured from; the guns turn on their own axes.
    t["children"] = [c for c in t["children"] if c["name"] != "PropBuild"] + [
        turret_axis(1, off), turret_axis(2, -off), prop_build(box)]
    # Gun 2 draws in front of gun 1, the mount in front of both.
    write_json("Environment/Props/CeilingTurret", t)
    write_json("Environment/PropHolding/CeilingTurret", holding(
        "CeilingTurret", [(tg_path, (-off, 0), 90), (tg_path, (off, 0), 90), (mount_path, (0, 0), 0)], box))
    preview("CeilingTurret", [(tg, (0.0, off), False), (tg, (0.0, -off), False), (mount, (0, 0), False)])

    # Cannon: the barrel turns on its trunnion above a wheeled carriage.
    barrel, carriage = cannon_barrel(), cannon_carriage(0.62)
    big_flash = write_part("cannon_flash", scaled(muzzle_flash(), 2.2))
    barrel_path, carriage_path = write_part("cannon_barrel", barrel), write_part("cannon_carriage", carriage)
    box = (-0.65, -0.62, 0.8, 0.25)
    t = gun_template("Cannon", behaviour("Cannon", 18, 0.06, countdown=1.6, attackRadius=20),
                     [obj("stand", (0, 0), [sprite(carriage_path, 9)])],
                     [obj("mainShake", (0, 0), children=[obj("mainImage", (0, 0), [sprite(barrel_path, 7)])]),
                      obj("direction", (0, 0)), obj("bulletSpawn", (0.9, 0)),
                      muzzle("muzzleEffect", (0.8, 0), picture=big_flash)],
                     box, prop_type=8)
    write_json("Environment/Props/Cannon", t)
    write_json("Environment/PropHolding/Cannon", holding("Cannon", [(barrel_path, (0, 0), 0), (carriage_path, (0, 0), 0)], box))
    preview("Cannon", [(barrel, (0, 0), False), (carriage, (0, 0), False)])

    # Projectiles. The streak of a fast bullet is its collider too, so a thin limb is not skipped between
    # two physics steps.
    streak = {"time": 0.08, "startWidth": 0.05, "endWidth": 0.0, "minVertexDistance": 0.05}

    def brass(name, tip, length, width, tracer, behaviour_type):
        path = write_part(name.lower(), bullet(BRASS, tip, length, width))
        return bullet_template(name, behaviour_type, path,
                               {"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.14]},
                               dict(streak, startColor=rgba(tracer, 0.9), endColor=rgba(tracer, 0)))
    bullets = {
        "Ak47MBullet": brass("Ak47MBullet", K.mix(ORANGE, DIRT, 0.3), 0.2, 0.06, GOLD, "Ak47MBullet"),
        "PistolGunBullet": brass("PistolGunBullet", K.mix(ORANGE, DIRT, 0.3), 0.16, 0.06, GOLD, "PistolGunBullet"),
        "RevolverGunBullet": brass("RevolverGunBullet", GUNMETAL, 0.22, 0.08, PAPER, "RevolverGunBullet"),
        "MachineGunBullet": brass("MachineGunBullet", K.mix(ORANGE, DIRT, 0.3), 0.22, 0.06, ORANGE, "MachineGunBullet"),
        "CeilingTurretBullet": brass("CeilingTurretBullet", RED, 0.2, 0.06, RED, "CeilingTurretBullet"),
        "DroneBullet": brass("DroneBullet", TEAL, 0.16, 0.05, TEAL, "DroneBullet"),
    }
    ball = write_part("cannonball", cannon_ball())
    bullets["CannonBullet"] = bullet_template(
        "CannonBullet", "CannonBullet", ball, {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.16},
        dict(streak, time=0.15, startWidth=0.16, startColor=rgba(PAPER, 0.5), endColor=rgba(PAPER, 0)),
        extra={"explodeRadius": 1.6, "layerHitBullet": BLAST_LAYERS})
    bullets.update(bow_and_sprayer_projectiles(streak))
    for name, t in bullets.items():
        write_json("Environment/Props/Bullet/" + name, t)

    # Hit effects: sparks and a puff of dust where a bullet meets the scenery.
    gold, orange, paper = rgba(GOLD), rgba(ORANGE), rgba(PAPER)
    hits = {
        "AK47MHit": [sparks(gold, orange), dust(rgba(K.tint(DIRT, 0.6)))],
        "PistolGunHit": [sparks(gold, orange, 10), dust(rgba(K.tint(DIRT, 0.6)), 3)],
        "RevolverGunHit": [sparks(paper, gold, 16, (3, 7)), dust(rgba(K.tint(DIRT, 0.6)), 5)],
        "MachineGunHit": [sparks(gold, orange, 8), dust(rgba(K.tint(DIRT, 0.6)), 2)],
        "CeilingTurretHit": [sparks(orange, rgba(RED), 10), dust(rgba(K.tint(STEEL, 0.5)), 3)],
        "DroneHit": [sparks(rgba(TEAL), paper, 10), dust(rgba(K.tint(STEEL, 0.5)), 3)],
        "CannonHit": [sparks(rgba(LAVA), gold, 26, (3, 8), (0.2, 0.45), (0.1, 0.2)),
                      dust(rgba(K.tint(INK, 0.55)), 9, (0.5, 0.9), (0.4, 0.8), (0.5, 2.5))],
        "BowHit": [sparks(rgba(LIGHT_WOOD), paper, 8, (1, 3)), chips(rgba(WOOD), 5),
                   dust(rgba(K.tint(DIRT, 0.6)), 2)],
        "AcidWeaponHit": [splash(rgba(GRASS), rgba(K.tint(GRASS, 0.45)), 16),
                          sparks(rgba(K.tint(GRASS, 0.3)), rgba(GOLD), 8, (1, 3), (0.2, 0.4)),
                          dust(rgba(K.mix(GRASS, PAPER, 0.5)), 4, (0.5, 0.9), (0.2, 0.45), (0.2, 0.8))],
        "IceGunHit": [sparks(rgba(SNOW), rgba(SKY), 14, (1, 4), (0.3, 0.6)), shards(rgba(K.tint(SKY, 0.4)), 7),
                      dust(rgba(SNOW), 4, (0.4, 0.7), (0.2, 0.4), (0.3, 1.0))],
    }  # the catapult's ball and its landing are tools/art/gen_guided.py's
    for name, bursts in hits.items():
        write_json("Environment/Props/HitEffect/" + name, hit_template(name, bursts))




def beams_and_bows():
    """Bows, sprayers and beam weapons: placeable and holding templates, previews and their projectiles'
    sprites (the projectiles' templates are written by main with the rest of the pooled kinds)."""
    stand_h = 0.62
    stand = post_stand(stand_h)

    def ground_gun(gid, kind, pic, axis_children, behaviour_fields, root_children=(), extra_pics=(), box=None):
        gun_path = write_part(gid.lower() + "_gun", pic)
        stand_path = write_part(gid.lower() + "_stand", stand)
        gx0, gy0, gx1, gy1 = bounds(pic)
        box = box or (min(gx0, -0.25), -stand_h, max(gx1, 0.25), max(gy1, 0.1))
        t = gun_template(gid, dict({"type": kind, "rotationSpeed": 0.12, "hitLayer": WALL_TEST_LAYERS},
                                   **behaviour_fields),
                         [obj("stand", (0, 0), [sprite(stand_path, 6)])],
                         [obj("mainImage", (0, 0), [sprite(gun_path, 8)]), obj("direction", (0, 0))] + axis_children,
                         box, extra_children=list(root_children))
        write_json("Environment/Props/" + gid, t)
        write_json("Environment/PropHolding/" + gid,
                   holding(gid, [(stand_path, (0, 0), 0), (gun_path, (0, 0), 0)] + list(extra_pics), box))
        return gun_path

    # Bows: the arrow on the string is its own picture, hidden while the next one is nocked.
    for gid, limb, head in [("Bow", WOOD, STEEL), ("FireBow", K.mix(RED, DIRT, 0.4), ORANGE),
                            ("IceBow", K.mix(SKY, NIGHT_PANEL, 0.35), SNOW)]:
        b, a = scaled(bow_picture(limb), 1.3), scaled(nocked_arrow(head), 1.3)
        arrow_path = write_part(gid.lower() + "_nocked", a)
        ground_gun(gid, gid, b, [obj("sampleArrow", (0, 0), [sprite(arrow_path, 9)]),
                                 obj("bulletSpawn", (0.3, 0))],
                   {"bulletSpeed": 18, "countdown": 0.9, "attackRadius": 18},
                   extra_pics=[(arrow_path, (0, 0), 0)], box=(-0.42, -stand_h, 0.75, 0.68))
        preview(gid, [(b, (0, 0), False), (a, (0, 0), False)])

    # Sprayers.
    acid = scaled(tank_gun(ACID, ACID_DARK), 1.2)
    ground_gun("AcidWeapon", "AcidWeapon", acid, [obj("bulletSpawn", (1.05, 0))],
               {"bulletSpeed": 14, "countdown": 0.7, "attackRadius": 16})
    preview("AcidWeapon", [(acid, (0, 0), False)])
    ice = scaled(ice_ray(), 1.3)
    ground_gun("IceGun", "IceGun", ice, [obj("bulletSpawn", (0.85, 0))],
               {"bulletSpeed": 18, "countdown": 0.6, "attackRadius": 18})
    preview("IceGun", [(ice, (0, 0), False)])

    # The flame thrower: a short reach, a long flame; the damage object lies along the flame.
    fire = scaled(flame_thrower(), 1.2)
    nozzle = 0.98
    flame_len = 3.4
    ground_gun("FireGun", "FireGun", fire,
               [looping(flame_stream(), "fireEffect1", (nozzle, 0), order=56),
                obj("dameCollider", (nozzle + flame_len / 2, 0),
                    [{"type": "BoxCollider2D", "isTrigger": True, "size": [flame_len, 0.9]}],
                    tag="Bonfire", layer=BULLET_LAYER, active=False),
                obj("bulletSpawn", (nozzle, 0))],
               {"bulletSpeed": 0, "countdown": 0.5, "attackRadius": 4.5})
    preview("FireGun", [(fire, (0, 0), False)])

    # Continuous laser: the line and its hit glow live in the world, beside the turning head.
    red = rgba(BEAM_RED, 0.95)
    las = scaled(laser_emitter(), 1.2)
    tip = 0.62 * 1.2
    ground_gun("LaserWeapon", "LaserWeapon", las,
               [obj("bulletSpawn", (tip + 0.04, 0)), looping(beam_glow(red, 30), "laserMuzzle", (tip, 0))],
               {"bulletSpeed": 0, "countdown": 0.5, "attackRadius": 16, "shootAudioType": 0},
               root_children=[line("laserLine", red, 0.09),
                              looping(beam_sparks(rgba(ORANGE)), "laserHit", (0, 0), order=55)])
    preview("LaserWeapon", [(las, (0, 0), False)])

    # Lab turret: its whole body ("TotalAxis") turns over when it hangs from a ceiling; standing, its plate
    # is 0.34 below the pivot, out of the 0.2 reach of its ceiling test.
    base, head = lab_base(), scaled(lab_head(), 1.1)
    base_path, head_path = write_part("labturret_base", base), write_part("labturret_head", head)
    box = (-0.45, -0.34, 0.7, 0.2)
    head_tip = 0.58 * 1.1
    total = obj("TotalAxis", (0, 0), children=[
        obj("base", (0, 0), [sprite(base_path, 9)]),
        obj("axis", (0, 0), children=[obj("mainImage", (0, 0), [sprite(head_path, 8)]), obj("direction", (0, 0)),
                                      obj("bulletSpawn", (head_tip + 0.03, 0)),
                                      looping(beam_glow(rgba(TEAL, 0.95), 30), "laserMuzzle", (head_tip, 0))])])
    t = obj("LabCeilingTurret", (0, 0),
            [{"type": "LabCeilingTurret", "rotationSpeed": 0.1, "hitLayer": WALL_TEST_LAYERS, "countdown": 0.5,
              "attackRadius": 14, "mapLayer": 1}] + marker_components(1, None),
            [total, line("laserLine", rgba(K.tint(TEAL, 0.2), 0.95), 0.07),
             looping(beam_sparks(rgba(TEAL)), "laserHit", (0, 0), order=55), prop_build(box)])
    write_json("Environment/Props/LabCeilingTurret", t)
    write_json("Environment/PropHolding/LabCeilingTurret",
               holding("LabCeilingTurret", [(base_path, (0, 0), 0), (head_path, (0, 0), 0)], box))
    preview("LabCeilingTurret", [(base, (0, 0), False), (head, (0, 0), False)])

    # Pulse laser: the particles fly the beam's length in their life time.
    pul = scaled(pulse_emitter(), 1.15)
    ptip = 0.78 * 1.15
    line_speed = 30.0
    ground_gun("LaserWeapon2", "LaserWeapon2", pul,
               [obj("bulletSpawn", (ptip + 0.04, 0)),
                looping(dict(beam_glow(red, 0, (0.25, 0.4), (0.15, 0.25)), loop=False, bursts=[[0, 10]]),
                        "laserMuzzle", (ptip, 0)),
                looping({"startLifetime": [0.5, 0.5], "startSpeed": [line_speed, line_speed],
                         "startSize": [0.08, 0.16], "startColor": rgba(PAPER), "startColorMax": red,
                         "randomStartColor": True, "maxParticles": 60, "rateOverTime": 0, "loop": False,
                         "bursts": [[0, 24], [0.05, 18]], "shapeDirection": [1, 0], "shapeAngle": 1,
                         "sprite": DOT}, "laserLineParticle", (ptip, 0), order=54)],
               {"bulletSpeed": 0, "countdown": 1.4, "attackRadius": 16, "playerLayer": 1 << 6, "wallLayer": 1,
                "scaleParticleLifeTime": round(1.0 / line_speed, 4)},
               root_children=[line("laserLine", red, 0.22),
                              looping(dict(beam_sparks(rgba(ORANGE)), loop=False, rateOverTime=0,
                                           bursts=[[0, 20]]), "laserHit", (0, 0), order=55)])
    preview("LaserWeapon2", [(pul, (0, 0), False)])

    # Tesla coil: the pivot is the top sphere; the bolt frames are 2.5 long, stretched by 4 so that the
    # axis's x scale of a tenth of the distance spans it.
    tower_h = 1.3
    tower = tesla_tower(tower_h)
    tower_path = write_part("tesla_tower", tower)
    frames = [write_part("tesla_bolt%d" % i, bolt(11 + i)) for i in range(4)]
    box = (-0.42, -tower_h, 0.42, 0.3)
    t = obj("TeslaCoilWeapon", (0, 0),
            [{"type": "TeslaCoilWeapon", "attackRadius": 14, "countdown": 1.2, "hitLayer": WALL_TEST_LAYERS}] +
            marker_components(0, None),
            [obj("tower", (0, 0), [sprite(tower_path, 8)]),
             obj("lightningAxis", (0, 0.12), children=[
                 obj("bolt%d" % i, (0, 0), [sprite(f, 57)], active=False, scale=[4, 1, 1])
                 for i, f in enumerate(frames)]),
             obj("hitEffect", (0, 0), [dict({"type": "ParticleSystem", "duration": 0.3, "loop": False,
                                             "playOnAwake": False, "simulationSpace": 1, "emissionEnabled": True,
                                             "rateOverTime": 0, "shapeAngle": 360, "sortingOrder": 58},
                                            **sparks(rgba(SNOW), rgba(SKY), 22, (2, 6), (0.15, 0.35)))]),
             prop_build(box)])
    write_json("Environment/Props/TeslaCoilWeapon", t)
    write_json("Environment/PropHolding/TeslaCoilWeapon", holding("TeslaCoilWeapon", [(tower_path, (0, 0), 0)], box))
    preview("TeslaCoilWeapon", [(tower, (0, 0), False), (scaled(bolt(11), 0.35), (0.1, 0.12), False)])


def bow_and_sprayer_projectiles(streak):
    """The arrows, the acid glob and the ice shot."""
    global DOT, FLAME
    DOT = write_part("glow_dot", glow_dot(PAPER))
    FLAME = write_part("flame_puff", flame_puff())
    out = {}
    arrow_collider = {"type": "BoxCollider2D", "isTrigger": True, "size": [0.8, 0.1]}
    flight = {"reflLayer": 1}
    out["BowBullet"] = bullet_template("BowBullet", "Arrow", write_part("bowbullet", arrow(STEEL)), arrow_collider,
                                       extra=flight)
    fire_trail = looping({"startLifetime": [0.2, 0.35], "startSpeed": [0.1, 0.5], "startSize": [0.1, 0.2],
                          "startColor": rgba(GOLD), "startColorMax": rgba(LAVA), "randomStartColor": True,
                          "gravityModifier": -0.3, "maxParticles": 40, "rateOverTime": 60, "shapeAngle": 360,
                          "sizeOverLifetime": True, "sizeStart": 1.0, "sizeEnd": 0.2, "colorOverLifetime": True,
                          "colorStart": [1, 1, 1, 1], "colorEnd": [1, 1, 1, 0], "sprite": FLAME},
                         "fireTrail", (0.34, 0), order=51)
    fire_trail["components"][0]["playOnAwake"] = True
    fb = bullet_template("FireBowBullet", "FireArrow", write_part("firebowbullet", arrow(ORANGE)), arrow_collider,
                         extra=flight)
    fb["children"] = [fire_trail]
    out["FireBowBullet"] = fb
    ib = bullet_template("IceBowBullet", "IceArrow", write_part("icebowbullet", arrow(SKY)), arrow_collider,
                         extra=dict(flight, hitColor=rgba(K.mix(SKY, PAPER, 0.25))))
    ib["children"] = [obj("hitPlayerPos", (0.36, 0))]
    out["IceBowBullet"] = ib
    acid_trail = looping({"startLifetime": [0.2, 0.4], "startSpeed": [0.1, 0.4], "startSize": [0.05, 0.1],
                          "startColor": rgba(GRASS), "startColorMax": rgba(K.tint(GRASS, 0.4)),
                          "randomStartColor": True, "gravityModifier": 0.6, "maxParticles": 40, "rateOverTime": 50,
                          "shapeAngle": 360, "colorOverLifetime": True, "colorStart": [1, 1, 1, 1],
                          "colorEnd": [1, 1, 1, 0], "sprite": DOT}, "trail", (0, 0), order=49)
    acid_trail["components"][0]["playOnAwake"] = True
    ab = bullet_template("AcidWeaponBullet", "AcidWeaponBullet", write_part("acidweaponbullet", glob(GRASS, 0.11)),
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.12},
                         extra={"hitColor": rgba(K.mix(GRASS, FOREST, 0.2))}, gravity=0.35)
    ab["children"] = [acid_trail]
    out["AcidWeaponBullet"] = ab
    out["IceGunBullet"] = bullet_template(
        "IceGunBullet", "IceGunBullet", write_part("icegunbullet", glob(SNOW, 0.1)),
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.12},
        dict(streak, time=0.12, startWidth=0.16, startColor=rgba(SKY, 0.85), endColor=rgba(SNOW, 0)),
        extra={"hitColor": rgba(K.mix(SKY, PAPER, 0.25))})
    return out


if __name__ == "__main__":
    main()
    beams_and_bows()
