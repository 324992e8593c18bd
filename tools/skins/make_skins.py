#!/usr/bin/env python3
"""Draws every skin of the figure, the shared overlays, the skin previews and the skin test content.

    python3 tools/skins/make_skins.py        # writes into content/

Each skin is one sprite sheet "Characters/Skins/<id>/normal/<id>.svg" whose rects "normal_<index>" hold
one picture per body part, the index being the part's row in the skin manager's picture map. The shared
sets "hit", "bone" and "burn" have the same layout. Every picture is exactly as large as its part's
collider (the figure's sizes come from tools/characters/make_characters.py) with the pivot in its centre,
at 100 pixels per unit, so the pictures follow the colliders and joints in every pose.

Previews ("UI/SkinPreviews/<id>.svg") are the same pictures put together into a waving figure.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no caches in the tools folders
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "characters"))

import make_characters as fig  # noqa: E402  the figure: part sizes, shapes, joints, poses
import overlays  # noqa: E402
from looks import LOOKS  # noqa: E402
from skinkit import INK, Canvas, n  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PPU = 100
PAD = 4

# The picture index of each part (the skin manager's map, in index order).
PICTURE_ORDER = ["head", "vertebra_1", "left_upperarm", "left_lowerarm", "right_upperarm", "right_lowerarm",
                 "vertebra_2", "vertebra_3", "left_thigh", "right_thigh", "left_foot", "left_leg", "right_leg",
                 "right_foot"]


def part_size(name):
    w, h = fig.PARTS[name][0], fig.PARTS[name][1]
    return round(w * PPU), round(h * PPU), fig.PARTS[name][6]


def sheet_layout():
    x, rects = PAD, {}
    height = 0
    for i, name in enumerate(PICTURE_ORDER):
        w, h, _ = part_size(name)
        rects[i] = (x, PAD, w, h)
        x += w + PAD
        height = max(height, h + 2 * PAD)
    return rects, x, height


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(path, data):
    write(path, json.dumps(data, indent=1) + "\n")


def svg_doc(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(h)}" viewBox="0 0 {n(w)} {n(h)}">\n'
            f'{body}\n</svg>\n')


def part_picture(draw, name):
    w, h, shape = part_size(name)
    cv = Canvas(name, shape, w, h)
    out = draw(name, cv)
    return out if isinstance(out, str) else cv.svg()


def write_sheet(folder, file, prefix, draw, only=None, same_rect=None, extra=None):
    """A sheet of the parts' pictures. Test content may pick: only (the indices to include), same_rect
    ({index: index whose rect it shares}) and extra ({sprite name: index whose rect it shares})."""
    rects, width, height = sheet_layout()
    body, sidecar = [], {}
    for i, name in enumerate(PICTURE_ORDER):
        if only is not None and i not in only:
            continue
        x, y, w, h = rects[i]
        if same_rect and i in same_rect:
            x, y, w, h = rects[same_rect[i]]
        else:
            body.append(f'<g transform="translate({n(x)} {n(y)})">{part_picture(draw, name)}</g>')
        sidecar[f"{prefix}_{i}"] = [x, y, w, h]
    for name, i in (extra or {}).items():
        sidecar[name] = list(rects[i])
    write(os.path.join(folder, file + ".svg"), svg_doc(width, height, "\n".join(body)))
    write_json(os.path.join(folder, file + ".json"), {"pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "rects": sidecar})


def look_drawer(look):
    def draw(name, cv):
        look.draw(name, cv)
    return draw


# ---------------------------------------------------------------------------------------------------
# previews: the figure assembled from the pictures, waving


def preview_pose():
    r = fig.standing(lean=-3)
    r.update({"right_upperarm": 105, "right_lowerarm": 165, "left_upperarm": 18, "left_lowerarm": 40,
              "left_thigh": 10, "right_thigh": -8, "left_leg": -2, "right_leg": -10, "head": 4})
    return r


def figure_svg(look, center=(0.0, 0.0)):
    """The pictures placed as the parts stand in the preview pose; returns (svg, bounds in world units)."""
    rot = preview_pose()
    pos = fig.solve_pose(center, rot)
    order = sorted(fig.ORDER, key=lambda p: (fig.PARTS[p][5], fig.ORDER.index(p)))
    items, lo, hi = [], [1e9, 1e9], [-1e9, -1e9]
    for name in order:
        w, h, _ = part_size(name)
        cx, cy = pos[name]
        for corner in fig.outline(name, pos[name], rot[name]):
            lo = [min(lo[0], corner[0]), min(lo[1], corner[1])]
            hi = [max(hi[0], corner[0]), max(hi[1], corner[1])]
        picture = part_picture(look_drawer(look), name)
        # world (y up, ccw degrees) to SVG (y down, cw degrees)
        items.append(f'<g transform="translate({n(cx * PPU)} {n(-cy * PPU)}) rotate({n(-rot[name])}) '
                     f'translate({n(-w / 2)} {n(-h / 2)})">{picture}</g>')
    return "".join(items), lo, hi


def write_preview(look):
    body, lo, hi = figure_svg(look)
    size_w, size_h = 200, 240
    margin = 12
    fw, fh = (hi[0] - lo[0]) * PPU, (hi[1] - lo[1]) * PPU
    k = min((size_w - 2 * margin) / fw, (size_h - 2 * margin - 10) / fh)
    # centre horizontally, stand on a shadow near the bottom
    tx = size_w / 2 - (lo[0] + hi[0]) / 2 * PPU * k
    ty = size_h - margin - 8 + lo[1] * PPU * k
    shadow = (f'<ellipse cx="{n(size_w / 2)}" cy="{n(size_h - margin - 6)}" rx="{n(fw * k * 0.42)}" ry="6" '
              f'fill="{INK}" fill-opacity="0.25"/>')
    doc = svg_doc(size_w, size_h, shadow + f'<g transform="translate({n(tx)} {n(ty)}) scale({n(k)})">{body}</g>')
    write(os.path.join(CONTENT, "UI", "SkinPreviews", look.id + ".svg"), doc)


# ---------------------------------------------------------------------------------------------------
# test content: partial skins and a standing figure for the skin line-up


def test_content(default_look):
    base = os.path.join(CONTENT, "Tests", "Skins", "Characters", "Skins")
    draw = look_drawer(default_look)
    # only the head and the centre part, plus names that dress nothing: an index past the map, a word, and
    # a picture of another kind
    write_sheet(os.path.join(base, "partial", "normal"), "partial", "normal", draw, only={0, 6},
                extra={"normal_14": 6, "normal_badge": 6, "hit_1": 6, "normal": 6})
    # both upper arms cut from one and the same picture
    write_sheet(os.path.join(base, "twins", "normal"), "twins", "normal", draw, only={2, 4}, same_rect={4: 2})

    parts, _ = fig.figure("lineup", (0.0, 0.0), fig.standing())
    for p in parts:
        for c in p["components"]:
            if c["type"] == "SpriteRenderer":
                c["sprite"] = f"Characters/Skins/default/normal/default#normal_{PICTURE_ORDER.index(p['name'])}"
    template = {"name": "StandingFigure", "children": [{"name": "Poses", "children": [
        {"name": "lineup", "children": [
            {"name": "Body", "tag": "BodyRoot", "components": [{"type": "PartsInABodyManager"}],
             "children": parts}]}]}]}
    write_json(os.path.join(CONTENT, "Tests", "Skins", "StandingFigure.json"), template)


def main():
    skins = os.path.join(CONTENT, "Characters", "Skins")
    for name in PICTURE_ORDER:
        if name not in fig.PARTS:
            sys.exit(f"the figure has no part {name}")
    for look in LOOKS:
        write_sheet(os.path.join(skins, look.id, "normal"), look.id, "normal", look_drawer(look))
        write_preview(look)
    write_sheet(os.path.join(skins, "hit"), "hit", "hit", overlays.hit)
    write_sheet(os.path.join(skins, "bone"), "bone", "bone", overlays.bone)
    write_sheet(os.path.join(skins, "burn"), "burn", "burn", overlays.burn)
    test_content(LOOKS[0])
    print(f"wrote {len(LOOKS)} skins, their previews and the hit, bone and burn sets under {skins}")


if __name__ == "__main__":
    main()
