"""Drawing kit for limb pictures: the palette, colour mixing, convex silhouettes, clipping and a small
canvas that builds one part's SVG.

The game's SVG rasteriser knows plain shapes, paths, groups with transforms and opacity, and nothing
fancier (no clip paths, masks, patterns or text). So every pattern (stripes, checks, dots) is cut to the
limb's silhouette here, in Python, before it is written: all silhouettes are convex (circle, rounded box,
capsule), which keeps the clipping a simple Sutherland-Hodgman pass.

Coordinates are SVG pixels inside the part's own rectangle, origin top-left, y down, 100 pixels per world
unit. A limb hangs with its body end at the top; the figure faces +x, so the front is on the right.
"""
import math

import os as _os
import sys as _sys

_sys.path.insert(0, _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), ".."))
from palette import *  # noqa: E402,F401,F403  the one palette of the game (docs/look.md)
WHITE = "#FFFFFF"  # overlays only: the renderer tints them

OUTLINE = 3.0  # ink outline width, pixels


def _rgb(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(x + (y - x) * t))) for x, y in zip(ra, rb))


def shade(c, t):
    """c darkened towards Ink."""
    return mix(c, INK, t)


def tint(c, t):
    """c lightened towards Paper."""
    return mix(c, PAPER, t)


def n(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------------------------------------------
# geometry


def rounded_rect_poly(x, y, w, h, r, steps=6):
    """A convex rounded rectangle as a polygon, clockwise on screen."""
    r = max(0.0, min(r, w / 2, h / 2))
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        if r == 0:
            pts.append((cx, cy))
            continue
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def circle_poly(cx, cy, r, steps=32):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def ellipse_poly(cx, cy, rx, ry, steps=24, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        px, py = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + px * c - py * s, cy + px * s + py * c))
    return out


def _inside(p, a, b, orient):
    return orient * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0


def _cross_point(p, q, a, b):
    x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
    x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return q
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def _area2(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))


def clip(subject, convex):
    """The part of polygon `subject` inside the convex polygon `convex`."""
    orient = 1 if _area2(convex) > 0 else -1
    out = list(subject)
    for i in range(len(convex)):
        a, b = convex[i], convex[(i + 1) % len(convex)]
        src, out = out, []
        if not src:
            break
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            pin, qin = _inside(p, a, b, orient), _inside(q, a, b, orient)
            if qin:
                if not pin:
                    out.append(_cross_point(p, q, a, b))
                out.append(q)
            elif pin:
                out.append(_cross_point(p, q, a, b))
    return out if len(out) >= 3 and abs(_area2(out)) > 0.05 else []


def path_d(poly):
    return "M " + " L ".join(f"{n(x)} {n(y)}" for x, y in poly) + " Z"


def rotate_about(poly, cx, cy, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in poly]


# ---------------------------------------------------------------------------------------------------
# silhouettes of the figure's parts (must match the colliders: circle, box, vertical or lying capsule)

BOX_CORNER = 7.0  # torso corners: rounder than the collider's 2 px edge, so they sit just inside it


def silhouette(shape, w, h, inset=0.0):
    if shape == "circle":
        return circle_poly(w / 2, h / 2, min(w, h) / 2 - inset, steps=48)
    if shape == "box":
        return rounded_rect_poly(inset, inset, w - 2 * inset, h - 2 * inset, BOX_CORNER - inset)
    if shape == "capsule":
        return rounded_rect_poly(inset, inset, w - 2 * inset, h - 2 * inset, w / 2 - inset, steps=8)
    if shape == "hcapsule":
        return rounded_rect_poly(inset, inset, w - 2 * inset, h - 2 * inset, h / 2 - inset, steps=8)
    raise ValueError(shape)


# ---------------------------------------------------------------------------------------------------
# one part's picture


class Canvas:
    """Layers of one part's picture: fills cut to the silhouette, free details, then the ink outline."""

    def __init__(self, name, shape, w, h):
        self.name, self.shape, self.w, self.h = name, shape, w, h
        self.clip_poly = silhouette(shape, w, h, 0.5)
        self.items = []
        self.top = []  # drawn after the outline

    # fills, cut to the silhouette
    def fill(self, colour):
        self.items.append(f'<path d="{path_d(self.clip_poly)}" fill="{colour}"/>')

    def poly(self, pts, colour, opacity=1.0):
        cut = clip(pts, self.clip_poly)
        if cut:
            op = f' fill-opacity="{n(opacity)}"' if opacity < 1 else ""
            self.items.append(f'<path d="{path_d(cut)}" fill="{colour}"{op}/>')

    def band(self, y0, y1, colour, x0=-10, x1=None):
        """A horizontal band from y0 to y1 (top down)."""
        x1 = self.w + 10 if x1 is None else x1
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def vband(self, x0, x1, colour, y0=-10, y1=None):
        y1 = self.h + 10 if y1 is None else y1
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def slant_band(self, y_left, y_right, thickness, colour):
        """A band crossing the part from (0, y_left) to (w, y_right)."""
        self.poly([(-10, y_left - (y_right - y_left) * 10 / self.w), (self.w + 10, y_right + (y_right - y_left) * 10 / self.w),
                   (self.w + 10, y_right + thickness + (y_right - y_left) * 10 / self.w),
                   (-10, y_left + thickness - (y_right - y_left) * 10 / self.w)], colour)

    def zigzag_band(self, y0, y1, colour, teeth=4, depth=4.0, edge="bottom"):
        """A band whose bottom (or top) edge is torn into teeth."""
        pts = []
        xs = [-2 + (self.w + 4) * i / (teeth * 2) for i in range(teeth * 2 + 1)]
        if edge == "bottom":
            pts = [(-10, y0), (self.w + 10, y0), (self.w + 10, y1)]
            for i, x in enumerate(reversed(xs)):
                pts.append((x, y1 + (depth if i % 2 else 0)))
            pts.append((-10, y1))
        else:
            pts = [(-10, y1), (self.w + 10, y1), (self.w + 10, y0)]
            for i, x in enumerate(reversed(xs)):
                pts.append((x, y0 - (depth if i % 2 else 0)))
            pts.append((-10, y0))
        self.poly(pts, colour)

    def disc(self, cx, cy, r, colour, opacity=1.0):
        self.poly(circle_poly(cx, cy, r, 20), colour, opacity)

    def ellipse(self, cx, cy, rx, ry, colour, rot=0.0):
        self.poly(ellipse_poly(cx, cy, rx, ry, 24, rot), colour)

    def checks(self, size, colours, y0=-10, y1=None, x_shift=0.0):
        """A buffalo check: colours = (base, stripe, crossing)."""
        base, stripe, cross = colours
        y1 = self.h + 10 if y1 is None else y1
        self.band(y0, y1, base)
        cols = range(-2, int(self.w / size) + 3)
        rows = range(int(y0 / size) - 2, int(y1 / size) + 3)
        for i in cols:
            if i % 2 == 0:
                x = i * size + x_shift
                self.poly([(x, y0), (x + size, y0), (x + size, y1), (x, y1)], stripe)
        for j in rows:
            if j % 2 == 0:
                y = j * size
                if y + size < y0 or y > y1:
                    continue
                ya, yb = max(y, y0), min(y + size, y1)
                for i in cols:
                    x = i * size + x_shift
                    self.poly([(x, ya), (x + size, ya), (x + size, yb), (x, yb)], cross if i % 2 == 0 else stripe)

    def dots(self, r, spacing, colour, y0=-10, y1=None, offset=(0.0, 0.0)):
        y1 = self.h + 10 if y1 is None else y1
        row = 0
        y = y0 + offset[1]
        while y < y1 + r:
            x = offset[0] + (spacing / 2 if row % 2 else 0)
            while x < self.w + r:
                self.disc(x, y, r, colour)
                x += spacing
            y += spacing * 0.85
            row += 1

    def cut_line(self, x1, y1, x2, y2, colour=INK, width=2.0):
        """A straight line cut to the silhouette (square ends)."""
        dx, dy = x2 - x1, y2 - y1
        length = (dx * dx + dy * dy) ** 0.5 or 1.0
        ox, oy = -dy / length * width / 2, dx / length * width / 2
        self.poly([(x1 + ox, y1 + oy), (x2 + ox, y2 + oy), (x2 - ox, y2 - oy), (x1 - ox, y1 - oy)], colour)

    # free details (not cut)
    def raw(self, svg, on_top=False):
        (self.top if on_top else self.items).append(svg)

    def line(self, x1, y1, x2, y2, colour=INK, width=2.0, cap="round", on_top=False, opacity=1.0):
        op = f' stroke-opacity="{n(opacity)}"' if opacity < 1 else ""
        self.raw(f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="{colour}" '
                 f'stroke-width="{n(width)}" stroke-linecap="{cap}"{op}/>', on_top)

    def stroke_path(self, d, colour=INK, width=2.0, on_top=False, fill="none"):
        self.raw(f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{n(width)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"/>', on_top)

    def circle(self, cx, cy, r, colour, stroke=None, width=2.0, on_top=False):
        s = f' stroke="{stroke}" stroke-width="{n(width)}"' if stroke else ""
        self.raw(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{colour}"{s}/>', on_top)

    def filled_path(self, d, colour, stroke=None, width=2.0, on_top=False):
        s = f' stroke="{stroke}" stroke-width="{n(width)}" stroke-linejoin="round"' if stroke else ""
        self.raw(f'<path d="{d}" fill="{colour}"{s}/>', on_top)

    def svg(self, outline=INK, width=OUTLINE, opacity=1.0):
        ring = silhouette(self.shape, self.w, self.h, width / 2)
        parts = list(self.items)
        if outline:
            parts.append(f'<path d="{path_d(ring)}" fill="none" stroke="{outline}" stroke-width="{n(width)}" '
                         f'stroke-linejoin="round"/>')
        parts += self.top
        body = "".join(parts)
        if opacity < 1:
            body = f'<g opacity="{n(opacity)}">{body}</g>'
        return body
