"""Reads glyph outlines from the game's TrueType font, so the logo can be written as plain SVG paths (the game's
SVG rasteriser draws no <text>). Handles simple glyphs, which covers the Latin capitals."""
import os
import struct
import subprocess


def find_font(pattern="DejaVu Sans:bold"):
    try:
        path = subprocess.run(["fc-match", pattern, "-f", "%{file}"], capture_output=True, text=True).stdout.strip()
        if path and os.path.exists(path):
            return path
    except OSError:
        pass
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class Font:
    def __init__(self, path):
        with open(path, "rb") as fh:
            self.data = fh.read()
        num = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(num):
            tag, _, off, length = struct.unpack(">4sIII", self.data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (off, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack(">H", self.data[head + 18:head + 20])[0]
        self.long_loca = struct.unpack(">h", self.data[head + 50:head + 52])[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", self.data[hhea + 4:hhea + 8])
        self.num_hmetrics = struct.unpack(">H", self.data[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()

    def _u16(self, off):
        return struct.unpack(">H", self.data[off:off + 2])[0]

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = self._u16(base + 2)
        sub = None
        for i in range(count):
            pid, eid, off = struct.unpack(">HHI", self.data[base + 4 + 8 * i:base + 12 + 8 * i])
            if pid == 3 and eid == 1:
                sub = base + off
        if sub is None or self._u16(sub) != 4:
            raise ValueError("font has no Unicode BMP cmap")
        segs = self._u16(sub + 6) // 2
        ends = sub + 14
        starts = ends + 2 * segs + 2
        deltas = starts + 2 * segs
        ranges = deltas + 2 * segs
        mapping = {}
        for s in range(segs):
            end, start = self._u16(ends + 2 * s), self._u16(starts + 2 * s)
            delta = struct.unpack(">h", self.data[deltas + 2 * s:deltas + 2 * s + 2])[0]
            roff = self._u16(ranges + 2 * s)
            for c in range(start, min(end, 0xFFFE) + 1):
                if roff == 0:
                    g = (c + delta) & 0xFFFF
                else:
                    g = self._u16(ranges + 2 * s + roff + 2 * (c - start))
                    if g:
                        g = (g + delta) & 0xFFFF
                mapping[c] = g
        return mapping

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        i = min(glyph, self.num_hmetrics - 1)
        return self._u16(hmtx + 4 * i)

    def _glyph_offset(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            a, b = struct.unpack(">II", self.data[loca + 4 * glyph:loca + 4 * glyph + 8])
        else:
            a, b = [2 * v for v in struct.unpack(">HH", self.data[loca + 2 * glyph:loca + 2 * glyph + 4])]
        return self.tables["glyf"][0] + a, b - a

    def contours(self, char):
        """Contours of a character as lists of (x, y, on_curve), in font units, y up."""
        glyph = self.cmap.get(ord(char), 0)
        off, length = self._glyph_offset(glyph)
        if length == 0:
            return [], self.advance(glyph)
        n = struct.unpack(">h", self.data[off:off + 2])[0]
        if n < 0:
            raise ValueError("composite glyph not supported: %r" % char)
        p = off + 10
        ends = list(struct.unpack(">%dH" % n, self.data[p:p + 2 * n]))
        p += 2 * n
        ins = self._u16(p)
        p += 2 + ins
        total = ends[-1] + 1
        flags = []
        while len(flags) < total:
            fl = self.data[p]
            p += 1
            flags.append(fl)
            if fl & 8:
                rep = self.data[p]
                p += 1
                flags.extend([fl] * rep)
        xs, ys = [], []
        for coords, short_bit, same_bit in ((xs, 2, 16), (ys, 4, 32)):
            v = 0
            for fl in flags:
                if fl & short_bit:
                    d = self.data[p]
                    p += 1
                    v += d if fl & same_bit else -d
                elif not fl & same_bit:
                    v += struct.unpack(">h", self.data[p:p + 2])[0]
                    p += 2
                coords.append(v)
        out, start = [], 0
        for e in ends:
            out.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, e + 1)])
            start = e + 1
        return out, self.advance(glyph)


def contour_path(contour, tx):
    """SVG path data for one contour; tx maps font (x, y) to SVG (x, y)."""
    pts = contour
    n = len(pts)
    if n == 0:
        return ""
    # start on an on-curve point (or the midpoint of two off-curve ones)
    first = next((i for i in range(n) if pts[i][2]), None)
    if first is None:
        a, b = pts[0], pts[1]
        start = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        order = pts
    else:
        start = pts[first][:2]
        order = pts[first + 1:] + pts[:first + 1]
    sx, sy = tx(*start)
    d = ["M%.1f %.1f" % (sx, sy)]
    pending = None
    for x, y, on in order:
        if on:
            px, py = tx(x, y)
            if pending is None:
                d.append("L%.1f %.1f" % (px, py))
            else:
                cx, cy = tx(*pending)
                d.append("Q%.1f %.1f %.1f %.1f" % (cx, cy, px, py))
                pending = None
        else:
            if pending is not None:
                mx, my = (pending[0] + x) / 2, (pending[1] + y) / 2
                cx, cy = tx(*pending)
                qx, qy = tx(mx, my)
                d.append("Q%.1f %.1f %.1f %.1f" % (cx, cy, qx, qy))
            pending = (x, y)
    if pending is not None:
        cx, cy = tx(*pending)
        d.append("Q%.1f %.1f %.1f %.1f" % (cx, cy, sx, sy))
    d.append("Z")
    return " ".join(d)
