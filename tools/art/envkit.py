"""Drawing in world units for the environment backgrounds.

A Layer is one sprite: shapes are given in world units (x right, y up, 1 unit = 100 SVG pixels) inside the
layer's rectangle, and the layer knows where its centre sits, so the template child is placed for it.
"""
import json
import math
import random

import svgkit as K


class Layer:
    def __init__(self, env, name, x0, y0, x1, y1, ppu=100, order=-100, z=0.0, scale=None):
        self.env, self.name = env, name
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.ppu, self.order, self.z, self.scale = ppu, order, z, scale
        self.items, self.defs = [], []
        self._run, self._run_fill = [], None

    # world to SVG pixels
    def X(self, x):
        return (x - self.x0) * 100.0

    def Y(self, y):
        return (self.y1 - y) * 100.0

    def pts(self, points):
        return [(self.X(x), self.Y(y)) for x, y in points]

    # Shapes of one colour drawn one after another are written as a single path (all wound the same way,
    # so the non-zero rule takes their union). Drawn one by one, the rasteriser's rounding leaves faint seams
    # where an edge crosses a shape of the same colour.
    def _shape(self, d, fill, kw):
        if kw:
            self._flush()
            self.items.append(K.el("path", d=d, fill=fill, **kw))
            return
        if self._run_fill != fill:
            self._flush()
            self._run_fill = fill
        self._run.append(d)

    def _flush(self):
        if self._run:
            self.items.append(K.el("path", d=" ".join(self._run), fill=self._run_fill))
        self._run, self._run_fill = [], None

    @staticmethod
    def _clockwise(p):
        area = sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p)))
        return p if area >= 0 else list(reversed(p))

    def poly(self, points, fill, **kw):
        self._shape(K.poly_path(self._clockwise(self.pts(points))), fill, kw)

    def smooth(self, points, fill, **kw):
        """A closed shape through the points with rounded (quadratic, mid-point) joins."""
        p = self._clockwise(self.pts(points))
        n = len(p)
        mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
        d = "M%s %s" % (K.f(mids[-1][0]), K.f(mids[-1][1]))
        for i in range(n):
            d += " Q%s %s %s %s" % (K.f(p[i][0]), K.f(p[i][1]), K.f(mids[i][0]), K.f(mids[i][1]))
        self._shape(d + " Z", fill, kw)

    def line(self, points, stroke, width, **kw):
        self._flush()
        self.items.append(K.el("path", d=K.poly_path(self.pts(points), close=False), fill="none", stroke=stroke,
                               stroke_width=float(width * 100), stroke_linecap="round", stroke_linejoin="round", **kw))

    def ellipse(self, x, y, rx, ry, fill, **kw):
        cx, cy, rx, ry = self.X(x), self.Y(y), rx * 100, ry * 100
        d = "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % tuple(
            K.f(v) for v in (cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy))
        self._shape(d, fill, kw)

    def circle(self, x, y, r, fill, **kw):
        self.ellipse(x, y, r, r, fill, **kw)

    def box(self, xa, ya, xb, yb, fill, r=0, **kw):
        x, y = self.X(min(xa, xb)), self.Y(max(ya, yb))
        w, h = abs(xb - xa) * 100, abs(yb - ya) * 100
        d = K.rounded_rect_path(x, y, w, h, r * 100) if r else K.poly_path([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
        self._shape(d, fill, kw)

    def gradient_fill(self, stops, gid="g"):
        """The whole layer filled by a vertical gradient, stops from top (0) to bottom (1)."""
        self._flush()
        self.defs.append(K.linear_gradient(gid, stops, 0, 0, 0, self.height_px()))
        self.items.append(K.rect(-2, -2, self.width_px() + 4, self.height_px() + 4, "url(#%s)" % gid))

    def raw(self, text):
        self._flush()
        self.items.append(text)

    def width_px(self):
        return int(round((self.x1 - self.x0) * 100))

    def height_px(self):
        return int(round((self.y1 - self.y0) * 100))

    def resource(self):
        return "VexoEnviroment/Art/%s/%s" % (self.env, self.name)

    def save(self):
        self._flush()
        rel = self.resource() + ".svg"
        K.write(rel, K.document(self.width_px(), self.height_px(), self.items, "".join(self.defs)))
        if self.ppu != 100:
            K.write_sidecar(rel, pixels_per_unit=self.ppu)
        return rel

    def child(self, name=None, x=None, y=None, scale=None, flip=False, color=None):
        cx = (self.x0 + self.x1) / 2 if x is None else x
        cy = (self.y0 + self.y1) / 2 if y is None else y
        comp = {"type": "SpriteRenderer", "sprite": self.resource(), "sortingOrder": self.order}
        if flip:
            comp["flipX"] = True
        if color:
            comp["color"] = color
        node = {"name": name or self.name, "position": [round(cx, 3), round(cy, 3), self.z]}
        s = scale if scale is not None else self.scale
        if s is not None:
            node["scale"] = s
        node["components"] = [comp]
        return node


# ---- profiles -------------------------------------------------------------------------------------------

def wave_profile(rng, x0, x1, base, amps, periodic=True):
    """Rolling ridge: base plus sines. With periodic, every wave fits the width a whole number of times."""
    width = x1 - x0
    waves = []
    for a, k in amps:
        cycles = max(1, int(round(width / k))) if periodic else width / k
        waves.append((a, cycles, rng.uniform(0, 2 * math.pi)))

    def h(x):
        u = (x - x0) / width
        return base + sum(a * math.sin(2 * math.pi * c * u + p) for a, c, p in waves)
    return h


def ridge_points(h, x0, x1, bottom, step=0.1):
    n = int(math.ceil((x1 - x0) / step))
    pts = [(x0 - 0.2, bottom - 0.2)]
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x if 0 < i < n else (x0 - 0.2 if i == 0 else x1 + 0.2), h(x)))
    pts.append((x1 + 0.2, bottom - 0.2))
    return pts


def jagged(rng, x0, x1, base, peaks, rough=0.35, step=0.18):
    """A mountain line: the highest of triangular peaks (x, height, half width), roughened."""
    n = int(math.ceil((x1 - x0) / step))
    out = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = base
        for px, ph, hw in peaks:
            y = max(y, base + ph * (1 - abs(x - px) / hw))
        if 0 < i < n:
            y += rng.uniform(-rough, rough) * step * 1.5
        out.append((x, y))
    return out


# ---- little silhouettes ---------------------------------------------------------------------------------

def pine(x, y, h, w, tiers=4):
    """Outline of a pine on the ground at (x, y): trunk then notched tiers."""
    trunk_h, trunk_w = h * 0.12, w * 0.12
    top = y + h
    left, right = [], []
    for i in range(tiers):
        t0 = i / tiers
        yb = y + trunk_h + (h - trunk_h) * t0 * 0.92
        wb = w * (1 - t0 * 0.72)
        left.append((x - wb, yb))
        yn = y + trunk_h + (h - trunk_h) * (t0 + 0.6 / tiers) * 0.92
        left.append((x - wb * 0.42, yn))
    right = [(2 * x - px, py) for px, py in reversed(left)]
    pts = [(x - trunk_w, y - 0.3), (x - trunk_w, y + trunk_h)] + left + [(x, top)] + right + \
          [(x + trunk_w, y + trunk_h), (x + trunk_w, y - 0.3)]
    return pts


def crown_circles(rng, x, y, r, n=4):
    """Circles of a round tree crown centred near (x, y)."""
    out = [(x, y, r)]
    for i in range(n):
        a = math.pi * (0.15 + 0.7 * i / max(1, n - 1))
        rr = r * rng.uniform(0.55, 0.75)
        out.append((x + math.cos(a) * r * 0.75, y - r * 0.15 + math.sin(a) * r * 0.35, rr))
    return out


def write_template(env_name, root):
    K.write("VexoEnviroment/%s.json" % env_name, json.dumps(root, indent=1) + "\n")


def particles(name, pos, z, order, **fields):
    comp = {"type": "ParticleSystem", "sortingOrder": order, "simulationSpace": 0}
    comp.update(fields)
    return {"name": name, "position": [pos[0], pos[1], z], "components": [comp]}


def rng_for(name):
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))
