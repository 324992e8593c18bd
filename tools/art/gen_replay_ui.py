#!/usr/bin/env python3
"""The replay view's controls, content/UI/ReplayControls.json, and their art under content/UI/Art/Replay/.

Watching a run again: a pause/play button, the three speeds (the chosen one gold), a scrub bar with the
knob at the frame shown and the time beside it, the camera's way back to the recording, and a close
button. They keep to the screen's edges, where the followed rider seldom is: one row along the bottom on a
landscape screen, two rows on a portrait one (the bar over the buttons), the close button in the top-right
corner and a small "REPLAY" plate in the top-left one.
Run: python3 tools/art/gen_replay_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_settings_ui as S  # noqa: E402  the screen template helpers
import gen_ui as U  # noqa: E402  button and glyph drawing
import svgkit as K  # noqa: E402

ART = "UI/Art/Replay/"
LANDSCAPE = "cw > ch"
BUTTON = 80                    # pause, camera and close buttons
SPEED_W, SPEED_H, SPEED_GAP = 88, 60, 8
BAR_H, BAR_HIT = 40, 76        # the track drawn, and the height a finger may grab it by
TIME_W = 136
ROW_Y = 60                     # the bottom row's centre above the safe area's bottom
PORTRAIT_BAR_Y = 152           # the bar's row over the buttons on a portrait screen
BAR_W = {"landscape": 600, "portrait": 440}
SPEEDS = (("bt_speed_25", "0.25\u00d7"), ("bt_speed_50", "0.5\u00d7"), ("bt_speed_100", "1\u00d7"))


# ---- art -------------------------------------------------------------------------------------------------

def pill(colour):
    """A speed button face at twice its shown size."""
    return U.button_wide(colour, w=SPEED_W * 2, h=SPEED_H * 2)


def track_cap():
    """One round end of the scrub track: the meter frame's ink, paper and night rings, as a disc."""
    r = BAR_H  # drawn at twice the size
    return K.document(2 * r, 2 * r, [K.circle(r, r, r, K.INK), K.circle(r, r, r - 8, K.PAPER),
                                     K.circle(r, r, r - 18, K.NIGHT_PANEL)])


def fill_cap():
    r = BAR_H
    return K.document(2 * r, 2 * r, [K.circle(r, r, r - 22, K.GOLD)])


def recentre_icon():
    """The camera given back to the recording: a sight with the rider's dot in its middle."""
    ring = U.stroke(U.circle_d(64, 64, 32), K.PAPER, 12)
    ticks = U.stroke("M64 14 V34 M64 94 V114 M14 64 H34 M94 64 H114", K.PAPER, 12)
    dot = U.shape(U.circle_d(64, 64, 11), K.GOLD)
    return K.document(128, 128, U.render_parts([ring, ticks, dot]))


def art():
    K.write(ART + "pill_teal.svg", pill(K.TEAL))
    K.write(ART + "pill_blue.svg", pill(K.SAFE_BLUE))
    K.write(ART + "pill_gold.svg", pill(K.GOLD))
    K.write(ART + "track_cap.svg", track_cap())
    K.write(ART + "fill_cap.svg", fill_cap())
    K.write(ART + "icon_recentre.svg", recentre_icon())


# ---- layout ----------------------------------------------------------------------------------------------

def place(x_land, y_land, x_port, y_port, **more):
    """Where a widget's centre sits above the bottom middle of the safe area, by the screen's shape."""
    aligner = {"type": "UIAligner", "posX": "%s ? %g : %g" % (LANDSCAPE, x_land, x_port),
               "posY": "%s ? %g : %g" % (LANDSCAPE, y_land, y_port)}
    aligner.update(more)
    return aligner


def bottom(size):
    return S.rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, ROW_Y], size)


def round_button(name, colour, safe_colour, icons, x, port):
    comps = [bottom([BUTTON, BUTTON]), S.image("UI/Art/Buttons/round_" + colour, raycast=True),
             {"type": "Button", "pressedColor": "#C9C3B6", "disabledColor": "#C8C8C8A0"}]
    if safe_colour:
        comps.append({"type": "ColourSafeLook", "sprite": "UI/Art/Buttons/round_" + safe_colour})
    comps.append(place(x, ROW_Y, port[0], port[1]))
    # The first icon shows; the code switches between them (pause and play).
    kids = [S.obj(n, [S.centred([40, 40], 2), S.image(sprite)], active=None if i == 0 else False)
            for i, (n, sprite) in enumerate(icons)]
    return S.obj(name, comps, kids)


def speed_button(name, text, x, port):
    return S.obj(name, [
        bottom([SPEED_W, SPEED_H]), S.image(ART + "pill_teal", raycast=True),
        {"type": "Button", "pressedColor": "#C9C3B6"},
        {"type": "ColourSafeLook", "sprite": ART + "pill_blue"},
        place(x, ROW_Y, port[0], port[1])], [
        # The chosen speed is gold, its label ink.
        S.obj("on", [S.rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), S.image(ART + "pill_gold")], active=False),
        S.obj("label", [S.rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], ([6, 10], [-6, -4])),
                        S.label(text, 22, overflow=0, fit=(16, 22))])])


def scrub_bar(x, port):
    """The bar: a taller clear area takes the finger; inside it the track, and over the track's range (cap
    centre to cap centre) the gold fill and the knob, which the code moves."""
    half = BAR_H / 2
    band = lambda name, h, colour: S.obj(name, [S.rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [-BAR_H, h]),
                                                S.image(colour=colour)])
    cap = lambda name, ax, sprite: S.obj(name, [S.rect([ax, 0.5], [ax, 0.5], [0.5, 0.5], [half - 2 * half * ax, 0],
                                                       [BAR_H, BAR_H]), S.image(sprite)])
    track = S.obj("Track", [S.rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [0, BAR_H])], [
        cap("capL", 0, ART + "track_cap"), cap("capR", 1, ART + "track_cap"),
        # Flat bands between the caps, in the caps' ring widths (ink 4, paper 5, night 11 of the half height).
        band("ink", BAR_H, K.INK), band("paper", BAR_H - 8, K.PAPER), band("night", BAR_H - 18, K.NIGHT_PANEL)])
    knob = S.obj("knob", [S.rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [48, 48]),
                          S.image("UI/Art/Buttons/round_gold")])
    fill = S.obj("fill", [S.rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, BAR_H - 22]), S.image(colour=K.GOLD)])
    # The range runs from one cap's centre to the other's.
    rng = S.obj("Range", [S.rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], ([half, 0], [-half, 0]))], [
        S.obj("start", [S.rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [BAR_H, BAR_H]), S.image(ART + "fill_cap")]),
        fill, knob])
    return S.obj("Scrub", [
        bottom([BAR_W["landscape"], BAR_HIT]), S.image(colour="#00000000", raycast=True),
        {"type": "EventTrigger"},
        place(x, ROW_Y, port[0], port[1],
              width="%s ? %d : %d" % (LANDSCAPE, BAR_W["landscape"], BAR_W["portrait"]))],
        [track, rng])


def time_plate(x, port):
    return S.obj("Time", [
        bottom([TIME_W, 44]), S.image("UI/Art/Meter/push_frame", colour=K.NIGHT_PANEL),
        place(x, ROW_Y, port[0], port[1])], [
        S.obj("txt_time", [S.rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], ([10, 4], [-10, -4])),
                           S.label("0.0 / 0.0", 22, overflow=0, fit=(12, 22))])])


def row_positions(widths, gaps):
    """Centres of widgets laid side by side, the row centred on 0."""
    total = sum(widths) + sum(gaps)
    x, out = -total / 2.0, []
    for i, w in enumerate(widths):
        out.append(x + w / 2.0)
        x += w + (gaps[i] if i < len(gaps) else 0)
    return out


def controls():
    speeds_w = 3 * SPEED_W + 2 * SPEED_GAP
    # Landscape: pause, speeds, bar, time, camera in one row.
    lx = row_positions([BUTTON, speeds_w, BAR_W["landscape"], TIME_W, BUTTON], [12, 20, 12, 12])
    # Portrait: the bar and time over pause, speeds and camera.
    px = row_positions([BUTTON, speeds_w, BUTTON], [16, 16])
    pbar = row_positions([BAR_W["portrait"], TIME_W], [12])
    speed_offsets = row_positions([SPEED_W] * 3, [SPEED_GAP] * 2)

    row = [round_button("bt_pause", "teal", "blue",
                        [("pause", "UI/Art/Icons/icon_pause"), ("play", "UI/Art/Icons/icon_play")], lx[0], (px[0], ROW_Y))]
    for (name, text), off in zip(SPEEDS, speed_offsets):
        row.append(speed_button(name, text, lx[1] + off, (px[1] + off, ROW_Y)))
    row.append(scrub_bar(lx[2], (pbar[0], PORTRAIT_BAR_Y)))
    row.append(time_plate(lx[3], (pbar[1], PORTRAIT_BAR_Y)))
    row.append(round_button("bt_camera", "teal", "blue", [("icon", ART + "icon_recentre")], lx[4], (px[2], ROW_Y)))

    close = S.obj("bt_close", [
        S.rect([1, 1], [1, 1], [0.5, 0.5], [-56, -56], [BUTTON, BUTTON]),
        S.image("UI/Art/Buttons/round_red", raycast=True),
        {"type": "Button", "pressedColor": "#C9C3B6"},
        {"type": "ColourSafeLook", "sprite": "UI/Art/Buttons/round_vermilion"}], [
        S.obj("icon", [S.centred([40, 40], 2), S.image("UI/Art/Icons/icon_close")])])
    badge = S.obj("Badge", [
        S.rect([0, 1], [0, 1], [0, 1], [20, -24], [196, 60]),
        S.image("UI/Art/Meter/push_frame", colour=K.NIGHT_PANEL)], [
        S.obj("icon", [S.rect([0, 0.5], [0, 0.5], [0.5, 0.5], [34, 0], [38, 38]), S.image("UI/Art/Icons/icon_replay")]),
        S.obj("txt_badge", [S.rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], ([60, 6], [-14, -6])),
                            S.label("REPLAY", 26, colour=K.GOLD, align=3, overflow=0, fit=(14, 26))])])
    safe = S.obj("SafeArea", [S.rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), {"type": "SafeAreaSetter"}],
                 row + [close, badge])
    return S.obj("ReplayControls", [
        {"type": "Canvas", "sortingOrder": 30},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "ReplayViewControls"},
        {"type": "LargerText"}], [safe])


def main():
    art()
    with open(os.path.join(S.ROOT, "UI", "ReplayControls.json"), "w") as f:
        f.write(S.dump(controls()) + "\n")


if __name__ == "__main__":
    main()
