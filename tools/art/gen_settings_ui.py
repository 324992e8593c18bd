#!/usr/bin/env python3
"""The settings dialog, content/UI/SettingPrefab.json: the sound, music, vibration, full-screen and analytics
switches, and beside them the accessibility switches (no gore, no shake, less flashing, colour-safe HUD,
larger text).

On a landscape screen the two groups stand side by side; on a portrait one the panel grows tall and the
accessibility switches follow the others in one column.
Run: python3 tools/art/gen_settings_ui.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
PAPER, INK = "#F4EEDC", "#1E1B2E"

ROW_W, ROW_H, ROW_STEP, FIRST_ROW_Y = 440, 74, 82, -104
COLUMN_X = 240  # each group's centre off the middle when they stand side by side
WIDE, TALL = (1000, 510), (560, 950)
LANDSCAPE = "cw > ch"


def rect(anchor_min, anchor_max, pivot, pos, size, offsets=None):
    r = {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
         "anchoredPosition": pos, "sizeDelta": size}
    if offsets:
        r["offsetMin"], r["offsetMax"] = offsets
    return r


def label(text, size, colour=PAPER, align=4, bold=1, overflow=1, fit=None):
    t = {"type": "Text", "text": text, "fontSize": size, "color": colour, "alignment": align, "raycastTarget": False,
         "fontStyle": bold, "richText": False, "horizontalOverflow": overflow}
    if fit:
        t.update({"bestFit": True, "bestFitMinSize": fit[0], "bestFitMaxSize": fit[1]})
    return t


def image(sprite=None, colour=None, raycast=False):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    if colour:
        i["color"] = colour
    i["raycastTarget"] = raycast
    return i


def obj(name, comps, kids=None, active=None):
    o = {"name": name, "components": comps}
    if kids:
        o["children"] = kids
    if active is not None:
        o["active"] = active
    return o


def centred(size, y=3):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, y], size)


def icon_states(on, off):
    return [obj("on", [centred([48, 48]), image("UI/Art/Icons/" + on)]),
            obj("off", [centred([48, 48]), image("UI/Art/Icons/" + off)], active=False)]


def word_states():
    return [obj("on", [centred([70, 50]), label("ON", 22)]),
            obj("off", [centred([70, 50]), label("OFF", 22)], active=False)]


def row(name, caption, switch_comps, states, index, column_of_two, fit=False):
    """One switch: its caption on the left, its square button on the right. `index` counts down the group;
    the accessibility group (column_of_two) stands right of the others, or under them on a portrait screen."""
    y = FIRST_ROW_Y - ROW_STEP * index
    if column_of_two:
        place = {"type": "UIAligner", "posX": "%s ? %d : 0" % (LANDSCAPE, COLUMN_X),
                 "posY": "%s ? %d : %d" % (LANDSCAPE, y, y - 5 * ROW_STEP)}
    else:
        place = {"type": "UIAligner", "posX": "%s ? %d : 0" % (LANDSCAPE, -COLUMN_X)}
    button = obj("bt_toggle", [
        rect([1, 0.5], [1, 0.5], [1, 0.5], [0, 0], [ROW_H, ROW_H]),
        image("UI/Art/Buttons/square_teal", raycast=True),
        {"type": "Button", "pressedColor": "#C9C3B6"}] + switch_comps, states)
    text = label(caption, 32, align=3, fit=(20, 32) if fit else None)
    return obj(name, [rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, y], [ROW_W, ROW_H]), place], [
        obj("caption", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], ([0, 0], [-130, 0])), text]),
        button])


def audio(kind):
    return [{"type": "AudioToggleButton", "audioType": kind}, {"type": "AudioSwitchView", "audioType": kind}]


def access(switch):
    return [{"type": "AccessibilityToggle", "switch": switch}]


def dialog():
    rows = [
        row("Row_Sound", "Sound", audio(1), icon_states("icon_sound_on", "icon_sound_off"), 0, False),
        row("Row_Music", "Music", audio(0), icon_states("icon_music", "icon_music_off"), 1, False),
        row("Row_Vibration", "Vibration", audio(2), icon_states("icon_vibration", "icon_vibration_off"), 2, False),
        row("Row_FullScreen", "Full screen", [{"type": "FullScreenToggle"}],
            icon_states("icon_windowed", "icon_fullscreen"), 3, False),
        row("Row_Analytics", "Analytics", [{"type": "AnalyticsToggleButton"}], word_states(), 4, False),
        row("Row_NoGore", "No gore", access("noGore"), word_states(), 0, True, fit=True),
        row("Row_NoShake", "No screen shake", access("noShake"), word_states(), 1, True, fit=True),
        row("Row_ReducedFlashing", "Fewer flashes", access("reducedFlashing"), word_states(), 2, True, fit=True),
        row("Row_ColourSafe", "Colour-safe HUD", access("colourSafe"), word_states(), 3, True, fit=True),
        row("Row_LargerText", "Larger text", access("largerText"), word_states(), 4, True, fit=True),
    ]
    ribbon = obj("Ribbon", [rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, 4], [400, 93]),
                            image("UI/Art/Panels/ribbon")], [
        obj("txt_title", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0], ([56, 26], [-56, -6])),
                          label("Settings", 36, overflow=0, fit=(18, 36))])])
    close = obj("bt_close", [
        rect([1, 1], [1, 1], [0.5, 0.5], [-14, -14], [72, 72]),
        image("UI/Art/Buttons/round_red", raycast=True),
        {"type": "Button", "pressedColor": "#C9C3B6"},
        {"type": "DialogCloseButton"}], [
        obj("icon", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 2.88], [36.0, 36.0]),
                     image("UI/Art/Icons/icon_close")])])
    # The tall panel's stretched rim is thicker: the version sits higher on it.
    version = obj("txt_version", [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 8], [400, 30]),
                                  label("Wreckfall 0.1", 20, colour=PAPER + "90", bold=0),
                                  {"type": "UIAligner", "posY": "%s ? 8 : 30" % LANDSCAPE}])
    panel = obj("Panel", [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], list(WIDE)),
        image("UI/Art/Panels/panel_dark", raycast=True),
        {"type": "UIAligner", "width": "%s ? %d : %d" % (LANDSCAPE, WIDE[0], TALL[0]),
         "height": "%s ? %d : %d" % (LANDSCAPE, WIDE[1], TALL[1])}],
        [ribbon, close] + rows + [version])
    return obj("SettingDialog", [
        {"type": "Canvas", "sortingOrder": 0},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "LargerText"}], [
        obj("Dim", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image(colour=INK + "A6", raycast=True)]),
        panel])


def dump(o, depth=0):
    """The layout of the screen templates: one component to a line, objects indented by one space a level."""
    pad = " " * depth
    lines = [pad + "{", pad + ' "name": %s' % json.dumps(o["name"])]
    if "components" in o:
        comps = ",\n".join(pad + "  " + json.dumps(c, separators=(", ", ": ")) for c in o["components"])
        lines[-1] += ","
        lines.append(pad + ' "components": [\n' + comps + "\n" + pad + " ]")
    if "children" in o:
        lines[-1] += ","
        kids = ",\n".join(dump(k, depth + 2) for k in o["children"])
        lines.append(pad + ' "children": [\n' + kids + "\n" + pad + " ]")
    if "active" in o:
        lines[-1] += ","
        lines.append(pad + ' "active": %s' % json.dumps(o["active"]))
    lines.append(pad + "}")
    return "\n".join(lines)


def main():
    with open(os.path.join(ROOT, "UI", "SettingPrefab.json"), "w") as f:
        f.write(dump(dialog()) + "\n")


if __name__ == "__main__":
    main()
