"""Creatures, drones and the teleport gates: their sprites ("Environment/Props/Sprites/Creatures/"), placeable
templates ("Environment/Props/<id>"), holding ghosts ("Environment/PropHolding/<id>"), previews
("UI/PropPreviews/<id>") and the walking robot's animation states.

Drawn like the traps (gen_traps.py): flat shapes, ink outlines, 100 px per world unit, one drawing per part placed
in world units by the templates, and the previews composed from the same drawings.
"""
import json

import propkit
from gen_traps import ghost
from propkit import OUT, Parts, box, dump, kinematic, obj, orect, placeable, prop_build
from svgkit import (INK, PAPER, RED, ORANGE, GOLD, STEEL, TEAL, NIGHT_PANEL, LAVA, GRASS, DIRT, circle, el,
                    ellipse, polygon, rect, shade, tint, write, f)

SPRITES = "Environment/Props/Sprites/Creatures/"
CHARACTER_LAYER = 1 << 6
TERRAIN_LAYER = (1 << 0) | (1 << 8)  # scenery and the maps' ground

PARTS = Parts(SPRITES)
part, sprite, write_sprites = PARTS.part, PARTS.sprite, PARTS.write_sprites


def eyes(cx, cy, gap, r, angry=False):
    out = []
    for s in (-1, 1):
        out += [circle(cx + s * gap, cy, r, PAPER, stroke=INK, stroke_width=2.5),
                circle(cx + s * gap - 2, cy + 1, r * 0.45, INK)]
        if angry:
            out.append(el("path", d="M%s %s L%s %s" % (f(cx + s * (gap + r + 2)), f(cy - r - 6), f(cx + s * (gap - r + 2)),
                                                       f(cy - r + 2)), stroke=INK, stroke_width=5, fill="none",
                          stroke_linecap="round"))
    return out


def teeth(x0, y, n, w_each, h, down=True):
    out = []
    for i in range(n):
        x = x0 + i * w_each
        tip = y + h if down else y - h
        out.append(polygon([(x, y), (x + w_each / 2, tip), (x + w_each, y)], PAPER, stroke=INK, stroke_width=2,
                           stroke_linejoin="round"))
    return out


# ---- drones -----------------------------------------------------------------------------------------------

def drone_body(w, h, colour):
    return [el("path", d="M8 %s Q8 6 %s 6 Q%s 6 %s %s Z" % (f(h - 10), f(w / 2), f(w - 8), f(w - 8), f(h - 10)),
               fill=colour, stroke=INK, stroke_width=OUT, stroke_linejoin="round"),
            orect(4, h - 16, w - 8, 12, shade(colour, 0.35), r=5),
            circle(w / 2, h / 2 - 2, 9, PAPER, stroke=INK, stroke_width=2.5), circle(w / 2, h / 2 - 2, 4, RED),
            rect(w / 2 - 3, 0, 6, 8, INK)]


@part("drone_body", 100, 46)
def _(w, h):
    return drone_body(w, h, TEAL)


@part("drone_follow_body", 110, 50)
def _(w, h):
    return drone_body(w, h, ORANGE) + [polygon([(14, h - 16), (26, h - 16), (20, h - 26)], GOLD),
                                       polygon([(w - 14, h - 16), (w - 26, h - 16), (w - 20, h - 26)], GOLD)]


@part("drone_rotor", 64, 12)
def _(w, h):
    return [rect(2, 3, w - 4, h - 6, tint(STEEL, 0.3), rx=4, stroke=INK, stroke_width=2),
            circle(w * 0.2, h / 2, 3, INK)]


@part("drone_gun", 56, 18, pivot=(0.1, 0.5))
def _(w, h):
    return [orect(2, 3, w - 10, h - 6, shade(STEEL, 0.3), r=4), rect(w - 12, 5, 10, h - 10, INK, rx=2)]


@part("drone_flash", 36, 30, pivot=(0.1, 0.5))
def _(w, h):
    return [polygon([(2, h / 2), (w * 0.5, 2), (w * 0.6, h * 0.35), (w - 2, h / 2), (w * 0.6, h * 0.65),
                     (w * 0.5, h - 2)], GOLD, stroke=ORANGE, stroke_width=2, stroke_linejoin="round")]


# ---- box monster ------------------------------------------------------------------------------------------

@part("monster_crate", 160, 150, pivot=(0.5, 0.0))
def _(w, h):
    out = [orect(3, 3, w - 6, h - 6, DIRT, r=8)]
    for y in (30, 75, 120):
        out.append(rect(10, y - 4, w - 20, 8, shade(DIRT, 0.3), rx=3))
    out += [el("path", d="M14 14 L%s %s M%s 14 L14 %s" % (f(w - 14), f(h - 14), f(w - 14), f(h - 14)),
               stroke=shade(DIRT, 0.4), stroke_width=6, fill="none"),
            orect(w / 2 - 22, -2, 44, 18, shade(STEEL, 0.2), r=4)]
    return out


@part("monster_head", 120, 100)
def _(w, h):
    # Faces left (its bite goes along its negative right vector).
    return [orect(8, 6, w - 14, h - 12, tint(DIRT, 0.15), r=12),
            rect(2, h / 2 - 8, w * 0.55, 16, INK, rx=6)] + teeth(6, h / 2 - 8, 6, 11, 12) + \
        teeth(6, h / 2 + 8, 6, 11, 12, down=False) + eyes(w * 0.62, h * 0.27, 16, 10, angry=True)


# ---- boxy boo ---------------------------------------------------------------------------------------------

@part("boo_box", 140, 130, pivot=(0.5, 0.0))
def _(w, h):
    return [orect(3, 3, w - 6, h - 6, NIGHT_PANEL, r=10),
            rect(12, 14, w - 24, 10, tint(NIGHT_PANEL, 0.3), rx=5),
            circle(w / 2, h * 0.58, 26, INK, stroke=tint(NIGHT_PANEL, 0.4), stroke_width=4)]


@part("boo_head", 90, 90)
def _(w, h):
    return [circle(w / 2, h / 2, 40, tint(TEAL, 0.55), stroke=INK, stroke_width=OUT)] + eyes(w / 2, h * 0.42, 15, 9) + [
        el("path", d="M%s %s Q%s %s %s %s" % (f(w * 0.3), f(h * 0.66), f(w / 2), f(h * 0.8), f(w * 0.7), f(h * 0.66)),
           stroke=INK, stroke_width=4, fill="none", stroke_linecap="round")]


@part("boo_arm", 16, 60, pivot=(0.5, 0.0))
def _(w, h):
    return [rect(3, 0, w - 6, h - 4, tint(TEAL, 0.3), rx=6, stroke=INK, stroke_width=2.5)]


# ---- charging box -----------------------------------------------------------------------------------------

@part("charger_box", 130, 120)
def _(w, h):
    return [orect(3, 3, w - 6, h - 6, RED, r=12), rect(12, 12, w - 24, 10, tint(RED, 0.4), rx=5)] + \
        eyes(w / 2, h * 0.42, 22, 11, angry=True) + teeth(w / 2 - 33, h * 0.68, 6, 11, 12) + [
        polygon([(8, 6), (28, 6), (14, -14)], STEEL, stroke=INK, stroke_width=2.5),
        polygon([(w - 8, 6), (w - 28, 6), (w - 14, -14)], STEEL, stroke=INK, stroke_width=2.5)]


# ---- walking bomb -----------------------------------------------------------------------------------------

def robot(w, h, leg_l, leg_r, bob):
    """The robot facing left; legs swing by the given offsets (px) and the body bobs."""
    out = []
    for dx, col in ((leg_r, shade(STEEL, 0.45)), (leg_l, shade(STEEL, 0.2))):
        x = w / 2 + dx
        out += [rect(x - 8, h - 38, 16, 30, col, rx=5, stroke=INK, stroke_width=2.5),
                orect(x - 14, h - 12, 26, 10, INK, r=4)]
    top = 8 + bob
    out += [ellipse(w / 2, top + 44, 38, 34, NIGHT_PANEL, stroke=INK, stroke_width=OUT),
            circle(w / 2 + 6, top + 46, 12, RED, stroke=INK, stroke_width=2.5),
            rect(w / 2 + 2, top + 36, 8, 8, tint(RED, 0.6), rx=2),
            orect(w / 2 - 28, top + 10, 30, 22, STEEL, r=6),
            circle(w / 2 - 20, top + 20, 5, GOLD, stroke=INK, stroke_width=2),
            el("path", d="M%s %s Q%s %s %s %s" % (f(w / 2 + 20), f(top + 12), f(w / 2 + 30), f(top - 4),
                                                  f(w / 2 + 22), f(top - 6)),
               stroke=INK, stroke_width=3, fill="none"),
            circle(w / 2 + 22, top - 6, 4, ORANGE, stroke=INK, stroke_width=1.5)]
    return out


WALK = [(-10, 10, 0), (-4, 4, -3), (10, -10, 0), (4, -4, -3)]
for i, (l, r, b) in enumerate(WALK):
    part("robot_walk_%d" % i, 100, 110, pivot=(0.5, 0.0))(lambda w, h, l=l, r=r, b=b: robot(w, h, l, r, b))
part("robot_idle", 100, 110, pivot=(0.5, 0.0))(lambda w, h: robot(w, h, -3, 3, 0))


@part("robot_light_red", 20, 20)
def _(w, h):
    return [circle(w / 2, h / 2, 8, RED, stroke=INK, stroke_width=2), circle(w / 2 - 2, h / 2 - 2, 3, tint(RED, 0.7))]


@part("robot_light_gold", 20, 20)
def _(w, h):
    return [circle(w / 2, h / 2, 8, GOLD, stroke=INK, stroke_width=2), circle(w / 2 - 2, h / 2 - 2, 3, PAPER)]


@part("blast_spark", 24, 24)
def _(w, h):
    return [circle(w / 2, h / 2, 10, "#FFFFFF")]


# ---- teleport gates ---------------------------------------------------------------------------------------

def gate(w, h, colour):
    cx = w / 2
    out = [ellipse(cx, h / 2, w / 2 - 4, h / 2 - 4, shade(colour, 0.55), stroke=INK, stroke_width=OUT)]
    for k, t in ((0.78, 0.15), (0.56, 0.35), (0.34, 0.6)):
        out.append(ellipse(cx, h / 2, (w / 2 - 4) * k, (h / 2 - 4) * k, "none", stroke=tint(colour, t),
                           stroke_width=5))
    out += [orect(cx - w / 2 + 2, h - 22, w - 4, 20, shade(STEEL, 0.3), r=5),
            circle(cx, 12, 7, GOLD, stroke=INK, stroke_width=2)]
    return out


@part("gate_in", 110, 300, pivot=(0.5, 0.0))
def _(w, h):
    return gate(w, h, TEAL)


@part("gate_out", 110, 300, pivot=(0.5, 0.0))
def _(w, h):
    return gate(w, h, ORANGE)


# ---- templates --------------------------------------------------------------------------------------------

def drone_rig(body_part, gun_kids):
    rotors = [obj("swing1", pos=(-0.36, 0.27), comps=[sprite("drone_rotor", 12)]),
              obj("swing2", pos=(0.36, 0.27), comps=[sprite("drone_rotor", 12)])]
    gun = obj("gunAxis", pos=(0, -0.2), comps=[sprite("drone_gun", 10)], kids=gun_kids)
    return [obj("Body", comps=[sprite(body_part, 11)])] + rotors + [gun]


def drone():
    muzzle = obj("muzzleEF", pos=(0.5, 0), active=False, comps=[sprite("drone_flash", 13)])
    return obj("Drone", comps=[{"type": "Drone", "triggerDistance": 18, "attackDistance": 8, "gunRotateSpeed": 10,
                                "attackCountDown": 0.25, "distanceThreshold": 2.5, "followSpeed": 6},
                               {"type": "Rigidbody2D", "bodyType": 1, "mass": 2}],
               kids=[prop_build((1.2, 0.8), (0, 0))] + drone_rig("drone_body", [muzzle]))


def drone_follow():
    muzzle = obj("muzzleEF", pos=(0.5, 0), active=False, comps=[sprite("drone_flash", 13)])
    spawn = obj("spawnBullet", pos=(0.55, 0))
    return obj("DroneFollow", comps=[{"type": "DroneFollow", "moveSpeed": 9, "triggerDistance": 18,
                                      "attackDistance": 11, "gunRotateSpeed": 12, "attackCountDown": 0.12},
                                     {"type": "Rigidbody2D", "bodyType": 1, "mass": 2}],
               kids=[prop_build((1.3, 0.8), (0, 0))] + drone_rig("drone_follow_body", [muzzle, spawn]))


def monster_box():
    head = obj("head", pos=(0, 1.9), comps=[
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 10},
        box((1.0, 0.8)), sprite("monster_head", 14)])
    line = obj("Line", comps=[{"type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.14, "endWidth": 0.1,
                               "startColor": [0.12, 0.11, 0.18, 1], "endColor": [0.55, 0.6, 0.68, 1],
                               "positions": [[0, 1.9], [0, 0.8]], "sortingOrder": 12}])
    crate = obj("Box", tag="Wall", comps=[box((1.5, 1.4), offset=(0, 0.72)), sprite("monster_crate", 13)])
    return obj("MonsterBox", comps=[{"type": "MonsterBox", "wallLayer": TERRAIN_LAYER, "rushToSpeed": 26,
                                     "headBackSpeed": 14, "crushSpeed": 22, "pullUpSpeed": 10}],
               kids=[prop_build((1.6, 1.6), (0, 0.8)), crate, line, head])


def boxy_boo():
    home = obj("spawnHeadPos", pos=(0, 1.7))
    head = obj("head", pos=(0, 1.7), comps=[{"type": "Rigidbody2D", "bodyType": 1, "mass": 5},
                                            {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
                                            sprite("boo_head", 14)],
               kids=[obj("ArmL", pos=(-0.3, -0.3), rot=20, comps=[sprite("boo_arm", 13)]),
                     obj("ArmR", pos=(0.3, -0.3), rot=-20, comps=[sprite("boo_arm", 13)])])
    crate = obj("Box", tag="Wall", comps=[box((1.3, 1.2), offset=(0, 0.62)), sprite("boo_box", 12)])
    return obj("BoxyBoo", comps=[{"type": "BoxyBoo", "targetLayer": CHARACTER_LAYER, "speed": 14, "cooldown": 3}],
               kids=[prop_build((1.4, 1.4), (0, 0.7)), crate, home, head])


def boxy_monster():
    return obj("BoxyMonster", comps=[
        {"type": "BoxyMonster", "speed": 16, "chargeDistance": 13, "attackDelay": 1.1, "obstacleMask": TERRAIN_LAYER},
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 25, "freezeRotation": True},
        box((1.2, 1.1), offset=(0, 0.58), friction=0.5)],
        kids=[prop_build((1.3, 1.2), (0, 0.6)), obj("Look", pos=(0, 0.6), comps=[sprite("charger_box", 11)])])


def robot_boom():
    lights = obj("lightParent", kids=[obj("LightA", pos=(-0.12, 1.05), comps=[sprite("robot_light_red", 13)]),
                                      obj("LightB", pos=(0.1, 1.05), comps=[sprite("robot_light_gold", 13)])])
    axis = obj("RobotBoomAxis", comps=[sprite("robot_idle", 11),
                                       {"type": "Animator", "controller": SPRITES + "robot_boom_states",
                                        "defaultState": "Idle"}],
               kids=[obj("checkHole", pos=(-0.6, -0.05)), lights])
    blast = obj("Explosion", pos=(0, 1), comps=[
        {"type": "ParticleSystem", "duration": 0.4, "loop": False, "playOnAwake": False,
         "startLifetime": [0.3, 0.7], "startSpeed": [3, 9], "startSize": [0.2, 0.55], "startRotation": [0, 360],
         "startColor": [1.0, 0.35, 0.12, 1], "startColorMax": [0.96, 0.79, 0.05, 1], "randomStartColor": True,
         "gravityModifier": 0.3, "simulationSpace": 1, "maxParticles": 90, "emissionEnabled": True,
         "rateOverTime": 0, "bursts": [[0, 50], [0.05, 20]], "shapeAngle": 360, "shapeRadius": 0.3,
         "sizeOverLifetime": True, "sizeStart": 1.0, "sizeEnd": 0.25, "colorOverLifetime": True,
         "colorStart": [1, 1, 1, 1], "colorEnd": [0.3, 0.25, 0.3, 0.0], "drag": 1.4,
         "sprite": SPRITES + "blast_spark", "sortingOrder": 45},
        {"type": "AudioSource", "clip": "VexoAudio/RobotBoom", "volume": 0.9, "playOnAwake": False}])
    return obj("RobotBoom", comps=[
        {"type": "RobotBoom", "attackDistance": 14, "moveSpeed": 2.6, "groundLayer": TERRAIN_LAYER,
         "hitLayer": CHARACTER_LAYER, "checkHoleRadius": 0.3},
        box((0.7, 0.95), offset=(0, 0.55), friction=0.6),
        box((0.5, 0.2), offset=(0, 0.02), trigger=True),
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 8, "freezeRotation": True}],
        kids=[prop_build((0.9, 1.1), (0, 0.55)), axis, blast])


GATE_B = (16.0, 5.0)


def teleport_gate():
    def one(name, pos, other, look):
        return obj(name, pos=pos, tag="TeleportGate",
                   comps=[{"type": "TeleportGate", "refGate": other},
                          box((1.4, 4.4), offset=(0, 2.2), trigger=True), sprite(look, 11)],
                   kids=[obj("exitPos", pos=(1.6, 1.5))])
    return obj("TeleportGate", kids=[prop_build((1.2, 3.0), (0, 1.5)), one("GateA", (0, 0), "GateB", "gate_in"),
                                     one("GateB", GATE_B, "GateA", "gate_out")])


def robot_states():
    return {"default": "Idle",
            "states": {"Walk": {"frames": [SPRITES + "robot_walk_%d" % i for i in range(4)], "fps": 8, "loop": True},
                       "Idle": {"frames": [SPRITES + "robot_idle"], "fps": 1, "loop": True}}}


PROPS = {"Drone": drone, "DroneFollow": drone_follow, "MonsterBox": monster_box, "BoxyBoo": boxy_boo,
         "BoxyMonster": boxy_monster, "RobotBoom": robot_boom, "TeleportGate": teleport_gate}


def shown(o):
    """The prop without what is hidden at rest (muzzle flashes), for its preview."""
    kids = [shown(k) for k in o.get("children", []) if k.get("active", True)]
    c = dict(o)
    if kids:
        c["children"] = kids
    else:
        c.pop("children", None)
    return c


def preview(o):
    return propkit.preview(shown(o), PARTS)


def main():
    write_sprites()
    write(SPRITES + "robot_boom_states.json", json.dumps(robot_states(), indent=1) + "\n")
    for pid, build in PROPS.items():
        o = placeable(build())
        dump("Environment/Props/" + pid, o)
        dump("Environment/PropHolding/" + pid, ghost(o))
        write("UI/PropPreviews/" + pid + ".svg", preview(o))


if __name__ == "__main__":
    main()
