"""Small helpers shared by the art generators: the palette, colour mixing, and SVG text building.

Everything written here must load in the game's SVG rasteriser, which knows plain shapes, paths, groups with
transforms and linear/radial gradients, and nothing fancier: no <text>, <use>, filters, masks or stylesheets.
So every repeat is written out in full and every style is an inline attribute.
"""
import math
import os

import os as _os
import sys as _sys

_sys.path.insert(0, _os.path.join(_os.path.dirname(_os.path.abspath(__file__)), ".."))
from palette import *  # noqa: E402,F401,F403  the one palette of the game (docs/look.md)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """a moved a share t towards b (t=0 is a, t=1 is b)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def shade(c, t):
    """c darkened towards Ink."""
    return mix(c, INK, t)


def tint(c, t):
    """c lightened towards Paper."""
    return mix(c, PAPER, t)


def f(v):
    """A compact number for SVG text."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if isinstance(v, float) else v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def group(children, **kw):
    a = attrs(**kw)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(children))


def poly_path(points, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if close else "")


def polygon(points, fill, **kw):
    return el("path", d=poly_path(points), fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw)


def rect(x, y, w, h, fill, rx=0, **kw):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx) if rx else None,
              fill=fill, **kw)


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z"
            % tuple(f(v) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                                   x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """stops: (offset 0..1, colour[, opacity]); the end points are in user space (pixels), which the game's
    rasteriser reads reliably (it misreads bounding-box fractions)."""
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (f(o), c, (' stop-opacity="%s"' % f(rest[0])) if rest else "")
                for o, c, *rest in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>') % (
        gid, f(x1), f(y1), f(x2), f(y2), s)


def document(width, height, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (width, height, width, height, ("<defs>%s</defs>" % defs) if defs else "", "".join(body)))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def write(rel_path, text):
    """Writes a file under content/ (rel_path like "UI/Art/Icons/coin.svg"), creating folders."""
    path = os.path.join(CONTENT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)
    return path


def write_sidecar(rel_svg_path, pixels_per_unit=None, pivot=None):
    data = []
    if pixels_per_unit is not None:
        data.append('"pixelsPerUnit": %s' % f(pixels_per_unit))
    if pivot is not None:
        data.append('"pivot": [%s, %s]' % (f(pivot[0]), f(pivot[1])))
    write(os.path.splitext(rel_svg_path)[0] + ".json", "{" + ", ".join(data) + "}\n")
