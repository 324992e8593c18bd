"""What the placeable props' generators share: a set of part drawings under one sprite folder, the template
builders (objects, sprites, boxes, the placement collider), the holding ghost made from a template, and the
preview composed from the same drawings, so a prop's icon is the prop as it stands.

Parts are drawn in pixels at PPU px per world unit and placed in world units by the templates.
"""
import json
import math

from svgkit import INK, document, el, group, rect, write, write_sidecar, f

PPU = 100
OUT = 3  # ink outline width in px


class Part:
    """One sprite: its SVG body in a w x h pixel box, its pivot (fractions, y up) and the folder it is written to."""

    def __init__(self, name, w, h, body, pivot, folder):
        self.name, self.w, self.h, self.body, self.pivot, self.folder = name, w, h, body, pivot, folder

    @property
    def path(self):
        return self.folder + self.name


class Parts(dict):
    """The drawings of one generator by name; `folder` is where they go unless a part says otherwise."""

    def __init__(self, folder):
        super().__init__()
        self.folder = folder

    def part(self, name, w, h, pivot=(0.5, 0.5), folder=None):
        """Decorator: the function draws the part's body into a w x h box."""
        def wrap(fn):
            self[name] = Part(name, w, h, "".join(fn(w, h)), pivot, folder or self.folder)
            return fn
        return wrap

    def write_sprites(self):
        for p in self.values():
            svg = p.folder + p.name + ".svg"
            write(svg, document(p.w, p.h, [p.body]))
            if p.pivot != (0.5, 0.5):
                write_sidecar(svg, pivot=p.pivot)

    def sprite(self, part_name, order, color=None):
        c = {"type": "SpriteRenderer", "sprite": self[part_name].path, "sortingOrder": order}
        if color:
            c["color"] = color
        return c


def orect(x, y, w, h, fill, r=6):
    return rect(x, y, w, h, fill, rx=r, stroke=INK, stroke_width=OUT)


def obj(name, pos=(0, 0), rot=None, comps=None, kids=None, tag=None, scale=None, active=None, layer=None,
        template=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos != (0, 0):
        o["position"] = [pos[0], pos[1], 0]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if kids:
        o["children"] = kids
    return o


def box(size, offset=(0, 0), trigger=False, friction=0.4):
    c = {"type": "BoxCollider2D", "size": list(size), "friction": friction}
    if offset != (0, 0):
        c["offset"] = list(offset)
    if trigger:
        c["isTrigger"] = True
    return c


def kinematic(mass=5.0):
    return {"type": "Rigidbody2D", "bodyType": 1, "mass": mass}


def prop_build(size, offset):
    """The placement collider: a trigger over the prop's footprint, hidden at the push (GatherBuildCollider),
    so nothing meets it during a run."""
    return obj("PropBuild", pos=offset, comps=[box(size, trigger=True)])


def placeable(o):
    """A placed prop hides its placement collider when the props wake."""
    o["components"] = o.get("components", []) + [{"type": "GatherBuildCollider"}]
    return o


def dump(rel, o):
    write(rel + ".json", json.dumps(o, indent=1) + "\n")


def ghost(o, leave_out=lambda child: False, top=True):
    """The holding template: the prop's look, half see-through, with no behaviour, plus its placement collider.
    `leave_out(child)` says which other children the ghost goes without (trails, pooled bullets, outlines)."""
    g = {"name": o["name"]}
    for k in ("position", "rotation", "scale"):
        if k in o:
            g[k] = o[k]
    comps = [dict(c, color=[1, 1, 1, 0.6]) for c in o.get("components", []) if c["type"] == "SpriteRenderer"]
    kids = []
    for k in o.get("children", []):
        if k["name"] == "PropBuild":
            kids.append(k)
        elif not leave_out(k):
            kids.append(ghost(k, leave_out, False))
    if top:
        kids.insert(0, obj("avataHolder", pos=(0, -0.35), comps=[
            {"type": "SpriteRenderer", "sprite": "UI/PropPreviews/" + o["name"], "sortingOrder": 30,
             "color": [1, 1, 1, 0.9]}], scale=[0.35, 0.35, 1]))
    if comps:
        g["components"] = comps
    if kids:
        g["children"] = kids
    return g


def collect_sprites(o, parts, skip, x=0.0, y=0.0, rot=0.0, sy=1.0, out=None):
    """(part, world x, world y, rotation, y scale, order) for every sprite of `parts`' own folder, in world
    units, leaving out the children named in `skip`."""
    if out is None:
        out = []
    p = o.get("position", [0, 0, 0])
    a = math.radians(rot)
    wx = x + p[0] * math.cos(a) - p[1] * sy * math.sin(a)
    wy = y + p[0] * math.sin(a) + p[1] * sy * math.cos(a)
    r = rot + o.get("rotation", 0)
    s = sy * (o.get("scale", [1, 1, 1])[1])
    for c in o.get("components", []):
        if c["type"] == "SpriteRenderer" and c["sprite"].startswith(parts.folder):
            out.append((parts[c["sprite"][len(parts.folder):]], wx, wy, r, s, c["sortingOrder"]))
    for k in o.get("children", []):
        if k["name"] not in skip:
            collect_sprites(k, parts, skip, wx, wy, r, s, out)
    return out


def preview(o, parts, skip=("PropBuild",), size=200):
    """The prop's icon: its drawings composed as the template places them, fitted into a size x size square
    over a soft shadow."""
    items = collect_sprites(o, parts, skip)
    xs, ys = [], []
    for p, x, y, r, s, _ in items:
        for cx, cy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            lx = (cx - p.pivot[0]) * p.w / PPU
            ly = (cy - p.pivot[1]) * p.h * s / PPU
            a = math.radians(r)
            xs.append(x + lx * math.cos(a) - ly * math.sin(a))
            ys.append(y + lx * math.sin(a) + ly * math.cos(a))
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    k = (size - 24) / max(w, h) / PPU
    ox = size / 2 - (min(xs) + max(xs)) / 2 * PPU * k
    oy = size / 2 + (min(ys) + max(ys)) / 2 * PPU * k
    body = [el("ellipse", cx=size / 2, cy=size - 14, rx=size * 0.36, ry=7, fill=INK, fill_opacity=0.25)]
    for p, x, y, r, s, _ in sorted(items, key=lambda t: t[5]):
        # Pixel space has y down: place the pivot, turn (clockwise in pixels), scale, then offset the art.
        tr = "translate(%s %s) scale(%s) rotate(%s) scale(1 %s) translate(%s %s)" % (
            f(ox + x * PPU * k), f(oy - y * PPU * k), f(k), f(-r), f(s), f(-p.pivot[0] * p.w),
            f(-(1 - p.pivot[1]) * p.h))
        body.append(group([p.body], transform=tr))
    return document(size, size, body)
