#!/usr/bin/env python3
"""Generates the screen art under content/UI/Art/: buttons, panels, tabs, the push meter, icons and the logo.

Icons are 128 x 128: a bold flat glyph with a dark ink rim that survives being shown at 32 px. Each glyph is a
list of parts; the rim is the same parts drawn first in ink and fattened, so the rim is even everywhere.
Run: python3 tools/art/gen_ui.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svgkit as K  # noqa: E402
import ttf  # noqa: E402

ART = "UI/Art/"
RIM = 5.0  # visible ink rim of icons, in pixels


# ---- glyph parts ----------------------------------------------------------------------------------------

def shape(d, fill, round_=0.0, rim=True):
    """A filled shape; round_ softens its corners by that many pixels."""
    return {"d": d, "fill": fill, "round": round_, "rim": rim}


def stroke(d, colour, width, rim=True, cap="round"):
    return {"d": d, "stroke": colour, "width": width, "rim": rim, "cap": cap}


def render_parts(parts, rim=RIM):
    out = []
    for p in parts:  # the rim pass, in ink
        if not p["rim"]:
            continue
        if "fill" in p:
            out.append(K.el("path", d=p["d"], fill=K.INK, stroke=K.INK, stroke_width=float(p["round"] + 2 * rim),
                            stroke_linejoin="round"))
        else:
            out.append(K.el("path", d=p["d"], fill="none", stroke=K.INK, stroke_width=float(p["width"] + 2 * rim),
                            stroke_linecap=p["cap"], stroke_linejoin="round"))
    for p in parts:  # the colour pass
        if "fill" in p:
            extra = {}
            if p["round"]:
                extra = dict(stroke=p["fill"], stroke_width=float(p["round"]), stroke_linejoin="round")
            out.append(K.el("path", d=p["d"], fill=p["fill"], **extra))
        else:
            out.append(K.el("path", d=p["d"], fill="none", stroke=p["stroke"], stroke_width=float(p["width"]),
                            stroke_linecap=p["cap"], stroke_linejoin="round"))
    return out


def P(points):
    return K.poly_path(points)


def circle_d(cx, cy, r):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % tuple(
        K.f(v) for v in (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy))


def rrect_d(x, y, w, h, r):
    return K.rounded_rect_path(x, y, w, h, r)


def arc_d(cx, cy, r, a0, a1):
    """Arc from angle a0 to a1 (degrees, clockwise on screen, 0 = right)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    sweep = (a1 - a0) % 360
    large = 1 if sweep > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (K.f(x0), K.f(y0), K.f(r), K.f(r), large, K.f(x1), K.f(y1))


def arrow_head(x, y, angle, size):
    """Triangle with its tip at (x, y) pointing along angle (degrees, screen space)."""
    a = math.radians(angle)
    bx, by = x - math.cos(a) * size, y - math.sin(a) * size
    nx, ny = -math.sin(a) * size * 0.75, math.cos(a) * size * 0.75
    return P([(x, y), (bx + nx, by + ny), (bx - nx, by - ny)])


def arc_arrow(cx, cy, r, a0, a1, colour, width, head):
    """A clockwise arc with an arrow head at its end, the head's base centred on the arc's end."""
    a = math.radians(a1)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tangent = a1 + 90
    t = math.radians(tangent)
    tip = (ex + math.cos(t) * head * 0.7, ey + math.sin(t) * head * 0.7)
    return [stroke(arc_d(cx, cy, r, a0, a1), colour, width, cap="butt"),
            shape(arrow_head(tip[0], tip[1], tangent, head), colour, 6)]


def save_icon(name, parts, size=128, extra=None):
    body = render_parts(parts)
    if extra:
        body += extra
    K.write(ART + "Icons/%s.svg" % name, K.document(size, size, body))


# ---- icons ----------------------------------------------------------------------------------------------

def icons():
    PA, INK = K.PAPER, K.INK

    save_icon("icon_play", [shape(P([(46, 30), (98, 64), (46, 98)]), PA, 12)])
    save_icon("icon_pause", [shape(rrect_d(34, 30, 22, 68, 7), PA), shape(rrect_d(72, 30, 22, 68, 7), PA)])
    save_icon("icon_stop", [shape(rrect_d(34, 34, 60, 60, 12), PA)])
    save_icon("icon_close", [stroke("M38 38 L90 90 M90 38 L38 90", PA, 18)])
    save_icon("icon_next", [stroke("M28 64 H78", PA, 18), shape(P([(66, 34), (100, 64), (66, 94)]), PA, 10)])
    save_icon("icon_prev", [stroke("M100 64 H50", PA, 18), shape(P([(62, 34), (28, 64), (62, 94)]), PA, 10)])
    save_icon("icon_home", [shape(P([(64, 24), (106, 60), (94, 60), (94, 102), (34, 102), (34, 60), (22, 60)]), PA, 8),
                            shape(rrect_d(55, 72, 18, 30, 4), INK, rim=False)])
    save_icon("icon_eject", [shape(P([(26, 70), (102, 70), (64, 28)]), PA, 10), shape(rrect_d(26, 82, 76, 18, 5), PA)])

    # Replay: a ring arrow going clockwise round the play triangle's place.
    save_icon("icon_replay", arc_arrow(64, 68, 32, -80, 200, PA, 15, 30))
    # Reset: a hooked arrow turning back.
    save_icon("icon_reset", [stroke("M52 44 H76 A24 24 0 0 1 76 92 H44", PA, 15),
                             shape(P([(24, 44), (54, 24), (54, 64)]), PA, 6)])

    # Settings: a gear with a hole.
    pts = []
    for i in range(8):
        a = i * 45
        for da, r in ((-13, 30), (-9, 44), (9, 44), (13, 30)):
            pts.append((64 + r * math.cos(math.radians(a + da)), 64 + r * math.sin(math.radians(a + da))))
    save_icon("icon_settings", [shape(P(pts), PA, 6), shape(circle_d(64, 64, 12), INK, rim=False)])

    speaker = P([(24, 50), (42, 50), (66, 28), (66, 100), (42, 78), (24, 78)])
    save_icon("icon_sound_on", [shape(speaker, PA, 6), stroke(arc_d(66, 64, 20, -48, 48), PA, 9),
                                stroke(arc_d(66, 64, 36, -48, 48), PA, 9)])
    save_icon("icon_sound_off", [shape(speaker, PA, 6), stroke("M82 50 L106 78 M106 50 L82 78", K.RED, 10)])
    save_icon("icon_music", [shape(P([(48, 36), (100, 24), (100, 38), (48, 50)]), PA, 4),
                             stroke("M52 42 V88", PA, 10, cap="butt"), stroke("M96 30 V78", PA, 10, cap="butt"),
                             shape(circle_d(40, 90, 14), PA), shape(circle_d(84, 80, 14), PA)])
    save_icon("icon_music_off", [shape(P([(48, 36), (100, 24), (100, 38), (48, 50)]), PA, 4),
                                 stroke("M52 42 V88", PA, 10, cap="butt"), stroke("M96 30 V78", PA, 10, cap="butt"),
                                 shape(circle_d(40, 90, 14), PA), shape(circle_d(84, 80, 14), PA),
                                 stroke("M24 24 L104 104", K.RED, 10)])

    # Map: a folded sheet with a dashed route and a cross.
    light, dark = PA, K.shade(PA, 0.14)
    save_icon("icon_map", [shape(P([(20, 34), (48, 24), (48, 96), (20, 106)]), light, 4),
                           shape(P([(48, 24), (80, 34), (80, 106), (48, 96)]), dark, 4),
                           shape(P([(80, 34), (108, 24), (108, 96), (80, 106)]), light, 4)],
             extra=[K.circle(x, y, 3.2, K.RED) for x, y in ((30, 88), (38, 80), (47, 75), (57, 74), (67, 76),
                                                             (76, 74), (82, 66), (86, 58))] +
                   [K.el("path", d="M88 38 L100 50 M100 38 L88 50", fill="none", stroke=K.RED, stroke_width=6.0,
                         stroke_linecap="round")])

    # Kit / gadget: a little rocket, tilted.
    rocket = [shape(P([(40, 82), (24, 104), (52, 96)]), K.RED, 4),
              shape(P([(66, 108), (76, 82), (88, 104)]), K.RED, 4),
              shape("M64 16 C88 30 96 58 80 88 L48 88 C34 58 40 30 64 16 Z", PA),
              shape("M64 16 C76 23 84 34 87 44 L41 44 C44 34 52 23 64 16 Z", K.RED, rim=False),
              shape(circle_d(64, 60, 10), K.SKY, rim=False),
              stroke(circle_d(64, 60, 10), INK, 5, rim=False),
              shape(P([(52, 92), (76, 92), (64, 118)]), K.ORANGE, 4),
              shape(P([(58, 94), (70, 94), (64, 108)]), K.GOLD, rim=False)]
    body = render_parts(rocket)
    K.write(ART + "Icons/icon_kit.svg", K.document(128, 128, [
        K.group(body, transform="translate(64 66) rotate(30) scale(0.86) translate(-64 -64)")]))

    # Lock.
    save_icon("icon_lock", [stroke("M44 60 V44 A20 20 0 0 1 84 44 V60", K.STEEL, 12, cap="butt"),
                            shape(rrect_d(28, 56, 72, 52, 10), K.GOLD),
                            shape(rrect_d(36, 62, 56, 8, 4), K.tint(K.GOLD, 0.45), rim=False),
                            shape(circle_d(64, 80, 8), INK, rim=False), shape(P([(60, 82), (68, 82), (70, 98), (58, 98)]),
                                                                               INK, rim=False)])
    # Coin, with a W pressed into it.
    coin = [shape(circle_d(64, 64, 48), K.GOLD),
            stroke(circle_d(64, 64, 36), K.shade(K.GOLD, 0.22), 5, rim=False),
            stroke("M42 50 L52 80 L64 58 L76 80 L86 50", K.shade(K.GOLD, 0.3), 9, rim=False),
            shape(P([(34, 46), (40, 40), (46, 46), (40, 52)]), K.tint(K.GOLD, 0.7), rim=False)]
    save_icon("icon_coin", coin)
    # A stack of coins for prices and rewards.
    stack = []
    for i, y in enumerate((92, 76, 60)):
        stack += [shape("M30 %d A34 12 0 0 0 98 %d V%d A34 12 0 0 1 30 %d Z" % (y, y, y - 12, y - 12), K.shade(K.GOLD, 0.2)),
                  shape("M30 %d A34 12 0 1 1 98 %d A34 12 0 1 1 30 %d Z" % (y - 12, y - 12, y - 12), K.GOLD)]
    save_icon("icon_coins", stack)

    star = K.poly_path(K.star_points(64, 68, 54, 24))
    save_icon("icon_star", [shape(star, K.GOLD, 10),
                            shape(P([(46, 52), (54, 46), (58, 54), (50, 60)]), K.tint(K.GOLD, 0.7), rim=False)])
    save_icon("icon_star_empty", [shape(star, K.NIGHT_PANEL, 10)])

    save_icon("icon_trophy", [stroke("M36 34 C14 34 16 62 40 62", K.GOLD, 9), stroke("M92 34 C114 34 112 62 88 62", K.GOLD, 9),
                              shape("M30 22 H98 V38 C98 66 84 80 64 80 C44 80 30 66 30 38 Z", K.GOLD),
                              shape(rrect_d(56, 78, 16, 14, 2), K.shade(K.GOLD, 0.2)),
                              shape(rrect_d(38, 92, 52, 16, 5), K.NIGHT_PANEL),
                              shape(rrect_d(40, 30, 10, 30, 5), K.tint(K.GOLD, 0.6), rim=False)])

    # Scores: bones broken, vehicle smashed, flips made.
    save_icon("icon_skull", [shape(circle_d(64, 56, 38), PA), shape(rrect_d(42, 68, 44, 36, 10), PA),
                             shape(circle_d(50, 58, 11), INK, rim=False), shape(circle_d(78, 58, 11), INK, rim=False),
                             shape(P([(64, 68), (58, 80), (70, 80)]), INK, rim=False),
                             stroke("M54 90 V102 M64 90 V102 M74 90 V102", INK, 4, rim=False)])
    bone = [stroke("M40 88 L88 40", PA, 18)]
    for cx, cy in ((30, 86), (42, 98), (86, 30), (98, 42)):
        bone.append(shape(circle_d(cx, cy, 13), PA))
    bone.append(stroke("M40 88 L88 40", PA, 18, rim=False))
    save_icon("icon_bone", bone)
    # Open-ended head: a disc with a slot cut towards its centre, facing up and right.
    cx, cy, r, half = 84.0, 44.0, 22.0, 8.0
    u, n = (0.7071, -0.7071), (0.7071, 0.7071)
    t = math.sqrt(r * r - half * half)

    def at(sn, su):
        return cx + n[0] * sn + u[0] * su, cy + n[1] * sn + u[1] * su
    A, B, C1, C2 = at(-half, t), at(half, t), at(half, 2), at(-half, 2)
    head = "M%s %s A%s %s 0 1 0 %s %s L%s %s L%s %s Z" % tuple(K.f(v) for v in (A[0], A[1], r, r, B[0], B[1], C1[0],
                                                                                 C1[1], C2[0], C2[1]))
    wrench = [stroke("M34 94 L76 52", K.STEEL, 16),
              shape(head, K.STEEL, 4),
              shape(circle_d(34, 94, 12), K.STEEL),
              stroke("M34 94 L76 52", K.STEEL, 16, rim=False),
              shape(circle_d(34, 94, 5), INK, rim=False),
              stroke("M44 84 L70 58", K.tint(K.STEEL, 0.45), 4, rim=False)]
    save_icon("icon_wrench", wrench)
    # Flip: a head over heels loop over a little figure's head.
    save_icon("icon_flip", arc_arrow(64, 76, 36, 165, 330, K.ORANGE, 15, 30) +
              [shape(circle_d(64, 84, 10), PA), stroke("M64 96 V110", PA, 8)])
    # The watch-a-video badge.
    save_icon("icon_video", [shape(rrect_d(18, 30, 92, 68, 14), K.RED),
                             shape(P([(54, 48), (82, 64), (54, 80)]), PA, 6, rim=False)])


# ---- buttons, panels, tabs, meter ----------------------------------------------------------------------

COLOURS = {"teal": K.TEAL, "orange": K.ORANGE, "red": K.RED, "gold": K.GOLD,
           # the colour-safe HUD's buttons
           "blue": K.SAFE_BLUE, "sky": K.SAFE_SKY, "vermilion": K.SAFE_VERMILION}


def button_wide(colour, pressed=False, w=320, h=112):
    lip, face, shine = K.shade(colour, 0.32), colour, K.tint(colour, 0.35)
    body = [K.el("path", d=rrect_d(2, 2, w - 4, h - 4, 32), fill=K.INK)]
    if pressed:
        body += [K.el("path", d=rrect_d(8, 14, w - 16, h - 22, 26), fill=K.shade(face, 0.12))]
    else:
        body += [K.el("path", d=rrect_d(8, 8, w - 16, h - 16, 26), fill=lip),
                 K.el("path", d=rrect_d(8, 8, w - 16, h - 28, 26), fill=face),
                 K.el("path", d=rrect_d(26, 16, w - 52, 14, 7), fill=shine)]
    return K.document(w, h, body)


def button_round(colour, pressed=False):
    lip, face, shine = K.shade(colour, 0.32), colour, K.tint(colour, 0.35)
    body = [K.circle(64, 64, 62, K.INK)]
    if pressed:
        body.append(K.circle(64, 66, 55, K.shade(face, 0.12)))
    else:
        body += [K.circle(64, 67, 55, lip), K.circle(64, 61, 55, face),
                 K.el("path", d=arc_d(64, 61, 42, 200, 250), fill="none", stroke=shine, stroke_width=9.0,
                      stroke_linecap="round")]
    return K.document(128, 128, body)


def button_square(colour, pressed=False):
    lip, face, shine = K.shade(colour, 0.32), colour, K.tint(colour, 0.35)
    body = [K.el("path", d=rrect_d(2, 2, 124, 124, 30), fill=K.INK)]
    if pressed:
        body.append(K.el("path", d=rrect_d(8, 14, 112, 106, 24), fill=K.shade(face, 0.12)))
    else:
        body += [K.el("path", d=rrect_d(8, 8, 112, 112, 24), fill=lip),
                 K.el("path", d=rrect_d(8, 8, 112, 100, 24), fill=face),
                 K.el("path", d=rrect_d(22, 15, 60, 10, 5), fill=shine)]
    return K.document(128, 128, body)


def buttons():
    for name, colour in COLOURS.items():
        K.write(ART + "Buttons/button_%s.svg" % name, button_wide(colour))
        K.write(ART + "Buttons/button_%s_pressed.svg" % name, button_wide(colour, True))
        K.write(ART + "Buttons/round_%s.svg" % name, button_round(colour))
        K.write(ART + "Buttons/round_%s_pressed.svg" % name, button_round(colour, True))
        K.write(ART + "Buttons/square_%s.svg" % name, button_square(colour))
        K.write(ART + "Buttons/square_%s_pressed.svg" % name, button_square(colour, True))
    dim = K.tint(K.STEEL, 0.15)  # switched off / not affordable
    K.write(ART + "Buttons/button_dim.svg", button_wide(dim))
    K.write(ART + "Buttons/round_dim.svg", button_round(dim))
    K.write(ART + "Buttons/square_dim.svg", button_square(dim))


def panels():
    w, h = 640, 480
    K.write(ART + "Panels/panel_dark.svg", K.document(w, h, [
        K.el("path", d=rrect_d(0, 0, w, h, 40), fill=K.INK),
        K.el("path", d=rrect_d(5, 5, w - 10, h - 10, 35), fill=K.PAPER),
        K.el("path", d=rrect_d(13, 13, w - 26, h - 26, 28), fill=K.NIGHT_PANEL),
        K.el("path", d=rrect_d(13, 13, w - 26, 56, 28), fill=K.tint(K.NIGHT_PANEL, 0.07)),
        K.rect(13, 55, w - 26, 14, K.tint(K.NIGHT_PANEL, 0.07)),
    ]))
    K.write(ART + "Panels/panel_light.svg", K.document(w, h, [
        K.el("path", d=rrect_d(0, 0, w, h, 40), fill=K.INK),
        K.el("path", d=rrect_d(6, 6, w - 12, h - 12, 34), fill=K.PAPER),
        K.el("path", d=rrect_d(18, 18, w - 36, h - 36, 24), fill="none", stroke=K.shade(K.PAPER, 0.14),
             stroke_width=4.0),
    ]))
    # A title ribbon to sit across a panel's top edge.
    K.write(ART + "Panels/ribbon.svg", K.document(480, 112, [
        K.polygon([(4, 30), (60, 30), (60, 100), (34, 86), (4, 100), (20, 65)], K.INK),
        K.polygon([(476, 30), (420, 30), (420, 100), (446, 86), (476, 100), (460, 65)], K.INK),
        K.polygon([(10, 36), (60, 36), (60, 90), (34, 78), (12, 90), (26, 63)], K.shade(K.RED, 0.3)),
        K.polygon([(470, 36), (420, 36), (420, 90), (446, 78), (468, 90), (454, 63)], K.shade(K.RED, 0.3)),
        K.el("path", d=rrect_d(40, 4, 400, 88, 16), fill=K.INK),
        K.el("path", d=rrect_d(46, 10, 388, 76, 12), fill=K.RED),
        K.el("path", d=rrect_d(60, 18, 360, 10, 5), fill=K.tint(K.RED, 0.3)),
    ]))
    # List cells for items.
    for name, border in (("slot", K.tint(K.NIGHT_PANEL, 0.25)), ("slot_selected", K.GOLD)):
        K.write(ART + "Panels/%s.svg" % name, K.document(160, 160, [
            K.el("path", d=rrect_d(0, 0, 160, 160, 26), fill=K.INK),
            K.el("path", d=rrect_d(5, 5, 150, 150, 22), fill=border),
            K.el("path", d=rrect_d(11, 11, 138, 138, 17), fill=K.tint(K.NIGHT_PANEL, 0.08)),
        ]))
    # Tabs: a strip and its buttons (rounded on top, square at the bottom where they meet the strip).
    def tab(fill, top):
        tw, th = 224, 96
        d = "M%d %d V%d A24 24 0 0 1 %d %d H%d A24 24 0 0 1 %d %d V%d Z"
        return K.document(tw, th, [
            K.el("path", d=d % (0, th, 24, 24, 0, tw - 24, tw, 24, th), fill=K.INK),
            K.el("path", d=d % (5, th, 27, 27, 5, tw - 27, tw - 5, 27, th), fill=K.PAPER),
            K.el("path", d=d % (11, th, 31, 31, 11, tw - 31, tw - 11, 31, th), fill=fill),
            K.el("path", d=rrect_d(30, 18, tw - 60, 8, 4), fill=top),
        ])
    K.write(ART + "Panels/tab.svg", tab(K.NIGHT_PANEL, K.tint(K.NIGHT_PANEL, 0.12)))
    K.write(ART + "Panels/tab_selected.svg", tab(K.TEAL, K.tint(K.TEAL, 0.35)))
    K.write(ART + "Panels/tab_bar.svg", K.document(960, 112, [
        K.rect(0, 0, 960, 112, K.INK),
        K.rect(0, 5, 960, 102, K.NIGHT_PANEL),
        K.rect(0, 5, 960, 10, K.tint(K.NIGHT_PANEL, 0.1)),
    ]))


def meter():
    w, h = 600, 80
    K.write(ART + "Meter/push_frame.svg", K.document(w, h, [
        K.el("path", d=rrect_d(0, 0, w, h, 40), fill=K.INK),
        K.el("path", d=rrect_d(4, 4, w - 8, h - 8, 36), fill=K.PAPER),
        K.el("path", d=rrect_d(10, 10, w - 20, h - 20, 30), fill=K.NIGHT_PANEL),
    ] + [K.rect(10 + (w - 20) * t - 2, 14, 4, 12, K.tint(K.NIGHT_PANEL, 0.3)) for t in (0.25, 0.5, 0.75)]))
    fw, fh = 580, 60  # the fill sits inside the frame's dark track
    K.write(ART + "Meter/push_fill.svg", K.document(fw, fh, [
        K.el("path", d=rrect_d(0, 0, fw, fh, 30), fill=K.shade(K.GOLD, 0.15)),
        K.el("path", d=rrect_d(0, 0, fw, fh - 10, 30), fill=K.GOLD),
        K.el("path", d=rrect_d(20, 8, fw - 40, 10, 5), fill=K.tint(K.GOLD, 0.55)),
    ]))
    # The same bar showing strength in steps: calm teal to red hot; and in colours that colour-blind eyes
    # tell apart, with an ink notch between the steps as well.
    meter_zones("push_fill_zones", [K.TEAL, K.GOLD, K.ORANGE, K.RED], fw, fh)
    meter_zones("push_fill_zones_safe", [K.SAFE_BLUE, K.SAFE_SKY, K.SAFE_YELLOW, K.SAFE_VERMILION], fw, fh, notches=True)
    # The pointer that rides along the meter, tip down.
    K.write(ART + "Meter/push_needle.svg", K.document(48, 48, render_parts(
        [shape(P([(8, 10), (40, 10), (24, 38)]), K.PAPER, 6)], rim=4)))


def meter_zones(name, zones, fw, fh, notches=False):
    body = [K.el("path", d=rrect_d(0, 0, fw, fh, 30), fill=K.shade(zones[0], 0.15))]
    for i, c in enumerate(zones):
        x0 = fw * i / 4
        seg = [K.rect(x0 + (30 if i == 0 else 0), 0, fw / 4 - (30 if i in (0, 3) else 0), fh, K.shade(c, 0.15)),
               K.rect(x0 + (30 if i == 0 else 0), 0, fw / 4 - (30 if i in (0, 3) else 0), fh - 10, c)]
        body += seg
    body = [K.el("path", d=rrect_d(0, 0, 60, fh, 30), fill=K.shade(zones[0], 0.15)),
            K.el("path", d=rrect_d(0, 0, 60, fh - 10, 30), fill=zones[0]),
            K.el("path", d=rrect_d(fw - 60, 0, 60, fh, 30), fill=K.shade(zones[3], 0.15)),
            K.el("path", d=rrect_d(fw - 60, 0, 60, fh - 10, 30), fill=zones[3])] + body[1:]
    body.append(K.el("path", d=rrect_d(20, 8, fw - 40, 10, 5), fill=K.PAPER, opacity=0.35))
    if notches:
        body += [K.rect(fw * i / 4 - 3, 0, 6, fh, K.INK) for i in (1, 2, 3)]
    K.write(ART + "Meter/%s.svg" % name, K.document(fw, fh, body))


# ---- logo -----------------------------------------------------------------------------------------------

def logo():
    font = ttf.Font(ttf.find_font())
    word = "WRECKFALL"
    em = font.units_per_em
    size = 200.0  # px per em
    k = size / em
    # Letter placement: WRECK stands, FALL tumbles down to the right.
    layout = []
    x = 0.0
    for ch in word:
        contours, adv = font.contours(ch)
        layout.append((ch, contours, x, adv))
        x += adv * k - 6
    width = x + 6
    pad_x = 40
    W, H = int(width + 2 * pad_x + 20), 340
    base_y = 220.0
    letters = []
    for i, (_, contours, x0, adv) in enumerate(layout):
        dy = [0, 4, -3, 2, -2, 6, 14, 26, 42][i]
        rot = [-4, 3, -2, 4, -5, 6, 10, 16, 24][i]
        cx = pad_x + x0 + adv * k / 2
        cy = base_y - 70

        def tx(fx, fy, x0=x0):
            return pad_x + x0 + fx * k, base_y - fy * k

        d = " ".join(ttf.contour_path(c, tx) for c in contours)
        colour = K.GOLD if i < 5 else K.ORANGE
        letters.append((d, colour, "translate(0 %s) rotate(%s %s %s)" % (K.f(dy), K.f(rot), K.f(cx), K.f(cy))))
    body = []
    for d, colour, tr in letters:  # shadow
        body.append(K.group([K.el("path", d=d, fill=K.INK, stroke=K.INK, stroke_width=26.0, stroke_linejoin="round")],
                            transform="translate(8 10) " + tr))
    for d, colour, tr in letters:  # rim
        body.append(K.group([K.el("path", d=d, fill=K.INK, stroke=K.INK, stroke_width=22.0, stroke_linejoin="round")],
                            transform=tr))
    for d, colour, tr in letters:  # face over a darker copy, which shows as a thick lower edge
        face = [K.el("path", d=d, fill=K.shade(colour, 0.18)), K.el("path", d=d, fill=colour, transform="translate(0 -5)")]
        body.append(K.group(face, transform=tr))
    K.write(ART + "Logo/wordmark.svg", K.document(W, H, body))


def main():
    icons()
    buttons()
    panels()
    meter()
    logo()


if __name__ == "__main__":
    main()
