#!/usr/bin/env python3
"""Writes the background chooser's thumbnails (content/UI/Art/Backgrounds/thumb_<env>.svg) from the environment
templates themselves: every sprite in view is inlined at its place, as the camera would see it, plus a sprinkle
of the weather the particles would show. Run after gen_env.py: python3 tools/art/thumbs.py
"""
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as K  # noqa: E402

W, H = 320, 180
ENVS = ["default", "Lava", "Rainy", "Night", "Forest", "Snow"]
# What the thumbnail looks at: camera centre and view size in the template's own units.
VIEWS = {"default": (30.0, 8.0, 40.0, 22.5)}
FOLLOW_VIEW = (0.0, 0.0, 14.6, 8.2)  # a 16:9 screen shows this much of a following background


def read_svg(path):
    with open(os.path.join(K.CONTENT, path + ".svg"), encoding="utf-8") as fh:
        text = fh.read()
    w = float(re.search(r'width="([\d.]+)"', text).group(1))
    h = float(re.search(r'height="([\d.]+)"', text).group(1))
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return w, h, inner


def sprites(node, pos=(0.0, 0.0), scale=(1.0, 1.0), out=None):
    out = [] if out is None else out
    p = node.get("position", [0, 0, 0])
    s = node.get("scale", [1, 1, 1])
    if isinstance(s, (int, float)):
        s = [s, s, s]
    wx, wy = pos[0] + p[0] * scale[0], pos[1] + p[1] * scale[1]
    z = p[2] if len(p) > 2 else 0
    sc = (scale[0] * s[0], scale[1] * s[1])
    for c in node.get("components", []):
        if c.get("type") == "SpriteRenderer":
            out.append((c.get("sortingOrder", 0), -z, len(out), c, wx, wy, sc))
    for ch in node.get("children", []):
        sprites(ch, (wx, wy), sc, out)
    return out


def weather(env, rng):
    items = []
    if env == "Rainy":
        for _ in range(70):
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            items.append(K.el("path", d="M%s %s l3 -12" % (K.f(x), K.f(y)), stroke=K.PAPER, stroke_width=1.2,
                              opacity=0.45, stroke_linecap="round"))
    elif env == "Snow":
        for _ in range(60):
            items.append(K.circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.8, 1.8), K.PAPER, opacity=0.9))
    elif env == "Lava":
        for _ in range(22):
            items.append(K.circle(rng.uniform(0, W), rng.uniform(H * 0.45, H), rng.uniform(0.8, 1.6),
                                  rng.choice([K.GOLD, K.LAVA]), opacity=0.9))
    elif env == "Forest":
        for _ in range(16):
            x, y = rng.uniform(0, W), rng.uniform(H * 0.5, H * 0.85)
            items += [K.circle(x, y, 3, K.GOLD, opacity=0.3), K.circle(x, y, 1.3, K.GOLD)]
    return items


def thumb(env):
    with open(os.path.join(K.CONTENT, "VexoEnviroment", env + ".json"), encoding="utf-8") as fh:
        tpl = json.load(fh)
    camx, camy, vw, vh = VIEWS.get(env, FOLLOW_VIEW)
    s = W / vw
    body, defs = [], []
    for n, (_, _, _, c, wx, wy, (sx, sy)) in enumerate(sorted(sprites(tpl))):
        sw_px, sh_px, inner = read_svg(c["sprite"])
        sw, sh = sw_px / 100 * abs(sx), sh_px / 100 * abs(sy)
        if abs(wx - camx) > (vw + sw) / 2 or abs(wy - camy) > (vh + sh) / 2:
            continue  # out of view
        f = -1 if c.get("flipX") else 1
        a, d = s * sx * f / 100, s * sy / 100
        e = s * (wx - camx + vw / 2) - s * sx * f * (sw_px / 100) / 2
        g = s * (camy + vh / 2 - wy) - s * sy * (sh_px / 100) / 2
        inner = re.sub(r'id="(\w+)"', r'id="\1_%d"' % n, inner)
        inner = re.sub(r'url\(#(\w+)\)', r'url(#\1_%d)' % n, inner)
        if c.get("color"):
            inner = inner.replace('fill="#FFFFFF"', 'fill="%s"' % ("#" + c["color"].lstrip("#")[:6]))
        m = re.match(r"\s*<defs>(.*?)</defs>", inner, re.S)
        if m:
            defs.append(m.group(1))
            inner = inner[m.end():]
        body.append('<g transform="matrix(%s 0 0 %s %s %s)">%s</g>' % (K.f(a), K.f(d), K.f(e), K.f(g), inner))
    body += weather(env, random.Random(env))
    K.write("UI/Art/Backgrounds/thumb_%s.svg" % env, K.document(W, H, body, "".join(defs)))


def main():
    for env in ENVS:
        thumb(env)


if __name__ == "__main__":
    main()
