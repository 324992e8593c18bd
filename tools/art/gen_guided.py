"""Guided and thrown weapons: their sprites, placeable templates ("Environment/Props/<id>"), holding ghosts
("Environment/PropHolding/<id>"), previews ("UI/PropPreviews/<id>"), the catapult's pooled ball and hit
("Environment/Props/Bullet/CatapultBullet", "Environment/Props/HitEffect/CatapultHit"), the map launcher
("Environment/Props/LaunchBase") and the blasts under "Effects/Guided/".

Drawn at 100 px per world unit like the traps; the previews compose the same drawings.
"""
import propkit
from propkit import OUT, Parts, box, dump, obj, orect, placeable, prop_build
from svgkit import (INK, PAPER, RED, ORANGE, GOLD, STEEL, DIRT, TEAL, NIGHT_PANEL, LAVA, SNOW, circle,
                    el, polygon, rect, shade, tint, write, f, star_points, ellipse)

SPRITES = "Environment/Props/Sprites/Guided/"
FX = "Effects/Guided/Sprites/"
BODY_LAYER = 1 << 6
SCENERY_LAYER = 1 << 0


PARTS = Parts(SPRITES)
part, sprite, write_sprites = PARTS.part, PARTS.sprite, PARTS.write_sprites


def line(x1, y1, x2, y2, colour=INK, width=OUT):
    return el("path", d="M%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), stroke=colour, stroke_width=width,
              stroke_linecap="round", fill="none")


# ---- missile launcher -------------------------------------------------------------------------------------

@part("launcher_stand", 110, 80, pivot=(0.5, 0))
def _(w, h):
    return [polygon([(20, 78), (48, 22), (62, 22), (90, 78)], STEEL, stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            polygon([(38, 78), (52, 40), (58, 40), (72, 78)], shade(STEEL, 0.35), stroke=INK, stroke_width=2),
            orect(8, 66, 94, 12, shade(STEEL, 0.2), r=4),
            circle(55, 20, 14, tint(STEEL, 0.3), stroke=INK, stroke_width=OUT),
            circle(55, 20, 5, INK)]


@part("launcher_tube", 150, 44)
def _(w, h):
    return [orect(6, 6, 138, 32, TEAL, r=8),
            rect(16, 6, 10, 32, shade(TEAL, 0.3)),
            rect(124, 6, 10, 32, shade(TEAL, 0.3)),
            orect(66, 30, 24, 12, shade(STEEL, 0.3), r=3),
            el("path", d="M20 14 L120 14", stroke=tint(TEAL, 0.45), stroke_width=3, stroke_linecap="round")]


@part("missile", 120, 34)
def _(w, h):
    # Nose to the left: the missile flies along its negative right vector.
    return [polygon([(98, 4), (118, 2), (112, 17), (118, 32), (98, 30)], RED, stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            el("path", d="M30 7 L100 7 L100 27 L30 27 Q4 27 3 17 Q4 7 30 7 Z", fill=PAPER, stroke=INK,
               stroke_width=OUT, stroke_linejoin="round"),
            el("path", d="M30 7 Q4 7 3 17 Q4 27 30 27 Z", fill=RED, stroke=INK, stroke_width=OUT),
            rect(62, 7, 8, 20, RED),
            rect(76, 7, 8, 20, RED),
            line(30, 7, 100, 7), line(30, 27, 100, 27)]


@part("exhaust", 24, 24, folder=FX)
def _(w, h):
    return [circle(12, 12, 11, "#FFFFFF")]


# ---- jet ramp ---------------------------------------------------------------------------------------------

@part("jet_ramp", 180, 70, pivot=(0.5, 0))
def _(w, h):
    return [polygon([(4, 68), (176, 68), (176, 20), (150, 20)], shade(STEEL, 0.15), stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            polygon([(30, 60), (166, 60), (166, 30)], shade(STEEL, 0.4)),
            line(150, 20, 176, 20, GOLD, 5),
            circle(40, 60, 7, GOLD, stroke=INK, stroke_width=2),
            circle(90, 60, 7, GOLD, stroke=INK, stroke_width=2),
            circle(140, 60, 7, GOLD, stroke=INK, stroke_width=2)]


@part("jet_rail", 150, 20)
def _(w, h):
    return [orect(4, 6, 142, 10, INK, r=4), line(12, 11, 138, 11, GOLD, 3)]


@part("jet_plane", 130, 56)
def _(w, h):
    # Nose to the left as well.
    return [polygon([(70, 28), (96, 4), (112, 4), (98, 28)], shade(STEEL, 0.25), stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            polygon([(100, 26), (116, 8), (126, 8), (120, 28)], RED, stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            el("path", d="M124 24 L124 36 L30 38 Q6 36 3 30 Q8 22 30 22 Z", fill=STEEL, stroke=INK,
               stroke_width=OUT, stroke_linejoin="round"),
            el("path", d="M20 26 Q30 18 44 22 L40 28 Z", fill=tint(TEAL, 0.3), stroke=INK, stroke_width=2),
            polygon([(60, 34), (92, 52), (104, 52), (88, 34)], shade(STEEL, 0.25), stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            line(50, 30, 110, 30, RED, 3)]


# ---- catapult ---------------------------------------------------------------------------------------------

WOOD = DIRT


@part("catapult_frame", 170, 100, pivot=(0.5, 0))
def _(w, h):
    return [orect(10, 62, 150, 16, WOOD, r=4),
            polygon([(70, 66), (88, 12), (100, 12), (118, 66)], tint(WOOD, 0.15), stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            line(94, 18, 40, 66, shade(WOOD, 0.3), 7), line(94, 18, 40, 66, INK, 1.5),
            circle(94, 16, 9, STEEL, stroke=INK, stroke_width=OUT),
            circle(36, 82, 16, shade(WOOD, 0.25), stroke=INK, stroke_width=OUT), circle(36, 82, 5, STEEL),
            circle(134, 82, 16, shade(WOOD, 0.25), stroke=INK, stroke_width=OUT), circle(134, 82, 5, STEEL)]


@part("catapult_arm", 170, 44, pivot=(0.94, 0.5))
def _(w, h):
    # Pivot at the right end; the cup is at the left (the back) while the arm rests.
    return [orect(30, 16, 136, 12, tint(WOOD, 0.1), r=5),
            el("path", d="M2 10 Q2 40 22 40 Q42 40 42 10 Z", fill=shade(WOOD, 0.2), stroke=INK, stroke_width=OUT,
               stroke_linejoin="round"),
            circle(160, 22, 6, STEEL, stroke=INK, stroke_width=2)]


@part("catapult_ball", 44, 44)
def _(w, h):
    return [circle(22, 22, 19, shade(STEEL, 0.35), stroke=INK, stroke_width=OUT),
            circle(15, 15, 5, tint(STEEL, 0.3)),
            el("path", d="M10 28 Q20 36 32 28", stroke=shade(STEEL, 0.6), stroke_width=2.5, fill="none")]


@part("dust", 28, 28, folder=FX)
def _(w, h):
    return [circle(14, 14, 13, "#FFFFFF")]


@part("chunk", 20, 20, folder=FX)
def _(w, h):
    return [polygon([(3, 6), (12, 2), (18, 9), (14, 18), (4, 16)], "#FFFFFF")]


# ---- dart ninja -------------------------------------------------------------------------------------------

@part("ninja", 90, 140, pivot=(0.5, 0))
def _(w, h):
    return [orect(28, 86, 14, 52, NIGHT_PANEL, r=6), orect(48, 86, 14, 52, NIGHT_PANEL, r=6),
            orect(22, 42, 46, 54, NIGHT_PANEL, r=14),
            rect(22, 78, 46, 7, RED),
            circle(45, 26, 20, NIGHT_PANEL, stroke=INK, stroke_width=OUT),
            orect(29, 19, 32, 10, PAPER, r=5),
            circle(38, 24, 3, INK), circle(53, 24, 3, INK),
            rect(24, 10, 42, 5, RED),
            polygon([(66, 12), (86, 4), (82, 16)], RED, stroke=INK, stroke_width=2, stroke_linejoin="round"),
            orect(62, 50, 22, 12, NIGHT_PANEL, r=6)]


@part("dart", 40, 40)
def _(w, h):
    pts = star_points(20, 20, 18, 6, n=4, rot=-90)
    return [polygon(pts, STEEL, stroke=INK, stroke_width=2.5, stroke_linejoin="round"),
            circle(20, 20, 7, RED, stroke=INK, stroke_width=2),
            circle(20, 20, 2.5, GOLD)]


@part("dart_hand", 56, 40)
def _(w, h):
    out = []
    for i, cx in enumerate((16, 28, 40)):
        pts = star_points(cx, 20, 14, 5, n=4, rot=-90 + i * 20)
        out.append(polygon(pts, STEEL, stroke=INK, stroke_width=2, stroke_linejoin="round"))
        out.append(circle(cx, 20, 4, RED))
    return out


# ---- firework rocket --------------------------------------------------------------------------------------

@part("firework", 44, 150, pivot=(0.5, 0))
def _(w, h):
    return [line(22, 148, 22, 70, shade(WOOD, 0.1), 5),
            orect(8, 30, 28, 70, RED, r=4),
            rect(8, 46, 28, 8, GOLD), rect(8, 70, 28, 8, GOLD),
            polygon([(6, 32), (22, 2), (38, 32)], GOLD, stroke=INK, stroke_width=OUT, stroke_linejoin="round"),
            line(22, 100, 26, 112, ORANGE, 2.5)]


@part("spark", 20, 20, folder=FX)
def _(w, h):
    return [polygon(star_points(10, 10, 9.5, 3.5, n=4), "#FFFFFF")]


# ---- map launcher -----------------------------------------------------------------------------------------

@part("launch_base", 200, 90, pivot=(0.5, 0))
def _(w, h):
    return [polygon([(6, 88), (30, 30), (170, 30), (194, 88)], shade(STEEL, 0.3), stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            orect(70, 8, 60, 30, STEEL, r=6),
            rect(70, 20, 60, 6, RED),
            polygon([(40, 88), (50, 60), (60, 88)], GOLD), polygon([(140, 88), (150, 60), (160, 88)], GOLD)]


@part("map_missile", 34, 120, pivot=(0.5, 0.35))
def _(w, h):
    # Nose up: this one flies along its up vector.
    return [polygon([(4, 98), (2, 118), (17, 112), (32, 118), (30, 98)], RED, stroke=INK, stroke_width=OUT,
                    stroke_linejoin="round"),
            el("path", d="M7 30 L7 100 L27 100 L27 30 Q27 4 17 3 Q7 4 7 30 Z", fill=PAPER, stroke=INK,
               stroke_width=OUT, stroke_linejoin="round"),
            el("path", d="M7 30 Q7 4 17 3 Q27 4 27 30 Z", fill=RED, stroke=INK, stroke_width=OUT),
            rect(7, 60, 20, 8, RED)]


# ---- blasts -----------------------------------------------------------------------------------------------

@part("flash", 120, 120, folder=FX)
def _(w, h):
    return [polygon(star_points(60, 60, 58, 26, n=10), "#FFFFFF"), circle(60, 60, 30, "#FFFFFF")]


@part("puff", 64, 64, folder=FX)
def _(w, h):
    return [circle(32, 32, 30, "#FFFFFF"), circle(20, 24, 14, "#FFFFFF")]


# ---- templates --------------------------------------------------------------------------------------------

def particles(sprite_path, order, **kw):
    p = {"type": "ParticleSystem", "duration": 0.3, "loop": False, "playOnAwake": True, "startLifetime": [0.3, 0.6],
         "startSpeed": [1, 3], "startSize": [0.2, 0.4], "startRotation": [0, 360], "startColor": [1, 1, 1, 1],
         "gravityModifier": 0, "simulationSpace": 1, "maxParticles": 60, "emissionEnabled": True,
         "rateOverTime": 0, "shapeAngle": 360, "shapeRadius": 0.1, "sprite": sprite_path, "sortingOrder": order}
    p.update(kw)
    return p


def rgba(hex_colour, a=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


# A blast's bright flash is left undrawn while the player has asked for reduced flashing.
FLASH_VEIL = {"type": "SwitchHiddenEffect", "hiddenBy": "reducedFlashing"}


def blast(name, scale=1.0, sound=None):
    """A blast: a white-gold flash, a fireball of orange sparks, dark smoke rolling up and ink debris falling."""
    s = scale
    kids = [
        obj("Flash", comps=[particles(FX + "flash", 48, duration=0.1, startLifetime=[0.14, 0.18],
                                      startSpeed=[0, 0], startSize=[2.6 * s, 3.0 * s], maxParticles=2,
                                      bursts=[[0, 1]], startColor=rgba(PAPER), startColorMax=rgba(GOLD),
                                      randomStartColor=True, sizeOverLifetime=True, sizeStart=0.7, sizeEnd=1.3,
                                      colorOverLifetime=True, colorStart=[1, 1, 1, 1], colorEnd=[1, 1, 1, 0]),
                            FLASH_VEIL]),
        obj("Fire", comps=[particles(FX + "puff", 47, duration=0.2, startLifetime=[0.25, 0.55],
                                     startSpeed=[2.0 * s, 6.5 * s], startSize=[0.5 * s, 1.1 * s], maxParticles=60,
                                     bursts=[[0, 34], [0.05, 12]], startColor=rgba(LAVA), startColorMax=rgba(GOLD),
                                     randomStartColor=True, drag=3.0, shapeRadius=0.3 * s, sizeOverLifetime=True,
                                     sizeStart=1.0, sizeEnd=0.35, colorOverLifetime=True, colorStart=[1, 1, 1, 1],
                                     colorEnd=[0.6, 0.2, 0.1, 0])]),
        obj("Smoke", comps=[particles(FX + "puff", 44, duration=0.4, startLifetime=[0.9, 1.6],
                                      startSpeed=[0.6 * s, 2.2 * s], startSize=[0.8 * s, 1.5 * s], maxParticles=40,
                                      bursts=[[0.05, 14], [0.2, 8]], startColor=rgba(NIGHT_PANEL, 0.85),
                                      startColorMax=rgba(shade(STEEL, 0.4), 0.85), randomStartColor=True,
                                      gravityModifier=-0.08, drag=1.5, shapeRadius=0.4 * s, sizeOverLifetime=True,
                                      sizeStart=0.7, sizeEnd=1.6, colorOverLifetime=True, colorStart=[1, 1, 1, 1],
                                      colorEnd=[1, 1, 1, 0])]),
        obj("Debris", comps=[particles(FX + "chunk", 46, duration=0.1, startLifetime=[0.7, 1.2],
                                       startSpeed=[4.0 * s, 9.0 * s], startSize=[0.12, 0.26], maxParticles=30,
                                       bursts=[[0, 18]], startColor=rgba(INK), startColorMax=rgba(shade(DIRT, 0.4)),
                                       randomStartColor=True, gravityModifier=1.0, shapeDirection=[0, 1],
                                       shapeAngle=160, drag=0.3)]),
    ]
    return obj(name, comps=sound_on_show(sound) if sound else None, kids=kids)


def sound_on_show(clip, volume=0.9):
    return [{"type": "AudioSource", "clip": clip, "volume": volume, "playOnAwake": False},
            {"type": "PlaySoundOnShow"}]


def trail(name, colour_a, colour_b, width=0.22, order=8):
    return obj(name, comps=[
        {"type": "TrailRenderer", "time": 0.45, "startWidth": width, "endWidth": 0.02,
         "startColor": rgba(colour_a, 0.9), "endColor": rgba(colour_b, 0), "minVertexDistance": 0.08,
         "emitting": True, "sortingOrder": order},
        particles(FX + "exhaust", order + 1, duration=1, loop=True, startLifetime=[0.2, 0.4], startSpeed=[0.2, 0.8],
                  startSize=[0.12, 0.26], startColor=rgba(GOLD), startColorMax=rgba(ORANGE), randomStartColor=True,
                  rateOverTime=70, maxParticles=60, sizeOverLifetime=True, sizeStart=1.0, sizeEnd=0.2,
                  colorOverLifetime=True, colorStart=[1, 1, 1, 1], colorEnd=[0.4, 0.4, 0.45, 0])])


def missile_prop():
    bullet = obj("MissileBullet", pos=(-0.1, 0.02), comps=[
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 1, "gravityScale": 0, "collisionDetection": 1},
        box((1.1, 0.3), trigger=True),
        sprite("missile", 11),
        {"type": "MissileBullet", "explodeRadius": 2.5, "moveSpeed": 1000, "addForceLayer": BODY_LAYER,
         "lifeTime": 3}],
        kids=[obj("trailEffect", pos=(0.6, 0), comps=sound_on_show("VexoAudio/JetPlaneLaunch", 0.8),
                  kids=[trail("trail", GOLD, STEEL)]),
              obj("explodePos", pos=(-0.55, 0)),
              obj("explodeEF", template="Effects/Guided/MissileExplosion")])
    axis = obj("axis", pos=(0, 0.85), comps=[sprite("launcher_tube", 12)], kids=[bullet])
    return obj("MissileProp", comps=[
        {"type": "MissileProp", "attackRadius": 25, "rotationSpeed": 0.15, "hitLayer": SCENERY_LAYER}],
        kids=[prop_build((1.0, 0.5), (0, 0.25)), obj("Stand", comps=[sprite("launcher_stand", 10)]), axis])


def jet_plane_base():
    plane = obj("jetPlaneBullet", pos=(0, 0.22), comps=[
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 1, "gravityScale": 0, "collisionDetection": 1},
        box((1.2, 0.34), trigger=True),
        sprite("jet_plane", 12),
        {"type": "JetPlaneBullet", "moveSpeed": 45, "lifeTime": 3}],
        kids=[obj("trailEffect", pos=(0.62, 0.05), comps=sound_on_show("VexoAudio/JetPlaneLaunch", 0.8),
                  kids=[trail("trail", PAPER, STEEL, width=0.16)]),
              obj("explodeEF", template="Effects/Guided/JetExplosion")])
    axis = obj("axis", pos=(0.55, 0.55), comps=[sprite("jet_rail", 11)], kids=[plane])
    return obj("JetPlaneBase", comps=[{"type": "JetPlaneBase", "attackRadius": 25, "rotationSpeed": 0.15}],
               kids=[prop_build((1.8, 0.6), (0, 0.3)), obj("Ramp", comps=[sprite("jet_ramp", 10)]), axis])


def catapult():
    arm = obj("GearAxis", pos=(0.1, 0.84), comps=[sprite("catapult_arm", 12)],
              kids=[obj("FakeBullet", pos=(-1.38, 0.18), comps=[sprite("catapult_ball", 13)])])
    axis = obj("axis", kids=[obj("Frame", comps=[sprite("catapult_frame", 11)]), arm])
    return obj("Catapult", comps=[{"type": "Catapult", "attackRadius": 22, "attackCountDown": 1.6,
                                   "remainTimeToAttack": 0.4}],
               kids=[prop_build((1.7, 0.7), (0, 0.35)), axis])


def catapult_bullet():
    return obj("CatapultBullet", active=False, comps=[
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 1, "gravityScale": 1, "collisionDetection": 1},
        {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": True},
        sprite("catapult_ball", 13),
        {"type": "CatapultBullet", "forceMagnitude": 2.5}])


def catapult_hit():
    return obj("CatapultHit", active=False, comps=[
        particles(FX + "dust", 40, duration=0.2, startLifetime=[0.4, 0.8], startSpeed=[1.0, 3.5],
                  startSize=[0.25, 0.55], maxParticles=30, bursts=[[0, 16]], startColor=rgba(tint(DIRT, 0.35), 0.9),
                  startColorMax=rgba(STEEL, 0.9), randomStartColor=True, gravityModifier=0.2, drag=2.0,
                  shapeDirection=[0, 1], shapeAngle=180, sizeOverLifetime=True, sizeStart=0.6, sizeEnd=1.4,
                  colorOverLifetime=True, colorStart=[1, 1, 1, 1], colorEnd=[1, 1, 1, 0]),
        *sound_on_show("VexoAudio/CatapultHit", 0.8),
        {"type": "ParticleDesSpawn"}],
        kids=[obj("Chips", comps=[particles(FX + "chunk", 41, duration=0.1, startLifetime=[0.5, 0.8],
                                            startSpeed=[3, 6], startSize=[0.1, 0.2], maxParticles=16,
                                            bursts=[[0, 10]], startColor=rgba(shade(STEEL, 0.4)),
                                            gravityModifier=1.0, shapeDirection=[0, 1], shapeAngle=140)])])


def ninja_dart():
    darts = []
    for i in range(3):
        darts.append(obj("dart%d" % i, pos=(0.25, 0.62), comps=[
            {"type": "Rigidbody2D", "bodyType": 0, "mass": 0.2, "gravityScale": 0.35, "collisionDetection": 1},
            {"type": "NinjaDartBullet", "layerHitBullet": BODY_LAYER}],
            kids=[obj("holder", comps=[{"type": "CircleCollider2D", "radius": 0.15, "isTrigger": True},
                                       sprite("dart", 14)]),
                  obj("Explosion", template="Effects/Guided/DartExplosion")]))
    return obj("NinjaDart", comps=[{"type": "NinjaDart", "AttackDistance": 18, "attackCountDown": 0.8,
                                    "hitLayer": SCENERY_LAYER}],
               kids=[prop_build((0.8, 0.6), (0, 0.3)), obj("Ninja", comps=[sprite("ninja", 11)]),
                     obj("Holder", pos=(0.62, 0.56), comps=[sprite("dart_hand", 12)]),
                     obj("bulletHolder", kids=darts)])


def firework_rocket():
    return obj("FireworkRocket", comps=[
        {"type": "Rigidbody2D", "bodyType": 0, "mass": 0.6, "gravityScale": 1, "freezeRotation": True},
        {"type": "FireworkRocket", "speed": 16, "explodeDelay": 0.6}],
        kids=[prop_build((0.5, 0.6), (0, 0.3)),
              obj("Holder", comps=[box((0.3, 1.5), offset=(0, 0.75), friction=0.5), sprite("firework", 12)]),
              obj("Trail", pos=(0, 0.45), kids=[trail("trail", GOLD, RED, width=0.18)]),
              obj("Effect", pos=(0, 1.4), template="Effects/Guided/FireworkBurst")])


def firework_burst():
    kids = []
    for i, colour in enumerate((GOLD, RED, TEAL, PAPER)):
        kids.append(obj("Sparks%d" % i, comps=[
            particles(FX + "spark", 46, duration=0.1, startLifetime=[0.8, 1.3], startSpeed=[3.5, 6.5],
                      startSize=[0.18, 0.32], maxParticles=30, bursts=[[0.03 * i, 22]], startColor=rgba(colour),
                      gravityModifier=0.25, drag=1.6, sizeOverLifetime=True, sizeStart=1.0, sizeEnd=0.3,
                      colorOverLifetime=True, colorStart=[1, 1, 1, 1], colorEnd=[1, 1, 1, 0])]))
    kids.insert(0, obj("Flash", comps=[particles(FX + "flash", 48, duration=0.1, startLifetime=[0.12, 0.16],
                                                 startSpeed=[0, 0], startSize=[1.6, 1.9], maxParticles=2,
                                                 bursts=[[0, 1]], startColor=rgba(PAPER),
                                                 colorOverLifetime=True, colorStart=[1, 1, 1, 1],
                                                 colorEnd=[1, 1, 1, 0]), FLASH_VEIL]))
    return obj("FireworkBurst", comps=sound_on_show("VexoAudio/FireworkBurst"), kids=kids)


def launch_base():
    missile = obj("missile", pos=(0, 0.95), comps=[
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 1, "gravityScale": 0},
        box((0.3, 1.1), trigger=True),
        {"type": "Missile", "missileSpeed": 50}],
        kids=[obj("Sprite", comps=[sprite("map_missile", 13)]),
              obj("Flame", pos=(0, -0.45), kids=[trail("trail", GOLD, STEEL, width=0.2)]),
              obj("Explosion", comps=[particles(FX + "puff", 47, duration=0.2, playOnAwake=False,
                                                startLifetime=[0.3, 0.7], startSpeed=[2.5, 7.5],
                                                startSize=[0.6, 1.3], maxParticles=70, bursts=[[0, 40], [0.06, 16]],
                                                startColor=rgba(LAVA), startColorMax=rgba(GOLD),
                                                randomStartColor=True, drag=2.5, shapeRadius=0.3,
                                                sizeOverLifetime=True, sizeStart=1.0, sizeEnd=0.3,
                                                colorOverLifetime=True, colorStart=[1, 1, 1, 1],
                                                colorEnd=[0.3, 0.25, 0.3, 0])])])
    return obj("LaunchBase", comps=[box((3.0, 3.0), offset=(0, 1.5), trigger=True),
                                    {"type": "LaunchBase", "coolDown": 3, "missiles": 3}],
               kids=[obj("Base", comps=[sprite("launch_base", 12)]), missile])


PROPS = {"MissileProp": missile_prop, "JetPlaneBase": jet_plane_base, "Catapult": catapult,
         "NinjaDart": ninja_dart, "FireworkRocket": firework_rocket}


def ghost(o):
    return propkit.ghost(o, lambda k: "template" in k or k["name"] in ("trailEffect", "Trail", "bulletHolder"))


def preview(o):
    return propkit.preview(o, PARTS, skip=("PropBuild", "bulletHolder"))


def main():
    write_sprites()
    for pid, build in PROPS.items():
        o = placeable(build())
        dump("Environment/Props/" + pid, o)
        dump("Environment/PropHolding/" + pid, ghost(o))
        write("UI/PropPreviews/" + pid + ".svg", preview(o))
    dump("Environment/Props/LaunchBase", launch_base())
    dump("Environment/Props/Bullet/CatapultBullet", catapult_bullet())
    dump("Environment/Props/HitEffect/CatapultHit", catapult_hit())
    dump("Effects/Guided/MissileExplosion", blast("MissileExplosion", 1.0))
    dump("Effects/Guided/JetExplosion", blast("JetExplosion", 1.1))
    dump("Effects/Guided/DartExplosion", blast("DartExplosion", 0.8))
    dump("Effects/Guided/FireworkBurst", firework_burst())


if __name__ == "__main__":
    main()
