#!/usr/bin/env python3
"""Generates the stick figure and the vehicles with their pictures.

    python3 tools/characters/make_characters.py        # writes into content/

The figure is described once (limb sizes, joints, anatomical limits, masses, hurt ratios); each vehicle
pose gives the limb rotations and where the centre part sits, and the positions follow by forward
kinematics, with two-link reaches solved for hands that grip something. Every generated pose is checked:
each joint's rest angle must lie inside its anatomical range, and joined bodies must stay within 10:1 mass.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PPU = 100  # SVG pixels per world unit

BODY_LAYER = 6
VEHICLE_LAYER = 8  # carries the figure and collides with it (beds, decks)
FRAME_LAYER = 9  # wheels, posts, frames: the figure passes through them

# name: (width, height, mass, hurtRatio, hurtRatioBleed, sortingOrder, shape)
PARTS = {
    "head":           (0.72, 0.72, 3.0, 30, 20, 34, "circle"),
    "vertebra_1":     (0.46, 0.52, 5.0, 25, 15, 30, "box"),
    "vertebra_2":     (0.42, 0.46, 5.0, 25, 15, 30, "box"),
    "vertebra_3":     (0.46, 0.40, 5.0, 20, 12, 30, "box"),
    "left_upperarm":  (0.20, 0.66, 1.6, 10, 6, 20, "capsule"),
    "left_lowerarm":  (0.18, 0.66, 1.2, 8, 5, 20, "capsule"),
    "right_upperarm": (0.20, 0.66, 1.6, 10, 6, 40, "capsule"),
    "right_lowerarm": (0.18, 0.66, 1.2, 8, 5, 40, "capsule"),
    "left_thigh":     (0.25, 0.82, 3.0, 12, 8, 22, "capsule"),
    "right_thigh":    (0.25, 0.82, 3.0, 12, 8, 42, "capsule"),
    "left_leg":       (0.22, 0.78, 2.0, 10, 6, 22, "capsule"),
    "right_leg":      (0.22, 0.78, 2.0, 10, 6, 42, "capsule"),
    "left_foot":      (0.40, 0.16, 0.8, 5, 3, 22, "hcapsule"),
    "right_foot":     (0.40, 0.16, 0.8, 5, 3, 42, "hcapsule"),
}
ORDER = list(PARTS)
# The skin sheets number their pictures ("normal_N", "hit_N", "bone_N") in the skin manager's part order,
# not in ORDER.
PICTURE_INDEX = {name: i for i, name in enumerate([
    "head", "vertebra_1", "left_upperarm", "left_lowerarm", "right_upperarm", "right_lowerarm", "vertebra_2",
    "vertebra_3", "left_thigh", "right_thigh", "left_foot", "left_leg", "right_leg", "right_foot"])}
assert sorted(PICTURE_INDEX) == sorted(PARTS)

# child: (parent, anchor in child's frame, anchor in parent's frame, lowest, highest joint angle)
# Joint angle = child rotation - parent rotation (degrees, counter-clockwise); the figure faces +x.
JOINTS = {
    "vertebra_1":     ("vertebra_2", (0, -0.22), (0, 0.20), -30, 30),
    "vertebra_3":     ("vertebra_2", (0, 0.17), (0, -0.20), -30, 30),
    "head":           ("vertebra_1", (0, -0.31), (0, 0.27), -45, 45),
    "left_upperarm":  ("vertebra_1", (0, 0.25), (0, 0.17), -100, 185),
    "right_upperarm": ("vertebra_1", (0, 0.25), (0, 0.17), -100, 185),
    "left_lowerarm":  ("left_upperarm", (0, 0.25), (0, -0.25), -2, 150),
    "right_lowerarm": ("right_upperarm", (0, 0.25), (0, -0.25), -2, 150),
    "left_thigh":     ("vertebra_3", (0, 0.32), (0, -0.10), -35, 135),
    "right_thigh":    ("vertebra_3", (0, 0.32), (0, -0.10), -35, 135),
    "left_leg":       ("left_thigh", (0, 0.30), (0, -0.32), -150, 2),
    "right_leg":      ("right_thigh", (0, 0.30), (0, -0.32), -150, 2),
    "left_foot":      ("left_leg", (-0.10, 0.02), (0, -0.32), -45, 45),
    "right_foot":     ("right_leg", (-0.10, 0.02), (0, -0.32), -45, 45),
}
HAND = (0, -0.29)  # grip point in a lower arm's frame
SOLE = (0.02, -0.06)  # standing point in a foot's frame

# ---------------------------------------------------------------------------------------------------
# geometry


def rot(v, deg):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def r3(v):
    return [round(v[0], 4), round(v[1], 4), 0]


def solve_pose(center, rotations):
    """World centre of every part from the centre part's position and every part's rotation."""
    pos = {"vertebra_2": center}
    pending = [p for p in ORDER if p != "vertebra_2"]
    while pending:
        for p in list(pending):
            parent, a_self, a_parent, _, _ = JOINTS[p]
            if parent in pos:
                joint = add(pos[parent], rot(a_parent, rotations[parent]))
                pos[p] = sub(joint, rot(a_self, rotations[p]))
                pending.remove(p)
    return pos


def reach(shoulder, target, shoulder_anchor_parent_rot):
    """Upper and lower arm rotations that put the hand on target (elbow bending forward)."""
    l1 = JOINTS["right_lowerarm"][2][1] * -1 + JOINTS["right_upperarm"][1][1]  # 0.25 + 0.25
    l2 = JOINTS["right_lowerarm"][1][1] - HAND[1]  # 0.25 + 0.29
    d = math.dist(shoulder, target)
    d = min(d, l1 + l2 - 1e-3)
    # angle at the shoulder between the reach line and the upper arm
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    a = math.degrees(math.acos(max(-1, min(1, cos_a))))
    line = math.degrees(math.atan2(target[1] - shoulder[1], target[0] - shoulder[0]))
    # a limb hanging at rotation 0 points along -90 degrees
    upper = line + 90 - a  # elbow below the line: the arm bends forward/up at the elbow
    elbow = add(shoulder, rot((0, -l1), upper))
    line2 = math.degrees(math.atan2(target[1] - elbow[1], target[0] - elbow[0]))
    lower = line2 + 90
    return norm(upper), norm(lower)


def norm(a):
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


def check_pose(name, rotations):
    for child, (parent, _, _, lo, hi) in JOINTS.items():
        # Physics measures the raw difference of the bodies' rotations: no wrapping here either.
        angle = rotations[child] - rotations[parent]
        if not (lo - 1e-6 <= angle <= hi + 1e-6):
            sys.exit(f"{name}: joint {child} rests at {angle:.1f}, outside [{lo}, {hi}]")
        m1, m2 = PARTS[child][2], PARTS[parent][2]
        if max(m1, m2) / min(m1, m2) > 10:
            sys.exit(f"{name}: {child}/{parent} mass ratio beyond 10:1")


# ---------------------------------------------------------------------------------------------------
# templates


def rigidbody(mass, kinematic=True, angular_drag=0.05, drag=0.0):
    return {"type": "Rigidbody2D", "bodyType": 1 if kinematic else 0, "mass": mass,
            "angularDrag": angular_drag, "drag": drag}


def collider_for(shape, w, h, friction=0.5, bounciness=0.0):
    base = {"friction": friction, "bounciness": bounciness}
    if shape == "circle":
        return dict(base, type="CircleCollider2D", radius=round(min(w, h) / 2, 4))
    if shape == "box":
        return dict(base, type="BoxCollider2D", size=[round(w - 0.04, 4), round(h - 0.04, 4)], edgeRadius=0.02)
    if shape == "capsule":
        return dict(base, type="CapsuleCollider2D", size=[w, h], direction=0)
    if shape == "hcapsule":
        return dict(base, type="CapsuleCollider2D", size=[w, h], direction=1)
    raise ValueError(shape)


def figure(pose_name, center, rotations, extra_joints=None, vehicle_prefix=""):
    """The 14 parts (flat under a BodyRoot object "Body") of one pose."""
    check_pose(pose_name, rotations)
    pos = solve_pose(center, rotations)
    extra_joints = extra_joints or {}
    parts = []
    for name in ORDER:
        w, h, mass, hurt, bleed, order, shape = PARTS[name]
        comps = [
            rigidbody(mass, angular_drag=0.3),
            collider_for(shape, w, h, friction=0.6),
            {"type": "SpriteRenderer", "sprite": f"Characters/Skins/default/normal/default#normal_{PICTURE_INDEX[name]}",
             "sortingOrder": order},
        ]
        if name in JOINTS:
            parent, a_self, a_parent, lo, hi = JOINTS[name]
            local_rot = norm(rotations[name])
            comps.append({"type": "HingeJoint2D", "connectedBody": f"Poses/{pose_name}/Body/{parent}",
                          "anchor": list(a_self), "connectedAnchor": list(a_parent),
                          "autoConfigureConnectedAnchor": False, "useLimits": True,
                          # The part shifts its limits by its own rest rotation when it wakes.
                          "lowerAngle": round(lo - local_rot, 3), "upperAngle": round(hi - local_rot, 3)})
        for j in extra_joints.get(name, []):
            comps.append(j)
        comps.append({"type": "BodyPart", "hurtRatio": hurt, "hurtRatioBleed": bleed})
        parts.append({"name": name, "tag": "BodyPart", "layer": BODY_LAYER, "position": r3(pos[name]),
                      "rotation": round(rotations[name], 3), "components": comps})
    return parts, pos


def sparks_child():
    return {"name": "Sparks", "layer": VEHICLE_LAYER, "components": [{
        "type": "ParticleSystem", "duration": 0.3, "loop": False, "playOnAwake": False,
        "startLifetime": [0.15, 0.35], "startSpeed": [3, 8], "startSize": [0.05, 0.12],
        "startColor": [1.0, 0.95, 0.55, 1], "startColorMax": [1.0, 0.6, 0.15, 1], "randomStartColor": True,
        "gravityModifier": 0.6, "simulationSpace": 1, "rateOverTime": 0, "bursts": [[0, 14]],
        "shapeAngle": 360, "colorOverLifetime": True, "colorEnd": [1, 0.4, 0.1, 0],
        "maxParticles": 60, "sortingOrder": 60}]}


def piece(name, sprite, pos, mass, collider, order, tag=None, joint=None, sparks=None, rotation=0,
          extra=None, layer=FRAME_LAYER):
    comps = [rigidbody(mass, angular_drag=0.1), collider,
             {"type": "SpriteRenderer", "sprite": f"Characters/Vehicles/Parts/{sprite}", "sortingOrder": order}]
    if joint:
        comps.append(joint)
    if sparks is not None:
        comps.append({"type": "VehiceCollision", "minForceToSpark": sparks})
    comps.extend(extra or [])
    node = {"name": name, "layer": layer, "position": r3(pos), "rotation": rotation, "components": comps}
    if tag:
        node["tag"] = tag
    if sparks is not None:
        node["children"] = [sparks_child()]
    return node


def pose_node(name, parts, eject, active):
    return {"name": name, "active": active,
            "components": [{"type": "PoseEjector", "ejectForce": [eject[0], eject[1], 0]}],
            "children": [{"name": "Body", "tag": "BodyRoot",
                          "components": [{"type": "PartsInABodyManager"}], "children": parts}]}


def hinge(connected, anchor, connected_anchor, break_force, limits=None, axle_friction=0.0):
    j = {"type": "HingeJoint2D", "connectedBody": connected, "anchor": list(anchor),
         "connectedAnchor": list(connected_anchor), "autoConfigureConnectedAnchor": False,
         "breakForce": break_force}
    if axle_friction > 0:  # a motor held at speed 0 brakes the wheel a little, so a coasting vehicle stops
        j.update(useMotor=True, motorSpeed=0, maxMotorTorque=axle_friction)
    if limits:
        j.update(useLimits=True, lowerAngle=limits[0], upperAngle=limits[1])
    return j


def fixed(connected, anchor, connected_anchor, break_force):
    return {"type": "FixedJoint2D", "connectedBody": connected, "anchor": list(anchor),
            "connectedAnchor": list(connected_anchor), "autoConfigureConnectedAnchor": False,
            "breakForce": break_force}


def local_in(point, body_pos, body_rot=0):
    return [round(v, 4) for v in rot(sub(point, body_pos), -body_rot)]


# ---------------------------------------------------------------------------------------------------
# poses shared by the vehicles


def seated_legs_forward(lean=-8):
    r = {p: 0.0 for p in ORDER}
    r.update({"vertebra_2": lean, "vertebra_1": lean - 6, "vertebra_3": lean + 4, "head": lean + 4,
              "left_thigh": 88, "right_thigh": 84, "left_leg": 82, "right_leg": 80,
              "left_foot": 75, "right_foot": 72})
    return r


def standing(lean=-4):
    r = {p: 0.0 for p in ORDER}
    r.update({"vertebra_2": lean, "vertebra_1": lean - 2, "vertebra_3": lean, "head": lean + 4,
              "left_upperarm": 25, "left_lowerarm": 55, "right_upperarm": 35, "right_lowerarm": 70,
              "left_thigh": 8, "right_thigh": -6, "left_leg": -4, "right_leg": -12,
              "left_foot": 0, "right_foot": 0})
    return r


def outline(name, centre, rotation):
    w, h = PARTS[name][0], PARTS[name][1]
    return [add(centre, rot(c, rotation)) for c in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]


def clear_of(center, rotations, surface_y, x_lo, x_hi, gap=0.015):
    """The centre that lifts every part over the surface (within its x range) by the gap."""
    pos = solve_pose(center, rotations)
    low = None
    for name in ORDER:
        if "arm" in name:
            continue
        for x, y in outline(name, pos[name], rotations[name]):
            if x_lo <= x <= x_hi and (low is None or y < low):
                low = y
    return center if low is None else (center[0], center[1] + surface_y + gap - low)


def grip(rotations, center, side, target):
    pos = solve_pose(center, rotations)
    parent, _, a_parent, _, _ = JOINTS[f"{side}_upperarm"]
    shoulder = add(pos[parent], rot(a_parent, rotations[parent]))
    up, low = reach(shoulder, target, rotations[parent])
    rotations[f"{side}_upperarm"] = up
    rotations[f"{side}_lowerarm"] = low
    hand = hand_point(solve_pose(center, rotations), rotations, side)
    if math.dist(hand, target) > 0.02:
        sys.exit(f"{side} hand cannot reach {target}: ends at {hand}")


def hand_point(pos, rotations, side):
    n = f"{side}_lowerarm"
    return add(pos[n], rot(HAND, rotations[n]))


def sole_point(pos, rotations, side):
    n = f"{side}_foot"
    return add(pos[n], rot(SOLE, rotations[n]))


# ---------------------------------------------------------------------------------------------------
# vehicles


def soapbox():
    """The default vehicle: a wooden soapbox racer on two wheels with a steering post."""
    wheel_r, axle_y = 0.42, 0.42
    bed = {"pos": (0.0, 0.92), "w": 2.9, "h": 0.26}
    bed_top = bed["pos"][1] + bed["h"] / 2
    post = {"pos": (0.3, 1.4), "w": 0.1, "h": 0.7}
    bar = (0.3, 1.72)
    chassis = "Chassis"
    nodes = [
        {"name": "GroundStartPoint", "position": [0, -0.01, 0]},
        piece("Chassis", "soapbox_bed", bed["pos"], 7.5,
              {"type": "BoxCollider2D", "size": [bed["w"], bed["h"]], "friction": 0.4}, 12, tag="PushablePart",
              sparks=9.0, layer=VEHICLE_LAYER),
    ]
    parts = [
        piece("FrontWheel", "wheel_small", (1.05, axle_y), 2.0,
              {"type": "CircleCollider2D", "radius": wheel_r, "friction": 0.9}, 14,
              joint=hinge(chassis, (0, 0), local_in((1.05, axle_y), bed["pos"]), 14000, axle_friction=6), sparks=10.0),
        piece("RearWheel", "wheel_small", (-1.05, axle_y), 2.0,
              {"type": "CircleCollider2D", "radius": wheel_r, "friction": 0.9}, 14,
              joint=hinge(chassis, (0, 0), local_in((-1.05, axle_y), bed["pos"]), 14000, axle_friction=6), sparks=10.0),
        piece("SteeringPost", "steering_post", post["pos"], 1.5,
              {"type": "BoxCollider2D", "size": [post["w"], post["h"]]}, 46,
              joint=fixed(chassis, (0, -post["h"] / 2), local_in((post["pos"][0], bed_top), bed["pos"]), 2500)),
    ]
    nodes.append({"name": "VehicleParts", "children": parts})

    # seated: pelvis on the bed, legs forward under the post, hands on the bar
    sit = seated_legs_forward()
    center = clear_of((-0.55, bed_top + 0.6), sit, bed_top, -1.45, 1.45)
    for side in ("left", "right"):
        grip(sit, center, side, (bar[0] - (0.04 if side == "left" else 0.0), bar[1]))
    pos = solve_pose(center, sit)
    joints = {}
    for side in ("left", "right"):
        hp = hand_point(pos, sit, side)
        joints[f"{side}_lowerarm"] = [hinge("VehicleParts/SteeringPost", HAND, local_in(hp, post["pos"]), 1800)]
    seat = add(pos["vertebra_3"], rot((0, -0.18), sit["vertebra_3"]))
    joints["vertebra_3"] = [fixed(chassis, (0, -0.18), local_in(seat, bed["pos"]), 5000)]
    seated_parts, _ = figure("default", center, sit, joints)

    # standing on the bed, feet held by straps
    st = standing()
    c2 = (-0.7, bed_top + 0.06 + 0.32 + 0.3 + 0.78 - 0.02 + 0.32 + 0.1 + 0.17 + 0.2 + 0.25)
    c2 = clear_of(c2, st, bed_top, -1.45, 1.45, gap=0.01)
    pos2 = solve_pose(c2, st)
    joints2 = {f"{s}_foot": [fixed(chassis, SOLE, local_in(sole_point(pos2, st, s), bed["pos"]), 2600)]
               for s in ("left", "right")}
    standing_parts, _ = figure("standing", c2, st, joints2)

    nodes.append({"name": "Poses", "children": [
        pose_node("default", seated_parts, (9000, 11000), True),
        pose_node("standing", standing_parts, (7000, 12000), False)]})
    return {"name": "default", "components": [
        {"type": "Vehicle", "pushingDuration": 0.5, "minForce": [15000, 0, 0], "maxForce": [66000, 4000, 0]}],
        "children": nodes}


def bicycle():
    """A road bicycle: frame, two large wheels, saddle and handlebar."""
    wheel_r = 0.62
    rear, front = (-0.95, wheel_r), (0.95, wheel_r)
    frame_pos = (0.0, 1.15)
    saddle = (-0.35, 1.78)
    handle = (0.72, 2.05)
    nodes = [
        {"name": "GroundStartPoint", "position": [0, -0.01, 0]},
        piece("Frame", "bicycle_frame", frame_pos, 6.0,
              {"type": "PolygonCollider2D", "points": [[-0.95, -0.5], [0.95, -0.5], [0.75, 0.75], [-0.45, 0.55]],
               "friction": 0.3}, 12, tag="PushablePart", sparks=8.0),
    ]
    parts = [
        piece("RearWheel", "wheel_large", rear, 1.8,
              {"type": "CircleCollider2D", "radius": wheel_r, "friction": 0.9}, 10, tag="PushablePart",
              joint=hinge("Frame", (0, 0), local_in(rear, frame_pos), 9000, axle_friction=5), sparks=10.0),
        piece("FrontWheel", "wheel_large", front, 1.8,
              {"type": "CircleCollider2D", "radius": wheel_r, "friction": 0.9}, 10,
              joint=hinge("Frame", (0, 0), local_in(front, frame_pos), 7000, axle_friction=5), sparks=10.0),
        piece("Handlebar", "bicycle_handlebar", handle, 0.8,
              {"type": "BoxCollider2D", "size": [0.36, 0.1]}, 46,
              joint=fixed("Frame", (0.1, 0), local_in(add(handle, (0.1, 0)), frame_pos), 1800)),
    ]
    nodes.append({"name": "VehicleParts", "children": parts})

    # riding: seated on the saddle, leaning to the bars, feet on the pedals' height
    ride = {p: 0.0 for p in ORDER}
    ride.update({"vertebra_2": -28, "vertebra_1": -36, "vertebra_3": -20, "head": -20,
                 "left_thigh": 70, "right_thigh": 40, "left_leg": -10, "right_leg": -30,
                 "left_foot": 0, "right_foot": -10})
    center = (-0.05, 2.3)
    for side in ("left", "right"):
        grip(ride, center, side, (handle[0] + 0.08, handle[1] + 0.02))
    pos = solve_pose(center, ride)
    joints = {}
    for side in ("left", "right"):
        joints[f"{side}_lowerarm"] = [hinge("VehicleParts/Handlebar", HAND,
                                            local_in(hand_point(pos, ride, side), handle), 1500)]
    seat = add(pos["vertebra_3"], rot((0, -0.18), ride["vertebra_3"]))
    joints["vertebra_3"] = [fixed("Frame", (0, -0.18), local_in(seat, frame_pos), 3800)]
    riding_parts, _ = figure("default", center, ride, joints)

    # a trick: standing on the saddle and the bar, arms up
    st = standing(lean=-2)
    st.update({"left_upperarm": 150, "left_lowerarm": 160, "right_upperarm": 165, "right_lowerarm": 175,
               "left_thigh": 20, "right_thigh": -12, "left_leg": 0, "right_leg": -14})
    c2 = (-0.2, 4.0)
    pos2 = solve_pose(c2, st)
    low = min(sole_point(pos2, st, "left")[1], sole_point(pos2, st, "right")[1])
    c2 = (c2[0], c2[1] + (saddle[1] + 0.06) - low)
    pos2 = solve_pose(c2, st)
    joints2 = {f"{s}_foot": [fixed("Frame", SOLE, local_in(sole_point(pos2, st, s), frame_pos), 2000)]
               for s in ("left", "right")}
    trick_parts, _ = figure("trick", c2, st, joints2)

    nodes.append({"name": "Poses", "children": [
        pose_node("default", riding_parts, (8000, 9000), True),
        pose_node("trick", trick_parts, (5000, 12000), False)]})
    return {"name": "bicycle", "components": [
        {"type": "Vehicle", "pushingDuration": 0.35, "minForce": [14000, 0, 0], "maxForce": [60000, 3000, 0]}],
        "children": nodes}


def rocket_sled():
    """A low sled on steel runners with a rocket strapped to its back: the push is the rocket's burn."""
    deck = {"pos": (0.0, 0.42), "w": 3.2, "h": 0.22}
    deck_top = deck["pos"][1] + deck["h"] / 2
    runner = (0.0, 0.08)
    rocket = (-1.85, 0.72)
    nodes = [
        {"name": "GroundStartPoint", "position": [0, -0.01, 0]},
        piece("Deck", "sled_deck", deck["pos"], 8.0,
              {"type": "BoxCollider2D", "size": [deck["w"], deck["h"]], "friction": 0.3}, 12, sparks=7.0,
              layer=VEHICLE_LAYER),
    ]
    parts = [
        piece("Runners", "sled_runners", runner, 3.0,
              {"type": "PolygonCollider2D", "points": [[-1.6, -0.07], [1.45, -0.07], [1.75, 0.12], [-1.6, 0.07]],
               "friction": 0.04}, 11,
              joint=fixed("Deck", (0, 0.07), local_in(add(runner, (0, 0.07)), deck["pos"]), 20000), sparks=5.0),
        piece("Rocket", "sled_rocket", rocket, 2.5,
              {"type": "CapsuleCollider2D", "size": [1.3, 0.42], "direction": 1}, 13, tag="PushablePart",
              joint=fixed("Deck", (0.55, -0.2), local_in(add(rocket, (0.55, -0.2)), deck["pos"]), 9000),
              sparks=9.0),
    ]
    nodes.append({"name": "VehicleParts", "children": parts})

    sit = seated_legs_forward(lean=-14)
    sit.update({"left_upperarm": 20, "left_lowerarm": 30, "right_upperarm": 28, "right_lowerarm": 40})
    center = clear_of((-0.6, deck_top + 0.6), sit, deck_top, -1.6, 1.6)
    pos = solve_pose(center, sit)
    joints = {}
    for side in ("left", "right"):
        joints[f"{side}_lowerarm"] = [hinge("Deck", HAND, local_in(hand_point(pos, sit, side), deck["pos"]), 1600)]
    seat = add(pos["vertebra_3"], rot((0, -0.18), sit["vertebra_3"]))
    joints["vertebra_3"] = [fixed("Deck", (0, -0.18), local_in(seat, deck["pos"]), 4200)]
    seated_parts, _ = figure("default", center, sit, joints)

    # lying face down, head first
    lie = {p: -90.0 for p in ORDER}
    lie.update({"head": -80, "left_upperarm": -175, "left_lowerarm": -170, "right_upperarm": -178,
                "right_lowerarm": -173, "left_foot": -60, "right_foot": -55})
    c3 = clear_of((0.1, deck_top + 0.5), lie, deck_top, -1.6, 1.6)
    pos3 = solve_pose(c3, lie)
    joints3 = {"vertebra_2": [fixed("Deck", (0, 0), local_in(pos3["vertebra_2"], deck["pos"]), 4500)],
               "vertebra_3": [fixed("Deck", (0, 0), local_in(pos3["vertebra_3"], deck["pos"]), 4500)]}
    lying_parts, _ = figure("lying", c3, lie, joints3)

    nodes.append({"name": "Poses", "children": [
        pose_node("default", seated_parts, (9000, 12000), True),
        pose_node("lying", lying_parts, (6000, 14000), False)]})
    return {"name": "rocket_sled", "components": [
        {"type": "Vehicle", "pushingDuration": 1.2, "minForce": [16000, 0, 0], "maxForce": [70000, 2500, 0]}],
        "children": nodes}


# ---------------------------------------------------------------------------------------------------
# pictures

INK = "#1f1d1b"


def svg_file(path, w, h, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'{body}\n</svg>\n')


def vehicle_pictures():
    d = os.path.join(CONTENT, "Characters", "Vehicles", "Parts")
    wood, dark = "#b7803f", "#5e3b17"
    # the soapbox bed: planks with a painted number plate
    svg_file(os.path.join(d, "soapbox_bed.svg"), 290, 26,
             f'<rect x="1.5" y="1.5" width="287" height="23" rx="6" fill="{wood}" stroke="{INK}" stroke-width="3"/>'
             f'<line x1="96" y1="3" x2="96" y2="23" stroke="{dark}" stroke-width="2"/>'
             f'<line x1="192" y1="3" x2="192" y2="23" stroke="{dark}" stroke-width="2"/>'
             f'<circle cx="245" cy="13" r="8" fill="#f6f0e0" stroke="{INK}" stroke-width="2"/>')
    for name, r in (("wheel_small", 42), ("wheel_large", 62)):
        spokes = "".join(
            f'<line x1="{r}" y1="{r}" x2="{r + (r - 8) * math.cos(a):.1f}" y2="{r + (r - 8) * math.sin(a):.1f}" '
            f'stroke="#8d8d8d" stroke-width="2"/>' for a in [i * math.pi / 6 for i in range(12)])
        svg_file(os.path.join(d, name + ".svg"), 2 * r, 2 * r,
                 f'<circle cx="{r}" cy="{r}" r="{r - 2}" fill="#2a2a2a" stroke="{INK}" stroke-width="3"/>'
                 f'<circle cx="{r}" cy="{r}" r="{r - 9}" fill="#dcdcdc"/>{spokes}'
                 f'<circle cx="{r}" cy="{r}" r="6" fill="#555"/>')
    svg_file(os.path.join(d, "steering_post.svg"), 24, 76,
             f'<rect x="7" y="4" width="10" height="70" fill="#6b6f75" stroke="{INK}" stroke-width="2"/>'
             f'<rect x="1" y="1" width="22" height="9" rx="4" fill="#2b2b2b"/>')
    svg_file(os.path.join(d, "bicycle_frame.svg"), 200, 130,
             f'<g stroke="#1f6fb3" stroke-width="7" fill="none" stroke-linecap="round">'
             f'<path d="M 5 118 L 60 55 L 158 60 L 195 118"/><path d="M 60 55 L 100 118 L 5 118"/>'
             f'<path d="M 100 118 L 158 60"/><path d="M 60 55 L 52 20"/><path d="M 158 60 L 170 15"/></g>'
             f'<rect x="30" y="10" width="44" height="12" rx="6" fill="{INK}"/>'
             f'<circle cx="100" cy="118" r="9" fill="#444"/>')
    svg_file(os.path.join(d, "bicycle_handlebar.svg"), 36, 10,
             f'<rect x="1" y="1" width="34" height="8" rx="4" fill="{INK}"/>')
    svg_file(os.path.join(d, "sled_deck.svg"), 320, 22,
             f'<rect x="1.5" y="1.5" width="317" height="19" rx="5" fill="#c7c9cc" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M 20 11 H 300" stroke="#e0492d" stroke-width="5"/>')
    svg_file(os.path.join(d, "sled_runners.svg"), 340, 20,
             f'<path d="M 2 12 H 305 Q 330 12 338 2" stroke="#52575d" stroke-width="5" fill="none"/>'
             f'<path d="M 40 12 V 2 M 160 12 V 2 M 280 12 V 2" stroke="#52575d" stroke-width="4"/>')
    svg_file(os.path.join(d, "sled_rocket.svg"), 130, 42,
             f'<path d="M 14 5 H 100 Q 128 21 100 37 H 14 Z" fill="#e9e3d5" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="2" y="9" width="14" height="24" fill="#555" stroke="{INK}" stroke-width="2"/>'
             f'<path d="M 40 5 V 37 M 70 5 V 37" stroke="#d8452f" stroke-width="6"/>')


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    # The figure's skin sheets are drawn by tools/skins/; this script only refers to their pictures.
    vehicle_pictures()
    vehicles = os.path.join(CONTENT, "Characters", "Vehicles")
    for make in (soapbox, bicycle, rocket_sled):
        v = make()
        write_json(os.path.join(vehicles, v["name"] + ".json"), v)
    # The maps (map001 included) are written by tools/maps/build_maps.py.
    print("wrote vehicle pictures and 3 vehicles under", CONTENT)


if __name__ == "__main__":
    main()
