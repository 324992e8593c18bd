"""Traps and moving obstacles: their sprites, placeable templates ("Environment/Props/<id>"), holding ghosts
("Environment/PropHolding/<id>"), previews ("UI/PropPreviews/<id>"), the meteor zone with its meteor, and the
meteor's explosion ("Effects/MeteorExplosion").

Every part is drawn once, in pixels at 100 px per world unit, and placed in world units by the templates; the
previews compose the same drawings, so the icon is the prop as it stands.
"""
import math

import propkit
from propkit import OUT, Parts, box, dump, kinematic, obj, placeable, prop_build
from svgkit import (INK, PAPER, RED, ORANGE, GOLD, STEEL, DIRT, TEAL, NIGHT_PANEL, LAVA, circle, el, polygon,
                    rect, shade, tint, write, f)

SPRITES = "Environment/Props/Sprites/Traps/"
SHARP = "SharpEnvObstacles"

PARTS = Parts(SPRITES)
part, sprite, write_sprites = PARTS.part, PARTS.sprite, PARTS.write_sprites


def outlined_rect(x, y, w, h, fill, r=6, stroke=INK):
    return rect(x, y, w, h, fill, rx=r, stroke=stroke, stroke_width=OUT)


def spike_row(x0, y_base, n, w_each, h, fill):
    out = []
    for i in range(n):
        x = x0 + i * w_each
        out.append(polygon([(x + 2, y_base), (x + w_each / 2, y_base - h), (x + w_each - 2, y_base)], fill,
                           stroke=INK, stroke_width=OUT, stroke_linejoin="round"))
        out.append(el("path", d="M%s %s L%s %s" % (f(x + w_each / 2 - 3), f(y_base - 6),
                                                   f(x + w_each / 2 - 1), f(y_base - h + 10)),
                      stroke=tint(STEEL, 0.6), stroke_width=2.5, stroke_linecap="round", fill="none"))
    return out


# ---- spike trap -------------------------------------------------------------------------------------------

@part("spike_base", 170, 36)
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, shade(STEEL, 0.35)),
            rect(10, 9, w - 20, 6, shade(STEEL, 0.55), rx=3),
            circle(16, h / 2 + 4, 4, tint(STEEL, 0.3), stroke=INK, stroke_width=2),
            circle(w - 16, h / 2 + 4, 4, tint(STEEL, 0.3), stroke=INK, stroke_width=2)]


@part("spike_base_outline", 182, 48)
def _(w, h):
    return [rect(4, 4, w - 8, h - 8, "none", rx=9, stroke=GOLD, stroke_width=5)]


@part("spike_row", 144, 62, pivot=(0.5, 0.0))
def _(w, h):
    return spike_row(0, h - 1, 6, w / 6, h - 4, STEEL)


@part("spike_outline_half", 80, 72, pivot=(0.5, 0.0))
def _(w, h):
    out = []
    wi = (w - 8) / 3
    for i in range(3):
        x = 4 + i * wi
        out.append(polygon([(x + 1, h - 3), (x + wi / 2, 4), (x + wi - 1, h - 3)], "none",
                           stroke=GOLD, stroke_width=4, stroke_linejoin="round"))
    return out


# ---- collapsing spiked floor ------------------------------------------------------------------------------

@part("tire_plank", 82, 22)
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, DIRT, r=4),
            el("path", d="M8 %s H%s" % (f(h / 2), f(w - 8)), stroke=shade(DIRT, 0.35), stroke_width=2,
               fill="none"),
            circle(8, h / 2, 2.5, shade(DIRT, 0.5)), circle(w - 8, h / 2, 2.5, shade(DIRT, 0.5))]


@part("tire_spike_tuft", 36, 26, pivot=(0.5, 0.0))
def _(w, h):
    return spike_row(0, h - 1, 3, w / 3, h - 3, STEEL)


@part("tire_post", 18, 40, pivot=(0.5, 0.0))
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, shade(DIRT, 0.3), r=3)]


# ---- saw --------------------------------------------------------------------------------------------------

@part("saw_blade", 140, 140)
def _(w, h):
    cx, cy, r_out, r_in = w / 2, h / 2, 66, 54
    pts = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 14)
        pts.append((cx + r_in * math.cos(a0), cy + r_in * math.sin(a0)))
        pts.append((cx + r_out * math.cos(a1), cy + r_out * math.sin(a1)))
    return [polygon(pts, tint(STEEL, 0.35), stroke=INK, stroke_width=OUT, stroke_linejoin="round"),
            circle(cx, cy, 40, STEEL, stroke=shade(STEEL, 0.4), stroke_width=2),
            el("path", d="M%s %s A30 30 0 0 1 %s %s" % (f(cx - 30), f(cy), f(cx), f(cy - 30)),
               stroke=tint(STEEL, 0.7), stroke_width=4, fill="none", stroke_linecap="round"),
            circle(cx, cy, 12, RED, stroke=INK, stroke_width=OUT), circle(cx, cy, 4, INK)]


@part("saw_stand", 70, 90, pivot=(0.5, 0.0))
def _(w, h):
    return [polygon([(8, h - 3), (w - 8, h - 3), (w / 2 + 9, 14), (w / 2 - 9, 14)], ORANGE, stroke=INK,
                    stroke_width=OUT, stroke_linejoin="round"),
            el("path", d="M%s %s L%s %s" % (f(18), f(h - 18), f(w - 18), f(h - 18)), stroke=INK,
               stroke_width=5, stroke_dasharray="8 6", fill="none"),
            outlined_rect(4, h - 14, w - 8, 12, shade(STEEL, 0.3), r=4)]


# ---- guillotine -------------------------------------------------------------------------------------------

@part("guillotine_post", 24, 420, pivot=(0.5, 0.0))
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, DIRT, r=4),
            el("path", d="M%s 10 V%s" % (f(w / 2), f(h - 10)), stroke=shade(DIRT, 0.3), stroke_width=2,
               fill="none")]


@part("guillotine_beam", 220, 30)
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, shade(DIRT, 0.15), r=5)]


@part("guillotine_blade", 150, 70)
def _(w, h):
    # The cutting edge slopes; the weight on top is dark steel.
    return [polygon([(4, 22), (w - 4, 22), (w - 4, 46), (4, h - 4)], tint(STEEL, 0.45), stroke=INK,
                    stroke_width=OUT, stroke_linejoin="round"),
            el("path", d="M8 %s L%s 49" % (f(h - 10), f(w - 8)), stroke=PAPER, stroke_width=3, fill="none"),
            outlined_rect(2, 2, w - 4, 24, shade(STEEL, 0.4), r=4),
            circle(w / 2, 13, 5, GOLD, stroke=INK, stroke_width=2)]


@part("guillotine_rope", 8, 100, pivot=(0.5, 0.0))
def _(w, h):
    return [rect(2, 0, w - 4, h, ORANGE, stroke=INK, stroke_width=1.5)]


# ---- fist -------------------------------------------------------------------------------------------------

@part("fist_box", 100, 110, pivot=(0.5, 0.0))
def _(w, h):
    return [outlined_rect(3, 3, w - 6, h - 6, RED, r=10),
            rect(14, 18, w - 28, 10, tint(RED, 0.4), rx=5),
            el("path", d="M30 %s L50 %s L70 %s" % (f(h - 30), f(h - 50), f(h - 30)), stroke=PAPER,
               stroke_width=6, fill="none", stroke_linecap="round", stroke_linejoin="round")]


@part("fist_spring", 40, 200, pivot=(0.5, 0.0))
def _(w, h):
    d = ["M%s %s" % (f(w / 2), f(h))]
    turns = 9
    for i in range(turns * 2 + 1):
        y = h - (i + 0.5) * h / (turns * 2 + 1)
        x = 6 if i % 2 == 0 else w - 6
        d.append("L%s %s" % (f(x), f(y)))
    d.append("L%s 0" % f(w / 2))
    return [el("path", d=" ".join(d), stroke=INK, stroke_width=9, fill="none", stroke_linejoin="round"),
            el("path", d=" ".join(d), stroke=tint(STEEL, 0.4), stroke_width=4, fill="none",
               stroke_linejoin="round")]


@part("fist_glove", 84, 76)
def _(w, h):
    return [el("path", d="M14 10 Q%s 2 %s 20 Q%s 38 %s 56 Q%s 72 30 70 Q6 66 8 38 Z" % (
                f(w - 20), f(w - 6), f(w + 2), f(w - 8), f(w - 30)),
               fill=RED, stroke=INK, stroke_width=OUT, stroke_linejoin="round"),
            el("path", d="M20 24 Q34 16 46 26", stroke=tint(RED, 0.5), stroke_width=4, fill="none",
               stroke_linecap="round"),
            outlined_rect(0, 26, 16, 26, PAPER, r=4)]


# ---- spinning bar -----------------------------------------------------------------------------------------

@part("spin_post", 30, 170, pivot=(0.5, 0.0))
def _(w, h):
    return [outlined_rect(3, 3, w - 6, h - 6, shade(STEEL, 0.3), r=5),
            outlined_rect(-1, h - 18, w + 2, 16, shade(STEEL, 0.5), r=4)]


@part("spin_bar", 310, 28)
def _(w, h):
    out = [outlined_rect(2, 2, w - 4, h - 4, ORANGE, r=10)]
    for i in range(1, 8):
        x = i * w / 8
        out.append(polygon([(x - 8, h - 5), (x + 4, 5), (x + 14, 5), (x + 2, h - 5)], INK))
    out += [circle(w / 2, h / 2, 11, STEEL, stroke=INK, stroke_width=OUT), circle(w / 2, h / 2, 4, INK)]
    return out


# ---- wrecking swing ---------------------------------------------------------------------------------------

@part("swing_post", 26, 380, pivot=(0.5, 0.0))
def _(w, h):
    return [outlined_rect(3, 3, w - 6, h - 6, TEAL, r=5)]


@part("swing_beam", 320, 30)
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, shade(TEAL, 0.3), r=6)]


@part("swing_chain", 16, 250, pivot=(0.5, 1.0))
def _(w, h):
    out = []
    y = 4
    while y < h - 10:
        out.append(rect(3, y, w - 6, 18, "none", rx=6, stroke=INK, stroke_width=OUT))
        y += 16
    return out


@part("swing_ball", 120, 120)
def _(w, h):
    return [circle(w / 2, h / 2, 56, NIGHT_PANEL, stroke=INK, stroke_width=OUT),
            circle(w / 2 - 18, h / 2 - 18, 14, tint(NIGHT_PANEL, 0.3)),
            outlined_rect(w / 2 - 12, 0, 24, 14, STEEL, r=3)]


# ---- sliding block ----------------------------------------------------------------------------------------

@part("slide_rail", 14, 330, pivot=(0.5, 0.0))
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, shade(STEEL, 0.45), r=4)]


@part("slide_block", 104, 104)
def _(w, h):
    return [outlined_rect(2, 2, w - 4, h - 4, STEEL, r=8),
            polygon([(12, 12), (w - 12, 12), (w - 24, 24), (24, 24)], tint(STEEL, 0.4)),
            polygon([(12, h - 12), (w - 12, h - 12), (w - 24, h - 24), (24, h - 24)], shade(STEEL, 0.3)),
            el("path", d="M30 %s L%s 30 M30 30 L%s %s" % (f(h - 30), f(w - 30), f(w - 30), f(h - 30)),
               stroke=GOLD, stroke_width=7, stroke_linecap="round", fill="none")]


# ---- meteor -----------------------------------------------------------------------------------------------

@part("meteor_rock", 90, 90)
def _(w, h):
    pts = [(45, 4), (70, 12), (86, 38), (80, 66), (56, 86), (26, 82), (6, 58), (8, 26)]
    return [polygon(pts, shade(LAVA, 0.45), stroke=INK, stroke_width=OUT, stroke_linejoin="round"),
            circle(34, 34, 10, shade(LAVA, 0.65)), circle(58, 56, 7, shade(LAVA, 0.65)),
            el("path", d="M20 60 Q40 70 62 70", stroke=LAVA, stroke_width=5, fill="none", stroke_linecap="round")]


@part("meteor_spark", 32, 32)
def _(w, h):
    return [circle(w / 2, h / 2, 14, "#FFFFFF")]


@part("zone_marker", 40, 40)
def _(w, h):
    return [polygon([(20, 36), (4, 8), (36, 8)], "none", stroke=RED, stroke_width=4, stroke_linejoin="round")]


# ---- templates --------------------------------------------------------------------------------------------

def spike_trap():
    axis = obj("SpikeAxis", pos=(0, 0.0), tag=SHARP,
               comps=[kinematic(3), box((1.38, 0.58), offset=(0, 0.3)), sprite("spike_row", 9)],
               kids=[obj("SpikeOutLine1", pos=(-0.36, -0.04), comps=[sprite("spike_outline_half", 8)]),
                     obj("SpikeOutLine2", pos=(0.36, -0.04), comps=[sprite("spike_outline_half", 8)])])
    base = obj("Base", pos=(0, 0.18), tag="Wall", comps=[box((1.66, 0.34)), sprite("spike_base", 11)],
               kids=[obj("BaseOutLine", comps=[sprite("spike_base_outline", 10)])])
    return obj("SpikeTrap", comps=[{"type": "SpikeTrap"}],
               kids=[prop_build((1.8, 1.6), (0, 0.8)), axis, obj("movePos", pos=(0, 0.85)), base])


def tire_spikes():
    segments = []
    for i in range(4):
        x = -1.23 + i * 0.82
        segments.append(obj("Floor%d" % i, pos=(x, 0), tag=SHARP,
                            comps=[kinematic(4), box((0.8, 0.2)), sprite("tire_plank", 10)],
                            kids=[obj("SpikeL", pos=(-0.2, 0.08), comps=[sprite("tire_spike_tuft", 9)]),
                                  obj("SpikeR", pos=(0.2, 0.08), comps=[sprite("tire_spike_tuft", 9)])]))
    trap = obj("Trap", comps=[{"type": "TireSpikes"}, kinematic(1), box((3.4, 1.2), offset=(0, 0.65), trigger=True)],
               kids=[obj("axis", pos=(0, 0.32), kids=segments)])
    posts = [obj("Post%d" % i, pos=(x, 0), comps=[sprite("tire_post", 8)]) for i, x in enumerate((-1.5, 0, 1.5))]
    return obj("TireSpikes", kids=[prop_build((3.4, 1.0), (0, 0.5)), obj("Posts", kids=posts), trap])


def saw():
    blade = obj("Blade", pos=(0, 0.78), tag=SHARP,
                comps=[kinematic(4), {"type": "CircleCollider2D", "radius": 0.62, "friction": 0.2},
                       sprite("saw_blade", 10), {"type": "RotatingObstacle", "minSpeed": 540, "maxSpeed": 720}])
    stand = obj("Stand", comps=[sprite("saw_stand", 11)])
    return obj("Saw", comps=[{"type": "Saw"}], kids=[prop_build((1.4, 1.5), (0, 0.75)), stand, blade])


def guillotine():
    blade = obj("Blade", pos=(0, 2.3), tag=SHARP,
                comps=[{"type": "Rigidbody2D", "bodyType": 1, "mass": 8, "freezeRotation": True},
                       {"type": "Guillotine"},
                       box((3.0, 2.2), offset=(0, -1.2), trigger=True),
                       {"type": "PolygonCollider2D", "points": [[-0.71, 0.31], [0.71, 0.31], [0.71, -0.11],
                                                                [-0.71, -0.31]]},
                       sprite("guillotine_blade", 11)],
                kids=[obj("Rope", pos=(0, 0.3), scale=[1, 1.6, 1], comps=[sprite("guillotine_rope", 9)])])
    frame = obj("Frame", kids=[obj("PostL", pos=(-0.9, 0), comps=[sprite("guillotine_post", 12)]),
                               obj("PostR", pos=(0.9, 0), comps=[sprite("guillotine_post", 12)]),
                               obj("Beam", pos=(0, 4.2), comps=[sprite("guillotine_beam", 13)])])
    return obj("Guillotine", kids=[prop_build((2.0, 4.4), (0, 2.2)), frame, blade])


def fist():
    hook = obj("GloveHook", pos=(0, 2.0))
    spring = obj("Spring", pos=(-0.45, 0.55), rot=90, comps=[sprite("fist_spring", 9)], kids=[hook])
    glove = obj("Glove", pos=(-1.05, 0.55),
                comps=[kinematic(6), {"type": "CircleCollider2D", "radius": 0.36, "friction": 0.6},
                       sprite("fist_glove", 11)])
    base = obj("Box", tag="Wall", comps=[box((0.94, 1.04), offset=(0, 0.53)), sprite("fist_box", 10)])
    return obj("Fist", comps=[{"type": "Fist", "orgS": 0.3, "speed": 3.5},
                              box((3.6, 1.6), offset=(-2.2, 0.8), trigger=True)],
               kids=[prop_build((1.2, 1.2), (0, 0.6)), base, spring, glove])


def rotating_obstacle():
    bar = obj("Bar", pos=(0, 1.6), comps=[kinematic(5), box((3.05, 0.24)), sprite("spin_bar", 11),
                                           {"type": "RotatingObstacle"}])
    post = obj("Post", comps=[sprite("spin_post", 10)])
    return obj("RotatingObstacle", kids=[prop_build((1.0, 1.8), (0, 0.9)), post, bar])


def swinging_obstacle():
    axis = obj("axis", pos=(0, 3.55), comps=[kinematic(20)],
               kids=[obj("Chain", comps=[sprite("swing_chain", 9)]),
                     obj("Ball", pos=(0, -2.9), tag="Wall",
                         comps=[{"type": "CircleCollider2D", "radius": 0.56, "friction": 0.5},
                                sprite("swing_ball", 11)])])
    frame = obj("Frame", kids=[obj("PostL", pos=(-1.5, 0), comps=[sprite("swing_post", 8)]),
                               obj("PostR", pos=(1.5, 0), comps=[sprite("swing_post", 8)]),
                               obj("Beam", pos=(0, 3.7), comps=[sprite("swing_beam", 12)])])
    return obj("SwingingObstacle", comps=[{"type": "SwingingObstacle", "angle": 60}],
               kids=[prop_build((3.2, 3.9), (0, 1.95)), frame, axis])


def sliding_block():
    block = obj("Block", pos=(0, 2.6), tag="Wall",
                comps=[kinematic(30), box((1.0, 1.0)), sprite("slide_block", 11),
                       {"type": "SlidingBlock", "movePos": "End", "time": 0.9, "delay": 0}])
    rails = obj("Rails", kids=[obj("RailL", pos=(-0.6, 0), comps=[sprite("slide_rail", 9)]),
                               obj("RailR", pos=(0.6, 0), comps=[sprite("slide_rail", 9)])])
    return obj("SlidingBlock", kids=[prop_build((1.4, 3.3), (0, 1.65)), rails, obj("End", pos=(0, 0.52)), block])


PROPS = {
    "SpikeTrap": spike_trap, "TireSpikes": tire_spikes, "Saw": saw, "Guillotine": guillotine, "Fist": fist,
    "RotatingObstacle": rotating_obstacle, "SwingingObstacle": swinging_obstacle, "SlidingBlock": sliding_block,
}


def ghost(o):
    return propkit.ghost(o, lambda k: k["name"].endswith("OutLine") or k["name"].startswith("SpikeOutLine"))


def preview(o):
    return propkit.preview(o, PARTS)


def meteor_content():
    meteor = obj("Meteor", comps=[
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 6, "gravityScale": 1, "collisionDetection": 1},
        {"type": "CircleCollider2D", "radius": 0.4, "friction": 0.3},
        sprite("meteor_rock", 12),
        {"type": "Meteor"}],
        kids=[obj("Trail", comps=[{"type": "ParticleSystem", "duration": 1, "loop": True, "playOnAwake": True,
                                   "startLifetime": [0.25, 0.45], "startSpeed": [0.2, 0.8],
                                   "startSize": [0.12, 0.3], "startColor": [1.0, 0.35, 0.12, 1],
                                   "startColorMax": [0.96, 0.79, 0.05, 1], "randomStartColor": True,
                                   "gravityModifier": 0, "simulationSpace": 1, "maxParticles": 80,
                                   "emissionEnabled": True, "rateOverTime": 60, "shapeAngle": 360,
                                   "shapeRadius": 0.25, "sizeOverLifetime": True, "sizeStart": 1.0,
                                   "sizeEnd": 0.2, "sprite": SPRITES + "meteor_spark", "sortingOrder": 11}])])
    zone = obj("MeteorZone", rot=200, comps=[
        {"type": "MeteorZone", "meteor": "Environment/Obstacles/Meteor", "meteorites": [], "interval": 2,
         "delay": 1, "variations": 0.5, "width": 4}],
        kids=[obj("Marker", comps=[sprite("zone_marker", 5, color=[1, 1, 1, 0.0])])])
    blast = obj("MeteorExplosion", comps=[
        {"type": "ParticleSystem", "duration": 0.4, "loop": False, "playOnAwake": True,
         "startLifetime": [0.35, 0.8], "startSpeed": [2.5, 7.5], "startSize": [0.15, 0.45],
         "startRotation": [0, 360], "startColor": [1.0, 0.35, 0.12, 1], "startColorMax": [0.96, 0.79, 0.05, 1],
         "randomStartColor": True, "gravityModifier": 0.4, "simulationSpace": 1, "maxParticles": 80,
         "emissionEnabled": True, "rateOverTime": 0, "bursts": [[0, 36], [0.06, 14]], "shapeDirection": [0, 1],
         "shapeAngle": 200, "shapeRadius": 0.2, "sizeOverLifetime": True, "sizeStart": 1.0, "sizeEnd": 0.3,
         "colorOverLifetime": True, "colorStart": [1, 1, 1, 1], "colorEnd": [0.3, 0.25, 0.3, 0.0], "drag": 1.2,
         "sprite": SPRITES + "meteor_spark", "sortingOrder": 45},
        {"type": "AudioSource", "clip": "VexoAudio/MeteorExplosion", "volume": 0.9, "playOnAwake": False},
        {"type": "AutoDeSpawn", "timeDelay": 1.2, "ignoreTimescale": False, "probalityNoDespawn": -1}])
    return meteor, zone, blast


def main():
    write_sprites()
    for pid, build in PROPS.items():
        o = placeable(build())
        dump("Environment/Props/" + pid, o)
        dump("Environment/PropHolding/" + pid, ghost(o))
        write("UI/PropPreviews/" + pid + ".svg", preview(o))
    meteor, zone, blast = meteor_content()
    dump("Environment/Obstacles/Meteor", meteor)
    dump("Environment/Obstacles/MeteorZone", zone)
    dump("Effects/MeteorExplosion", blast)


if __name__ == "__main__":
    main()
