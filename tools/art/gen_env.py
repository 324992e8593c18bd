#!/usr/bin/env python3
"""Generates the six environment backgrounds: layer SVGs under content/VexoEnviroment/Art/<env>/, the shared
particle sprites under content/VexoEnviroment/Art/Particles/, and the templates content/VexoEnviroment/<env>.json.

Backgrounds 1-5 follow the camera and are scaled by 1.7 x orthographic size / 7, so a 16:9 screen sees
|x| < 7.3, |y| < 4.1 of them whatever the zoom; they are drawn 25.2 x 10.6 units wide for wider screens.
"default" stays put and covers every map (about x -40..260, y -120..85) with room to zoom out.
Run: python3 tools/art/gen_env.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as K  # noqa: E402
from envkit import Layer, crown_circles, jagged, particles, pine, ridge_points, rng_for, wave_profile, \
    write_template  # noqa: E402

X0, X1 = -12.6, 12.6       # follow backgrounds: wide enough for 21:9 screens
Y0, Y1 = -5.3, 5.3
SKY_Z, FAR_Z, MID_Z, NEAR_Z, FX_Z = 30, 25, 20, 15, 10
SKY_O, SKY2_O, FAR_O, MID_O, RIVER_O, NEAR_O, FX_O = -100, -99, -98, -96, -95, -94, -92
WHITE = "#FFFFFF"  # shapes the renderer tints (particles, the default hill tiles): the templates colour them


def hexa(colour, alpha):
    return colour + "%02X" % int(round(alpha * 255))


# ---- particle sprites -----------------------------------------------------------------------------------

def particle_sprites():
    P = "VexoEnviroment/Art/Particles/"
    # A rain streak: thin, fading towards its tail (top).
    K.write(P + "streak.svg", K.document(8, 96, [
        K.rect(2, 30, 4, 64, WHITE, rx=2),
        K.rect(2.5, 4, 3, 40, WHITE, rx=1.5, opacity=0.5),
    ]))
    # A plain round flake / speck.
    K.write(P + "dot.svg", K.document(32, 32, [K.circle(16, 16, 14, WHITE)]))
    # A glowing dot: bright core with a soft ring (no blur: two flat rings).
    K.write(P + "glow.svg", K.document(64, 64, [
        K.circle(32, 32, 30, WHITE, opacity=0.18),
        K.circle(32, 32, 20, WHITE, opacity=0.3),
        K.circle(32, 32, 11, WHITE),
    ]))
    # A four-point twinkle.
    K.write(P + "twinkle.svg", K.document(64, 64, [
        K.polygon(K.star_points(32, 32, 31, 5, n=4), WHITE),
        K.circle(32, 32, 7, WHITE),
    ]))
    # A leaf.
    K.write(P + "leaf.svg", K.document(48, 32, [
        K.el("path", d="M4 16 Q24 -4 44 16 Q24 36 4 16 Z", fill=WHITE),
    ]))
    # An ash flake: a small irregular chip.
    K.write(P + "ash.svg", K.document(32, 32, [K.polygon([(4, 12), (14, 3), (28, 9), (26, 24), (12, 29)], WHITE)]))


def sky_layer(env, stops, ppu=12):
    sky = Layer(env, "sky", X0, Y0, X1, Y1, ppu=ppu, order=SKY_O, z=SKY_Z)
    sky.gradient_fill(stops)
    sky.save()
    return sky


def band(env, name, h, top, bottom, fill, ppu, order, z, extra=None, step=0.1):
    lay = Layer(env, name, X0, bottom, X1, top, ppu=ppu, order=order, z=z)
    if extra:
        extra(lay, "before")
    lay.poly(ridge_points(h, X0, X1, bottom, step), fill)
    if extra:
        extra(lay, "after")
    lay.save()
    return lay


# ---- Lava -----------------------------------------------------------------------------------------------
# Art units: the root is scaled by 1.7 x (orthographic size / 7), so a 16:9 screen shows |x| < 7.3, |y| < 4.1
# of the art; 21:9 shows |x| < 9.6. The subject matter sits inside the first, the patterns run to the edges.

def sky_t(y):
    """Gradient offset of a height on the sky layer."""
    return (Y1 - y) / (Y1 - Y0)


def lava():
    env = "Lava"
    rng = rng_for(env)
    # Kept dark and brown-red high up, so red props and blood still read against it.
    layers = [sky_layer(env, [(0, K.shade(K.RED, 0.8)), (sky_t(3.6), K.shade(K.RED, 0.74)),
                              (sky_t(1.6), K.shade(K.RED, 0.5)), (sky_t(0.0), K.shade(K.LAVA, 0.36)),
                              (sky_t(-1.2), K.shade(K.LAVA, 0.12)), (sky_t(-2.6), K.ORANGE),
                              (1, K.tint(K.ORANGE, 0.2))])]

    # A heavy ash ceiling with a ragged underside, lit a little from below.
    ash = Layer(env, "ash", X0, 2.2, X1, Y1, ppu=60, order=SKY2_O, z=SKY_Z - 1)
    for col, y, rmin, rmax in ((K.shade(K.RED, 0.56), 3.05, 0.25, 0.45), (K.shade(K.RED, 0.66), 3.5, 0.3, 0.55),
                               (K.shade(K.RED, 0.76), 4.1, 0.35, 0.6)):
        x = X0 - 0.5
        while x < X1 + 0.5:
            r = rng.uniform(rmin, rmax)
            ash.circle(x, y + rng.uniform(-0.12, 0.1), r, col)
            x += r * rng.uniform(0.9, 1.4)
        ash.box(X0 - 1, y, X1 + 1, Y1 + 1, col)
    ash.save()
    layers.append(ash)

    far = Layer(env, "volcanoes", X0, -3.0, X1, 3.6, ppu=70, order=FAR_O, z=FAR_Z)

    def cone(cx, peak, base, half, crater, steps=70):
        pts = [(cx - half - 0.3, base - 0.5)]
        for i in range(steps + 1):
            dx = (-1 + 2 * i / steps) * half
            if abs(dx) < crater:
                y = peak - 0.05 * (1 - abs(dx) / crater)
            else:
                k = (abs(dx) - crater) / (half - crater)
                y = base + (peak - base) * (1 - k) ** 1.6 + rng.uniform(-0.015, 0.015)
            pts.append((cx + dx, y))
        pts.append((cx + half + 0.3, base - 0.5))
        return pts

    small_col, big_col, smoke = K.shade(K.RED, 0.48), K.shade(K.RED, 0.6), K.shade(K.RED, 0.7)
    far.poly(cone(-4.8, -0.1, -2.8, 3.8, 0.22), small_col)
    far.poly(cone(-10.5, -0.6, -2.8, 3.0, 0.2), small_col)
    # Smoke from the big crater, rising into the ash and leaning left.
    for i in range(18):
        t = i / 17
        far.circle(2.8 - 1.9 * t ** 1.5 + rng.uniform(-0.08, 0.08), 1.45 + 2.0 * t, 0.16 + 0.5 * t, smoke)
    far.poly(cone(2.8, 1.3, -2.8, 6.2, 0.3), big_col)
    far.ellipse(2.8, 1.3, 0.3, 0.07, K.LAVA)
    far.ellipse(2.8, 1.31, 0.17, 0.035, K.GOLD)
    for sx, length in ((-0.18, 1.1), (0.1, 0.8), (0.24, 1.5)):
        pts, x, y = [], 2.8 + sx, 1.27
        for j in range(10):
            pts.append((x, y))
            x += (0.07 if sx > 0 else -0.07) + rng.uniform(-0.04, 0.04)
            y -= length / 10
        far.line(pts, K.ORANGE, 0.045)
    far.save()
    layers.append(far)

    ridge = Layer(env, "ridge", X0, Y0, X1, -0.6, ppu=80, order=MID_O, z=MID_Z)
    peaks = [(X0 + (X1 - X0) * (i + rng.uniform(0.2, 0.8)) / 16, rng.uniform(0.25, 0.95), rng.uniform(0.45, 1.2))
             for i in range(16)]
    line = jagged(rng, X0 - 0.3, X1 + 0.3, -2.1, peaks, rough=0.5, step=0.12)
    ridge.poly([(X0 - 0.3, Y0 - 0.2)] + line + [(X1 + 0.3, Y0 - 0.2)], K.shade(K.RED, 0.66))
    ridge.save()
    layers.append(ridge)

    # The lava river along the bottom: bright, with cooler crust plates on it.
    river = Layer(env, "river", X0, Y0, X1, -2.5, ppu=80, order=RIVER_O, z=MID_Z - 2)
    h = wave_profile(rng, X0, X1, -2.85, [(0.05, 3.1), (0.03, 1.3)])
    river.poly(ridge_points(h, X0, X1, Y0), K.LAVA)
    for _ in range(34):
        x, y = rng.uniform(X0, X1), rng.uniform(-4.6, -3.05)
        river.ellipse(x, y, rng.uniform(0.25, 0.8), rng.uniform(0.02, 0.04), K.GOLD)
    for _ in range(18):
        x, y = rng.uniform(X0, X1), rng.uniform(-4.4, -3.2)
        w, hh = rng.uniform(0.25, 0.6), rng.uniform(0.06, 0.11)
        river.smooth([(x - w, y), (x - w * 0.3, y + hh), (x + w * 0.6, y + hh * 0.8), (x + w, y - hh * 0.2),
                      (x + w * 0.2, y - hh)], K.shade(K.RED, 0.35))
    river.line([(x, h(x) - 0.05) for x in [X0 + i * 0.2 for i in range(int((X1 - X0) / 0.2) + 2)]], K.GOLD, 0.04)
    river.save()
    layers.append(river)

    near = Layer(env, "spires", X0, Y0, X1, -1.0, ppu=100, order=NEAR_O, z=NEAR_Z)
    col = K.shade(K.RED, 0.74)
    near.poly([(X0 - 0.3, Y0 - 0.2), (X0 - 0.3, -2.0), (-10.2, -1.8), (-9.0, -2.9), (-7.9, -2.6), (-7.3, -1.4),
               (-6.9, -1.3), (-6.6, -2.4), (-6.0, -3.1), (-5.4, -3.9), (-4.6, Y0 - 0.2)], col)
    near.poly([(X1 + 0.3, Y0 - 0.2), (X1 + 0.3, -1.6), (10.4, -2.2), (9.3, -1.9), (8.4, -3.0), (7.4, -2.7),
               (6.9, -1.7), (6.5, -1.8), (6.1, -3.0), (5.3, -3.7), (4.5, Y0 - 0.2)], col)
    near.poly([(-1.2, Y0 - 0.2), (-0.9, -3.7), (-0.5, -3.5), (-0.2, -3.9), (0.5, Y0 - 0.2)], col)
    near.save()
    layers.append(near)

    fx = []
    for i, x in enumerate((-10.0, -5.0, 0.0, 5.0, 10.0)):
        fx.append(particles("Embers%d" % i, (x, -4.5), FX_Z, FX_O, rateOverTime=2.5, startLifetime=[3, 6],
                            startSpeed=[0.35, 1.0], startSize=[0.09, 0.16], shapeDirection=[0, 1], shapeAngle=50,
                            shapeRadius=2.8, gravityModifier=-0.01, randomStartColor=True,
                            startColor=K.GOLD, startColorMax=K.LAVA, colorOverLifetime=True,
                            colorStart="#FFFFFFFF", colorEnd="#FFFFFF00", sizeOverLifetime=True, sizeStart=1,
                            sizeEnd=0.3, maxParticles=40, sprite="VexoEnviroment/Art/Particles/glow"))
    fx.append(particles("CraterSparks", (2.8, 1.35), FAR_Z - 1, FAR_O, rateOverTime=4, startLifetime=[0.7, 1.3],
                        startSpeed=[0.5, 1.2], startSize=[0.035, 0.065], shapeDirection=[0, 1], shapeAngle=50,
                        shapeRadius=0.12, gravityModifier=0.1, randomStartColor=True, startColor=K.GOLD,
                        startColorMax=K.LAVA, colorOverLifetime=True, colorStart="#FFFFFFFF",
                        colorEnd="#FFFFFF00", maxParticles=20, sprite="VexoEnviroment/Art/Particles/dot"))
    fx.append(particles("Ash", (0, 4.0), FX_Z, FX_O, rateOverTime=2.5, startLifetime=[6, 9], startSpeed=[0.25, 0.5],
                        startSize=[0.05, 0.09], startRotation=[0, 360], angularVelocity=[-120, 120],
                        shapeDirection=[-0.3, -1], shapeAngle=50, shapeRadius=9, startColor=hexa(K.PAPER, 0.4),
                        colorOverLifetime=True, colorStart="#FFFFFFFF", colorEnd="#FFFFFF00", maxParticles=40,
                        sprite="VexoEnviroment/Art/Particles/ash"))
    return layers, fx


# ---- Rainy ----------------------------------------------------------------------------------------------

def rainy():
    env = "Rainy"
    rng = rng_for(env)
    layers = [sky_layer(env, [(0, K.shade(K.STEEL, 0.55)), (sky_t(3.8), K.shade(K.STEEL, 0.45)),
                              (sky_t(-0.6), K.tint(K.STEEL, 0.15)), (1, K.tint(K.STEEL, 0.42))])]

    clouds = Layer(env, "clouds", X0, -2.6, X1, Y1, ppu=60, order=SKY2_O, z=SKY_Z - 1)
    for cx in (-10.5, -6.2, -1.8, 3.2, 7.4, 11.5):
        w = rng.uniform(0.8, 1.5)
        clouds.poly([(cx - w, 2.6), (cx + w, 2.6), (cx + w - 0.9, -2.6), (cx - w - 0.9, -2.6)],
                    K.shade(K.STEEL, 0.3), opacity=0.2)
    for col, y, rmin, rmax in ((K.shade(K.STEEL, 0.28), 2.75, 0.25, 0.5), (K.shade(K.STEEL, 0.42), 3.3, 0.35, 0.65),
                               (K.shade(K.STEEL, 0.56), 3.95, 0.4, 0.7)):
        x = X0 - 0.6
        while x < X1 + 0.6:
            r = rng.uniform(rmin, rmax)
            clouds.circle(x, y + rng.uniform(-0.1, 0.15), r, col)
            x += r * rng.uniform(0.8, 1.3)
        clouds.box(X0 - 1, y, X1 + 1, Y1 + 1, col)
    clouds.save()
    layers.append(clouds)

    far_h = wave_profile(rng, X0, X1, -0.95, [(0.32, 7.5), (0.12, 3)])

    def turbines(lay, when):
        if when != "after":
            return
        col = K.shade(K.STEEL, 0.1)
        for x, size, ang in ((-9.4, 0.6, 60), (-5.4, 0.75, 20), (-4.1, 0.6, 80), (4.7, 0.8, 45), (6.1, 0.6, 5),
                             (10.6, 0.7, 30)):
            base = far_h(x) - 0.1
            top = base + 1.5 * size
            lay.poly([(x - 0.045 * size, base), (x - 0.018 * size, top), (x + 0.018 * size, top),
                      (x + 0.045 * size, base)], col)
            for k in range(3):
                a = math.radians(ang + 120 * k)
                L = 0.7 * size
                dx, dy = math.cos(a), math.sin(a)
                px, py = -dy * 0.035 * size, dx * 0.035 * size
                lay.poly([(x + px, top + py), (x + dx * L, top + dy * L), (x - px, top - py)], col)
            lay.circle(x, top, 0.055 * size, col)
    layers.append(band(env, "far_hills", far_h, 1.0, Y0, K.shade(K.STEEL, 0.1), 60, FAR_O, FAR_Z, turbines))

    mid_h = wave_profile(rng, X0, X1, -2.0, [(0.32, 6), (0.1, 2.4)])
    mid_col = K.shade(K.GRASS, 0.5)

    def hedges(lay, when):
        if when != "after":
            return
        x = X0 + 0.2
        while x < X1:
            if rng.random() < 0.5:
                lay.circle(x, mid_h(x) + 0.03, rng.uniform(0.1, 0.2), mid_col)
            x += 0.32
        bx, by = 2.3, mid_h(2.3) - 0.08
        lay.poly([(bx - 0.34, by), (bx - 0.34, by + 0.34), (bx, by + 0.58), (bx + 0.34, by + 0.34), (bx + 0.34, by)],
                 mid_col)
        lay.box(bx - 0.08, by + 0.17, bx + 0.08, by + 0.33, K.GOLD)
    layers.append(band(env, "mid_hills", mid_h, -0.9, Y0, mid_col, 80, MID_O, MID_Z, hedges))

    near = Layer(env, "near_hills", X0, Y0, X1, -2.5, ppu=100, order=NEAR_O, z=NEAR_Z)
    near_col = K.shade(K.GRASS, 0.66)
    h = wave_profile(rng, X0, X1, -3.45, [(0.35, 9), (0.08, 2)])
    near.poly(ridge_points(h, X0, X1, Y0), near_col)
    x = X0 + 0.2
    while x < X1:
        y = h(x)
        near.box(x - 0.025, y - 0.15, x + 0.025, y + 0.24, near_col)
        x += 0.62
    near.line([(x, h(x) + 0.16) for x in [X0 + i * 0.2 for i in range(128)]], near_col, 0.02)
    near.save()
    layers.append(near)

    fx = []
    for i, x in enumerate((-10.5, -5.25, 0.0, 5.25, 10.5)):
        fx.append(particles("Rain%d" % i, (x - 1.0, 5.6), FX_Z, FX_O, rateOverTime=32, startLifetime=[0.75, 0.95],
                            startSpeed=[12, 14], startSize=[0.022, 0.032], startRotation=[12.4, 12.4],
                            shapeDirection=[0.22, -1], shapeAngle=2, shapeRadius=3.0, randomStartColor=True,
                            startColor=hexa(K.PAPER, 0.3), startColorMax=hexa(K.PAPER, 0.55), maxParticles=60,
                            sprite="VexoEnviroment/Art/Particles/streak"))
    return layers, fx


# ---- Night ----------------------------------------------------------------------------------------------

MOON = (4.7, 2.35, 0.62)


def night():
    env = "Night"
    rng = rng_for(env)
    layers = [sky_layer(env, [(0, K.NIGHT_SKY), (sky_t(3.5), K.NIGHT_SKY), (sky_t(0.6), K.NIGHT_PANEL),
                              (sky_t(-1.4), K.tint(K.NIGHT_PANEL, 0.26)), (1, K.tint(K.NIGHT_PANEL, 0.32))])]

    mx, my, mr = MOON
    stars = Layer(env, "stars", X0, -1.2, X1, Y1, ppu=100, order=SKY2_O, z=SKY_Z - 1)
    for _ in range(190):
        x = rng.uniform(X0, X1)
        y = -1.2 + (Y1 + 1.2) * (1 - rng.random() ** 1.7)
        if (x - mx) ** 2 + (y - my) ** 2 < (mr * 2) ** 2:
            continue
        stars.circle(x, y, rng.uniform(0.009, 0.022), K.PAPER, opacity=round(rng.uniform(0.35, 0.95), 2))
    for _ in range(12):
        x, y = rng.uniform(X0, X1), rng.uniform(0.6, 4.5)
        if (x - mx) ** 2 + (y - my) ** 2 < (mr * 2.4) ** 2:
            continue
        stars.poly([(x + px / 100, y - py / 100) for px, py in K.star_points(0, 0, 6.5, 1.6, n=4)], K.PAPER)
    stars.circle(mx, my, mr * 1.9, K.PAPER, opacity=0.05)
    stars.circle(mx, my, mr * 1.45, K.PAPER, opacity=0.07)
    stars.circle(mx, my, mr, K.PAPER)
    for dx, dy, r in ((-0.3, 0.25, 0.22), (0.28, -0.18, 0.3), (-0.12, -0.45, 0.12), (0.45, 0.42, 0.1)):
        stars.circle(mx + dx * mr, my + dy * mr, r * mr, K.mix(K.PAPER, K.INK, 0.1))
    stars.save()
    layers.append(stars)

    far_h = wave_profile(rng, X0, X1, -1.1, [(0.35, 8), (0.14, 3.5)])
    far_col = K.tint(K.NIGHT_PANEL, 0.25)

    def town(lay, when):
        if when != "after":
            return
        x = -6.9
        while x < -3.0:
            w, hh = rng.uniform(0.16, 0.3), rng.uniform(0.22, 0.48)
            base = far_h(x + w / 2) - 0.1
            lay.box(x, base, x + w, base + hh, far_col)
            lay.poly([(x - 0.03, base + hh), (x + w / 2, base + hh + w * 0.55), (x + w + 0.03, base + hh)], far_col)
            for wy in range(int(hh / 0.13)):
                if rng.random() < 0.55:
                    wx = x + rng.uniform(0.04, w - 0.08)
                    lay.box(wx, base + 0.08 + wy * 0.13, wx + 0.045, base + 0.14 + wy * 0.13, K.GOLD)
            x += w + rng.uniform(0.02, 0.14)
        tx = -2.7
        base = far_h(tx) - 0.1
        lay.box(tx - 0.1, base, tx + 0.1, base + 0.8, far_col)
        lay.poly([(tx - 0.14, base + 0.8), (tx, base + 1.2), (tx + 0.14, base + 0.8)], far_col)
        lay.circle(tx, base + 0.63, 0.045, K.GOLD)
    layers.append(band(env, "far_hills", far_h, 0.6, Y0, far_col, 60, FAR_O, FAR_Z, town))

    mid_h = wave_profile(rng, X0, X1, -2.05, [(0.3, 6), (0.1, 2.2)])
    mid_col = K.tint(K.NIGHT_PANEL, 0.17)

    def trees(lay, when):
        if when != "after":
            return
        x = X0 + 0.3
        while x < X1:
            if rng.random() < 0.55:
                y = mid_h(x)
                lay.box(x - 0.03, y - 0.1, x + 0.03, y + 0.3, mid_col)
                for cx, cy, r in crown_circles(rng, x, y + 0.42, rng.uniform(0.17, 0.27)):
                    lay.circle(cx, cy, r, mid_col)
            x += rng.uniform(0.5, 1.0)
    layers.append(band(env, "mid_hills", mid_h, -0.8, Y0, mid_col, 80, MID_O, MID_Z, trees))

    near = Layer(env, "near_hills", X0, Y0, X1, -2.6, ppu=100, order=NEAR_O, z=NEAR_Z)
    h = wave_profile(rng, X0, X1, -3.4, [(0.4, 9), (0.08, 2.2)])
    near.poly(ridge_points(h, X0, X1, Y0), K.tint(K.NIGHT_PANEL, 0.1))
    near.save()
    layers.append(near)

    fx = []
    for i, (x, y) in enumerate(((-10.0, 2.6), (-5.0, 2.6), (0.0, 3.0), (5.0, 2.4), (10.0, 2.8))):
        fx.append(particles("Twinkle%d" % i, (x, y), SKY_Z - 2, SKY2_O, rateOverTime=0.9,
                            startLifetime=[0.7, 1.6], startSpeed=[0, 0], startSize=[0.07, 0.14],
                            startRotation=[0, 45], shapeRadius=2.6, startColor=K.PAPER, colorOverLifetime=True,
                            colorStart="#FFFFFFFF", colorEnd="#FFFFFF00", sizeOverLifetime=True, sizeStart=0.25,
                            sizeEnd=1.0, maxParticles=8, sprite="VexoEnviroment/Art/Particles/twinkle"))
    fx.append(particles("ShootingStar", (-0.5, 3.6), SKY_Z - 2, SKY2_O, rateOverTime=0.1,
                        startLifetime=[0.35, 0.55], startSpeed=[6, 8], startSize=[0.03, 0.04],
                        startRotation=[-70.7, -70.7], shapeDirection=[-1, -0.35], shapeAngle=0, shapeRadius=4,
                        startColor=K.PAPER, colorOverLifetime=True, colorStart="#FFFFFFFF", colorEnd="#FFFFFF00",
                        maxParticles=3, sprite="VexoEnviroment/Art/Particles/streak"))
    return layers, fx


# ---- Forest ---------------------------------------------------------------------------------------------

def forest():
    env = "Forest"
    rng = rng_for(env)
    layers = [sky_layer(env, [(0, K.tint(K.FOREST, 0.38)), (sky_t(3.6), K.tint(K.FOREST, 0.42)),
                              (sky_t(1.0), K.tint(K.FOREST, 0.66)), (sky_t(-0.6), K.HAZE), (1, K.HAZE)])]

    light = Layer(env, "light", X0, Y0, X1, Y1, ppu=40, order=SKY2_O, z=SKY_Z - 1)
    sx, sy = -2.4, -0.1
    light.circle(sx, sy, 1.5, K.PAPER, opacity=0.12)
    light.circle(sx, sy, 1.05, K.PAPER, opacity=0.2)
    light.circle(sx, sy, 0.7, K.HAZE)
    for x, w in ((-11.0, 0.6), (-7.4, 0.35), (-4.6, 0.8), (-0.8, 0.4), (2.2, 0.7), (6.0, 0.45), (9.5, 0.7)):
        light.poly([(x, Y1 + 0.2), (x + w, Y1 + 0.2), (x + w + 2.6, Y0), (x + 2.6 - w * 0.2, Y0)], K.PAPER,
                   opacity=0.08)
    light.save()
    layers.append(light)

    far_h = wave_profile(rng, X0, X1, -1.05, [(0.18, 8), (0.07, 3)])
    far_col = K.tint(K.FOREST, 0.5)

    def far_pines(lay, when):
        if when != "after":
            return
        x = X0 - 0.3
        while x < X1 + 0.3:
            hh = rng.uniform(0.85, 1.7)
            lay.poly(pine(x, far_h(x) - 0.32, hh, hh * 0.22, tiers=4), far_col)  # lowest boughs below the ridge
            x += rng.uniform(0.16, 0.34)
    layers.append(band(env, "far_pines", far_h, 1.0, Y0, far_col, 70, FAR_O, FAR_Z, far_pines))

    mid_h = wave_profile(rng, X0, X1, -2.2, [(0.22, 6), (0.07, 2.2)])
    mid_col = K.tint(K.FOREST, 0.27)

    def round_trees(lay, when):
        if when != "after":
            return
        x = X0 - 0.2
        while x < X1 + 0.4:
            y = mid_h(x)
            r = rng.uniform(0.32, 0.52)
            lay.box(x - 0.05, y - 0.15, x + 0.05, y + 0.62, mid_col)
            for cx, cy, cr in crown_circles(rng, x, y + 0.62 + r * 0.55, r, n=5):
                lay.circle(cx, cy, cr, mid_col)
            x += rng.uniform(0.7, 1.15)
    layers.append(band(env, "mid_trees", mid_h, -0.2, Y0, mid_col, 80, MID_O, MID_Z, round_trees))

    near = Layer(env, "near", X0, Y0, X1, Y1, ppu=100, order=NEAR_O, z=NEAR_Z)
    col = K.FOREST
    h = wave_profile(rng, X0, X1, -3.55, [(0.22, 9), (0.06, 2)])
    near.poly(ridge_points(h, X0, X1, Y0), col)
    x = X0 + 0.2
    while x < X1:
        if rng.random() < 0.6:
            y = h(x) - 0.03
            for a in (-60, -30, 0, 30, 60):
                ang = math.radians(90 + a + rng.uniform(-8, 8))
                L = rng.uniform(0.22, 0.38) * (1 - abs(a) / 160)
                near.line([(x, y), (x + math.cos(ang) * L * 0.5, y + math.sin(ang) * L * 0.8),
                           (x + math.cos(ang) * L, y + math.sin(ang) * L * 0.7)], col, 0.04)
        x += 0.45
    # Big trunks just inside the screen edges, leaves hanging in from the top corners.
    for cx, w in ((-6.9, 0.42), (6.8, 0.5), (-11.4, 0.6), (11.0, 0.55)):
        near.poly([(cx - w / 2 - 0.25, Y0 - 0.2), (cx - w / 2, -3.4), (cx - w / 2 + 0.04, 0.5), (cx - w / 2, Y1 + 0.2),
                   (cx + w / 2, Y1 + 0.2), (cx + w / 2 - 0.03, 0.8), (cx + w / 2, -3.3), (cx + w / 2 + 0.3, Y0 - 0.2)],
                  col)
    for cx, cy, r in ((-7.3, 4.3, 0.75), (-6.2, 4.6, 0.6), (-5.3, 4.75, 0.42), (-7.6, 3.5, 0.45),
                      (7.2, 4.3, 0.75), (6.1, 4.65, 0.55), (7.6, 3.4, 0.5),
                      (-11.0, 4.4, 0.9), (11.2, 4.2, 0.9), (-9.5, 4.8, 0.6), (9.6, 4.8, 0.6)):
        near.circle(cx, cy, r, col)
    near.save()
    layers.append(near)

    fx = []
    for i, x in enumerate((-10.0, -5.0, 0.0, 5.0, 10.0)):
        fx.append(particles("Fireflies%d" % i, (x, -1.9), FX_Z, FX_O, rateOverTime=1.2, startLifetime=[2.5, 5],
                            startSpeed=[0.06, 0.22], startSize=[0.13, 0.2], shapeAngle=360, shapeRadius=2.6,
                            startColor=K.GOLD, colorOverLifetime=True, colorStart="#FFFFFFFF",
                            colorEnd="#FFFFFF00", maxParticles=14, sprite="VexoEnviroment/Art/Particles/glow"))
    for i, x in enumerate((-6.0, 0.0, 6.0)):
        fx.append(particles("Leaves%d" % i, (x - 1.0, 5.4), FX_Z, FX_O, rateOverTime=0.25, startLifetime=[12, 16],
                            startSpeed=[0.3, 0.5], startSize=[0.07, 0.11], startRotation=[0, 360],
                            angularVelocity=[-90, 90], shapeDirection=[0.3, -1], shapeAngle=50, shapeRadius=3.5,
                            randomStartColor=True, startColor=K.GRASS, startColorMax=K.ORANGE, maxParticles=6,
                            sprite="VexoEnviroment/Art/Particles/leaf"))
    return layers, fx


# ---- Snow -----------------------------------------------------------------------------------------------

def snowcaps(lay, line, peaks, base, cap_share, rng):
    """Snow on each peak of a mountain line: the run of the line above the snow line, closed by a ragged edge."""
    for px, ph, hw in peaks:
        top = base + ph
        cut = top - ph * cap_share
        apex = max(range(len(line)), key=lambda i: line[i][1] if abs(line[i][0] - px) < hw * 0.3 else -1e9)
        if line[apex][1] <= cut:
            continue
        a = apex
        while a > 0 and line[a - 1][1] > cut:
            a -= 1
        b = apex
        while b < len(line) - 1 and line[b + 1][1] > cut:
            b += 1
        run = line[a:b + 1]
        xl, xr = run[0][0], run[-1][0]
        edge = []
        n = max(3, int((xr - xl) / 0.12))
        for i in range(1, n):
            x = xr - (xr - xl) * i / n
            edge.append((x, cut + (-0.09 if i % 2 else 0.03) * rng.uniform(0.5, 1.2)))
        lay.poly([(xl, cut)] + run + [(xr, cut)] + edge, K.SNOW)


def snow():
    env = "Snow"
    rng = rng_for(env)
    layers = [sky_layer(env, [(0, K.SKY), (sky_t(3.8), K.SKY), (sky_t(0.8), K.tint(K.SKY, 0.5)),
                              (sky_t(-1.4), K.tint(K.SKY, 0.75)), (1, K.SNOW)])]

    clouds = Layer(env, "clouds", X0, 1.8, X1, 4.6, ppu=50, order=SKY2_O, z=SKY_Z - 1)
    for cx, cy, s in ((-5.8, 3.4, 1.0), (0.6, 3.9, 0.7), (5.4, 3.0, 0.85), (-10.5, 3.8, 0.8), (10.8, 3.6, 0.9)):
        for dx, dy, r in ((-0.5, 0, 0.3), (0, 0.15, 0.4), (0.5, 0.02, 0.3), (0.9, -0.05, 0.2), (-0.9, -0.05, 0.2)):
            clouds.circle(cx + dx * s, cy + dy * s, r * s, K.SNOW)
    clouds.save()
    layers.append(clouds)

    back = Layer(env, "far_range", X0, Y0, X1, 1.6, ppu=50, order=FAR_O - 1, z=FAR_Z + 1)
    peaks = [(X0 + (X1 - X0) * (i + rng.uniform(0.2, 0.8)) / 9, rng.uniform(0.8, 1.7), rng.uniform(1.0, 1.8))
             for i in range(9)]
    line = jagged(rng, X0 - 0.3, X1 + 0.3, -0.7, peaks, rough=0.35, step=0.12)
    back.poly([(X0 - 0.3, Y0 - 0.2)] + line + [(X1 + 0.3, Y0 - 0.2)], K.tint(K.SKY, 0.3))
    snowcaps(back, line, peaks, -0.7, 0.42, rng)
    back.save()
    layers.append(back)

    far = Layer(env, "mountains", X0, Y0, X1, 2.2, ppu=70, order=FAR_O, z=FAR_Z)
    peaks = [(-10.6, 1.9, 2.2), (-5.6, 2.9, 2.6), (-1.9, 1.7, 1.7), (2.8, 3.2, 2.8), (7.1, 2.1, 2.1), (11.2, 2.4, 2.4)]
    line = jagged(rng, X0 - 0.3, X1 + 0.3, -1.3, peaks, rough=0.45, step=0.1)
    far.poly([(X0 - 0.3, Y0 - 0.2)] + line + [(X1 + 0.3, Y0 - 0.2)], K.STEEL)
    snowcaps(far, line, peaks, -1.3, 0.38, rng)
    far.save()
    layers.append(far)

    mid_h = wave_profile(rng, X0, X1, -2.25, [(0.3, 7), (0.1, 2.6)])

    def snowy_pines(lay, when):
        if when != "after":
            return
        dark = K.shade(K.FOREST, 0.05)
        x = X0 - 0.2
        while x < X1 + 0.2:
            if rng.random() < 0.7:
                hh = rng.uniform(0.55, 1.05)
                w = hh * 0.28
                y = mid_h(x) - 0.1
                lay.poly(pine(x, y, hh, w, tiers=3), dark)
                for t in range(3):  # snow resting on each tier
                    t0 = t / 3
                    yb = y + hh * 0.12 + (hh * 0.88) * t0 * 0.92
                    wb = w * (1 - t0 * 0.72)
                    lay.poly([(x - wb, yb), (x - wb * 0.3, yb + hh * 0.08), (x, yb + hh * 0.13),
                              (x + wb * 0.3, yb + hh * 0.08), (x + wb, yb), (x, yb + 0.03)], K.SNOW)
                lay.poly([(x - w * 0.2, y + hh * 0.88), (x, y + hh + 0.01), (x + w * 0.2, y + hh * 0.88)], K.SNOW)
            x += rng.uniform(0.3, 0.85)
        lay.poly(ridge_points(mid_h, X0, X1, Y0), K.shade(K.SNOW, 0.1))
        lay.line([(x, mid_h(x)) for x in [X0 + i * 0.2 for i in range(128)]], K.SNOW, 0.06)
    layers.append(band(env, "mid_hills", mid_h, -0.7, Y0, K.shade(K.SNOW, 0.1), 80, MID_O, MID_Z, snowy_pines))

    near = Layer(env, "drifts", X0, Y0, X1, -2.6, ppu=100, order=NEAR_O, z=NEAR_Z)
    h = wave_profile(rng, X0, X1, -3.45, [(0.4, 9), (0.1, 2.4)])
    near.poly(ridge_points(lambda x: h(x) - 0.09, X0, X1, Y0), K.shade(K.SNOW, 0.2))
    near.poly(ridge_points(h, X0, X1, Y0), K.SNOW)
    near.save()
    layers.append(near)

    fx = []
    for i, x in enumerate((-12.0, -6.0, 0.0, 6.0, 12.0)):
        fx.append(particles("Snow%d" % i, (x - 1.2, 6.6), FX_Z, FX_O, rateOverTime=5, startLifetime=[12, 16],
                            startSpeed=[0.55, 1.0], startSize=[0.055, 0.11], shapeDirection=[0.15, -1],
                            shapeAngle=40, shapeRadius=2.6, randomStartColor=True, startColor=hexa(K.PAPER, 0.7),
                            startColorMax=hexa(K.PAPER, 1.0), maxParticles=70,
                            sprite="VexoEnviroment/Art/Particles/dot"))
    for i, x in enumerate((-8.0, 0.0, 8.0)):
        # Flakes already falling when the scenery appears.
        fx.append(particles("SnowStart%d" % i, (x, 0.0), FX_Z, FX_O, loop=False, duration=1, rateOverTime=0,
                            bursts=[[0, 36]], startLifetime=[4, 9], startSpeed=[0.55, 1.0], startSize=[0.055, 0.11],
                            shapeDirection=[0.15, -1], shapeAngle=40, shapeRadius=4.6, randomStartColor=True,
                            startColor=hexa(K.PAPER, 0.7), startColorMax=hexa(K.PAPER, 1.0),
                            colorOverLifetime=True, colorStart="#FFFFFFFF", colorEnd="#FFFFFF00", maxParticles=36,
                            sprite="VexoEnviroment/Art/Particles/dot"))
    return layers, fx


# ---- default: the static day backdrop over a whole map ----------------------------------------------------

# Maps lie within about x -40..260 and y -120..40 (some climb to y 85 before they drop); wide margins
# leave room for zooming out.
DX0, DX1, DY0, DY1 = -75.0, 295.0, -155.0, 125.0
TILE = 40.0
# Tiles are drawn this much wider than the step they are laid at, on both sides, so neighbours overlap: two
# quads that only touch leave a pixel column uncovered now and then, a faint seam showing what lies behind.
# The ridges are periodic, so the overlap continues each drawing where its neighbour starts.
PAD = 0.1


def default():
    env = "default"
    rng = rng_for(env)
    children = []
    # Sky: a small gradient stretched over everything (the sprite is 2 x 2 units).
    sky = Layer(env, "sky", -1, -1, 1, 1, ppu=50, order=SKY_O, z=40)
    top_t = lambda y: (DY1 - y) / (DY1 - DY0)  # noqa: E731
    sky.gradient_fill([(0, K.SKY), (top_t(40), K.SKY), (top_t(16), K.tint(K.SKY, 0.5)), (top_t(4), K.HAZE),
                       (1, K.HAZE)])
    sky.save()
    children.append(sky.child(x=(DX0 + DX1) / 2, y=(DY0 + DY1) / 2, scale=[(DX1 - DX0) / 2, (DY1 - DY0) / 2, 1]))

    sun = Layer(env, "sun", -3, -3, 3, 3, ppu=50, order=SKY2_O, z=39)
    sun.circle(0, 0, 2.9, K.PAPER, opacity=0.18)
    sun.circle(0, 0, 2.2, K.PAPER, opacity=0.3)
    sun.circle(0, 0, 1.6, K.GOLD)
    sun.save()
    children.append(sun.child(x=26, y=21))

    cloud_layers = []
    for ci in range(3):
        cl = Layer(env, "cloud%d" % ci, -3.5, -1.2, 3.5, 1.4, ppu=50, order=SKY2_O, z=38)
        cr = rng_for("cloud%d" % ci)
        blobs = [(cr.uniform(-2.2, 2.2), cr.uniform(0.0, 0.35), cr.uniform(0.55, 0.95)) for _ in range(6)]
        for x, y, r in blobs:
            cl.circle(x, y - 0.12, r, K.tint(K.SKY, 0.55))
        cl.box(-2.6, -1.0, 2.6, -0.3, K.tint(K.SKY, 0.55), r=0.35)
        for x, y, r in blobs:
            cl.circle(x, y, r * 0.96, K.PAPER)
        cl.box(-2.55, -0.85, 2.55, -0.2, K.PAPER, r=0.32)
        cl.save()
        cloud_layers.append(cl)
    clouds = []
    for row, (ylo, yhi) in enumerate(((17, 30), (34, 50), (54, 72), (76, 94), (98, 118))):
        x = DX0 + rng.uniform(0, 12) + row * 7
        while x < DX1:
            s = round(rng.uniform(0.9, 1.5), 2)
            clouds.append((round(x, 1), round(rng.uniform(ylo, yhi), 1), s))
            x += rng.uniform(16, 28)
    for i, (x, y, s) in enumerate(clouds):
        children.append(cloud_layers[i % 3].child(name="cloud_%d" % i, x=x, y=y, flip=i % 2 == 1, scale=[s, s, 1]))

    # Hill bands, one under another: the camera meets a new ridge every 30 units on its way down.
    tiles = int(math.ceil((DX1 - DX0) / TILE))

    # Far blue mountains behind the first hills.
    mountains = Layer(env, "mountains", -PAD, -6.0, TILE + PAD, 6.0, ppu=32, order=-98, z=38)
    br = rng_for("mountains")
    peaks = [(TILE * (k + br.uniform(0.2, 0.8)) / 6, br.uniform(2.0, 5.2), br.uniform(3, 5.5)) for k in range(6)]
    peaks += [(px - TILE, ph, hw) for px, ph, hw in peaks] + [(px + TILE, ph, hw) for px, ph, hw in peaks]
    line = jagged(br, -0.2 - PAD, TILE + 0.2 + PAD, 0.0, peaks, rough=0.0, step=0.25)
    mountains.poly([(-0.3 - PAD, -6.3)] + line + [(TILE + 0.3 + PAD, -6.3)], K.tint(K.SKY, 0.4))
    for px, ph, hw in peaks:
        if -hw < px < TILE + hw and ph > 3.5:
            cut = ph * 0.72
            dx = hw * (1 - cut / ph)
            mountains.poly([(px - dx, cut), (px, ph), (px + dx, cut), (px + dx * 0.4, cut - 0.25), (px, cut + 0.1),
                            (px - dx * 0.5, cut - 0.3)], K.tint(K.SKY, 0.8))
    mountains.save()
    for t in range(tiles):
        children.append(mountains.child(name="mountains_%d" % t, x=DX0 + TILE * (t + 0.5), y=5.5,
                                        flip=(t % 2 == 1)))

    # Rolling hill bands, one under another, greener and deeper on the way down. The tiles are white masks
    # tinted per band, so three drawings serve every band.
    masks = []
    for v in range(3):
        lay = Layer(env, "hill_tile_%d" % v, -PAD, -2.5, TILE + PAD, 5.0, ppu=40)
        br = rng_for("hills%d" % v)
        h = wave_profile(br, 0, TILE, 0.0, [(0.9, 40), (0.55, 20), (0.22, 8)])
        lay.poly(ridge_points(h, -PAD, TILE + PAD, -2.5, step=0.2), WHITE)
        x = br.uniform(0.5, 3)
        while x < TILE - 0.8:
            if br.random() < 0.6:
                for k in range(br.randint(1, 4)):  # a clump of round trees
                    tx = x + k * br.uniform(0.55, 0.8)
                    if tx > TILE - 0.8:
                        break
                    ty = h(tx)
                    r = br.uniform(0.4, 0.62)
                    lay.box(tx - 0.08, ty - 0.3, tx + 0.08, ty + 0.65, WHITE)
                    for cx, cy, cr in crown_circles(br, tx, ty + 0.65 + r * 0.5, r):
                        lay.circle(cx, cy, cr, WHITE)
            x += br.uniform(2.5, 6)
        lay.save()
        masks.append(lay)
    fill = Layer(env, "fill_tile", -1, -1, 1, 1, ppu=10)
    fill.box(-1, -1, 1, 1, WHITE)  # exactly the sprite: stretched a hundredfold, any overhang would show
    fill.save()

    count = 14
    for i in range(count):
        base = 2.0 - 9.5 * i
        s = 0.62 - i * 0.84 / (count - 1)
        colour = K.tint(K.GRASS, s) if s >= 0 else K.shade(K.GRASS, -s)
        order, z = -97, 37 - i  # later bands nearer, so in front
        lay = masks[(i * 2) % 3]
        for t in range(tiles + 1):
            node = lay.child(name="hills_%d_%d" % (i, t), x=DX0 + TILE * (t + 0.5) - (i % 2) * TILE / 2,
                             y=base + (lay.y0 + lay.y1) / 2, flip=((t + i) % 2 == 1), color=colour)
            node["components"][0]["sortingOrder"] = order
            node["position"][2] = z
            children.append(node)
        fill_top = base + lay.y0 + 0.1
        node = fill.child(name="hills_%d_below" % i, x=(DX0 + DX1) / 2, y=(fill_top + DY0) / 2,
                          scale=[(DX1 - DX0) / 2, (fill_top - DY0) / 2, 1], color=colour)
        node["components"][0]["sortingOrder"] = order
        node["position"][2] = z
        children.append(node)
    return children


def build_follow(name, maker):
    layers, fx = maker()
    root = {"name": name, "position": [0, 0, 0],
            "children": [lay.child() for lay in layers] + [{"name": "Weather", "children": fx}]}
    write_template(name, root)


def main():
    particle_sprites()
    for name, maker in (("Lava", lava), ("Rainy", rainy), ("Night", night), ("Forest", forest), ("Snow", snow)):
        build_follow(name, maker)
    write_template("default", {"name": "default", "position": [0, 0, 0], "children": default()})


if __name__ == "__main__":
    main()
