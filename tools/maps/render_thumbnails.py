#!/usr/bin/env python3
"""Renders the map cards' pictures, content/UI/MapThumbnails/<map id>.svg, from the map templates themselves:
the terrain polygons in ink over a sky of the map's own colour, brick walls, spike rows, crates and a mark
for every map piece, all inside the map's camera bounds ("Block"). Run it after build_maps.py.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MAPS = os.path.join(ROOT, "content", "Environment", "Maps")
OUT = os.path.join(ROOT, "content", "UI", "MapThumbnails")
W, H = 320, 200
INK, PAPER, GOLD, ORANGE, RED, STEEL, DIRT = "#1E1B2E", "#F4EEDC", "#F6C90E", "#F49D37", "#D7263D", "#8D99AE", "#8B5E3C"
# Each map's sky, from the palette: top, bottom.
SKIES = {
    "map001": ("#7EC8E3", "#FDE9C4"), "map002": ("#F49D37", "#FDE9C4"), "map003": ("#2E294E", "#7EC8E3"),
    "map004": ("#E8F1F8", "#7EC8E3"), "map005": ("#F6C90E", "#FDE9C4"), "map006": ("#1B1F3B", "#D7263D"),
    "map007": ("#FF5A1F", "#F6C90E"), "map008": ("#2D6A4F", "#7CB342"),
}
# What each kind of piece is drawn as: colour and size in metres.
PIECES = {"Guillotine": (STEEL, 2.0, 4.4), "SwingingObstacle": (STEEL, 3.0, 3.9), "SlidingBlock": (STEEL, 1.2, 3.3),
          "RotatingObstacle": (STEEL, 3.0, 1.8), "TireSpikes": (STEEL, 3.4, 1.0), "LaunchBase": (RED, 3.0, 3.0),
          "PileOfBrick": (DIRT, 1.9, 1.45), "VexoTNT": (RED, 0.9, 0.9), "TntRain": (RED, 6.0, 1.0),
          "MeteorZone": (ORANGE, 4.0, 1.0), "TntInDemoMap": (RED, 0.9, 0.9)}


def walk(node, ox, oy, out):
    px, py = (node.get("position") or [0, 0, 0])[:2]
    x, y = ox + px, oy + py
    out.append((node, x, y))
    for c in node.get("children", []):
        walk(c, x, y, out)


def render(map_id):
    with open(os.path.join(MAPS, map_id + ".json")) as f:
        root = json.load(f)
    nodes = []
    walk(root, 0, 0, nodes)
    block = [(x, y) for n, x, y in nodes if n.get("name") in ("min", "max")]
    (x0, y0), (x1, y1) = (min(p[0] for p in block), min(p[1] for p in block)), (max(p[0] for p in block), max(p[1] for p in block))
    s = min(W / (x1 - x0), H / (y1 - y0))
    dx, dy = (W - s * (x1 - x0)) / 2, (H - s * (y1 - y0)) / 2

    def pt(x, y):
        return f"{dx + (x - x0) * s:.1f},{H - dy - (y - y0) * s:.1f}"

    top, bottom = SKIES.get(map_id, SKIES["map001"])
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
           f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>',
           f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    terrain = next(n for n, _, _ in nodes if n.get("name") == "Terrain")
    for poly in terrain.get("children", []):
        bx, by = poly["position"][:2]
        pts = " ".join(pt(bx + c["position"][0], by + c["position"][1]) for c in poly["children"])
        svg.append(f'<polygon points="{pts}" fill="{INK}"/>')
    for n, x, y in nodes:
        comps = {c["type"]: c for c in n.get("components", [])}
        if n.get("tag") == "Wall" and "BoxCollider2D" in comps:
            w, h = comps["BoxCollider2D"]["size"]
            svg.append(f'<rect x="{dx + (x - w / 2 - x0) * s:.1f}" y="{H - dy - (y + h / 2 - y0) * s:.1f}" '
                       f'width="{w * s:.1f}" height="{h * s:.1f}" fill="{DIRT}" stroke="{INK}" stroke-width="0.6"/>')
        elif n.get("tag") == "SharpEnvObstacles" and "PolygonCollider2D" in comps:
            half = comps["PolygonCollider2D"]["points"][-1][0]
            svg.append(f'<line x1="{dx + (x - half - x0) * s:.1f}" y1="{H - dy - (y - y0) * s:.1f}" '
                       f'x2="{dx + (x + half - x0) * s:.1f}" y2="{H - dy - (y - y0) * s:.1f}" stroke="{PAPER}" '
                       f'stroke-width="2" stroke-dasharray="2,1.5"/>')
        elif n.get("tag") == "ScalingBlock":
            e = n.get("scale", [1])[0]
            svg.append(f'<rect x="{dx + (x - e / 2 - x0) * s:.1f}" y="{H - dy - (y + e / 2 - y0) * s:.1f}" '
                       f'width="{e * s:.1f}" height="{e * s:.1f}" fill="{ORANGE}"/>')
        elif "template" in n:
            kind = n["template"].rsplit("/", 1)[-1]
            colour, w, h = PIECES.get(kind, (GOLD, 1.5, 1.5))
            w, h = max(w * s, 4), max(h * s, 4)  # every piece stays visible at card size
            cx, cy = dx + (x - x0) * s, H - dy - (y - y0) * s
            svg.append(f'<rect x="{cx - w / 2:.1f}" y="{cy - h:.1f}" width="{w:.1f}" height="{h:.1f}" rx="1" '
                       f'fill="{colour}" stroke="{INK}" stroke-width="0.6"/>')
    start = next(((x, y) for n, x, y in nodes if n.get("name") == "GroundStartPoint"), None)
    if start:
        cx, cy = dx + (start[0] - x0) * s, H - dy - (start[1] - y0) * s
        svg.append(f'<polygon points="{cx:.1f},{cy - 12:.1f} {cx + 8:.1f},{cy - 9:.1f} {cx:.1f},{cy - 6:.1f}" '
                   f'fill="{GOLD}" stroke="{INK}" stroke-width="0.8"/><line x1="{cx:.1f}" y1="{cy:.1f}" '
                   f'x2="{cx:.1f}" y2="{cy - 12:.1f}" stroke="{INK}" stroke-width="1.2"/>')
    svg.append("</svg>")
    with open(os.path.join(OUT, map_id + ".svg"), "w") as f:
        f.write("\n".join(svg) + "\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(ROOT, "content", "Configs", "Environment.MapList.json")) as f:
        for info in json.load(f)["infos"]:
            render(info["ID"])
