"""The overlays every skin shares: the white hit flash, the X-ray bones shown when a bone breaks, and the
charred set.

Hit pictures are plain white silhouettes with a few pale impact lines: the part tints them (white for the
flash, black for the burnt look), so only their shape and lightness matter. Bone pictures show a dark,
see-through limb with its bones lit up, drawn over whatever skin the figure wears.
"""
from skinkit import (DIRT, INK, LAVA, NIGHT_SKY, ORANGE, PAPER, SKY, SNOW, WHITE, Canvas, mix, n, shade)

BONE = SNOW
BONE_EDGE = mix(SKY, SNOW, 0.4)
XRAY = NIGHT_SKY


def hit(name, cv):
    cv.fill(WHITE)
    pale = mix(WHITE, INK, 0.1)
    w, h = cv.w, cv.h
    if name == "head":
        cv.stroke_path("M 50 18 l 6 -8 M 58 22 l 9 -4 M 60 30 l 8 1", pale, 2)
    elif w > h:
        cv.line(w - 12, 4, w - 8, 2, pale, 1.5)
    else:
        cv.line(w * 0.7, h * 0.3, w * 0.7, h * 0.4, pale, 1.5)
    return cv.svg(outline=None)


# --- bones ---

def _long_bone(cv, x, y0, y1, width, knob):
    """A long bone from y0 to y1 with knobbed ends."""
    cv.raw(f'<rect x="{n(x - width / 2)}" y="{n(y0)}" width="{n(width)}" height="{n(y1 - y0)}" fill="{BONE}"/>')
    for y in (y0, y1):
        cv.raw(f'<circle cx="{n(x - knob * 0.55)}" cy="{n(y)}" r="{n(knob)}" fill="{BONE}"/>')
        cv.raw(f'<circle cx="{n(x + knob * 0.55)}" cy="{n(y)}" r="{n(knob)}" fill="{BONE}"/>')


def bone(name, cv):
    w, h = cv.w, cv.h
    cv.poly(cv.clip_poly, XRAY, 0.8)
    if name == "head":
        # skull facing right: cranium, cheek, jaw, sockets
        cv.raw(f'<path d="M 14 34 C 14 14 30 6 44 8 C 60 10 66 24 64 36 L 66 44 L 60 46 L 58 54 L 42 56 '
               f'L 40 62 L 30 62 L 28 54 C 18 50 14 44 14 34 Z" fill="{BONE}"/>')
        cv.circle(52, 32, 6, XRAY)
        cv.raw(f'<path d="M 60 40 l 3 5 l -5 0 Z" fill="{XRAY}"/>')
        for x in (44, 49, 54):
            cv.line(x, 52, x, 56, XRAY, 1.4)
        cv.stroke_path("M 22 22 q 8 -8 18 -8", BONE_EDGE, 1.5)
    elif name == "vertebra_1":
        cv.raw(f'<rect x="{n(w / 2 - 3)}" y="0" width="6" height="{n(h)}" fill="{BONE}"/>')
        for k in range(4):
            y = 10 + k * 9
            cv.stroke_path(f"M {n(w / 2)} {n(y)} C {n(w - 6)} {n(y - 2)} {n(w - 4)} {n(y + 6)} {n(w - 8)} {n(y + 7)}",
                           BONE, 3)
            cv.stroke_path(f"M {n(w / 2)} {n(y)} C 6 {n(y - 2)} 4 {n(y + 6)} 8 {n(y + 7)}", BONE, 3)
        cv.raw(f'<rect x="6" y="3" width="{n(w - 12)}" height="4" rx="2" fill="{BONE}"/>')
    elif name == "vertebra_2":
        for k in range(5):
            y = 3 + k * 8.4
            cv.raw(f'<rect x="{n(w / 2 - 6)}" y="{n(y)}" width="12" height="6" rx="2" fill="{BONE}"/>')
        cv.stroke_path(f"M {n(w / 2)} 6 C {n(w - 6)} 4 {n(w - 4)} 12 {n(w - 10)} 14", BONE, 3)
        cv.stroke_path(f"M {n(w / 2)} 6 C 6 4 4 12 10 14", BONE, 3)
    elif name == "vertebra_3":
        cv.raw(f'<path d="M 5 6 C 12 2 18 10 {n(w / 2)} 10 C {n(w - 18)} 10 {n(w - 12)} 2 {n(w - 5)} 6 '
               f'L {n(w - 9)} 24 C {n(w - 14)} 34 {n(w / 2 + 4)} 34 {n(w / 2)} 30 C {n(w / 2 - 4)} 34 14 34 9 24 Z" '
               f'fill="{BONE}"/>')
        cv.circle(w / 2 - 9, 22, 3.4, XRAY)
        cv.circle(w / 2 + 9, 22, 3.4, XRAY)
        cv.raw(f'<rect x="{n(w / 2 - 4)}" y="0" width="8" height="8" rx="2" fill="{BONE}"/>')
    elif name.endswith("upperarm"):
        _long_bone(cv, w / 2, 8, h - 8, 5, 3.6)
    elif name.endswith("lowerarm"):
        _long_bone(cv, w / 2 - 3, 8, h - 20, 3, 2.4)
        _long_bone(cv, w / 2 + 3, 8, h - 20, 3, 2.4)
        for k, x in enumerate((w / 2 - 4, w / 2, w / 2 + 4)):
            cv.line(x, h - 16, x, h - 6 + (k % 2), BONE, 2)
        cv.line(w / 2 + 6, h - 16, w / 2 + 7, h - 10, BONE, 2)
    elif name.endswith("thigh"):
        _long_bone(cv, w / 2, 9, h - 9, 6, 4.2)
    elif name.endswith("leg"):
        _long_bone(cv, w / 2 - 2, 8, h - 8, 5, 3.4)
        cv.raw(f'<rect x="{n(w / 2 + 4)}" y="12" width="2.4" height="{n(h - 24)}" fill="{BONE}"/>')
    elif name.endswith("foot"):
        cv.raw(f'<rect x="5" y="3" width="12" height="9" rx="3" fill="{BONE}"/>')
        for k in range(4):
            y = 4 + k * 2.6
            cv.line(19, y, w - 5, y + 1, BONE, 1.6)
    return cv.svg(outline=mix(SKY, NIGHT_SKY, 0.2), width=2)


# --- burnt ---

def burn(name, cv):
    cv.fill(shade(DIRT, 0.78))
    w, h = cv.w, cv.h
    for k in range(3):
        x = w * (0.25 + 0.25 * k)
        y = h * (0.3 + 0.2 * ((k * 7) % 3))
        cv.stroke_path(f"M {n(x)} {n(y)} l {n(w * 0.12)} {n(h * 0.08)} l {n(-w * 0.08)} {n(h * 0.1)}", LAVA, 1.6)
        cv.disc(x, y, 1.8, ORANGE)
    cv.disc(w * 0.3, h * 0.7, min(w, h) * 0.15, shade(INK, 0.3), 0.7)
    return cv.svg(outline=INK)
